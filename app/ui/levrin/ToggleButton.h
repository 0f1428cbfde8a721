#pragma once
// The animated on/off switch of every panel: a lever image that slides over a background
// image, both drawn with per-switch copies of one blend material whose shader shows the
// off look (set 1: "_Color1", "_MainTex1") at "_Blend" 0 and the on look (set 2) at 1.
//
// A click (from code or the pointer) on an unlocked switch flips the state, redraws, runs
// the handlers bound to onClick (they read IsOn, which already holds the new state), then,
// when the switch ended off, empties every active text tagged "Content" (a scene that does
// not define the tag clears nothing), then raises Clicked. A locked switch (IsClickable
// false) ignores every click and runs no handler.
//
// Redraw (every frame, after a click and after SetToggleState): colours and textures by the
// two transition types (see UpdateUI in the source), then the lever glides toward x = +size/2
// (on) or -size/2 (off) and both blends toward 1 or 0 - or jump there without animation.
// A locked switch neither moves its lever nor changes a blend. The glide runs on unscaled
// frame time: each frame moves t = clamp(unscaled frame time x 15, 0, 1) of the remaining way.
//
// Lifecycle: on creation one redraw without animation (making both working copies); every
// frame the working materials are taken back from the images and the switch redraws with
// animation, so colours are re-applied and the lever moves one step in every frame.
//
// The working material of a part is used while it has the template's shader; otherwise a
// new copy of the template is made and given to the part's image. A working material that
// is the template itself is never painted: a copy is made instead, so a switch never paints
// a material that another switch shares.

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Material;
class Sprite;
class Texture2D;
class UIImage;
}  // namespace Engine

namespace Levrin {

class ToggleButton;

enum class ToggleButtonType { BigLever = 0, SmallLever = 1 };
inline Engine::EnumNames<ToggleButtonType> ReflectEnum(ToggleButtonType) {
    return {{ToggleButtonType::BigLever, "BigLever"}, {ToggleButtonType::SmallLever, "SmallLever"}};
}

// What a Clicked subscriber receives: the state after the click and the switch.
class ToggleButtonClickedEventArgs {
public:
    ToggleButtonClickedEventArgs(bool isOn, ToggleButton* button) : isOnValue(isOn), buttonValue(button) {}

    bool IsOn() const { return isOnValue; }
    ToggleButton* Button() const { return buttonValue; }

private:
    bool isOnValue;
    ToggleButton* buttonValue;
};

// Subscribers of Clicked, raised with the switch as sender. Raising runs the subscribers
// as they stood when it began; one may subscribe or unsubscribe others meanwhile.
class ToggleButtonClickedEvent {
public:
    using Handler = std::function<void(ToggleButton& sender, const ToggleButtonClickedEventArgs& args)>;
    using Id = uint64_t;

