/*
 * Keeps a list of driven fingers and turns it into a fresh list of touches at each Update. Begin,
 * Move, End and Cancel change only the fingers, found by id; Update then gives each finger one
 * phase, works out its movement and tap count, and drops it once its end has been shown. Touches
 * read between updates therefore stay the same.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>

namespace Engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "Began";
}

Touchscreen::Finger* Touchscreen::FindDown(int fingerId) {
    for (Finger& f : fingers) {
        // A lifted finger is passed over, so its id can begin anew while the old entry still waits
        // to show its end.
        if (f.id == fingerId && !f.lifted) return &f;
    }
    return nullptr;
}

const Touchscreen::Finger* Touchscreen::FindDown(int fingerId) const {
    for (const Finger& f : fingers) {
        if (f.id == fingerId && !f.lifted) return &f;
    }
    return nullptr;
}

void Touchscreen::Begin(int fingerId, const Vector2& position) {
    if (Finger* f = FindDown(fingerId)) {
        f->position = position;
        return;
    }
    Finger f;
    f.id = fingerId;
    f.position = position;
    f.startPosition = position;
    f.framePosition = position;
    f.began = true;
    fingers.push_back(f);
}

void Touchscreen::Move(int fingerId, const Vector2& position) {
    if (Finger* f = FindDown(fingerId)) f->position = position;
}

void Touchscreen::End(int fingerId) {
    if (Finger* f = FindDown(fingerId)) f->lifted = true;
}

void Touchscreen::Cancel(int fingerId) {
    if (Finger* f = FindDown(fingerId)) {
        f->lifted = true;
        f->canceled = true;
    }
}

bool Touchscreen::IsDown(int fingerId) const { return FindDown(fingerId) != nullptr; }

void Touchscreen::Update(double time) {
    fingers.erase(std::remove_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.shownEnd; }),
                  fingers.end());
    touches.clear();
    for (Finger& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Tested before lifted, so a finger that went down and up between two updates shows Began
        // now and its end in the next update.
        if (f.began) {
            f.began = false;
            f.startTime = time;
            // With the defaults, a tap shown ended at 1.0 s and a new touch 10 pixels away shown
            // at 1.3 s give 0.3 <= 0.5 and 10 <= 20: the count goes from 1 to 2.
            bool follows = hasLastTap && time - lastTapTime <= static_cast<double>(multiTapDelay) &&
                           glm::distance(f.startPosition, lastTapPosition) <= tapRadius;
            f.tapCount = follows ? lastTapCount + 1 : 1;
            t.phase = TouchPhase::Began;
        } else if (f.lifted) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.framePosition;
            f.shownEnd = true;
            // Both times are update times, and a drag or long hold leaves the last tap's record as
            // it was.
            bool tap = !f.canceled && time - f.startTime <= static_cast<double>(tapTime) &&
                       glm::distance(f.position, f.startPosition) <= tapRadius;
            if (tap) {
                hasLastTap = true;
                lastTapTime = time;
                lastTapPosition = f.position;
                lastTapCount = f.tapCount;
            }
        } else {
            t.deltaPosition = f.position - f.framePosition;
            t.phase = t.deltaPosition != Vector2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.framePosition = f.position;
        t.tapCount = f.tapCount;
        touches.push_back(t);
    }
}

}  // namespace Engine
