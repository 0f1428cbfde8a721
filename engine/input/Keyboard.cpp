#include "engine/input/Keyboard.h"

namespace Engine {

void Keyboard::SetKey(Key key, bool down) {
    size_t i = Index(key);
    if (key == Key::None || i >= keyCount) return;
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
