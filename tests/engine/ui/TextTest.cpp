/*
 * Checks text layout, font metrics, the glyph atlas and UTF-8 decoding with the default font,
 * mostly through Text components in a fresh world. MakeText sets size and content and then lays
 * out, so a test can read bounds, lines and glyphs at once; after a later setter it must call
 * LayOut again to see the effect. The width table is measured against FreeTypeReference, while
 * other expectations are built from the Font's own metrics. Font::Default hands out one shared
 * font, so its atlases outlive a single test.
 */
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/FreeTypeReference.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using UITesting::FreeTypeReference;

class TextFixture : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can dereference
    // Font::Default() without a check of their own.
    void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans is not installed"; }

    // Each call adds another object named "Label", and the no-font test looks for that name in the
    // logged error. LayOut comes last because the bounds are those of the latest layout, not of
    // the latest setters.
    Text& MakeText(std::string_view content, float size, Vector2 rectSize = {200, 50}) {
        SceneObject& o = world.CreateObject("Label");
        Text& t = o.AddComponent<Text>();
        t.GetRectTransform().SetSizeDelta(rectSize);
        t.SetFontSize(size);
        t.SetText(std::string(content));
        t.LayOut();
        return t;
    }

    // Must stay above scene, whose initialiser calls it; members are initialised in declaration
    // order.
    World world;
    Scene& scene = world.CreateScene("UI");
};

// Holds the same text twice: utf8 goes to the Text, codePoints to the reference. The two must be
// kept in step, and the UTF-8 decoding is thereby part of what the width check covers.
struct WidthCase {
    const char* name;
    const char* utf8;
    std::u32string codePoints;
    float size;
};

