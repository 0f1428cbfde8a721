#pragma once
// The cameras that can be the main one, as found at a hierarchy version of a world: every
// camera on an active object tagged "MainCamera", the objects in lookup order and each
// object's cameras in component order. Which of them are enabled is read at each call, so
// the list only goes stale when the hierarchy changes (an object made, destroyed,
// activated, deactivated, moved or retagged, a component added or destroyed), and a
// destroyed camera never stays in it past its world's next version. It is held in place
// (no allocation); with more candidates than it holds, every call looks them up. Each
// world's render system keeps one for Camera::Main().

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

class Camera;
class SceneObject;

struct MainCameraCandidates {
    static constexpr size_t kHeld = 8;
    bool made = false;
    uint64_t version = 0;  // the world's hierarchy version when made
    bool tooMany = false;
    size_t count = 0;
    std::array<Camera*, kHeld> cameras{};
    std::array<const SceneObject*, kHeld> owners{};
};

}  // namespace Engine
