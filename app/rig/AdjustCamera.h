#pragma once
// Sets the camera's vertical field of view for the device, on creation:
//   headset                                            50
//   phone in "SolarSystemScene" or "SolarSystemTourScene" 73
//   phone in "Menu"                                    50
//   phone in any other scene                           unchanged
// The scene is the active one; without cam: a warning and nothing changes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AdjustCamera : public Engine::Component {
public:
    static constexpr float kHeadsetFieldOfView = 50.0f;
    static constexpr float kPhoneSolarSystemFieldOfView = 73.0f;
    static constexpr float kPhoneMenuFieldOfView = 50.0f;

    Engine::Ref<Engine::Camera> cam;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<AdjustCamera>& type);
};
