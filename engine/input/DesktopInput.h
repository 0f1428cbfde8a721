#pragma once
// The desktop's keyboard and mouse state of one frame, as the window reports it. The
// runtime hands it to the input system once per frame (InputSystem::SubmitDesktopInput)
// and the desktop device simulator turns it into controller, headset, touch and key input.

#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"

#include <array>

namespace Engine {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct DesktopInputState {
    KeySet keys;                  // keys held down
    Vector2 mousePosition{0.0f};  // window pixels, origin top-left, y down
    bool mouseInWindow = true;
    std::array<bool, 3> mouseButtons{};  // held, indexed by MouseButton
    Vector2 scroll{0.0f};                // wheel notches since the last frame; y > 0 away from the user
    int windowWidth = 0;                 // pixels
    int windowHeight = 0;                // pixels

    bool Key(Engine::Key key) const { return keys.test(static_cast<size_t>(key)); }
    bool Button(MouseButton button) const { return mouseButtons[static_cast<size_t>(button)]; }
    void SetKey(Engine::Key key, bool down) { keys.set(static_cast<size_t>(key), down); }
    void SetButton(MouseButton button, bool down) { mouseButtons[static_cast<size_t>(button)] = down; }
};

}  // namespace Engine
