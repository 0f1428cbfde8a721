/*
 * Keeps the current number apart from the default that Reset returns to. SetValue, Awake and
 * accepted steps all go through RegisterValueChange, which writes the text before it calls the
 * listeners. Step and Reset store the number directly, so it can differ from the one on display.
 */
#include "app/ui/UISliderControl.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Errors.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(UISliderControl);

void UISliderControl::Reflect(Engine::TypeBuilder<UISliderControl>& type) {
    type.Field("defaultValue", &UISliderControl::defaultValue)
        .Field("titleElement", &UISliderControl::titleElement)
        .Field("valueElement", &UISliderControl::valueElement)
        .Field("unitString", &UISliderControl::unitString)
        .Field("format", &UISliderControl::format)
        .Field("stepSize", &UISliderControl::stepSize)
        .Field("isLimited", &UISliderControl::isLimited)
        .Field("minSize", &UISliderControl::minSize)
        .Field("maxSize", &UISliderControl::maxSize)
        .Field("isLogarithmic", &UISliderControl::isLogarithmic)
        .Field("OnValueChange", &UISliderControl::OnValueChange)
        .Operation("SetValue", &UISliderControl::SetValue)
        .Operation("RegisterValueChange", &UISliderControl::RegisterValueChange)
        .Operation("Step", &UISliderControl::Step)
        .Operation("Reset", &UISliderControl::Reset);
}

void UISliderControl::SetValue(float newValue) {
    defaultValue = newValue;
    // The value is stored before the announcement because RegisterValueChange reads the member,
    // and a listener that asks Value() then gets the new number.
    value = newValue;
    RegisterValueChange();
}

void UISliderControl::RegisterValueChange() {
    if (Engine::Text* text = valueElement.Get()) {
        try {
            text->SetText(Engine::FormatNumber(value, format, Engine::CultureInfo::Current()) + unitString);
        } catch (const Engine::FormatError& e) {
            // A broken pattern in the scene: the display keeps its text, the listeners still hear the value.
            Engine::Log::Error(ToString() + ": cannot format the value with the pattern \"" + format + "\": " + e.what());
        }
    }
    OnValueChange.Invoke(value);
}

void UISliderControl::Step(int direction) {
    float v = 0.0f;
    if (isLogarithmic) {
        // The power in double, rounded once to single precision, as the single-precision power does.
        auto factor = static_cast<float>(std::pow(static_cast<double>(stepSize), direction));
        // With stepSize 10 and a value of 5, direction 1 gives 50 and direction -1 gives 0.5.
        v = value * factor;
    } else {
        v = value + stepSize * static_cast<float>(direction);
    }
    // Stored before the limits are tested. With limits 0 to 10, stepSize 1 and a value of 9, three
    // additive steps up store 10, 11 and 12 but announce only 10; two steps down are then needed
    // before 10 is announced again.
    value = v;
    if (!isLimited || (minSize <= v && v <= maxSize)) RegisterValueChange();
}

void UISliderControl::Reset() { value = defaultValue; }

void UISliderControl::Awake() {
    value = defaultValue;
    // The limits are not tested here or in SetValue, so a default outside them is still shown and
    // announced.
    RegisterValueChange();
}
