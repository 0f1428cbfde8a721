#pragma once
// The held state of a set of keys or buttons, fed by press and release events as they come
// and read once per frame, that never loses a press: a key or button pressed and released
// again between two reads (a quick tap of a touchpad, a short key stroke) reads as held in
// the next read, and as released in the one after.

#include <bitset>
#include <cstddef>

namespace Engine {

template <size_t N>
class PressLatch {
public:
    // Indices at or past N are ignored.
    void Press(size_t index) {
        if (index >= N) return;
        held.set(index);
        pressedSinceRead.set(index);
    }
    void Release(size_t index) {
        if (index < N) held.reset(index);
    }
    // What is held now or was pressed since the last read; starts the next frame.
    std::bitset<N> Read() {
        const std::bitset<N> frame = held | pressedSinceRead;
        pressedSinceRead.reset();
        return frame;
    }

private:
    std::bitset<N> held;
    std::bitset<N> pressedSinceRead;
};

}  // namespace Engine
