/*
 * Measures text and draws glyph pictures with FreeType. Measuring maps characters to glyph indices
 * and adds up kerning and advances in font units, which are scaled to the wanted size at the end.
 * Drawing goes from Atlas, which holds one texture per pixel size, through Glyph to Render or
 * RenderMissingBox, whose coverage Store writes where GlyphAtlas::Place finds room. One mutex
 * guards the FreeType face, the caches and the atlas list: Advance, Kerning, LineWidth,
 * PenPositions, HasGlyph, Atlas and Glyph take it, while the helpers they call do not lock and
 * need it held.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace Engine {

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes first because closing the library also frees its faces. The null tests let a
    // half-built Face, left by a failed Load, clean up after itself.
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

std::string FreeTypeMessage(FT_Error error) {
    // FreeType returns null here when it was built without its error texts, so the number is the
    // fallback.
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
    // Index 0 opens the first face of a file that may hold several. On failure the unique_ptr
    // releases what was opened so far.
    if (FT_Error e = FT_New_Face(face->library, path.c_str(), 0, &face->face)) {
        error = "Cannot read font '" + path + "': " + FreeTypeMessage(e);
        return nullptr;
    }
    // All metrics here are in font units, which mean something only for scalable outlines; a
    // bitmap-only font is refused.
    if (!FT_IS_SCALABLE(face->face) || face->face->units_per_EM == 0) {
        error = "Cannot read font '" + path + "': not a scalable font";
        return nullptr;
    }
    return std::shared_ptr<const Font>(new Font(path, std::move(face)));
}

std::shared_ptr<const Font> Font::Default() {
    // Loaded on the first call only. A failure is logged once, and later calls return the same
    // null without trying again.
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
    // FT_Get_Char_Index reads its argument through the selected character map, and GlyphIndex
    // passes it Unicode code points.
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
}

Font::~Font() = default;

float Font::Ascender(float size) const { return static_cast<float>(ascender) * Scale(size); }

float Font::Descender(float size) const { return static_cast<float>(descender) * Scale(size); }

unsigned Font::GlyphIndex(char32_t character) const {
    auto it = glyphCache.find(character);
    // Index 0, meaning no glyph, is cached too, so a missing character is looked up only once.
    if (it != glyphCache.end()) return it->second;
    unsigned glyph = FT_Get_Char_Index(face->face, character);
    glyphCache.emplace(character, glyph);
    return glyph;
}

long Font::AdvanceUnits(unsigned glyph) const {
    auto it = advanceCache.find(glyph);
    if (it != advanceCache.end()) return it->second;
    FT_Fixed advance = 0;
    // Unscaled advances do not depend on the size, so one cache entry serves every size. A glyph
    // whose advance cannot be read counts as 0 wide.
    if (FT_Get_Advance(face->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
    advanceCache.emplace(glyph, advance);
    return advance;
}

long Font::KerningUnits(unsigned left, unsigned right) const {
    // Index 0 stands for a missing glyph and also for the start of a line, where LineWidth and
    // PenPositions have no previous character; neither is kerned.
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
    // The sum stays in whole font units and is scaled once, so rounding does not build up along
    // the line. Advances of 600 and 500 with a kerning of -50 give 1050 units.
    long units = 0;
    unsigned previous = 0;
    for (char32_t c : line) {
        unsigned glyph = GlyphIndex(c);
        units += KerningUnits(previous, glyph) + AdvanceUnits(glyph);
        previous = glyph;
    }
    return static_cast<float>(units) * Scale(size);
}

void Font::PenPositions(std::u32string_view line, float size, std::vector<float>& out) const {
    std::lock_guard lock(mutex);
    out.resize(line.size());
    long units = 0;
    unsigned previous = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned glyph = GlyphIndex(line[i]);
        // Kerning shifts this character, so it is added before the position is stored; the advance
        // moves only the next one. With advances of 600 and 500 and a kerning of -50, the
        // positions are 0 and 550 units.
        units += KerningUnits(previous, glyph);
        out[i] = static_cast<float>(units) * Scale(size);
        units += AdvanceUnits(glyph);
        previous = glyph;
    }
}

// ---------------------------------------------------------------- glyph atlases

namespace {

constexpr int kPadding = 2;          // empty pixels around every picture
constexpr int kMaxAtlasHeight = 4096;
// Lies above U+10FFFF, the highest code point, so it cannot clash with a decoded character.
constexpr char32_t kBoxKey = 0xFFFFFFFFu;  // the replacement box's entry

int AtlasWidth(int pixelSize) {
    if (pixelSize <= 16) return 256;
    if (pixelSize <= 40) return 512;
    if (pixelSize <= 100) return 1024;
    return 2048;
}

std::shared_ptr<Texture2D> ClearTexture(int width, int height, int pixelSize) {
    auto texture = std::make_shared<Texture2D>(width, height, "Glyph atlas " + std::to_string(pixelSize) + "px");
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    // Only alpha is cleared and the colour stays white, so filtering at the edge of a picture
    // fades it without mixing in a dark colour.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    texture->SetPixels(std::move(pixels));
    texture->SetSampling(false, true);
    return texture;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : pixelSize(size) {
    const int width = AtlasWidth(size);
    // The height starts at four times the size, at least 64 and at most the width: size 10 gives
    // 256 by 64, size 40 gives 512 by 160. Later only the height grows.
    texture = ClearTexture(width, std::min(width, std::max(64, size * 4)), size);
}

// Pictures are set left to right on shelves, and a new shelf starts above when the current one has
// no width left. A first picture 10 wide and 12 high lands at 2, 2 and moves shelfX to 12, so the
// next starts at x 14; the following shelf starts at 16 and its pictures at y 18.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    const int width = texture->Width();
    if (w + 2 * kPadding > width) return false;
    if (shelfX + w + kPadding > width) {
        shelfY += shelfHeight + kPadding;
        shelfX = 0;
        shelfHeight = 0;
    }
    // One doubling may not be enough for a tall picture, so this repeats until it fits or the
    // limit stops it. An atlas that began 160 high grows to 2560 at most, since 5120 would pass
    // the limit.
    while (shelfY + std::max(shelfHeight, h) + 2 * kPadding > texture->Height()) {
        const int height = texture->Height();
        if (height * 2 > kMaxAtlasHeight) return false;
        // A taller texture with the same pictures in the same pixels (rows from the bottom).
        auto taller = ClearTexture(width, height * 2, pixelSize);
        std::vector<uint8_t> pixels = taller->Pixels();
        std::copy(texture->Pixels().begin(), texture->Pixels().end(), pixels.begin());
        taller->SetPixels(std::move(pixels));
        texture = std::move(taller);
        // Marks that the texture object was replaced. Pixel positions stay valid, but coordinates
        // given as a fraction of the height do not.
        ++generation;
    }
    x = shelfX + kPadding;
    y = shelfY + kPadding;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h + kPadding);
    return true;
}

bool Font::HasGlyph(char32_t character) const {
    std::lock_guard lock(mutex);
    return GlyphIndex(character) != 0;
}

GlyphAtlas& Font::Atlas(int pixelSize) const {
    // Sizes outside 1 to 512 share the atlas of the nearest limit.
    const int size = std::clamp(pixelSize, 1, 512);
    std::lock_guard lock(mutex);
    auto& slot = atlases[size];
    // The slot holds the atlas by pointer, so the returned reference stays good when atlases of
    // other sizes are added.
    if (!slot) slot.reset(new GlyphAtlas(size));
    return *slot;
}

bool Font::Store(GlyphAtlas& atlas, int w, int h, const uint8_t* coverage, int pitch, GlyphPicture& picture) const {
    picture.width = w;
    picture.height = h;
    // A glyph without ink, such as a space, succeeds without taking room in the atlas.
    if (w == 0 || h == 0) {
        picture.width = picture.height = 0;
        return true;
    }
    if (!atlas.Place(w, h, picture.x, picture.y)) {
        // Each atlas warns once. The picture is left with no size, and Glyph caches it, so the
        // character is not tried again.
        if (!atlas.fullReported) {
            atlas.fullReported = true;
            Log::Warning("The glyph atlas of \"" + familyName + "\" at " + std::to_string(atlas.pixelSize) +
                         " px is full: further characters are not drawn");
        }
        picture.width = picture.height = 0;
        return false;
    }
    Texture2D& texture = *atlas.texture;
    for (int row = 0; row < h; ++row) {
        const uint8_t* source = coverage + static_cast<ptrdiff_t>(row) * pitch;
        // Texture rows count from the bottom: for a picture 3 high at y 10, source row 0 goes to
        // 12 and row 2 to 10.
        const int y = picture.y + h - 1 - row;  // the source runs from the top down
        for (int column = 0; column < w; ++column) texture.SetPixel(picture.x + column, y, 255, 255, 255, source[column]);
    }
    return true;
}

GlyphPicture Font::Render(GlyphAtlas& atlas, unsigned glyph) const {
    ++atlas.rendered;
    GlyphPicture picture;
    FT_Face f = face->face;
    // One face serves the atlases of all sizes, so the size has to be set again before each glyph
    // is loaded.
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(atlas.pixelSize)) != 0 ||
        FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return picture;
    }
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    picture.left = f->glyph->bitmap_left;
    picture.top = f->glyph->bitmap_top;
    // Store reads one coverage byte per pixel, so any other bitmap format is not copied. The
    // offsets read above are kept either way.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return picture;
    Store(atlas, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer, bitmap.pitch, picture);
    return picture;
}

GlyphPicture Font::RenderMissingBox(GlyphAtlas& atlas) const {
    ++atlas.rendered;
    const float size = static_cast<float>(atlas.pixelSize);
    const float advance = static_cast<float>(AdvanceUnits(0)) * Scale(size);
    const int w = std::max(3, static_cast<int>(std::lround(advance * 0.7f)));
    const int h = std::max(3, static_cast<int>(std::lround(size * 0.7f)));
    const int line = std::max(1, static_cast<int>(std::lround(size / 14.0f)));
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < line || y < line || x >= w - line || y >= h - line;
            coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = edge ? 255 : 0;
        }
    }
    GlyphPicture picture;
    picture.left = std::max(0, static_cast<int>(std::lround(advance * 0.15f)));
    // With the top as high as the box itself, its lower edge sits on the baseline.
    picture.top = h;
    Store(atlas, w, h, coverage.data(), w, picture);
    return picture;
}

GlyphPicture Font::Glyph(GlyphAtlas& atlas, char32_t character, std::string_view where) const {
    std::lock_guard lock(mutex);
    // Failed and empty pictures are cached as well, so each character is rendered at most once per
    // atlas.
    if (auto it = atlas.pictures.find(character); it != atlas.pictures.end()) return it->second;
    GlyphPicture picture;
    const unsigned glyph = GlyphIndex(character);
    if (glyph != 0) {
        picture = Render(atlas, glyph);
    } else if (character >= 0x20 && character != 0x7F) {
        auto box = atlas.pictures.find(kBoxKey);
        // The box is drawn once per atlas and shared by all its missing characters.
        if (box == atlas.pictures.end()) box = atlas.pictures.emplace(kBoxKey, RenderMissingBox(atlas)).first;
        picture = box->second;
        // The set belongs to the font, so a character missing at several sizes is reported once,
        // with the text that asked first.
        if (missingReported.insert(character).second) {
            char code[16];
            std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(character));
            std::string message = "The font \"" + familyName + "\" has no glyph for " + code;
            if (!where.empty()) message += " (in the text of " + std::string(where) + ")";
            Log::Warning(message + ": it is drawn as a box");
        }
    }
    atlas.pictures.emplace(character, picture);
    return picture;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length; 0 marks a byte that cannot start one, such as
        // a stray continuation byte.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? (byte & 0x1Fu) : length == 3 ? (byte & 0x0Fu) : (byte & 0x07u);
        bool ok = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed as well.
        static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length: C0 AF would decode to 0x2F, below the two-byte
        // minimum of 0x80, and is refused.
        if (ok && (code < minimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so a valid character right after a broken sequence is
            // still read: E2 41 gives U+FFFD and then A, while a cut-off E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace Engine
