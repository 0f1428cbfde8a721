/*
 * Turns a string into placed glyphs and then into textured quads. Setters only mark work as due;
 * the layout runs when the preferred size is asked for, when the mesh is built, or on a direct
 * call. Layout works in element units and fills the bounds and pen positions, while mesh building
 * looks up each glyph's picture in the font's atlas and scales it back to those units. The atlas
 * generation noted at that point later tells whether the quads' texture coordinates still hold.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Text);

Text::Text() : font(Font::Default()) {}

void Text::Changed() {
    layoutDirty = true;
    SetVerticesDirty();
}

void Text::SetText(const std::string& value) {
    if (text == value) return;
    text = value;
    Changed();
}

void Text::SetFontSize(float value) {
    if (fontSize == value) return;
    fontSize = value;
    Changed();
}

void Text::SetAlignment(TextAlignment value) {
    if (alignment == value) return;
    alignment = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (lineSpacing == value) return;
    lineSpacing = value;
    Changed();
}

void Text::SetFont(std::shared_ptr<const Font> value) {
    if (font == value) return;
    font = std::move(value);
    Changed();
    SetMaterialDirty();
}

void Text::SetPixelsPerUnit(float value) {
    // The negated test also refuses NaN. Only the vertices become dirty, since the layout does not
    // depend on the pixel scale.
    if (!(value > 0.0f) || value == pixelsPerUnit) return;
    pixelsPerUnit = value;
    SetVerticesDirty();
}

void Text::LayOut() {
    // Cleared ahead of the early returns, so PreferredSize does not repeat the layout, and its
    // error line, on every call for a text without a font.
    layoutDirty = false;
    ++layoutRuns;
    bounds = {};
    lineCount = 0;
    glyphs.clear();
    Rect area = GetRectTransform().GetRect();
    laidOutRect = area;
    if (!font) {
        Log::Error("Text " + GetSceneObject().Name() + " has no font");
        return;
    }
    if (text.empty()) return;

    // The lines and their widths first: the block's width is the widest line's.
    std::u32string characters = Font::DecodeUtf8(text);
    struct Line {
        size_t begin;
        size_t end;
        float width;
    };
    std::vector<Line> lines;
    float width = 0.0f;
    size_t begin = 0;
    // A line feed at the end opens one more, empty line: "a\n" gives two lines.
    while (true) {
        size_t end = characters.find(U'\n', begin);
        const size_t stop = end == std::u32string::npos ? characters.size() : end;
        size_t last = stop;
        // This also drops a carriage return that ends the whole text. The check against begin
        // keeps an empty line from reading the character before it.
        if (last > begin && characters[last - 1] == U'\r') --last;
        const float lineWidth = font->LineWidth(std::u32string_view(characters).substr(begin, last - begin), fontSize);
        lines.push_back({begin, last, lineWidth});
        width = std::max(width, lineWidth);
        if (end == std::u32string::npos) break;
        begin = end + 1;
    }
    lineCount = static_cast<int>(lines.size());
    float lineHeight = font->LineHeight(fontSize);
    // Three lines of height 40 with a spacing of 1.5 take 40 + 2 * 60 = 160.
    float height = lineHeight + static_cast<float>(lineCount - 1) * lineHeight * lineSpacing;

    // Relies on the enumerators' order, three columns to a row: MiddleRight is 5, which gives
    // column 2 and row 1.
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // A block wider than the area gets a negative offset when centred and overflows both sides
    // equally: 140 in 100 starts 20 left of the edge.
    float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - width) * 0.5f : area.x + area.width - width;
    float y = row == 0 ? area.y + area.height - height
              : row == 1 ? area.y + (area.height - height) * 0.5f
                         : area.y;
    bounds = {x, y, width, height};

    // Pen positions: the same sums as the line widths, so the last pen stops at the line's width.
    glyphs.reserve(characters.size());
    std::vector<float> pens;
    const float ascender = font->Ascender(fontSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Lines are aligned within the block, not the area: a centred line of 100 in a block of
        // 140 starts 20 in.
        const float start = column == 0 ? x : column == 1 ? x + (width - line.width) * 0.5f : x + width - line.width;
        // The first baseline lies one ascender below the block's top, and each further one a line
        // advance lower.
        const float baseline = y + height - ascender - static_cast<float>(i) * lineHeight * lineSpacing;
        const std::u32string_view view = std::u32string_view(characters).substr(line.begin, line.end - line.begin);
        font->PenPositions(view, fontSize, pens);
        for (size_t k = 0; k < view.size(); ++k) glyphs.push_back({view[k], {start + pens[k], baseline}});
    }
}

Vector2 Text::PreferredSize() {
    if (layoutDirty) LayOut();
    return bounds.Size();
}

GlyphAtlas* Text::Atlas() const {
    if (!font) return nullptr;
    // A font size of 36 at 1.5 pixels per unit asks for the 54 pixel atlas.
    return &font->Atlas(static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

std::shared_ptr<Texture2D> Text::MainTexture() const {
    GlyphAtlas* atlas = Atlas();
    return atlas != nullptr ? atlas->Texture() : nullptr;
}

bool Text::GeometryStale() const { return builtAtlas != nullptr && builtAtlas->Generation() != builtGeneration; }

void Text::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    // Comparing with the rectangle used last catches a resized or re-pivoted element even when no
    // text setter ran.
    if (layoutDirty || GetRectTransform().GetRect() != laidOutRect) LayOut();
    GlyphAtlas* atlas = Atlas();
    builtFont = font;
    builtAtlas = atlas;
    builtGeneration = 0;
    if (atlas == nullptr || glyphs.empty()) {
        // Recorded even when there is nothing to draw, so that GeometryStale compares against the
        // atlas's real generation and not the 0 set above.
        if (atlas != nullptr) builtGeneration = atlas->Generation();
        return;
    }
    // Every glyph's picture first: rendering one may grow the atlas, which moves the
    // texture coordinates of all.
    std::vector<GlyphPicture> pictures;
    pictures.reserve(glyphs.size());
    const std::string& where = GetSceneObject().Name();
    for (const PlacedGlyph& g : glyphs) pictures.push_back(font->Glyph(*atlas, g.character, where));
    // Generation and texture size are read only after the loop above, as both must describe the
    // atlas the quads will sample.
    builtGeneration = atlas->Generation();

    const Texture2D& texture = *atlas->Texture();
    const float du = 1.0f / static_cast<float>(texture.Width());
    const float dv = 1.0f / static_cast<float>(texture.Height());
    const float unit = fontSize / static_cast<float>(atlas->PixelSize());  // element units per atlas pixel
    const Color& c = GetColor();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphPicture& p = pictures[i];
        // Characters without ink, such as spaces, need no quad; their advance is already in the
        // next pen position.
        if (p.width == 0 || p.height == 0) continue;
        const float x0 = glyphs[i].origin.x + static_cast<float>(p.left) * unit;
        // The picture's top is measured upward from the baseline and its height downward from
        // there: with a baseline at 10, top 27, height 30 and unit 2/3, the quad spans y 8 to 28.
        const float y1 = glyphs[i].origin.y + static_cast<float>(p.top) * unit;
        const float x1 = x0 + static_cast<float>(p.width) * unit;
        const float y0 = y1 - static_cast<float>(p.height) * unit;
        const float u0 = static_cast<float>(p.x) * du;
        const float v0 = static_cast<float>(p.y) * dv;
        const float u1 = static_cast<float>(p.x + p.width) * du;
        const float v1 = static_cast<float>(p.y + p.height) * dv;
        helper.AddQuad({{x0, y0, 0.0f}, c, {u0, v0}}, {{x0, y1, 0.0f}, c, {u0, v1}}, {{x1, y1, 0.0f}, c, {u1, v1}},
                       {{x1, y0, 0.0f}, c, {u1, v0}});
    }
}

}  // namespace Engine
