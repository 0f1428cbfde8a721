/*
 * Turns pointer events into the look and the values of the clickable controls. Pointer handlers
 * only set two flags; CurrentSelectionState derives one state from them and from interactability,
 * and UpdateLook paints that state as a tint on the target graphic. Slider and Toggle changes run
 * through their Set, which drops a change to the same value, stores the new one, refreshes the
 * visuals and only then notifies. Overrides of OnEnable and OnPointerDown call the Selectable
 * version first, so the shared state is current before the control adds its own work.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRaycaster.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_TYPE(ColorBlock);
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

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("colors", &Selectable::colors);
}

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

// ---- Selectable

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && groups.Of(GetSceneObject()).interactable;
}

RectTransform& Selectable::GetRectTransform() const { return GetSceneObject().UseTransform<RectTransform>(); }

void Selectable::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

// The order of the tests is the priority: a control that is not interactable shows Disabled
// whatever the pointer does. Pressed needs both flags, so a held pointer that slides off shows
// Normal, and sliding back shows Pressed again.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateLook(bool force) {
    const SelectionState state = CurrentSelectionState();
    // Update comes here every frame, so an unchanged state must cost nothing. OnEnable forces a
    // repaint, and OnDisable clears looked so that the state shown earlier is not trusted.
    if (!force && looked && state == shownState) return;
    shownState = state;
    looked = true;
    if (transition != Transition::ColorTint) return;
    Graphic* target = TargetGraphic();
    if (target == nullptr) return;
    Color tint = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha as well: a colour with alpha 0.5 and a multiplier of 2 gives a
    // tint alpha of 1.
    const float m = colors.colorMultiplier;
    target->SetTintColor({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
}

Graphic* Selectable::TargetGraphic() const {
    // An assigned graphic wins; without one, the graphic on the control's own object is tinted.
    if (Graphic* target = targetGraphic.Get()) return target;
    return GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateLook(true); }

// The event system sends only to enabled handlers, so a disabled control would miss its exit and
// up; stale flags would make it look hovered or pressed when enabled again. The normal tint is set
// directly because UpdateLook picks the disabled colour once the control is not active and
// enabled.
void Selectable::OnDisable() {
    pointerInside = false;
    pointerDown = false;
    looked = false;
    if (transition == Transition::ColorTint) {
        if (Graphic* target = TargetGraphic()) {
            const float m = colors.colorMultiplier;
            const Color& c = colors.normalColor;
            target->SetTintColor({c.r * m, c.g * m, c.b * m, c.a * m});
        }
    }
}

// Interactability can change without any pointer event, for example through a canvas group above,
// so the state is polled.
void Selectable::Update() { UpdateLook(); }

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
    UpdateLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
    UpdateLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // Only an interactable control takes the press, while OnPointerUp clears the flag
    // unconditionally, so a control disabled in the middle of a press does not stay pressed.
    if (IsInteractable()) pointerDown = true;
    UpdateLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown = false;
    UpdateLook();
}

// ---- Button

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

// ---- Slider

float Slider::Clamped(float input) const {
    float v = input;
    // Rounding comes before the limits, so a whole-number slider can still rest on a fractional
    // limit: with a maximum of 2.5, 2.6 becomes 3 and then 2.5. The minimum is applied last and
    // wins if the limits are reversed.
    if (wholeNumbers) v = std::nearbyint(v);
    if (v > maxValue) v = maxValue;
    if (v < minValue) v = minValue;
    return v;
}

void Slider::Set(float input, bool notify) {
    // NaN fails every comparison, so it would slip through Clamped and the equality test and be
    // stored.
    if (std::isnan(input)) return;
    float clamped = Clamped(input);
    if (clamped == value) return;
    value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

// The fill spans from 0 to the fraction and the handle sits with both anchors on it; vertical
// anchors are kept. A value of 3 in 0 to 12 gives 0.25: fill 0 to 0.25, handle 0.25 to 0.25.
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

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    float range = maxValue - minValue;
    // Written as a negation so that an empty, reversed or NaN range all give 0 instead of a
    // division.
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
    // Set returns early when the value still fits, yet the fraction moves with the limits: 5 is at
    // 0.5 in 0 to 10 but at 0.25 in 0 to 20. SetMinValue and SetMaxValue therefore refresh the
    // visuals themselves.
    UpdateVisuals();
}

void Slider::SetMaxValue(float newMax) {
    if (std::isnan(newMax) || newMax == maxValue) return;
    maxValue = newMax;
    Set(value, true);
    UpdateVisuals();
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!IsInteractable() || !eventData.hasRay) return;
    Vector3 world(0.0f);
    if (!UIRaycaster::IntersectPlane(GetSceneObject(), eventData.ray, world)) return;
    const RectTransform& rect = GetRectTransform();
    const Vector3 local = rect.InverseTransformPoint(world);
    const Rect area = rect.GetRect();
    if (!(area.width > 0.0f)) return;
    // The position is measured from the left edge of the rect: with x -80, width 160 and a local x
    // of -40 the fraction is 0.25. Points beyond either end are clamped by SetNormalizedValue.
    SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    FollowPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) { FollowPointer(eventData); }

void Slider::SetWholeNumbers(bool newWholeNumbers) {
    if (newWholeNumbers == wholeNumbers) return;
    wholeNumbers = newWholeNumbers;
    // Turning whole numbers on rounds the current value at once and notifies if that changed it.
    Set(value, true);
}

// ---- Toggle

void Toggle::Set(bool newState, bool notify) {
    if (newState == isOn) return;
    isOn = newState;
    // The mark is updated before the callback, so a listener sees the graphic and isOn agree.
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() const {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A state written straight to the field does not pass through Set, so the mark is matched to
    // it here.
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace Engine
