#pragma once
// Touches of a touch screen, frame by frame.
//
// Positions and movements are in screen pixels, origin at the bottom-left corner. A touch
// is driven by Begin, Move and End (or Cancel) from code or from the desktop simulator; the
// next input update turns what happened since the last one into the touches of the frame:
//   began       the touch went down since the last update (even if it also moved or
//               lifted: a lift shows as ended in the following frame)
//   moved       its position changed since the last frame (movement = the change)
//   stationary  it did not move
//   ended / canceled  it lifted (or was cancelled) since the last update; shown for one
//               frame, then gone
// Touches are listed in the order they went down. A touch's tap count is 1, or one more
// than the previous tap's when it goes down within multiTapDelay seconds of that tap and
// within tapRadius pixels of it; a tap is a touch that lifted within tapTime seconds and
// tapRadius pixels of where it went down. The count holds for the touch's whole life.

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};       // pixels
    Vector2 deltaPosition{0.0f};  // pixels since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Touchscreen {
public:
    float tapTime = 0.5f;        // seconds
    float multiTapDelay = 0.5f;  // seconds
    float tapRadius = 20.0f;     // pixels

    // Driving. Begin on a finger that is down moves it; Move, End and Cancel on a finger
    // that is not down do nothing.
    void Begin(int fingerId, const Vector2& position);
    void Move(int fingerId, const Vector2& position);
    void End(int fingerId);
    void Cancel(int fingerId);
    // Whether the finger is down (driven state).
    bool IsDown(int fingerId) const;

    // Reading: the touches of the current frame.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }
    std::span<const Touch> Touches() const { return touches; }

    // One input update at the given time (seconds).
    void Update(double time);

private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
        Vector2 startPosition{0.0f};
        Vector2 framePosition{0.0f};  // position in the last frame
        double startTime = 0.0;
        int tapCount = 1;
        bool began = false;   // not yet shown
        bool lifted = false;  // ended or cancelled, not yet shown
        bool canceled = false;
        bool shownEnd = false;  // shown as ended: remove at the next update
    };
    Finger* FindDown(int fingerId);
    const Finger* FindDown(int fingerId) const;

    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    bool hasLastTap = false;
    double lastTapTime = 0.0;
    Vector2 lastTapPosition{0.0f};
    int lastTapCount = 0;
};

}  // namespace Engine
