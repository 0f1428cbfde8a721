#pragma once
// Fonts for text elements: a font file read with FreeType and its metrics.
//
// Metrics are taken from the font's outlines unhinted, in font units, and scaled to the
// requested size: a size is in pixels (or scene units) per em. Advances and kerning of a
// line are summed in font units and scaled once.
//
// Glyph pictures for drawing are rendered unhinted (so they sit where the metrics put
// them) into glyph atlases, one per whole pixel size, on first use. A character the font
// lacks is drawn as a replacement box (a hollow rectangle as wide as the font's
// missing-glyph advance) and reported once per font and character with a warning.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Texture2D;

// Where one glyph's picture sits in a glyph atlas, in the atlas's pixels (y up).
struct GlyphPicture {
    int x = 0;  // lower-left corner in the atlas texture
    int y = 0;
    int width = 0;  // 0 for a glyph without ink (a space)
    int height = 0;
    int left = 0;  // from the pen position to the picture's left edge
    int top = 0;   // from the baseline up to the picture's top edge
};

// The pictures of one font's glyphs at one pixel size, packed into one texture (white,
// the coverage in alpha, no mipmaps). When the texture is full a taller one replaces it
// with the same pictures at the same pixels; every replacement raises Generation(), after
// which texture coordinates computed before no longer hold.
class GlyphAtlas {
public:
    int PixelSize() const { return pixelSize; }
    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    uint64_t Generation() const { return generation; }
    // Glyph pictures rendered into this atlas so far (the replacement box counts as one).
    size_t RenderedCount() const { return rendered; }

private:
    friend class Font;
    explicit GlyphAtlas(int size);
    // Space for a picture of w x h pixels; false when the atlas cannot grow further.
    bool Place(int w, int h, int& x, int& y);

    int pixelSize;
    std::shared_ptr<Texture2D> texture;
    uint64_t generation = 1;
    std::unordered_map<char32_t, GlyphPicture> pictures;
    size_t rendered = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool fullReported = false;
};

class Font {
public:
    // DejaVu Sans, the font of every text element that sets no other.
    static constexpr const char* defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads a font file. On failure returns none and sets error to a text naming the file.
    static std::shared_ptr<const Font> Load(const std::string& path, std::string& error);
    // The default font, read once per process; none (after one error line) when the file
    // cannot be read.
    static std::shared_ptr<const Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    const std::string& FamilyName() const { return familyName; }
    int UnitsPerEm() const { return unitsPerEm; }
    bool HasKerning() const { return hasKerning; }

    // At a size in pixels per em: the height above the baseline (positive), the depth below
    // it (negative) and their distance.
    float Ascender(float size) const;
    float Descender(float size) const;
    float LineHeight(float size) const { return Ascender(size) - Descender(size); }
    // The horizontal advance of one character; a character the font lacks advances like the
    // font's missing-glyph box.
    float Advance(char32_t character, float size) const;
    // The kerning between two adjacent characters (usually zero or negative).
    float Kerning(char32_t left, char32_t right, float size) const;
    // The advance width of one line: the advances plus the kerning of each adjacent pair.
    float LineWidth(std::u32string_view line, float size) const;
    // The pen position of each character of one line from the line's start: the advances
    // of the characters before it plus the kerning of every pair up to and including its
    // own pair with the one before (the sums of LineWidth, so a pen after the last
    // character would stand at the line's width).
    void PenPositions(std::u32string_view line, float size, std::vector<float>& out) const;

    // Whether the font has a glyph of its own for the character.
    bool HasGlyph(char32_t character) const;

    // The atlas of this font at a pixel size (clamped to 1..512), made on first use and
    // kept as long as the font.
    GlyphAtlas& Atlas(int pixelSize) const;
    // The picture of a character in one of this font's atlases, rendered on first use. For
    // a character the font lacks, the replacement box; the first time a character is
    // found missing, one warning names it, the font and `where` (the text that asked).
    GlyphPicture Glyph(GlyphAtlas& atlas, char32_t character, std::string_view where = {}) const;

    // UTF-8 to code points; a malformed sequence gives U+FFFD for each bad byte.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Face;
    Font(std::string filePath, std::unique_ptr<Face> face);

    long AdvanceUnits(unsigned glyph) const;
    long KerningUnits(unsigned left, unsigned right) const;
    unsigned GlyphIndex(char32_t character) const;
    GlyphPicture Render(GlyphAtlas& atlas, unsigned glyph) const;
    GlyphPicture RenderMissingBox(GlyphAtlas& atlas) const;
    bool Store(GlyphAtlas& atlas, int w, int h, const uint8_t* coverage, int pitch, GlyphPicture& picture) const;
    float Scale(float size) const { return size / static_cast<float>(unitsPerEm); }

    std::string path;
    std::string familyName;
    std::unique_ptr<Face> face;
    int unitsPerEm = 1000;
    int ascender = 0;
    int descender = 0;
    bool hasKerning = false;

    mutable std::mutex mutex;  // the FreeType face and the caches
    mutable std::unordered_map<char32_t, unsigned> glyphCache;
    mutable std::unordered_map<unsigned, long> advanceCache;
    mutable std::map<int, std::unique_ptr<GlyphAtlas>> atlases;
    mutable std::set<char32_t> missingReported;
};

}  // namespace Engine
