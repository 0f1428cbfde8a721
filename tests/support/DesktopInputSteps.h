#pragma once
// Input steps of the scene tests as a person gives them: clicking user-interface elements of
// a loaded scene with the simulated right controller, as at the desktop (the mouse moves the
// controller's ray, the left button is its trigger), and keys held for a frame.

#include "engine/input/DesktopInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

// Where the main camera shows the middle of an element's rectangle: screen pixels from the
// lower left, z the distance in front of the camera.
inline Engine::Vector3 ScreenPointOfCentre(const Engine::SceneObject& element) {
    const auto corners = dynamic_cast<const Engine::RectTransform&>(element.GetTransform()).WorldCorners();
    return Engine::Camera::Main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
}

// The mouse over the element's middle in a window `windowHeight` pixels high, one frame; the
// right controller's ray must hover the element then (else the test fails, naming `what`);
// then the left button down for a frame and up for a frame. `frame()` steps one frame with
// the desktop state handed in.
template <class FrameStep>
void ClickWithRay(Engine::DesktopInputState& desktop, Engine::PointerInputModule& pointers,
                  const Engine::SceneObject& element, const std::string& what, int windowHeight, FrameStep&& frame) {
    const Engine::Vector3 screen = ScreenPointOfCentre(element);
    desktop.mousePosition = {screen.x, static_cast<float>(windowHeight) - screen.y};
    frame();
    ASSERT_EQ(pointers.Events().Hovered(Engine::kRightRayPointerId), &element) << "the ray does not hit " << what;
    desktop.SetButton(Engine::MouseButton::Left, true);
    frame();
    desktop.SetButton(Engine::MouseButton::Left, false);
    frame();
}

// The key down for one frame of `frame()` and up again after it; `keys` is a desktop input
// state or the keyboard device (anything with SetKey(key, down)).
template <class Keys, class FrameStep>
void HoldKeyForAFrame(Keys& keys, Engine::Key key, FrameStep&& frame) {
    keys.SetKey(key, true);
    frame();
    keys.SetKey(key, false);
}

}  // namespace Testing
