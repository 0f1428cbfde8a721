/*
 * Moves and turns the object's local pose by touch and handles the back key. Start saves the pose
 * that a long press restores; Update then runs key, reset, two-finger gesture, press timing and
 * double tap in that order. The steps are linked by fields that last between frames: the
 * long-press flag, the pinch baseline and the two accumulated angles.
 */
#include "app/rig/AndroidPhoneControl.h"

#include "app/rig/DeviceScenes.h"
#include "app/ui/GlobalUIPanel.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <string>

namespace {

// Wraps an angle into one turn: 370 becomes 10 and -10 becomes 350.
float Repeat360(float angle) { return Engine::Mathf::Repeat(angle, 360.0f); }

}  // namespace

void AndroidPhoneControl::Reflect(Engine::TypeBuilder<AndroidPhoneControl>& type) {
    type.Field("rotationSpeed", &AndroidPhoneControl::rotationSpeed)
        .Field("cumulativeRotationX", &AndroidPhoneControl::cumulativeRotationX)
        .Field("cumulativeRotationY", &AndroidPhoneControl::cumulativeRotationY)
        .Field("globalUI", &AndroidPhoneControl::globalUI)
        .Field("longPressDuration", &AndroidPhoneControl::longPressDuration)
        .Field("touchStartTime", &AndroidPhoneControl::touchStartTime)
        .Field("isLongPress", &AndroidPhoneControl::isLongPress)
        .Field("currentPosition", &AndroidPhoneControl::currentPosition)
        .Field("currentRotation", &AndroidPhoneControl::currentRotation)
        .Field("initialPinchDistance", &AndroidPhoneControl::initialPinchDistance)
        .Field("pinchZoomSpeed", &AndroidPhoneControl::pinchZoomSpeed);
}

ENGINE_REGISTER_COMPONENT(AndroidPhoneControl);

void AndroidPhoneControl::Start() {
    const Engine::Transform& transform = GetTransform();
    currentPosition = transform.LocalPosition();
    currentRotation = transform.LocalRotation();
}

void AndroidPhoneControl::BackKey() {
    const std::string_view scene = DeviceScenes::ActiveSceneName();
    if (scene == DeviceScenes::kMenu) {
        GetSceneObject().GetWorld().Quit();
        return;
    }
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    // Without a manager the current scene stays open and only the warning is written.
    if (scenes == nullptr) {
        Engine::Log::Warning(ToString() + ": no scene manager, the back key cannot load \"Menu\"");
        return;
    }
    scenes->LoadScene(DeviceScenes::kMenu);
}

void AndroidPhoneControl::Update() {
    using Engine::TouchPhase;
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) BackKey();

    Engine::Transform& transform = GetTransform();
    // The flag is set further down in this method, so the pose is first restored in the frame
    // after the hold has lasted long enough.
    if (isLongPress) {
        transform.SetLocalPosition(currentPosition);
        transform.SetLocalRotation(currentRotation);
    }

    const int touches = Engine::Input::TouchCount();
    if (touches == 2) {
        const Engine::Touch first = Engine::Input::GetTouch(0);
        const Engine::Touch second = Engine::Input::GetTouch(1);
        if (first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved) {
            const float distance = glm::distance(first.position, second.position);
            // The first moved frame of a pinch only records the distance, as there is nothing to
            // compare it with. Later, a change from 200 to 250 pixels at speed 0.01 moves the
            // object 0.5 units forward.
            if (initialPinchDistance != 0.0f) {
                const Engine::Vector3 forward = transform.LocalRotation() * Engine::Vector3(0.0f, 0.0f, 1.0f);
                transform.SetLocalPosition(transform.LocalPosition() +
                                           forward * ((distance - initialPinchDistance) * pinchZoomSpeed));
            }
            initialPinchDistance = distance;
        }
        // Movements (10, 4) and (6, 0) have the mean (8, 2), which at speed 0.15 gives (1.2, 0.3).
        // X then grows by 0.3 and Y falls by 1.2, from 0 to 358.8.
        const Engine::Vector2 turn = (first.deltaPosition + second.deltaPosition) * 0.5f * rotationSpeed;
        cumulativeRotationX = Repeat360(cumulativeRotationX + turn.y);
        cumulativeRotationY = Repeat360(cumulativeRotationY - turn.x);
        // The rotation is rebuilt from the two angles and not added to the current one, so roll
        // stays 0.
        transform.SetLocalRotation(Engine::Rotation::Euler(-cumulativeRotationX, -cumulativeRotationY, 0.0f));
    } else {
        // A baseline kept from an earlier pinch would make the next one jump by the difference
        // between the two distances.
        initialPinchDistance = 0.0f;
    }

    if (touches < 1) return;
    const Engine::Touch first = Engine::Input::GetTouch(0);
    const float now = static_cast<float>(GetSceneObject().GetWorld().GetClock().time);
    switch (first.phase) {
        case TouchPhase::Began:
            touchStartTime = now;
            isLongPress = false;
            break;
        case TouchPhase::Stationary:
            if (now - touchStartTime >= longPressDuration && touches == 1) isLongPress = true;
            break;
        case TouchPhase::Ended:
            isLongPress = false;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Canceled:
            break;
    }
    // Once per double tap: in the frame its second touch goes down.
    if (first.phase == TouchPhase::Began && first.tapCount == 2) {
        if (GlobalUIPanel* panel = globalUI.Get()) {
            panel->ToggleActive();
        } else {
            Engine::Log::Warning("Global UI is not set");
        }
    }
}
