#pragma once
// Keys and the keyboard state of one frame. The phone's back key arrives as Escape.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Insert, Delete, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr size_t keyCount = static_cast<size_t>(Key::Count);
using KeySet = std::bitset<keyCount>;

// The name of a key as written in the enum ("A", "Digit0", "LeftShift", "UpArrow"); "None"
// for Key::None and anything outside the enum.
const char* KeyName(Key key);
// The key of a name, matched without regard to case; false when no key has it.
bool KeyFromName(std::string_view name, Key& out);

class Keyboard {
public:
    // Driving (code or the desktop simulator); seen from the next input update on. A key
    // pressed and released between two updates still counts as gone down and up.
    void SetKey(Key key, bool down);
    void SetKeys(const KeySet& down);

    // Reading: the state of the current input update.
    bool GetKey(Key key) const { return held.test(Index(key)); }
    bool GetKeyDown(Key key) const { return wentDown.test(Index(key)); }
    bool GetKeyUp(Key key) const { return wentUp.test(Index(key)); }

    // One input update.
    void Update();

private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    KeySet pending;      // driven state
    KeySet pendingDown;  // went down since the last update
    KeySet pendingUp;    // went up since the last update
    KeySet held;
    KeySet wentDown;
    KeySet wentUp;
};

}  // namespace Engine
