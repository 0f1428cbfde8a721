#pragma once
// The base of user-interface controls that take input: buttons, sliders and toggles.
//
// A control follows the pointer: it is highlighted while a pointer is over it and pressed
// while a pointer that went down on it is held over it; it is disabled while it does not
// take input (IsInteractable). With the ColorTint transition its target graphic shows the
// state by the tint of the colour block (the state's colour times colorMultiplier), applied
// at once when the state changes and checked every frame (a canvas group may change what
// the control takes; the groups above the control are kept, not looked for every frame).

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;

    static void Reflect(TypeBuilder<ColorBlock>& type) {
        type.Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    }
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    friend EnumNames<Transition> ReflectEnum(Transition) {
        return {{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}};
    }
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    // The control's own flag.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic that shows the state; none: the graphic on the control's own object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Whether the control takes input now: its own flag, the canvas groups above it, and
    // the component enabled on an active object.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    // targetGraphic, or the graphic on the control's own object; none when there is neither.
    Graphic* TargetGraphic() const;
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }

    RectTransform& GetRectTransform() const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    // Stored fields: interactable, transition, targetGraphic, colors.
    static void Reflect(TypeBuilder<Selectable>& type);

protected:
    // Applies the tint of the current state when it changed (or always when forced).
    void UpdateLook(bool force = false);

private:
    bool pointerInside = false;
    bool pointerDown = false;
    bool looked = false;
    SelectionState shownState = SelectionState::Normal;
    mutable CanvasGroupChain groups;  // the canvas groups above, kept between frames
};

}  // namespace Engine
