#pragma once
// An overlay badge: a small clickable title that rides along with a body or another
// object, titled by a localisation key, as wide as its title plus a margin, and shown
// only while the camera is near enough.
//
// Every frame, with a camera and a canvas group: d = the camera's distance from the badge
// (scene units, single precision), s = d / the root system's systemScale (the distance at
// system scale 1); visible = alwaysVisible or s <= minVisibleDistance (a distance that is
// not a number is not visible); the canvas group's alpha is 1 or 0 and its interactable
// and pointer-blocking flags follow visible. With debug set the frame writes
// "distanceInMeters: {d}", "distanceScaled: {s}" and "systemScale: {scale}"; debug is
// cleared after every frame step, so it works once per setting. Without a camera, a
// canvas group, a global control or its root system the step only clears debug.
//
// The camera is the main camera when the badge is created; it is never refreshed.

#include "app/ui/OverlayIconVisibilityInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Language {
class LanguageTextUpdater;
}  // namespace Language

class OverlayIcon : public Engine::Component {
public:
    bool debug = false;  // the next frame step writes its three values, then clears it
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Language::LanguageTextUpdater> languageText;  // localises the title; may be unset
    Engine::Ref<Engine::RectTransform> buttonTransform;       // its width follows the title
    float buttonExtraWidth = 0.0f;                            // added to the title's width
    // "Visibility"
    OverlayIconVisibilityInfo visibilityInfo;  // written by the solar-system tree
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    // Sets the title to the key, localises it when languageText is set, lays the title out
    // and fits the button: width = the title's text bounds + buttonExtraWidth, height kept.
    // A later language change does not refit the button.
    void SetTitleKey(const std::string& value);
    void SetVisibilityInfo(const OverlayIconVisibilityInfo& value) { visibilityInfo = value; }
    // Writes "Overlay selected for <object name> (title:  <title text>)". Bound in the
    // scene to the badge's selection.
    void OnOverlaySelect();

    // The last scaled camera distance (distance at system scale 1).
    float Distance() const { return distance; }

    void Awake() override;
    void Update() override;

    // Stored fields: debug, titleText, languageText, buttonTransform, buttonExtraWidth,
    // visibilityInfo, canvasGroup; scene-bound: SetTitleKey, OnOverlaySelect.
    static void Reflect(Engine::TypeBuilder<OverlayIcon>& type);

private:
    Engine::Ref<Engine::Transform> cameraTransform;
    float distance = 0.0f;
};