class TextWidth : public TextFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TextWidth, MatchesFreeTypesAdvancesWithinAPixel) {
    const WidthCase& c = GetParam();
    FreeTypeReference reference;
    ASSERT_TRUE(reference.ok);
    Text& t = MakeText(c.utf8, c.size);
    EXPECT_NEAR(t.TextBounds().width, reference.Width(c.codePoints, c.size), 1.0);
    EXPECT_NEAR(t.TextBounds().height, reference.LineHeight(c.size), 1.0);
    // Width alone starts no new line: "Sun" at size 240 is far wider than the 200 units of the
    // default rect and still counts as one line.
    EXPECT_EQ(t.LineCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TextWidth,
                         ::testing::Values(WidthCase{"Word", "Jupiter", U"Jupiter", 36.0f},
                                           WidthCase{"KernedPairs", "AVATAR WAVE", U"AVATAR WAVE", 36.0f},
                                           WidthCase{"SmallSize", "Mercury flyby", U"Mercury flyby", 12.0f},
                                           WidthCase{"LargeSize", "Sun", U"Sun", 240.0f},
                                           WidthCase{"NonAsciiLetters", "Jupiterin kuut \xC3\xA4\xC3\xB6\xC3\xA5",
                                                     U"Jupiterin kuut \u00E4\u00F6\u00E5", 36.0f},
                                           WidthCase{"Digits", "2024-02-29 18:30:05Z", U"2024-02-29 18:30:05Z", 20.0f}),
                         Testing::CaseName());

TEST_F(TextFixture, LongerTextIsWiderAndWidthScalesWithSize) {
    Text& shortText = MakeText("Moon", 36);
    Text& longText = MakeText("Moon and Kirra4", 36);
    Text& bigText = MakeText("Moon", 72);
    EXPECT_GT(shortText.TextBounds().width, 0.0f);
    EXPECT_GT(longText.TextBounds().width, shortText.TextBounds().width);
    // Doubling the size doubles the width to within a thousandth, which would fail if advances
    // were rounded to whole pixels at each size.
    EXPECT_NEAR(bigText.TextBounds().width, 2.0f * shortText.TextBounds().width, 1e-3f);
    EXPECT_NEAR(bigText.TextBounds().height, 2.0f * shortText.TextBounds().height, 1e-3f);
}

TEST_F(TextFixture, KerningNarrowsAPair) {
    std::shared_ptr<const Font> font = Font::Default();
    ASSERT_TRUE(font->HasKerning());
    float separate = font->Advance(U'A', 100) + font->Advance(U'V', 100);
    EXPECT_LT(font->Kerning(U'A', U'V', 100), 0.0f);
    // A line's width is the sum of its advances plus the kerning between neighbours. The kerning
    // of A and V is negative, so the pair ends up narrower than the two letters set apart.
    EXPECT_FLOAT_EQ(font->LineWidth(U"AV", 100), separate + font->Kerning(U'A', U'V', 100));
    Text& t = MakeText("AV", 100);
    EXPECT_LT(t.TextBounds().width, separate - 1.0f);
}

TEST_F(TextFixture, LinesStackAndTheWidestLineCounts) {
    std::shared_ptr<const Font> font = Font::Default();
    float lineHeight = font->LineHeight(20);
    Text& one = MakeText("Earth", 20);
    Text& two = MakeText("Earth\nthe Moon", 20);
    // The carriage return adds neither a line nor width, so these bounds must equal those of the
    // text with a plain line feed.
    Text& crlf = MakeText("Earth\r\nthe Moon", 20);
    Text& trailing = MakeText("Earth\n", 20);
    EXPECT_FLOAT_EQ(one.TextBounds().height, lineHeight);
    EXPECT_EQ(two.LineCount(), 2);
    EXPECT_FLOAT_EQ(two.TextBounds().height, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(two.TextBounds().width, font->LineWidth(U"the Moon", 20));
    EXPECT_EQ(crlf.TextBounds(), two.TextBounds());
    // A line feed at the end opens a second, empty line: it counts as a line but cannot widen the
    // block.
    EXPECT_EQ(trailing.LineCount(), 2);
    EXPECT_FLOAT_EQ(trailing.TextBounds().width, one.TextBounds().width);

    two.SetLineSpacing(1.5f);
    two.LayOut();
    // Spacing scales the step to each further line but not the first line's height: two lines at
    // 1.5 give 1 + 1.5 = 2.5 line heights.
    EXPECT_FLOAT_EQ(two.TextBounds().height, lineHeight * 2.5f);
}

TEST_F(TextFixture, EmptyTextHasNoSize) {
    Text& t = MakeText("", 36);
    EXPECT_EQ(t.TextBounds().Size(), Vector2(0, 0));
    // An empty string has no lines at all, unlike the empty line after a final line feed, which is
    // counted.
    EXPECT_EQ(t.LineCount(), 0);
}

TEST_F(TextFixture, BoundsAreThoseOfTheLastLayout) {
    Text& t = MakeText("Sun", 36);
    float before = t.TextBounds().width;
    t.SetText("Sun and planets");
    // SetText only makes the layout stale; TextBounds keeps returning the old result until LayOut
    // runs.
    EXPECT_FALSE(t.LayoutCurrent());
    EXPECT_FLOAT_EQ(t.TextBounds().width, before);
    t.LayOut();
    EXPECT_TRUE(t.LayoutCurrent());
    EXPECT_GT(t.TextBounds().width, before);
    t.SetText("Sun");
    EXPECT_FLOAT_EQ(t.PreferredSize().x, before);  // lays out when needed
}

struct AlignCase {
    const char* name;
    TextAlignment alignment;
    float x;  // 0 left, 1 centred, 2 right
    float y;  // 0 upper, 1 middle, 2 lower
};

class TextAlign : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlockInTheRect) {
    const AlignCase& c = GetParam();
    Text& t = MakeText("Venus", 30, {300, 100});  // rect (-150, -50, 300, 100)
    t.SetAlignment(c.alignment);
    t.LayOut();
    const Rect& b = t.TextBounds();
    // The rect is centred on the origin, with y up. For a block 90 wide the left edge is -150, -45
    // or 60. Upper alignment puts the block's top at 50, so its lower edge lies one block height
    // below that; lower alignment puts the lower edge at -50.
    float left = c.x == 0 ? -150.0f : c.x == 1 ? -b.width / 2 : 150.0f - b.width;
    float bottom = c.y == 0 ? 50.0f - b.height : c.y == 1 ? -b.height / 2 : -50.0f;
    EXPECT_NEAR(b.x, left, 1e-3f);
    EXPECT_NEAR(b.y, bottom, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlign,
                         ::testing::Values(AlignCase{"UpperLeft", TextAlignment::UpperLeft, 0, 0},
                                           AlignCase{"UpperCenter", TextAlignment::UpperCenter, 1, 0},
                                           AlignCase{"MiddleCenter", TextAlignment::MiddleCenter, 1, 1},
                                           AlignCase{"MiddleRight", TextAlignment::MiddleRight, 2, 1},
                                           AlignCase{"LowerLeft", TextAlignment::LowerLeft, 0, 2},
                                           AlignCase{"LowerRight", TextAlignment::LowerRight, 2, 2}),
                         Testing::CaseName());

TEST_F(TextFixture, PenPositionsFollowTheLayoutLineByLine) {
    std::shared_ptr<const Font> font = Font::Default();
    Text& t = MakeText("AVA\r\nSun", 40, {300, 200});
    t.SetAlignment(TextAlignment::UpperCenter);
    t.LayOut();
    const std::vector<PlacedGlyph>& glyphs = t.Glyphs();
    // Glyph indices run on across lines: 0 to 2 are A, V, A and 3 to 5 are S, u, n, so glyph 3 is
    // the first of the second line.
    ASSERT_EQ(glyphs.size(), 6u) << "the line break and the carriage return are no glyphs";
    const Rect& b = t.TextBounds();
    const float wide = font->LineWidth(U"AVA", 40);
    const float narrow = font->LineWidth(U"Sun", 40);
    // The centring check below needs lines of different widths; with equal ones the offset would
    // be zero and prove nothing.
    ASSERT_GT(wide, narrow);
    // The wide line starts at the block's left edge; the kerned pair moves V left of A's advance.
    EXPECT_FLOAT_EQ(glyphs[0].origin.x, b.x);
    EXPECT_FLOAT_EQ(glyphs[1].origin.x, b.x + font->Advance(U'A', 40) + font->Kerning(U'A', U'V', 40));
    EXPECT_NEAR(glyphs[2].origin.x + font->Advance(U'A', 40), b.x + wide, 1e-3f) << "the last pen ends the line";
    // Each line centred on its own; baselines one line height apart below the ascender.
    EXPECT_NEAR(glyphs[3].origin.x, b.x + (wide - narrow) * 0.5f, 1e-3f);
    // Origins are pen positions on the baseline, y up, so the first one lies an ascender below the
    // block's top edge.
    EXPECT_NEAR(glyphs[0].origin.y, b.y + b.height - font->Ascender(40), 1e-3f);
    EXPECT_NEAR(glyphs[0].origin.y - glyphs[3].origin.y, font->LineHeight(40), 1e-3f);
    EXPECT_EQ(glyphs[5].character, U'n');
}

TEST_F(TextFixture, GlyphPicturesComeFromTheAtlasOnceAndAMissingCharacterWarnsOnce) {
    std::shared_ptr<const Font> font = Font::Default();
    // The atlas belongs to the shared default font, so glyphs drawn by one test are still there
    // for the next. Size 31 is used by no other test here; keep it so, or the glyph below may
    // already be rendered and the count would not rise.
    GlyphAtlas& atlas = font->Atlas(31);
    EXPECT_EQ(&font->Atlas(31), &atlas) << "one atlas per size";
    EXPECT_EQ(atlas.PixelSize(), 31);
    const size_t before = atlas.RenderedCount();
    const GlyphPicture a = font->Glyph(atlas, U'\u00C5');
    EXPECT_EQ(atlas.RenderedCount(), before + 1);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.top, static_cast<int>(font->Ascender(31) * 0.7f)) << "a capital with its ring";
    const GlyphPicture again = font->Glyph(atlas, U'\u00C5');
    EXPECT_EQ(atlas.RenderedCount(), before + 1);
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(font->Glyph(atlas, U' ').width, 0) << "a space has no ink";

