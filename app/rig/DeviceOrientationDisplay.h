#pragma once
// Every frame, when orientationText is set: its text becomes "Device Orientation: " and the
// name of the device's current orientation ("Unknown", "Portrait", "PortraitUpsideDown",
// "LandscapeLeft", "LandscapeRight", "FaceUp", "FaceDown"). Without it nothing happens.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

class DeviceOrientationDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> orientationText;

    void Update() override;

    static void Reflect(Engine::TypeBuilder<DeviceOrientationDisplay>& type);
};
