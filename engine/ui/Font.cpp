#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <utility>

namespace Engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

std::string FreeTypeMessage(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text != nullptr ? std::string(text) : "FreeType error " + std::to_string(error);
}

}  // namespace

std::shared_ptr<const Font> Font::Load(const std::string& path, std::string& error) {
    auto face = std::make_unique<Face>();
    if (FT_Error e = FT_Init_FreeType(&face->library)) {
        error = "Cannot read font '" + path + "': " + FreeTypeMessage(e);
        return nullptr;
    }
    if (FT_Error e = FT_New_Face(face->library, path.c_str(), 0, &face->face)) {
        error = "Cannot read font '" + path + "': " + FreeTypeMessage(e);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
        error = "Cannot read font '" + path + "': not a scalable font";
        return nullptr;
    }
    return std::shared_ptr<const Font>(new Font(path, std::move(face)));
}

std::shared_ptr<const Font> Font::Default() {
    static const std::shared_ptr<const Font> font = [] {
        std::string error;
        auto loaded = Load(defaultFontPath, error);
        if (!loaded) Log::Error(error);
        return loaded;
    }();
    return font;
}

Font::Font(std::string filePath, std::unique_ptr<Face> ownFace) : path(std::move(filePath)), face(std::move(ownFace)) {
    FT_Face f = face->face;
    familyName = f->family_name != nullptr ? f->family_name : "";
    unitsPerEm = f->units_per_EM;
    ascender = f->ascender;
    descender = f->descender;
    hasKerning = FT_HAS_KERNING(f);
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
}

Font::~Font() = default;

float Font::Ascender(float size) const { return static_cast<float>(ascender) * Scale(size); }

float Font::Descender(float size) const { return static_cast<float>(descender) * Scale(size); }

unsigned Font::GlyphIndex(char32_t character) const {
    auto it = glyphCache.find(character);
    if (it != glyphCache.end()) return it->second;
    unsigned glyph = FT_Get_Char_Index(face->face, character);
    glyphCache.emplace(character, glyph);
    return glyph;
}

long Font::AdvanceUnits(unsigned glyph) const {
    auto it = advanceCache.find(glyph);
    if (it != advanceCache.end()) return it->second;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    advanceCache.emplace(glyph, advance);
    return advance;
}

long Font::KerningUnits(unsigned left, unsigned right) const {
    if (!hasKerning || left == 0 || right == 0) return 0;
    FT_Vector kerning{0, 0};
    if (FT_Get_Kerning(face->face, left, right, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return kerning.x;
}

float Font::Advance(char32_t character, float size) const {
    std::lock_guard lock(mutex);
    return static_cast<float>(AdvanceUnits(GlyphIndex(character))) * Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    std::lock_guard lock(mutex);
    return static_cast<float>(KerningUnits(GlyphIndex(left), GlyphIndex(right))) * Scale(size);
}

float Font::LineWidth(std::u32string_view line, float size) const {
    std::lock_guard lock(mutex);
    long units = 0;
    unsigned previous = 0;
    for (char32_t c : line) {
        unsigned glyph = GlyphIndex(c);
        units += KerningUnits(previous, glyph) + AdvanceUnits(glyph);
        previous = glyph;
    }
    return static_cast<float>(units) * Scale(size);
}

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? (byte & 0x1Fu) : length == 3 ? (byte & 0x0Fu) : (byte & 0x07u);
        bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                ok = false;
                break;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed as well.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < minimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace Engine