    // Capturing starts here, after the glyphs the font does have. Three requests for two missing
    // characters give two warnings: the repeated U+4E00 is silent, and the message names the text
    // passed with the first request.
    LogCapture log;
    const GlyphPicture box = font->Glyph(atlas, U'\u4E00', "Title");
    font->Glyph(atlas, U'\u4E00', "Title");
    const GlyphPicture otherBox = font->Glyph(atlas, U'\u4E8C', "Other");
    EXPECT_GT(box.width, 0);
    EXPECT_EQ(otherBox.x, box.x) << "one replacement box for every missing character";
    EXPECT_EQ(log.CountType(LogType::Warning), 2) << "one per missing character";
    EXPECT_EQ(log.CountContaining(LogType::Warning, "U+4E00 (in the text of Title)"), 1);
}

TEST_F(TextFixture, AFullAtlasGrowsAndSaysSoThroughItsGeneration) {
    std::shared_ptr<const Font> font = Font::Default();
    GlyphAtlas& atlas = font->Atlas(97);
    const uint64_t generation = atlas.Generation();
    const int height = atlas.Texture()->Height();
    GlyphPicture first = font->Glyph(atlas, U'W');
    // Asks for 256 characters, enough at size 97 to outgrow the atlas. Characters the font lacks
    // would share the one replacement box.
    for (char32_t c = 0x400; c < 0x500; ++c) font->Glyph(atlas, c);  // the Cyrillic block
    EXPECT_GT(atlas.Texture()->Height(), height);
    EXPECT_GT(atlas.Generation(), generation);
    const GlyphPicture same = font->Glyph(atlas, U'W');
    EXPECT_EQ(same.x, first.x) << "pictures keep their pixels";
    EXPECT_EQ(same.y, first.y);
    // Taken after the loop, so the grown picture is the one scanned, at the place that W was given
    // before the growth.
    const auto& pixels = atlas.Texture()->Pixels();
    int ink = 0;
    for (int y = first.y; y < first.y + first.height; ++y) {
        for (int x = first.x; x < first.x + first.width; ++x) {
            // Four bytes per pixel, rows one after another: in a picture 512 wide, pixel (2, 1)
            // starts at (512 + 2) * 4 = 2056 and its alpha is byte 2059. Pixels more than half
            // covered count as ink.
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(atlas.Texture()->Width()) + static_cast<size_t>(x)) * 4;
            ink += pixels[at + 3] > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, first.width * first.height / 5) << "W's ink survived the growth";
}

TEST_F(TextFixture, NoFontGivesAnErrorAndEmptyBounds) {
    LogCapture log;
    Text& t = MakeText("Sun", 36);
    // MakeText has already laid the text out with the default font, so the empty bounds show that
    // a layout without a font clears the old result instead of keeping it.
    t.SetFont(nullptr);
    t.LayOut();
    EXPECT_EQ(t.TextBounds(), Rect{});
    EXPECT_EQ(log.CountContaining(LogType::Error, "Label has no font"), 1);
}

TEST(FontFile, MissingOrBrokenFileNamesTheFile) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/None.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/None.ttf"), std::string::npos) << error;
    error.clear();
    // This path usually exists on Linux but holds plain text, so it is reading it as a font that
    // fails, not opening it. Both failures return null and put the path in the error.
    EXPECT_EQ(Font::Load("/etc/hostname", error), nullptr);
    EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
}

