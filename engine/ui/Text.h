#pragma once
// A text element for user-interface and world-space text: a UTF-8 text laid out in one
// font at one size inside its rectangle transform's rectangle.
//
// Layout: lines break at line feeds only (a carriage return before a line feed is dropped);
// text that is wider than the rectangle overflows it. A line's width is the sum of its
// characters' advances with the font's kerning; the text's width is that of its widest
// line. Its height is the ascender-to-descender height of one line plus one line advance
// (that height times lineSpacing) for every further line; an empty text has no size.
// The block is placed in the rectangle by the alignment, and each line within the block
// by the alignment's column (left, centred, right). Each character's pen position (its
// origin on the baseline) follows from the same sums, so the drawn glyphs stand where the
// bounds say.
//
// Drawing: every glyph is a quad of its picture in the font's glyph atlas at the text's
// size in pixels (font size x pixelsPerUnit, rounded; the canvas sets pixelsPerUnit),
// scaled back to element units. A character the font lacks draws the font's replacement
// box.
//
// The bounds are those of the last layout: after changing the text, the size, the font or
// the rectangle, call LayOut() before reading them (the drawing side lays out changed
// texts as well).
// Sizes are in the element's local units (pixels on a screen canvas, scene units in the
// world) per em.

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font;
class GlyphAtlas;

// One character of a laid-out text: its code point and its pen position (the origin on the
// baseline), in the element's local space.
struct PlacedGlyph {
    char32_t character = 0;
    Vector2 origin{0.0f};
};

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
    // The characters of the last layout, line by line (line feeds and dropped carriage
    // returns left out).
    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    // How many times the text was laid out.
    uint64_t LayoutRuns() const { return layoutRuns; }

    // Atlas pixels per element unit (1 on world-space canvases, the scale factor on screen
    // canvases); set by the drawing side.
    float PixelsPerUnit() const { return pixelsPerUnit; }
    void SetPixelsPerUnit(float value);
    // The atlas the glyphs are drawn from (made on first use): the font's at the text's
    // pixel size; none without a font.
    GlyphAtlas* Atlas() const;
    std::shared_ptr<Texture2D> MainTexture() const override;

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
    // One quad per glyph with ink, laid out first when the text or its rectangle changed.
    void OnPopulateMesh(VertexHelper& helper) override;
    // The atlas the last geometry came from grew (its texture coordinates moved).
    bool GeometryStale() const override;

private:
    void Changed();

    std::string text;
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    std::shared_ptr<const Font> font;

    bool layoutDirty = true;
    Rect bounds;
    Rect laidOutRect;
    int lineCount = 0;
    std::vector<PlacedGlyph> glyphs;
    uint64_t layoutRuns = 0;
    float pixelsPerUnit = 1.0f;
    std::shared_ptr<const Font> builtFont;  // keeps builtAtlas alive
    const GlyphAtlas* builtAtlas = nullptr;
    uint64_t builtGeneration = 0;
};

}  // namespace Engine
