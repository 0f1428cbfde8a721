#pragma once
// A slider: a value between minValue and maxValue, optionally whole numbers only.
//
// Every value that reaches the slider is clamped to the range (and rounded to the nearest
// whole number, halves to even, when wholeNumbers is set); onValueChanged is raised with the
// new value when the stored value changes. Changing the range or wholeNumbers re-applies
// them to the stored value. A value that is not a number is refused and the value stays.
// With minValue above maxValue the value is minValue.
//
// Its look follows the value from left to right: the fill rectangle (when set) spans from
// its parent's left edge to the value's place (its anchors x from 0 to the normalised
// value), the handle rectangle (when set) is anchored at the value's place; both are set
// whenever the value or the range changes and when the slider is enabled.
//
// The pointer sets the value while the slider is interactable: where it goes down on the
// slider and wherever it is dragged while held, the fraction of the way from the left to
// the right edge of the slider's rectangle (clamped to 0..1) gives the normalised value.

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneFloatEvent onValueChanged;

    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // The value's place in the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    float MinValue() const { return minValue; }
    void SetMinValue(float newMin);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float newMax);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool newWholeNumbers);

    // Sets the fill and the handle from the value (see above).
    void UpdateVisuals();
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Slider>& type);

private:
    float Clamped(float input) const;
    void Set(float input, bool notify);
    void FollowPointer(const PointerEventData& eventData);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace Engine
