#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Selectable);
ENGINE_REGISTER_COMPONENT(Button);
ENGINE_REGISTER_COMPONENT(Slider);
ENGINE_REGISTER_COMPONENT(Toggle);

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

// ---- Selectable

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(GetSceneObject());
}

RectTransform& Selectable::GetRectTransform() const { return GetSceneObject().UseTransform<RectTransform>(); }

void Selectable::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

// ---- Button

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

// ---- Slider

float Slider::Clamped(float input) const {
    float v = input;
    if (wholeNumbers) v = std::nearbyint(v);
    if (v > maxValue) v = maxValue;
    if (v < minValue) v = minValue;
    return v;
}

void Slider::Set(float input, bool notify) {
    if (std::isnan(input)) return;
    float clamped = Clamped(input);
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        const Vector2 min{0.0f, fill->AnchorMin().y};
        const Vector2 max{t, fill->AnchorMax().y};
        if (fill->AnchorMin() != min || fill->AnchorMax() != max) fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const Vector2 min{t, handle->AnchorMin().y};
        const Vector2 max{t, handle->AnchorMax().y};
        if (handle->AnchorMin() != min || handle->AnchorMax() != max) handle->SetAnchors(min, max);
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    if (!(range > 0.0f)) return 0.0f;
    return (value - minValue) / range;
}

void Slider::SetNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    float t = fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetMinValue(float newMin) {
    if (std::isnan(newMin) || newMin == minValue) return;
    minValue = newMin;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float newMax) {
    if (std::isnan(newMax) || newMax == maxValue) return;
    maxValue = newMax;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool newWholeNumbers) {
    if (newWholeNumbers == wholeNumbers) return;
    wholeNumbers = newWholeNumbers;
    Set(value, true);
}

// ---- Toggle

void Toggle::Set(bool newState, bool notify) {
    if (newState == isOn) return;
    isOn = newState;
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace Engine
