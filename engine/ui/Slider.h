#pragma once
// A slider: a value between minValue and maxValue, optionally whole numbers only.
//
// Every value that reaches the slider is clamped to the range (and rounded to the nearest
// whole number, halves to even, when wholeNumbers is set); onValueChanged is raised with the
// new value when the stored value changes. Changing the range or wholeNumbers re-applies
// them to the stored value. A value that is not a number is refused and the value stays.
// With minValue above maxValue the value is minValue.

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider : public Selectable {
public:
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

    static void Reflect(TypeBuilder<Slider>& type);

private:
    float Clamped(float input) const;
    void Set(float input, bool notify);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace Engine
