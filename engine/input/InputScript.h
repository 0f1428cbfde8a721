#pragma once
// Scripted desktop input: a small text file of device-simulator input at given frames, so
// a headless run can click, drag, scroll and type (solarsystem --headless --input FILE).
//
// One command per line: "<frame> <command> [arguments]"; "#" starts a comment, blank lines
// are skipped. Frames count from 1, the first frame of the run (up to 100000000); the commands of one frame
// apply in file order just before that frame's input update, and what they hold (keys,
// buttons, touches, the mouse position) stays until a later command changes it.
//   <frame> move X Y                 the mouse to window pixel (X, Y), origin top left
//   <frame> down left|right|middle   a mouse button goes down
//   <frame> up left|right|middle     and up
//   <frame> wheel N                  N wheel notches in this frame (N > 0 away from the user)
//   <frame> keydown KEY              a key goes down (KEY: A..Z, Digit0..Digit9, Space, Enter,
//   <frame> keyup KEY                Escape, Tab, LeftShift, LeftCtrl, UpArrow, F1, ...; any case)
//   <frame> leave | enter            the mouse leaves or enters the window
//   <frame> touch ID begin X Y       a finger (ID 0 and up) touches the screen at window pixel
//   <frame> touch ID move X Y        (X, Y), origin top left; it moves; it lifts
//   <frame> touch ID end
// The desktop simulator turns the mouse and keys into the headset's or the phone's input as
// the window's would be; touches go to the touch screen as they are.
//
// Errors name the file and the line ("input.txt line 3: unknown key \"Kay\"").

#include "engine/input/DesktopInput.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Touchscreen;

class InputScript {
public:
    enum class Kind { Move, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Leave, Enter, TouchBegin, TouchMove, TouchEnd };

    struct Command {
        int frame = 1;
        int line = 0;
        Kind kind = Kind::Move;
        Vector2 position{0.0f};
        MouseButton button = MouseButton::Left;
        Engine::Key key = Engine::Key::None;
        float notches = 0.0f;
        int touchId = 0;
    };

    // Parses a script; false with error set (naming source and the line) on the first fault.
    static bool Parse(std::string_view text, const std::string& source, InputScript& out, std::string& error);
    // Reads and parses a file; false with error set naming the file.
    static bool Load(const std::string& path, InputScript& out, std::string& error);

    const std::vector<Command>& Commands() const { return commands; }
    // The last frame that has a command (0 for an empty script).
    int LastFrame() const;

    // Applies the commands of `frame` to the state (and touches, window height for the
    // touch coordinates); the wheel of the previous frame is cleared first.
    void Apply(int frame, DesktopInputState& state, Touchscreen& touches) const;

private:
    std::vector<Command> commands;  // in frame order, file order within a frame
};

}  // namespace Engine