TEST(FontFile, DefaultFontIsReadOnce) {
    std::shared_ptr<const Font> a = Font::Default();
    ASSERT_NE(a, nullptr);
    // Compares pointers, not contents: the second call must hand out the very same font, which is
    // what lets its users share atlases.
    EXPECT_EQ(a, Font::Default());
    EXPECT_EQ(a->FamilyName(), "DejaVu Sans");
}

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u32string expected;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePoints) { EXPECT_EQ(Font::DecodeUtf8(GetParam().utf8), GetParam().expected); }

// Each byte that cannot be part of a valid sequence becomes its own U+FFFD: the cut-off E2 82
// gives two, and ED A0 80, which would spell the surrogate D800, gives three. C0 AF is a two-byte
// spelling of 2F and is refused as overlong. The "a\x80" "b" literal is split because b is a hex
// digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(Utf8Case{"Ascii", "Sun", U"Sun"},
                      Utf8Case{"TwoAndThreeBytes", "\xC3\xA4\xE2\x82\xAC", U"\u00E4\u20AC"},
                      Utf8Case{"FourBytes", "\xF0\x9F\x8C\x8D", U"\U0001F30D"},
                      Utf8Case{"LoneContinuation", "a\x80" "b", U"a\uFFFDb"},
                      Utf8Case{"TruncatedSequence", "a\xE2\x82", U"a\uFFFD\uFFFD"},
                      Utf8Case{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
