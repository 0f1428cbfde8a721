/*
 * Hands the main camera to the object's canvas once, in Start; a later change of main camera is
 * not followed.
 */
#include "app/rig/AutoSetEventCamera.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void AutoSetEventCamera::Reflect(Engine::TypeBuilder<AutoSetEventCamera>&) {}

ENGINE_REGISTER_COMPONENT(AutoSetEventCamera);

void AutoSetEventCamera::Start() {
    if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->worldCamera = Engine::Camera::Main();
}
