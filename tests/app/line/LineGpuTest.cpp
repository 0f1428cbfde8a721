// Draws known line strips and a lit sphere with the OpenGL back end (headless, EGL, 4x
// multisampling), reads the pixels back and checks widths, colours, joins and lighting.
// The picture is written to the build folder as line-gpu-test.png.

#include "app/line/VLineGenerator.h"
#include "app/line/VLineRenderer.h"

#include "tests/support/GpuTest.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr float kDepth = 10.0f;  // distance of the drawing plane from the camera

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class LineGpu : public Testing::GpuTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeviceReady());
        world = std::make_unique<World>();
        world->CreateScene("GpuTest");
        system = std::make_unique<RenderSystem>(*world, *device->backend, kWidth, kHeight);
        SceneObject& cam = world->CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->SetPixelSize(kWidth, kHeight);
        Shader::ClearGlobals();
    }
    void TearDown() override {
        system.reset();
        world.reset();
        Shader::ClearGlobals();
    }

    VLineRenderer& AddLine(const char* name, const std::vector<Vector3>& points, float width, const Color& color) {
        VLineGenerator g;
        g.SetWidth(width);
        g.SetColor(color);
        g.AddSegments(points, true);
        auto& line = world->CreateObject(name).AddComponent<VLineRenderer>();
        line.SetMesh(g.ConstructMesh());
        return line;
    }

    MeshRenderer& AddSphere(const Vector3& centre, float diameter) {
        SceneObject& body = world->CreateObject("Body");
        body.GetTransform().SetPosition(centre);
        body.GetTransform().SetLocalScale(Vector3(diameter));
        body.AddComponent<MeshFilter>().sharedMesh = Resources::BuiltinMesh("Sphere");
        MeshRenderer& r = body.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
        return r;
    }

    Image Render() {
        LogCapture log(true);
        world->Step();
        EXPECT_EQ(log.CountType(LogType::Error), 0);
        Image image;
        EXPECT_TRUE(system->ReadPixels(image));
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    // The image column and row (from the top) of a world point.
    void ToImage(const Vector3& p, int& x, int& y) const {
        const Vector3 s = camera->WorldToScreenPoint(p);
        x = static_cast<int>(std::floor(s.x));
        y = kHeight - 1 - static_cast<int>(std::floor(s.y));
    }
    // Pixels across a line at (x, y), within 20 px, whose channel is at least half on:
    // the drawn width, in a column (for a horizontal line) or a row (for a vertical one).
    static int CoveredInColumn(const Image& image, int x, int y, int channel) {
        int n = 0;
        for (int r = std::max(0, y - 20); r <= std::min(image.height - 1, y + 20); ++r) {
            n += image.At(x, r)[channel] >= 128 ? 1 : 0;
        }
        return n;
    }
    static int CoveredInRow(const Image& image, int x, int y, int channel) {
        int n = 0;
        for (int c = std::max(0, x - 20); c <= std::min(image.width - 1, x + 20); ++c) {
            n += image.At(c, y)[channel] >= 128 ? 1 : 0;
        }
        return n;
    }
    static float Brightness(const Image& image, int x, int y) {
        const uint8_t* p = image.At(x, y);
        return (static_cast<float>(p[0]) + static_cast<float>(p[1]) + static_cast<float>(p[2])) / 3.0f;
    }
    static void ExpectColor(const Image& image, int x, int y, const Color& c) {
        const uint8_t* p = image.At(x, y);
        EXPECT_NEAR(p[0], c.r * 255.0f, 2.0f) << "red at " << x << "," << y;
        EXPECT_NEAR(p[1], c.g * 255.0f, 2.0f) << "green at " << x << "," << y;
        EXPECT_NEAR(p[2], c.b * 255.0f, 2.0f) << "blue at " << x << "," << y;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
};

TEST_F(LineGpu, LinesHaveTheirPixelWidthColourAndJoinsAndTheSphereIsLitTowardTheLight) {
    // A red horizontal strip 5 px wide, a green vertical one 9 px wide, a blue L 7 px wide,
    // a white strip of 11,000 points (32-bit indices) 3 px wide, a lit sphere, and a red
    // line behind the sphere that the sphere hides.
    AddLine("Red", {{-3.0f, 2.0f, kDepth}, {3.0f, 2.0f, kDepth}}, 5.0f, kRed);
    AddLine("Green", {{5.0f, -3.0f, kDepth}, {5.0f, 3.0f, kDepth}}, 9.0f, kGreen);
    AddLine("Blue", {{-7.0f, -1.0f, kDepth}, {-5.0f, -1.0f, kDepth}, {-5.0f, -3.0f, kDepth}}, 7.0f, kBlue);
    std::vector<Vector3> many;
    for (int i = 0; i < 11000; ++i) many.emplace_back(-6.0f + 12.0f * static_cast<float>(i) / 10999.0f, -4.5f, kDepth);
    VLineRenderer& white = AddLine("White", many, 3.0f, kWhite);
    ASSERT_EQ(white.GetMesh()->GetIndexFormat(), IndexFormat::UInt32);
    AddSphere({1.0f, -1.0f, kDepth}, 3.0f);
    AddLine("Hidden", {{-1.0f, -1.0f, kDepth + 5.0f}, {3.0f, -1.0f, kDepth + 5.0f}}, 5.0f, kRed);
    Shader::SetGlobalVector("_AstroMainLightPosition", {-100.0f, -1.0f, kDepth, 0.0f});

    const Image image = Render();
    Testing::WritePicture(image, "line-gpu-test.png");

    int x = 0;
    int y = 0;
    {
        SCOPED_TRACE("red horizontal, 5 px");
        ToImage({0.0f, 2.0f, kDepth}, x, y);
        EXPECT_NEAR(CoveredInColumn(image, x, y, 0), 5, 1);
        ExpectColor(image, x, y, kRed);
    }
    {
        SCOPED_TRACE("green vertical, 9 px");
        ToImage({5.0f, 0.0f, kDepth}, x, y);
        EXPECT_NEAR(CoveredInRow(image, x, y, 1), 9, 1);
        ExpectColor(image, x, y, kGreen);
    }
    {
        SCOPED_TRACE("blue L, 7 px, mitred corner");
        ToImage({-6.0f, -1.0f, kDepth}, x, y);
        EXPECT_NEAR(CoveredInColumn(image, x, y, 2), 7, 1);
        ToImage({-5.0f, -2.0f, kDepth}, x, y);
        EXPECT_NEAR(CoveredInRow(image, x, y, 2), 7, 1);
        // The corner turns right and down: its outer corner (up and right of the point)
        // is filled by the miter, 2 px in from the outer edges in both directions.
        ToImage({-5.0f, -1.0f, kDepth}, x, y);
        ExpectColor(image, x, y, kBlue);
        ExpectColor(image, x + 2, y - 2, kBlue);
        // Past the ends the line stops square: nothing 2 px beyond the first point.
        int ex = 0;
        int ey = 0;
        ToImage({-7.0f, -1.0f, kDepth}, ex, ey);
        EXPECT_LT(image.At(ex - 2, ey)[2], 64);
    }
    {
        SCOPED_TRACE("white strip of 11,000 points, 3 px");
        ToImage({0.0f, -4.5f, kDepth}, x, y);
        EXPECT_NEAR(CoveredInColumn(image, x, y, 0), 3, 1);
        ExpectColor(image, x, y, kWhite);
    }
    {
        SCOPED_TRACE("sphere lit from the left, hiding the line behind it");
        int cx = 0;
        int cy = 0;
        int lx = 0;
        int rx = 0;
        int unused = 0;
        ToImage({1.0f, -1.0f, kDepth - 1.5f}, cx, cy);
        ToImage({0.0f, -1.0f, kDepth - 1.0f}, lx, unused);
        ToImage({2.0f, -1.0f, kDepth - 1.0f}, rx, unused);
        const float left = Brightness(image, lx, cy);
        const float right = Brightness(image, rx, cy);
        EXPECT_GT(left, 150.0f);
        EXPECT_LT(right, 30.0f) << "the far side has only the ambient light";
        EXPECT_GT(left, right + 100.0f);
        // The hidden red line would cross the sphere's middle.
        const uint8_t* middle = image.At(cx, cy);
        EXPECT_FALSE(middle[0] > 200 && middle[1] < 50) << "the line behind the sphere shows through";
    }
}

TEST_F(LineGpu, TheLitSideFollowsTheLightAndDisabledLinesVanish) {
    AddSphere({0.0f, 0.0f, kDepth}, 4.0f);
    VLineRenderer& line = AddLine("Red", {{-6.0f, 4.0f, kDepth}, {6.0f, 4.0f, kDepth}}, 4.0f, kRed);
    Shader::SetGlobalVector("_AstroMainLightPosition", {100.0f, 0.0f, kDepth, 0.0f});
    int lx = 0;
    int rx = 0;
    int y = 0;
    int ly = 0;
    int unused = 0;
    ToImage({-1.2f, 0.0f, kDepth - 1.2f}, lx, y);
    ToImage({1.2f, 0.0f, kDepth - 1.2f}, rx, unused);
    ToImage({0.0f, 4.0f, kDepth}, unused, ly);
    Image image = Render();
    EXPECT_GT(Brightness(image, rx, y), Brightness(image, lx, y) + 100.0f) << "lit from the right";
    EXPECT_NEAR(CoveredInColumn(image, kWidth / 2, ly, 0), 4, 1);
    ExpectColor(image, kWidth / 2, ly, kRed);

    line.SetEnabled(false);
    Shader::SetGlobalVector("_AstroMainLightPosition", {-100.0f, 0.0f, kDepth, 0.0f});
    image = Render();
    EXPECT_GT(Brightness(image, lx, y), Brightness(image, rx, y) + 100.0f) << "lit from the left";
    EXPECT_LT(image.At(kWidth / 2, ly)[0], 10) << "a disabled line draws nothing";
}

TEST_F(LineGpu, ALineRunningBehindTheCameraKeepsItsWidthOnScreen) {
    // From behind the camera to far in front, below and right of the view axis.
    AddLine("Through", {{1.0f, -1.0f, -5.0f}, {1.0f, -1.0f, 40.0f}}, 6.0f, kGreen);
    const Image image = Render();
    Testing::WritePicture(image, "line-gpu-test-near.png");
    // Rows between the far end and the bottom edge: each crosses the line once, 6 px wide
    // measured across the line (the row cut is wider by 1 / sin of the line's slope).
    for (float z : {2.0f, 3.0f, 5.0f, 10.0f}) {
        SCOPED_TRACE("z = " + std::to_string(z));
        int x = 0;
        int y = 0;
        ToImage({1.0f, -1.0f, z}, x, y);
        ASSERT_GE(y, 0);
        ASSERT_LT(y, kHeight);
        int xa = 0;
        int ya = 0;
        int xb = 0;
        int yb = 0;
        ToImage({1.0f, -1.0f, z * 0.9f}, xa, ya);
        ToImage({1.0f, -1.0f, z * 1.1f}, xb, yb);
        const float dx = static_cast<float>(xb - xa);
        const float dy = static_cast<float>(yb - ya);
        const float across = static_cast<float>(CoveredInRow(image, x, y, 1)) * std::abs(dy) / std::hypot(dx, dy);
        EXPECT_NEAR(across, 6.0f, 1.5f);
    }
}

}  // namespace
