#pragma once
// A feature step of the autotour, beside the step's IntroControllerTourScene: at every
// activation it switches one switch of a body panel on and the others off, refreshes the
// texts, and turns the rig toward the feature's focus object.
//
// On enable: the switch list is walked once; each switch whose hierarchy root is named
// targetName is counted (the first is 1), unlocked, and clicked when it is the featureNum-th
// and off or another one and on (featureNum 0: all off). A click runs the switch's handlers
// at once; the walk reads each switch's state when it gets there. When any switch of that
// list is on afterwards, the current language is applied again through the LanguageManager
// of the active object "Globals". Then the focus table is read: for the row of (targetName,
// featureNum) the focus becomes the active object with the row's name and the rig starts
// turning; without a row the focus and the turn stay as they were.
//
// Every frame while turning: the rig's world rotation goes the fraction rotationSpeed x the
// scaled frame time (at most 1) of the way toward looking from the rig at the focus, up
// (0, 1, 0). It goes on, also after the rig faces the focus and while it moves, until
// StopTravelling or the object's deactivation.
//
// A missing "Globals" (or its LanguageManager), focus object or playerRig writes a warning
// naming it and skips that action; the switches are set all the same.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class EnableFeatureTour : public Engine::Component {
public:
    std::string targetName;  // the body instance whose panel is switched
    int32_t featureNum = 0;  // the switch to turn on, counted from 1; 0 turns all off
    Engine::Ref<Engine::Transform> playerRig;

    // Set on enable.
    Engine::Ref<Engine::SceneObject> feature;  // the focus object
    bool travelling = false;                   // the rig turns toward the focus every frame
    static constexpr float rotationSpeed = 1.0f;

    void StopTravelling() { travelling = false; }
    bool IsTravelling() const { return travelling; }

    void OnEnable() override;
    void Update() override;

    struct Focus {
        std::string_view targetName;
        int32_t featureNum;
        bool anyOtherNumber;  // the row stands for every featureNum but 0
        std::string_view focusName;
    };
    // The focus table, 27 rows; no two rows match the same pair.
    static std::span<const Focus> FocusTable();
    // The focus object's name for the pair, or none.
    static const Focus* FindFocus(std::string_view targetName, int32_t featureNum);

    // Stored fields: targetName, featureNum, playerRig. Scene-bound: StopTravelling.
    static void Reflect(Engine::TypeBuilder<EnableFeatureTour>& type);

private:
    // Sets the panel; whether any switch of the list walked is on afterwards.
    bool SwitchPanel() const;
    void ReapplyLanguage() const;
    void PickFocus();
};