    Id Subscribe(Handler handler);
    void Unsubscribe(Id id);
    bool HasSubscribers() const { return !handlers.empty(); }
    size_t SubscriberCount() const { return handlers.size(); }
    void Raise(ToggleButton& sender, const ToggleButtonClickedEventArgs& args) const;

private:
    std::vector<std::pair<Id, Handler>> handlers;
    Id nextId = 1;
};

class ToggleButton : public Engine::Component,
                     public Engine::IPointerClickHandler,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler {
public:
    enum class TransitionType { None = 0, ChangeColor = 1, ChangeImage = 2 };
    friend Engine::EnumNames<TransitionType> ReflectEnum(TransitionType) {
        return {{TransitionType::None, "None"},
                {TransitionType::ChangeColor, "ChangeColor"},
                {TransitionType::ChangeImage, "ChangeImage"}};
    }
    enum class ToggleButtonHoverEffect { None = 0, ChangeLeverColor = 1 };
    friend Engine::EnumNames<ToggleButtonHoverEffect> ReflectEnum(ToggleButtonHoverEffect) {
        return {{ToggleButtonHoverEffect::None, "None"}, {ToggleButtonHoverEffect::ChangeLeverColor, "ChangeLeverColor"}};
    }

    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

    // Raised after every accepted click.
    ToggleButtonClickedEvent Clicked;
    // The lock: false means locked. Change it through SetInteraction.
    bool IsClickable = true;
    // A label for the scene editor; read by no code.
    std::string toggleName;
    Engine::Ref<Engine::UIImage> backgroundImage;
    Engine::Ref<Engine::UIImage> leverImage;  // its local position is driven by the switch
    Engine::AssetRef<Engine::Material> material;  // the template (the blend shader)
    float size = 100.0f;  // the lever rests at x = -size/2 (off) and +size/2 (on)
    Engine::AssetRef<Engine::Sprite> backgroundOffSprite;
    Engine::AssetRef<Engine::Sprite> backgroundOnSprite;
    Engine::AssetRef<Engine::Sprite> leverOffSprite;
    Engine::AssetRef<Engine::Sprite> leverOnSprite;
    Engine::Color backgroundColorOn = kWhite;
    Engine::Color backgroundColorOff = kWhite;
    Engine::Color leverColorOn = kGrey;
    Engine::Color leverColorOff = kGrey;
    Engine::Color leverColorHovered = kGrey;
    ToggleButtonType type = ToggleButtonType::BigLever;  // proportions for the editor sizing
    ToggleButtonHoverEffect hoverEffect = ToggleButtonHoverEffect::None;
    TransitionType backgroundTransitionType = TransitionType::None;
    TransitionType leverTransitionType = TransitionType::None;
    bool animate = false;  // glide (true) or jump (false) on a click and SetToggleState
    bool isOn = false;     // the state; the scene sets the initial value
    // The click handlers; the event passes no run-time value.
    Engine::SceneEvent onClick;

    static constexpr float animationSpeed = 15.0f;
    static constexpr float sizeModifier = 0.25f;

    bool IsOn() const { return isOn; }
    bool GetToggleState() const { return isOn; }
    // A click from code: flips an unlocked switch and redraws, then runs the click step.
    void Click();
    // Sets the state and redraws with the animate setting: no handler, no event, no clearing.
    void SetToggleState(bool value);
    // Unlocks (true) or locks (false); no redraw (the next frame's redraw follows).
    //   true:  lever colours white, background "_Color1" backgroundColorOff and "_Color2"
    //          backgroundColorOn, lever textures both the lever off texture
    //   false: lever and background colours all grey
    void SetInteraction(bool val);

    Engine::UIImage* BackgroundImage() const;
    Engine::UIImage* LeverImage() const;
    // The sprite that each image currently shows.
    std::shared_ptr<Engine::Sprite> BackgroundSprite() const;
    std::shared_ptr<Engine::Sprite> LeverSprite() const;
    const Engine::Color& BackgroundColorOn() const { return backgroundColorOn; }
    const Engine::Color& BackgroundColorOff() const { return backgroundColorOff; }
    const Engine::Color& LeverColorOn() const { return leverColorOn; }
    const Engine::Color& LeverColorOff() const { return leverColorOff; }
    const Engine::Color& LeverColorHovered() const { return leverColorHovered; }

    // Whether the pointer is over the switch.
    bool MouseIsOver() const { return mouseIsOver; }
    // The working materials (none until first needed).
    const std::shared_ptr<Engine::Material>& WorkingLeverMaterial() const { return _leverMaterial; }
    const std::shared_ptr<Engine::Material>& WorkingBackgroundMaterial() const { return _backgroundMaterial; }

    // The editor's sizing step after a setting changed (only with both images set):
    //   BigLever:   lever 1.25 s x 1.25 s, background 2 s x s
    //   SmallLever: lever s x s,          background 2.25 s x 1.25 s   (s = size)
    // then each image's own colour becomes white unless its transition is ChangeColor, and
    // the switch redraws without animation.
    void OnValidate();

    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerExit(const Engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;

    // Stored fields: the settings above, from IsClickable to onClick; scene-bound: Click,
    // SetToggleState, SetInteraction.
    static void Reflect(Engine::TypeBuilder<ToggleButton>& type);

private:
    std::shared_ptr<Engine::Material> LeverMaterial();
    std::shared_ptr<Engine::Material> BackgroundMaterial();
    std::shared_ptr<Engine::Material> WorkingMaterial(std::shared_ptr<Engine::Material>& working,
                                                      Engine::UIImage* image, bool& replacedMark);
    void UpdateUI(bool animateNow);
    void OnClicked();
    void ClearContentTexts();

    Engine::Routine AnimateLever(Engine::Vector3 target);
    Engine::Routine AnimateBlend(std::shared_ptr<Engine::Material> target, float value);
    void Restart(Engine::RoutineHandle& handle, Engine::Routine routine);

    Engine::RoutineHandle leverPositionRoutine;
    Engine::RoutineHandle leverBlendRoutine;
    Engine::RoutineHandle backgroundBlendRoutine;
    bool mouseIsOver = false;
    std::shared_ptr<Engine::Material> _leverMaterial;
    std::shared_ptr<Engine::Material> _backgroundMaterial;
    bool _changed_material_lv = true;  // the lever's working material was replaced
    bool _changed_material_bc = true;  // the background's; set again every frame
};

}  // namespace Levrin
