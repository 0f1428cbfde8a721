#pragma once
// A text element for user-interface and world-space text: a UTF-8 text laid out in one
// font at one size inside its rectangle transform's rectangle.
//
// Layout: lines break at line feeds only (a carriage return before a line feed is dropped);
// text that is wider than the rectangle overflows it. A line's width is the sum of its
// characters' advances with the font's kerning; the text's width is that of its widest
// line. Its height is the ascender-to-descender height of one line plus one line advance
// (that height times lineSpacing) for every further line; an empty text has no size.
// The block is placed in the rectangle by the alignment.
//
// The bounds are those of the last layout: after changing the text, the size, the font or
// the rectangle, call LayOut() before reading them (the drawing side lays out changed
// texts as well).
// Sizes are in the element's local units (pixels on a screen canvas, scene units in the
// world) per em.

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Font;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
inline EnumNames<TextAlignment> ReflectEnum(TextAlignment) {
    return {{TextAlignment::UpperLeft, "UpperLeft"},     {TextAlignment::UpperCenter, "UpperCenter"},
            {TextAlignment::UpperRight, "UpperRight"},   {TextAlignment::MiddleLeft, "MiddleLeft"},
            {TextAlignment::MiddleCenter, "MiddleCenter"}, {TextAlignment::MiddleRight, "MiddleRight"},
            {TextAlignment::LowerLeft, "LowerLeft"},     {TextAlignment::LowerCenter, "LowerCenter"},
            {TextAlignment::LowerRight, "LowerRight"}};
}

class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    // None writes an error line at the next layout and gives empty bounds.
    const std::shared_ptr<const Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<const Font> value);

    // Lays the text out now, so that the bounds below are current.
    void LayOut();
    bool LayoutCurrent() const { return !layoutDirty; }
    // The rendered block of the last layout, in the element's local space.
    const Rect& TextBounds() const { return bounds; }
    // The size the text needs (width of the widest line, height of all lines), laid out
    // now if needed.
    Vector2 PreferredSize();
    int LineCount() const { return lineCount; }

    // The font is not stored yet: every text uses the default font.
    static void Reflect(TypeBuilder<Text>& type) {
        type.Base<Graphic>()
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("alignment", &Text::alignment)
            .Field("lineSpacing", &Text::lineSpacing)
            .Operation("SetText", &Text::SetText);
    }

protected:
    // Glyph geometry comes with the drawing of texts; until then a text fills nothing.
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    void Changed();

    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    std::shared_ptr<const Font> font;

    bool layoutDirty = true;
    Rect bounds;
    int lineCount = 0;
};

}  // namespace Engine
