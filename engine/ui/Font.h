#pragma once
// Fonts for text elements: a font file read with FreeType and its metrics.
//
// Metrics are taken from the font's outlines unhinted, in font units, and scaled to the
// requested size: a size is in pixels (or scene units) per em. Advances and kerning of a
// line are summed in font units and scaled once.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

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

    // UTF-8 to code points; a malformed sequence gives U+FFFD for each bad byte.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    struct Face;
    Font(std::string filePath, std::unique_ptr<Face> face);

    long AdvanceUnits(unsigned glyph) const;
    long KerningUnits(unsigned left, unsigned right) const;
    unsigned GlyphIndex(char32_t character) const;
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
};

}  // namespace Engine
