#pragma once
// Eased show and hide by uniform scale. SetTargetState(true) activates the object (when it is
// inactive) and grows it to scale 1; SetTargetState(false) shrinks it to 0 and then
// deactivates it.
//
// Before the first frame the scale jumps to the target (1 shown, 0 hidden). After every
// frame the scale moves toward the target by critically damped smoothing with smooth time
// travelTime (Engine::Mathf::SmoothDamp, no speed limit, the frame's scaled delta time),
// carrying its rate of change from frame to frame, and becomes the object's local scale.
//
// When hiding, the object is deactivated once the shrinking is over: in the frame that ends
// with the scale at 0 or below, or in which a step of positive frame time left both the scale
// and its rate unchanged. Single-precision smoothing comes to rest on a tiny subnormal value
// rather than on 0 (about 53 travel times in), so waiting for 0 alone would keep a hidden
// object active and invisible for ever; waiting for the rest needs no visual threshold. On
// deactivation the scale is set to exactly 0 and its rate to 0, from where
// SetTargetState(true) grows it back. A paused game (frame time 0) changes nothing.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

class ObjectStateScaler : public Engine::Component {
public:
    bool targetState = true;  // shown (true) or hidden (false)
    float travelTime = 1.0f;  // smoothing time, seconds

    void SetTargetState(bool state);

    float CurrentScale() const { return currentScale; }
    float ScaleSpeed() const { return scaleSpeed; }

    void Start() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<ObjectStateScaler>& type);

private:
    float TargetScale() const { return targetState ? 1.0f : 0.0f; }

    float currentScale = 1.0f;
    float scaleSpeed = 0.0f;
};
