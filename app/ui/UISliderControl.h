#pragma once
// A numeric stepper display: holds one number, shows it in a text element (formatted by a
// number pattern in the device's current culture, followed by a unit text) and announces
// it to the listeners of OnValueChange.
//
// The scene binds buttons to Step (+1 and -1) and Reset; other components set the value
// with SetValue. Steps run in single precision: additive (value + stepSize * direction) or,
// when isLogarithmic, multiplicative (value * stepSize ^ direction). Every step stores its
// result; with isLimited a result outside minSize..maxSize (or not a number) is stored
// silently and only results within the limits are announced. The stored value itself is
// never clamped.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"

#include <string>

namespace Engine {
class Text;
}

class UISliderControl : public Engine::Component {
public:
    float defaultValue = 0.0f;              // taken on creation and by Reset; SetValue overwrites it
    Engine::Ref<Engine::Text> titleElement;  // a title; nothing here reads or writes it
    Engine::Ref<Engine::Text> valueElement;  // shows the value; may be unset
    std::string unitString;                  // appended to the formatted value
    std::string format = "0.0";              // number pattern of the value
    float stepSize = 0.0f;                   // the summand, or the factor when logarithmic
    bool isLimited = false;
    float minSize = 0.0f;                    // lowest value a step announces
    float maxSize = 0.0f;                    // highest value a step announces
    bool isLogarithmic = false;
    Engine::SceneFloatEvent OnValueChange;   // raised with the value at each announcement

    float Value() const { return value; }

    // Sets defaultValue and the value, then announces.
    void SetValue(float newValue);
    // Shows the current value and raises OnValueChange with it.
    void RegisterValueChange();
    // One step; the scene's buttons pass +1 and -1, any whole number is accepted.
    void Step(int direction);
    // Back to defaultValue, without announcing: the display and the listeners keep the last
    // announced value.
    void Reset();

    // On creation: value = defaultValue, announced once.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<UISliderControl>& type);

private:
    float value = 0.0f;
};
