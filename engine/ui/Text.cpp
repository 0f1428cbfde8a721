#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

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

void Text::LayOut() {
    layoutDirty = false;
    bounds = {};
    lineCount = 0;
    if (!font) {
        Log::Error("Text " + GetSceneObject().Name() + " has no font");
        return;
    }
    if (text.empty()) return;

    float width = 0.0f;
    std::u32string characters = Font::DecodeUtf8(text);
    std::u32string_view rest(characters);
    while (true) {
        size_t end = rest.find(U'\n');
        std::u32string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
        width = std::max(width, font->LineWidth(line, fontSize));
        ++lineCount;
        if (end == std::u32string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    float lineHeight = font->LineHeight(fontSize);
    float height = lineHeight + static_cast<float>(lineCount - 1) * lineHeight * lineSpacing;

    Rect area = GetRectTransform().GetRect();
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - width) * 0.5f : area.x + area.width - width;
    float y = row == 0 ? area.y + area.height - height
              : row == 1 ? area.y + (area.height - height) * 0.5f
                         : area.y;
    bounds = {x, y, width, height};
}

Vector2 Text::PreferredSize() {
    if (layoutDirty) LayOut();
    return bounds.Size();
}

void Text::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    if (layoutDirty) LayOut();
}

}  // namespace Engine
