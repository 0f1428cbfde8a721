/*
 * Gathers key changes that may come at any time and releases them as one fixed state per input
 * update. SetKey and SetKeys touch only the pending sets; Update copies those into the sets that
 * the getters read, then clears the two edge sets, so one press reads as gone down for a single
 * update.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/InputDevice.h"

#include <array>

namespace Engine {

namespace {

// clang-format off
constexpr std::array<const char*, keyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

}  // namespace

const char* KeyName(Key key) {
    const size_t i = static_cast<size_t>(key);
    return i < keyCount ? kKeyNames[i] : "None";
}

bool KeyFromName(std::string_view name, Key& out) {
    // Starts past None, so the name "None" finds no key and leaves out unwritten.
    for (size_t i = 1; i < keyCount; ++i) {
        if (InputNameEquals(kKeyNames[i], name)) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

void Keyboard::SetKey(Key key, bool down) {
    size_t i = Index(key);
    if (key == Key::None || i >= keyCount) return;
    // Only a change against pending counts, so a repeated down on a held key marks no second
    // press.
    if (down && !pending.test(i)) pendingDown.set(i);
    if (!down && pending.test(i)) pendingUp.set(i);
    pending.set(i, down);
}

void Keyboard::SetKeys(const KeySet& down) {
    pendingDown |= down & ~pending;
    pendingUp |= pending & ~down;
    pending = down;
    pending.reset(Index(Key::None));
}

void Keyboard::Update() {
    held = pending;
    wentDown = pendingDown;
    wentUp = pendingUp;
    pendingDown.reset();
    pendingUp.reset();
}

}  // namespace Engine
