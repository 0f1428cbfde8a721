/*
 * Once at start, makes the hand canvas a screen overlay and centres its rectangle on a chosen
 * anchor point, or disables itself when an XR display is in use.
 */
#include "app/ui/HandUIManager.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void HandUIManager::Reflect(Engine::TypeBuilder<HandUIManager>& type) {
    type.Field("handUICanvas", &HandUIManager::handUICanvas)
        .Field("handUIRect", &HandUIManager::handUIRect)
        .Field("sizeInPixels", &HandUIManager::sizeInPixels)
        .Field("anchorPosition", &HandUIManager::anchorPosition);
}

ENGINE_REGISTER_COMPONENT(HandUIManager);

void HandUIManager::Start() {
    // Both conditions must hold; an enabled display without an active device still gets the
    // overlay.
    if (Engine::Input::XRDisplayEnabled() && Engine::Input::XRDeviceActive()) {
        Engine::Log::Info("Running on an Android VR device. Disabling HandUIManager.");
        SetEnabled(false);
        return;
    }
    Engine::Canvas* canvas = handUICanvas.Get();
    if (canvas == nullptr) {
        Engine::Log::Error("HandUI Canvas is not assigned in the Inspector.");
        return;
    }
    canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas->worldCamera = nullptr;
    Engine::RectTransform* rect = handUIRect.Get();
    // The canvas is already an overlay here, so a missing rectangle only leaves its layout as it
    // was.
    if (rect == nullptr) {
        Engine::Log::Error("HandUI RectTransform is not assigned in the Inspector.");
        return;
    }
    rect->SetSizeDelta(sizeInPixels);
    // With both anchors on one point, the size delta is the full size: (400, 200) gives 400 by 200
    // whatever the parent's size.
    rect->SetAnchors(anchorPosition, anchorPosition);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetLocalScale(Engine::Vector3(1.0f));
}
