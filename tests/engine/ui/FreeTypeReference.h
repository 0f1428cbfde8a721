#pragma once
// FreeType's own answers for a line of text in the default font at a pixel size, to hold the
// engine's layout and drawing against: the unhinted advances (16.16 pixels) and the unfitted
// kerning (26.6 pixels) of each pair, each glyph's exact outline box at its pen position, and
// the face's vertical metrics.

#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <string>

namespace UITesting {

// A box in pixels, y up; empty until a box is added.
struct Box {
    float left = 1e9f;
    float bottom = 1e9f;
    float right = -1e9f;
    float top = -1e9f;
    bool Empty() const { return right < left; }
    void Add(const Box& b) {
        left = std::min(left, b.left);
        bottom = std::min(bottom, b.bottom);
        right = std::max(right, b.right);
        top = std::max(top, b.top);
    }
};

class FreeTypeReference {
public:
    FreeTypeReference() {
        ok = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, Engine::Font::defaultFontPath, 0, &face) == 0;
    }
    ~FreeTypeReference() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    FreeTypeReference(const FreeTypeReference&) = delete;
    FreeTypeReference& operator=(const FreeTypeReference&) = delete;

    // The advance width of the line.
    double Width(const std::u32string& text, double size) {
        return Walk(text, size, 0.0, [](double) {});
    }
    // The ink of a line whose pen starts at (x, baseline).
    Box Line(const std::u32string& text, double size, double x, double baseline) {
        Box ink;
        Walk(text, size, x, [&](double pen) {
            FT_BBox box;
            FT_Outline_Get_BBox(&face->glyph->outline, &box);
            if (box.xMax > box.xMin) {
                ink.Add({static_cast<float>(pen + static_cast<double>(box.xMin) / 64.0),
                         static_cast<float>(baseline + static_cast<double>(box.yMin) / 64.0),
                         static_cast<float>(pen + static_cast<double>(box.xMax) / 64.0),
                         static_cast<float>(baseline + static_cast<double>(box.yMax) / 64.0)});
            }
        });
        return ink;
    }
    double Ascender(double size) const { return static_cast<double>(face->ascender) * size / face->units_per_EM; }
    double LineHeight(double size) const {
        return static_cast<double>(face->ascender - face->descender) * size / face->units_per_EM;
    }

    bool ok = false;

private:
    // Each glyph of the line loaded (unhinted) and seen by visit(pen) at its pen position,
    // after the kerning with the one before; the pen after the last advance.
    template <class Visit>
    double Walk(const std::u32string& text, double size, double pen, Visit&& visit) {
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64.0), 72, 72);
        FT_UInt previous = 0;
        for (char32_t c : text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            if (previous != 0 && FT_HAS_KERNING(face)) {
                FT_Vector k{0, 0};
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &k);
                pen += static_cast<double>(k.x) / 64.0;
            }
            FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING);
            visit(pen);
            pen += static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
            previous = glyph;
        }
        return pen;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

}  // namespace UITesting
