// Canvases drawn by the OpenGL back end (headless, EGL): texts whose glyphs stand where the
// layout puts them, canvas-group alpha, per-instance blend materials, sprites read from
// PNG files and the replacement box of a missing character. Pictures are written to the
// build folder as ui-*-gpu-test.png.

#include "tests/engine/ui/FreeTypeReference.h"
#include "tests/support/GpuTest.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A box in pixels, y up from the picture's lower edge.
using UITesting::Box;

class UIGpu : public Testing::GpuTest<kWidth, kHeight> {
protected:
    // A failed assertion leaves SetUp with the members still null, which the resets in TearDown
    // tolerate. The order is fixed: the render system takes the world, and the canvas system takes
    // both.
    void SetUp() override {
        ASSERT_TRUE(DeviceReady());
        world = std::make_unique<World>();
        world->CreateScene("UIGpuTest");
        render = std::make_unique<RenderSystem>(*world, *device->backend, kWidth, kHeight);
        canvases = std::make_unique<CanvasSystem>(*world, *render);
        canvas = &world->CreateObject("Canvas").AddComponent<Canvas>();
    }
    void TearDown() override {
        // Reverse order of construction, so no system outlives the world or the render system it
        // was given.
        canvases.reset();
        render.reset();
        world.reset();
    }

    // Creates an object under parent with a graphic of type G. With the default anchors, position
    // is measured from the parent's centre to the object's centre: size 100 x 100 at (-100, 0) on
    // the canvas covers pixels 170 to 270 across and 130 to 230 up.
    template <class G>
    G& Add(const char* name, SceneObject& parent, Vector2 size, Vector2 position = {0, 0}) {
        SceneObject& o = world->CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        G& g = o.template AddComponent<G>();
        g.GetRectTransform().SetSizeDelta(size);
        g.GetRectTransform().SetAnchoredPosition(position);
        return g;
    }

    Image Render(const char* picture) {
        // Changes to components or materials reach the picture through this step, so a test that
        // alters something must call Render again.
        world->Step();
        return Testing::Picture(*render, picture);
    }
    // The pixel at (x, y) with y up from the lower edge.
    static const uint8_t* Pixel(const Image& image, int x, int y) { return image.At(x, image.height - 1 - y); }

    // The box of the pixels in the region whose red channel stands above the threshold, in
    // pixel edges (a lit pixel (x, y) spans x..x+1, y..y+1).
    static Box LitBox(const Image& image, int x0, int y0, int x1, int y1, int threshold) {
        Box box;
        // The region is clamped to the picture, so callers may pass one that reaches past its
        // edges. The upper limits are exclusive, and the box stays empty when nothing is lit.
        for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
                if (Pixel(image, x, y)[0] > threshold) {
                    box.Add({static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1),
                             static_cast<float>(y + 1)});
                }
            }
        }
        return box;
    }
    // Unlike LitBox it does not clamp, so the region must lie within the picture; x1 and y1 are
    // exclusive.
    static double RedSum(const Image& image, int x0, int y0, int x1, int y1) {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += Pixel(image, x, y)[0];
        }
        return sum;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<CanvasSystem> canvases;
    // Not owned: the component lives in world and the pointer is valid only as long as that is.
    Canvas* canvas = nullptr;
};

