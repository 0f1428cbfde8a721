/*
 * Shows or hides a badge by its scaled camera distance and fits a button to its title. Awake
 * stores the main camera's transform, which Update depends on: each frame it measures the
 * distance, compares it with visibilityInfo and writes the outcome to the canvas group.
 * SetTitleKey stands outside that cycle and works on the text, its updater and the button when
 * called.
 */
#include "app/ui/OverlayIcon.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageTextUpdater.h"

#include "engine/assets/Reflect.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <string>

ENGINE_REGISTER_TYPE(OverlayIconVisibilityInfo);

void OverlayIcon::Reflect(Engine::TypeBuilder<OverlayIcon>& type) {
    type.Field("debug", &OverlayIcon::debug)
        .Field("titleText", &OverlayIcon::titleText)
        .Field("languageText", &OverlayIcon::languageText)
        .Field("buttonTransform", &OverlayIcon::buttonTransform)
        .Field("buttonExtraWidth", &OverlayIcon::buttonExtraWidth)
        .Field("visibilityInfo", &OverlayIcon::visibilityInfo)
        .Field("canvasGroup", &OverlayIcon::canvasGroup)
        .Operation("SetTitleKey", &OverlayIcon::SetTitleKey)
        .Operation("OnOverlaySelect", &OverlayIcon::OnOverlaySelect);
}

ENGINE_REGISTER_COMPONENT(OverlayIcon);

namespace {

// The number is written in the current culture, so its decimal separator can be a comma.
void WriteValue(const char* label, float value) {
    Engine::Log::Info(std::string(label) + Engine::NumberToString(value, Engine::CultureInfo::Current()));
}

}  // namespace

void OverlayIcon::Awake() {
    Engine::Camera* camera = Engine::Camera::Main();
    cameraTransform = camera != nullptr ? &camera->GetTransform() : nullptr;
}

void OverlayIcon::Update() {
    Engine::Transform* camera = cameraTransform.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Each lookup relies on the one before it, so the single test of root below also covers
    // camera, group and control.
    GlobalControl* control = camera != nullptr && group != nullptr ? GlobalControl::Instance() : nullptr;
    const AstroRootSystem* root = control != nullptr ? control->rootSystem.Get() : nullptr;
    if (root != nullptr) {
        const float d = glm::distance(camera->Position(), GetTransform().Position());
        const float systemScale = root->systemScale;
        // Dividing cancels the system's zoom: d = 6 at systemScale 2 gives 3, which a
        // minVisibleDistance of 3 still shows because the limit is inclusive.
        const float s = d / systemScale;
        if (debug) {
            WriteValue("distanceInMeters: ", d);
            WriteValue("distanceScaled: ", s);
            WriteValue("systemScale: ", systemScale);
        }
        distance = s;
        // A distance that is not a number fails the comparison: not visible.
        const bool visible = visibilityInfo.alwaysVisible || s <= visibilityInfo.minVisibleDistance;
        // The badge's object stays active while hidden, so Update keeps running and can show it
        // again.
        group->alpha = visible ? 1.0f : 0.0f;
        group->interactable = visible;
        group->blocksRaycasts = visible;
    }
    debug = false;
}

void OverlayIcon::SetTitleKey(const std::string& value) {
    Engine::Text* title = titleText.Get();
    // The raw key goes in first and remains as the title when no updater is set.
    if (title != nullptr) title->SetText(value);
    if (Language::LanguageTextUpdater* updater = languageText.Get()) {
        // The entry has to be in place before UpdateString, which works from it.
        updater->entry = value;
        updater->UpdateString();
    }
    if (title == nullptr) return;
    // Layout comes after localising and before the bounds are read, so that the width belongs to
    // the final text: bounds 120 wide with an extra 20 make a button of 140.
    title->LayOut();
    if (Engine::RectTransform* button = buttonTransform.Get()) {
        button->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal,
                                          title->TextBounds().width + buttonExtraWidth);
    }
}

void OverlayIcon::OnOverlaySelect() {
    const Engine::Text* title = titleText.Get();
    const std::string titleValue = title != nullptr ? title->GetText() : std::string();
    Engine::Log::Info("Overlay selected for " + GetSceneObject().Name() + " (title:  " + titleValue + ")");
}
