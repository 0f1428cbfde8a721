/*
 * Pins what reflection reports for the UI component types: the names and order of their fields,
 * and the parameter kind of a few operations looked up by name. FieldNames flattens a type's field
 * list into strings, so one comparison covers the names, their order and their number at once. No
 * world or object is created; everything is read through TypeOf.
 */
#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo* f : type.Fields()) names.push_back(f->Name());
    return names;
}

using Names = std::vector<std::string>;

TEST(UIRegistry, StoredFieldsInDeclarationOrderBaseFirst) {
    EXPECT_EQ(FieldNames(TypeOf<RectTransform>()), (Names{"anchorMin", "anchorMax", "pivot", "sizeDelta"}));
    EXPECT_TRUE(TypeOf<RectTransform>().IsTransform());
    EXPECT_EQ(FieldNames(TypeOf<Canvas>()), (Names{"renderMode", "worldCamera", "planeDistance", "sortingOrder"}));
    EXPECT_EQ(FieldNames(TypeOf<CanvasGroup>()), (Names{"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}));
    EXPECT_EQ(FieldNames(TypeOf<CanvasScaler>()),
              (Names{"uiScaleMode", "scaleFactor", "referenceResolution", "matchWidthOrHeight"}));
    // UIImage and Text open with the same three names, color, raycastTarget and material, and
    // their own fields follow.
    EXPECT_EQ(FieldNames(TypeOf<UIImage>()), (Names{"color", "raycastTarget", "material", "sprite"}));
    EXPECT_EQ(FieldNames(TypeOf<Text>()),
              (Names{"color", "raycastTarget", "material", "text", "fontSize", "alignment", "lineSpacing"}));
    const Names selectable{"interactable", "transition", "targetGraphic", "colors"};
    // Appends own to a copy of the four common names, so selectable stays the same for the next
    // call: with({"onClick"}) gives five names, the last being onClick.
    auto with = [&selectable](Names own) {
        Names all = selectable;
        all.insert(all.end(), own.begin(), own.end());
        return all;
    };
    EXPECT_EQ(FieldNames(TypeOf<Button>()), with({"onClick"}));
    EXPECT_EQ(FieldNames(TypeOf<Slider>()),
              with({"fillRect", "handleRect", "minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}));
    EXPECT_EQ(FieldNames(TypeOf<Toggle>()), with({"isOn", "graphic", "onValueChanged"}));
    EXPECT_EQ(FieldNames(TypeOf<ColorBlock>()),
              (Names{"normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier"}));
}

TEST(UIRegistry, OperationsForSceneBindings) {
    // Operations are matched by string, so renaming one without changing its users breaks the
    // lookup.
    EXPECT_EQ(TypeOf<Text>().FindOperation("SetText")->Parameter(), ArgumentKind::String);
    EXPECT_EQ(TypeOf<Slider>().FindOperation("SetValue")->Parameter(), ArgumentKind::Float);
    EXPECT_EQ(TypeOf<Toggle>().FindOperation("SetIsOn")->Parameter(), ArgumentKind::Bool);
    EXPECT_EQ(TypeOf<Button>().FindOperation("Click")->Parameter(), ArgumentKind::None);
}

}  // namespace
}  // namespace Engine