TEST_F(UIGpu, ATextInThreeLanguagesDrawsItsGlyphsWhereTheLayoutPutsThem) {
    const std::vector<std::u32string> lines = {U"Above the Solar System", U"P\u00E4iv\u00E4, y\u00F6 ja J\u00E4\u00E4meri",
                                               U"M\u00E5nen \u00F6ver \u00C5lands hav"};
    UIImage& panel = Add<UIImage>("Panel", canvas->GetSceneObject(), {600, 240});
    // In bytes the red is 0.05 * 255, about 13, and the blue 0.25 * 255, about 64. The lit
    // thresholds and the corner check below rest on these values, so change them together.
    panel.SetColor({0.05f, 0.1f, 0.25f, 1.0f});
    Text& text = Add<Text>("Text", panel.GetSceneObject(), {0, 0});
    // Anchors at opposite corners with a size delta of zero stretch the text over the whole panel,
    // so both share one centre.
    text.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    text.GetRectTransform().SetSizeDelta({0, 0});
    text.SetFontSize(32.0f);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.SetText("Above the Solar System\nP\xC3\xA4iv\xC3\xA4, y\xC3\xB6 ja J\xC3\xA4\xC3\xA4meri\n"
                 "M\xC3\xA5nen \xC3\xB6ver \xC3\x85lands hav");
    // Must exist before the render, because warnings about missing letters can come up while
    // glyphs are being fetched.
    LogCapture log;
    const Image image = Render("ui-text-gpu-test.png");
    EXPECT_EQ(log.CountType(LogType::Warning), 0) << "every letter is in the font";
    EXPECT_EQ(log.CountType(LogType::Error), 0);

    UITesting::FreeTypeReference reference;
    ASSERT_TRUE(reference.ok);
    ASSERT_EQ(text.LineCount(), 3);
    // The layout's bounds on the screen: the panel is centred on the 640 x 360 screen.
    const Rect bounds = text.TextBounds();
    // Layout coordinates count from the centre of the text's rect, which here is the screen's
    // centre, so adding half the screen turns them into pixels.
    const float originX = kWidth / 2.0f;
    const float originY = kHeight / 2.0f;
    const double lineHeight = bounds.height / 3.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const double width = reference.Width(lines[i], 32.0);
        const double start = originX + bounds.x + (bounds.width - width) * 0.5;
        const double baseline = originY + bounds.y + bounds.height - reference.Ascender(32.0) - static_cast<double>(i) * lineHeight;
        const Box expected = reference.Line(lines[i], 32.0, start, baseline);
        // The line's band of the layout, and the lit pixels in it (white ink on the dark
        // panel: at least a third covered).
        const double row = static_cast<double>(i);
        // Rounding down at the bottom and up at the top widens the band to whole pixel rows, so
        // ink on a fractional edge is not cut off.
        const int bandBottom = static_cast<int>(std::floor(originY + bounds.y + bounds.height - (row + 1.0) * lineHeight));
        const int bandTop = static_cast<int>(std::ceil(originY + bounds.y + bounds.height - row * lineHeight));
        // White over the panel spans 255 - 13 = 242 levels of red, and 80 is about a third of
        // that; fainter edge pixels are left out of the box.
        const Box drawn = LitBox(image, 0, bandBottom, kWidth, bandTop, 13 + 80);
        ASSERT_FALSE(drawn.Empty());
        EXPECT_NEAR(drawn.left, expected.left, 1.0f);
        EXPECT_NEAR(drawn.right, expected.right, 1.0f);
        EXPECT_NEAR(drawn.bottom, expected.bottom, 1.0f);
        EXPECT_NEAR(drawn.top, expected.top, 1.0f);
        // Within the layout's bounds, a pixel of slack.
        EXPECT_GE(drawn.left, originX + bounds.x - 1.0f);
        EXPECT_LE(drawn.right, originX + bounds.x + bounds.width + 1.0f);
    }
    const Box all = LitBox(image, 0, 0, kWidth, kHeight, 13 + 80);
    EXPECT_GE(all.bottom, originY + bounds.y - 1.0f);
    EXPECT_LE(all.top, originY + bounds.y + bounds.height + 1.0f);
    // The panel around the text keeps its own colour.
    const uint8_t* corner = Pixel(image, kWidth / 2 - 295, kHeight / 2 - 115);
    // The sampled pixel is (25, 65), five pixels inside the panel's lower left corner at (20, 60)
    // and clear of the text.
    EXPECT_NEAR(corner[0], 13, 2);
    EXPECT_NEAR(corner[2], 64, 2);
}

TEST_F(UIGpu, CanvasGroupAlphaOfAHalfHalvesAPanelsCoverage) {
    Add<UIImage>("Opaque", canvas->GetSceneObject(), {100, 100}, {-100, 0});
    UIImage& faded = Add<UIImage>("Faded", canvas->GetSceneObject(), {100, 100}, {100, 0});
    faded.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    const Image image = Render("ui-alpha-gpu-test.png");
    const double opaque = RedSum(image, 170, 130, 270, 230);
    const double half = RedSum(image, 370, 130, 470, 230);
    // An untinted image is full white, so 100 x 100 pixels sum to 2,550,000 in red. The background
    // adds nothing, as the gap check shows, which is why half the alpha gives half the sum.
    EXPECT_NEAR(opaque, 255.0 * 100 * 100, 1.0);
    EXPECT_NEAR(half / opaque, 0.5, 0.01);
    EXPECT_EQ(RedSum(image, 280, 130, 360, 230), 0.0) << "nothing between the panels";
}

