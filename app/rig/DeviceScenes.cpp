/*
 * Answers from the engine's current state on each call and keeps nothing.
 */
#include "app/rig/DeviceScenes.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace DeviceScenes {

std::string_view ActiveSceneName() {
    if (!Engine::World::HasCurrent()) return {};
    const Engine::Scene* active = Engine::World::Current().ActiveScene();
    // The view owns no characters: copy it to keep the name.
    return active != nullptr ? std::string_view(active->Name()) : std::string_view();
}

bool IsHeadset() { return Engine::Input::XRDisplayEnabled(); }

}  // namespace DeviceScenes
