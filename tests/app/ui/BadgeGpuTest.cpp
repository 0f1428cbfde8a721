// A world-space badge drawn by the OpenGL back end (headless, EGL): its billboard turns it
// to the camera, so it shows as an upright rectangle of its own proportions and the size
// its scale per distance gives, the right way round, depth-tested with the scene (hidden
// by what stands before it, covering what stands behind). Picture: badge-gpu-test.png.

#include "app/ui/WorldSpaceUI.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Region {
    float Left() const { return static_cast<float>(left); }
    float Right() const { return static_cast<float>(right); }
    float Bottom() const { return static_cast<float>(bottom); }
    float Top() const { return static_cast<float>(top); }
    int left = kWidth;
    int right = -1;
    int bottom = kHeight;
    int top = -1;
    int count = 0;
    bool Empty() const { return count == 0; }
    float Width() const { return static_cast<float>(right - left + 1); }
    float Height() const { return static_cast<float>(top - bottom + 1); }
};

// Pixels (y up from the lower edge) whose colour is close to (r, g, b).
Region Find(const Image& image, int r, int g, int b) {
    Region region;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, image.height - 1 - y);
            if (std::abs(p[0] - r) > 40 || std::abs(p[1] - g) > 40 || std::abs(p[2] - b) > 40) continue;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.bottom = std::min(region.bottom, y);
            region.top = std::max(region.top, y);
            ++region.count;
        }
    }
    return region;
}

TEST(BadgeGpu, AWorldSpaceBadgeFacesTheCameraAndIsDepthTestedWithTheScene) {
    Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
    GlDevice device;
    std::string error;
    ASSERT_TRUE(CreateHeadlessGlDevice(kWidth, kHeight, device, error)) << error;
    Image image;
    {
        World world;
        world.CreateScene("BadgeGpuTest");
        RenderSystem render(world, *device.backend, kWidth, kHeight);
        CanvasSystem canvases(world, render);

        // A camera turned away from every axis, and a badge ten units before it.
        SceneObject& eye = world.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({3.0f, 2.0f, -4.0f});
        eye.GetTransform().SetEulerAngles({12.0f, 35.0f, 0.0f});
        const Vector3 forward = eye.GetTransform().Forward();
        const Vector3 place = eye.GetTransform().Position() + forward * 10.0f;

        SceneObject& badge = world.CreateObject("Badge");
        badge.AddComponent<CanvasGroup>();
        SceneObject& label = world.CreateObject("Label");
        label.GetTransform().SetParent(&badge.GetTransform(), false);
        badge.GetTransform().SetPosition(place);
        label.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        label.GetComponent<Canvas>()->GetRectTransform().SetSizeDelta({200, 50});
        WorldSpaceUI& billboard = label.AddComponent<WorldSpaceUI>();
        billboard.scale = 0.002f;
        billboard.scaleRange = {0.0001f, 1.0f};
        auto element = [&world](const char* name, SceneObject& parent, Vector2 size) -> SceneObject& {
            SceneObject& o = world.CreateObject(name);
            o.GetTransform().SetParent(&parent.GetTransform(), false);
            o.UseTransform<RectTransform>().SetSizeDelta(size);
            return o;
        };
        SceneObject& button = element("Button", label, {120, 40});
        button.AddComponent<UIImage>().SetColor({0, 0, 1, 1});
        SceneObject& mark = element("LeftMark", button, {20, 40});
        mark.GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
        mark.GetComponent<RectTransform>()->SetAnchoredPosition({10, 0});
        mark.AddComponent<UIImage>().SetColor({1, 0, 0, 1});
        SceneObject& title = element("Title", button, {80, 40});
        Text& text = title.AddComponent<Text>();
        text.SetFontSize(28.0f);
        text.SetAlignment(TextAlignment::MiddleCenter);
        text.SetText("Io");

        // A yellow ball before the badge's upper right corner, a green one behind its middle.
        auto ball = [&world](const char* name, const Vector3& centre, float size, const Color& color) {
            SceneObject& o = world.CreateObject(name);
            o.GetTransform().SetPosition(centre);
            o.GetTransform().SetLocalScale(Vector3(size));
            o.AddComponent<MeshFilter>().sharedMesh = Resources::BuiltinMesh("Sphere");
            auto material = std::make_shared<Material>(Shader::Find("Unlit"));
            material->SetColor("_Color", color);
            o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        };
        const Vector3 right = eye.GetTransform().Right();
        const Vector3 up = eye.GetTransform().Up();
        ball("Before", place - forward * 2.0f + right * 0.96f + up * 0.32f, 0.5f, {1, 1, 0, 1});
        ball("Behind", place + forward * 3.0f, 2.0f, {0, 1, 0, 1});

        LogCapture log;
        world.StepFrames(2, 0.02f);
        EXPECT_EQ(log.CountType(LogType::Error), 0);
        ASSERT_TRUE(render.ReadPixels(image));
        std::string pngError;
        EXPECT_TRUE(WritePng(image, std::string(SOLAR_BUILD_DIR) + "/badge-gpu-test.png", pngError)) << pngError;

        // Scale: 10 units away x 0.002 per unit = 0.02 units per canvas unit, so the button
        // is 2.4 x 0.8 units; 10 units before a 60 degree camera, 240 px span 2 x 10 x tan 30.
        const float pixelsPerUnit = (kHeight / 2.0f) / (10.0f * std::tan(glm::radians(30.0f)));
        const Region blue = Find(image, 0, 0, 255);
        ASSERT_FALSE(blue.Empty()) << "the badge is drawn";
        const Region red = Find(image, 255, 0, 0);
        ASSERT_FALSE(red.Empty()) << "its left mark is drawn";
        Region all = blue;
        all.left = std::min(blue.left, red.left);
        all.bottom = std::min(blue.bottom, red.bottom);
        all.top = std::max(blue.top, red.top);
        EXPECT_NEAR(all.Width(), 2.4f * pixelsPerUnit, 3.0f) << "its size per distance";
        EXPECT_NEAR(all.Height(), 0.8f * pixelsPerUnit, 3.0f);
        EXPECT_NEAR((all.Left() + all.Right()) / 2.0f, kWidth / 2.0f, 2.0f) << "centred where it stands";
        EXPECT_NEAR((all.Bottom() + all.Top()) / 2.0f, kHeight / 2.0f, 2.0f);
        // Facing the camera: an upright rectangle the right way round, the mark on the left.
        EXPECT_LT(red.Right(), all.Left() + 0.2f * all.Width());
        EXPECT_NEAR(red.Height(), all.Height(), 2.0f) << "the mark's edges stay level: no turn, no roll";
        // Depth: the ball before it hides its upper right corner; the badge hides the ball behind.
        const uint8_t* corner = image.At(all.right - 3, kHeight - 1 - (all.top - 3));
        EXPECT_GT(corner[0], 200);
        EXPECT_GT(corner[1], 200);
        EXPECT_LT(corner[2], 60) << "the yellow ball before the badge";
        const uint8_t* middle = image.At(kWidth / 2 - 30, kHeight / 2 - 10);
        EXPECT_LT(middle[1], 60) << "no green through the badge";
        EXPECT_GT(Find(image, 0, 255, 0).count, 100) << "the ball behind shows around the badge";
        // The title is drawn on the button.
        const Region ink = Find(image, 255, 255, 255);
        EXPECT_GT(ink.count, 30);
        EXPECT_GT(ink.left, all.left);
        EXPECT_LT(ink.right, all.right);
    }
}

}  // namespace