TEST_F(UIGpu, BlendMaterialsArePerInstanceAndSpritesComeFromPngFiles) {
    // A 2 x 1 picture: blue on the left, yellow on the right.
    const std::filesystem::path folder = std::filesystem::path(SOLAR_BUILD_DIR) / "ui-gpu-test-assets";
    // Succeeds as well when the folders are left from an earlier run; the picture is then written
    // again.
    std::filesystem::create_directories(folder / "sprites");
    Image picture;
    picture.width = 2;
    picture.height = 1;
    picture.rgba = {0, 0, 255, 255, 255, 255, 0, 255};
    std::string error;
    ASSERT_TRUE(WritePng(picture, (folder / "sprites/Halves.png").string(), error)) << error;
    // The store is rooted at the folder, so the path given to Load is relative to it.
    AssetStore store(folder);
    std::shared_ptr<Sprite> halves = store.Load<Sprite>("sprites/Halves.png").Shared();
    ASSERT_NE(halves->Texture(), nullptr);
    EXPECT_EQ(halves->TextureRect().Size(), Vector2(2, 1));

    auto shared = std::make_shared<Material>(Shader::Find("UIBlend"), "Switch");
    shared->SetColor("_Color1", {1, 0, 0, 1});
    shared->SetColor("_Color2", {0, 1, 0, 1});
    const float blends[] = {0.0f, 1.0f, 0.5f};
    std::vector<UIImage*> images;
    for (int i = 0; i < 3; ++i) {
        UIImage& image = Add<UIImage>("Switch", canvas->GetSceneObject(), {80, 80}, {-200.0f + 100.0f * static_cast<float>(i), 100});
        // Copies the template, so each image has a material of its own. Passing shared itself
        // would let the last _Blend value apply to all three.
        image.SetMaterial(std::make_shared<Material>(*shared));
        image.GetMaterial()->SetFloat("_Blend", blends[i]);
        images.push_back(&image);
    }
    UIImage& sprite = Add<UIImage>("Sprite", canvas->GetSceneObject(), {200, 80}, {0, -80});
    sprite.SetSprite(halves);
    // Not const, because the second render is assigned to it; expect captures it by reference and
    // so reads whichever picture is current.
    Image image = Render("ui-materials-gpu-test.png");
    auto expect = [&image](int x, int y, int r, int g, int b, const char* what) {
        const uint8_t* p = Pixel(image, x, y);
        EXPECT_NEAR(p[0], r, 3) << what;
        EXPECT_NEAR(p[1], g, 3) << what;
        EXPECT_NEAR(p[2], b, 3) << what;
    };
    // The squares' centres are 320 - 200 = 120, then 220 and 320, at height 180 + 100 = 280.
    expect(120, 280, 255, 0, 0, "blend 0: the first set");
    expect(220, 280, 0, 255, 0, "blend 1: the second set");
    expect(320, 280, 128, 128, 0, "blend 0.5: halfway");
    // The sprite spans 220 to 420 across. Both samples lie 20 pixels in from its ends, well away
    // from the middle, where filtering could mix the two colours.
    expect(240, 100, 0, 0, 255, "the sprite's left half");
    expect(400, 100, 255, 255, 0, "the sprite's right half");

    // A new value on one copy paints that one alone.
    images[1]->GetMaterial()->SetColor("_Color2", {0.5f, 0.5f, 0.5f, 1.0f});
    image = Render("ui-materials-gpu-test-2.png");
    // This copy has blend 1, so only _Color2 shows: 0.5 * 255 is about 128 in each channel.
    expect(220, 280, 128, 128, 128, "the changed copy");
    expect(120, 280, 255, 0, 0, "the first copy unchanged");
    EXPECT_EQ(shared->GetColor("_Color2"), Color(0, 1, 0, 1)) << "the template material unchanged";
}

TEST_F(UIGpu, ACharacterTheFontLacksDrawsABoxAndOneWarning) {
    UIImage& panel = Add<UIImage>("Panel", canvas->GetSceneObject(), {300, 100});
    panel.SetColor({0, 0, 0, 1});
    Text& text = Add<Text>("Missing", panel.GetSceneObject(), {300, 100});
    text.SetFontSize(48.0f);
    text.SetAlignment(TextAlignment::MiddleCenter);
    // The literal is split because B is a hex digit and would otherwise be taken into the \xA2
    // escape.
    text.SetText("A\xE6\xBC\xA2" "B");  // A, a CJK ideograph DejaVu Sans lacks, B
    // Guards the premise: with a font that has this character there would be neither a box nor a
    // warning.
    ASSERT_FALSE(Font::Default()->HasGlyph(U'\u6F22'));
    LogCapture log;
    const Image image = Render("ui-missing-glyph-gpu-test.png");
    // Runs further frames while the log is still captured, so a warning repeated on each frame
    // would be counted.
    world->StepFrames(3, 0.02f);
    EXPECT_EQ(log.CountContaining(LogType::Warning, "U+6F22"), 1) << "once, not once per frame";

    // The box stands between A and B: its outline is lit, its middle is not.
    const std::vector<PlacedGlyph>& glyphs = text.Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    // Glyph 1 is the missing character and glyph 2 is B, so the distance between their pens is the
    // advance given to the replacement box.
    const float advance = glyphs[2].origin.x - glyphs[1].origin.x;
    const int x0 = static_cast<int>(kWidth / 2.0f + glyphs[1].origin.x);
    const int x1 = static_cast<int>(kWidth / 2.0f + glyphs[1].origin.x + advance);
    const int baseline = static_cast<int>(kHeight / 2.0f + glyphs[1].origin.y);
    // Looks only between the two pens, which keeps A and B out, and from 5 pixels below the
    // baseline to one font size above it.
    const Box box = LitBox(image, x0, baseline - 5, x1, baseline + 48, 100);
    ASSERT_FALSE(box.Empty()) << "a visible replacement box";
    EXPECT_GT(box.right - box.left, 0.4f * advance);
    EXPECT_GT(box.top - box.bottom, 20.0f);
    const int cx = static_cast<int>((box.left + box.right) / 2.0f);
    const int cy = static_cast<int>((box.bottom + box.top) / 2.0f);
    EXPECT_LT(Pixel(image, cx, cy)[0], 40) << "hollow";
    // box.bottom is the lower edge of the lowest lit row, so as an integer it names that row
    // itself.
    EXPECT_GT(Pixel(image, cx, static_cast<int>(box.bottom))[0], 100) << "its lower edge";
}

}  // namespace
}  // namespace Engine
