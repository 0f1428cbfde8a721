#pragma once
// What the tests that draw with the OpenGL back end (headless, EGL) share: one device per
// suite, the world a scene from the assets is drawn in, boxes of pixels and pictures written
// to the build folder. Suites derive from GpuTest<width, height> or GpuSceneTest<width,
// height>; each suite makes its device once and removes it after its last test.

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Testing {

// A box of pixels, columns left..right, rows top..bottom counted from the top (exclusive ends).
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // The box cut to a picture of width x height.
    PixelBox ClampedTo(int width, int height) const {
        return {std::clamp(left, 0, width), std::clamp(top, 0, height), std::clamp(right, 0, width),
                std::clamp(bottom, 0, height)};
    }
};

// The picture box of a user-interface element as the camera sees it: the whole pixels inside
// the screen points of its world corners, in a picture `height` pixels high.
inline PixelBox ScreenBox(const Engine::SceneObject& object, const Engine::Camera& camera, int height) {
    const auto& rect = dynamic_cast<const Engine::RectTransform&>(object.GetTransform());
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Engine::Vector3& corner : rect.WorldCorners()) {
        const Engine::Vector3 p = camera.WorldToScreenPoint(corner);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Screen points count y up from the lower edge; the picture's rows from the top.
    return {static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(static_cast<float>(height) - y1)),
            static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(static_cast<float>(height) - y0))};
}

// The share of the box's pixels brighter than the threshold in every channel.
inline double BrightShare(const Engine::Image& image, const PixelBox& box, int threshold) {
    int bright = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const uint8_t* p = image.At(x, y);
            if (p[0] > threshold && p[1] > threshold && p[2] > threshold) ++bright;
        }
    }
    return static_cast<double>(bright) / std::max(1, box.Width() * box.Height());
}

// The part of the picture inside the box.
inline Engine::Image Crop(const Engine::Image& image, const PixelBox& box) {
    Engine::Image out;
    out.width = box.Width();
    out.height = box.Height();
    out.rgba.reserve(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = box.top; y < box.bottom; ++y) {
        const uint8_t* row = image.At(box.left, y);
        out.rgba.insert(out.rgba.end(), row, row + static_cast<size_t>(out.width) * 4);
    }
    return out;
}

// The picture written to the build folder as `file` (a failure to write fails the test).
inline void WritePicture(const Engine::Image& image, const std::string& file) {
    std::string error;
    EXPECT_TRUE(Engine::WritePng(image, std::string(SOLAR_BUILD_DIR) + "/" + file, error)) << error;
}

// The frame the render system drew last, read back and written to the build folder as `file`.
inline Engine::Image Picture(Engine::RenderSystem& render, const std::string& file) {
    Engine::Image image;
    EXPECT_TRUE(render.ReadPixels(image));
    WritePicture(image, file);
    return image;
}

// A suite with one headless OpenGL device of width x height, made before its first test
// (with the asset root set) and removed after its last. Where the machine gives no context,
// `DeviceReady()` fails every test, naming why.
template <int Width, int Height>
class GpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        device = std::make_unique<Engine::GlDevice>();
        if (!Engine::CreateHeadlessGlDevice(Width, Height, *device, setupError)) device.reset();
    }
    static void TearDownTestSuite() { device.reset(); }

    // Use as ASSERT_TRUE(DeviceReady()) at the start of SetUp.
    static ::testing::AssertionResult DeviceReady() {
        if (device != nullptr) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no headless OpenGL context: " << setupError;
    }

    static inline std::unique_ptr<Engine::GlDevice> device;
    static inline std::string setupError;
};

// A GPU suite that loads the app's scenes. Every test gets a world with, made in this order,
// its render system (the suite's size), canvas system, input system, the asset store of the
// assets and a scene manager with the build list; TearDown removes them in reverse order.
// A suite that wants more in SetUp calls this SetUp first and returns on a fatal failure.
template <int Width, int Height>
class GpuSceneTest : public GpuTest<Width, Height> {
protected:
    using Base = GpuTest<Width, Height>;

    void SetUp() override {
        ASSERT_TRUE(Base::DeviceReady());
        world = std::make_unique<Engine::World>();
        render = std::make_unique<Engine::RenderSystem>(*world, *Base::device->backend, Width, Height);
        canvases = std::make_unique<Engine::CanvasSystem>(*world, *render);
        input = std::make_unique<Engine::InputSystem>(*world);
        store = std::make_unique<Engine::AssetStore>(SOLAR_ASSET_ROOT);
        scenes = std::make_unique<Engine::SceneManager>(*world, *store, Engine::BuildList::Load(*store));
    }
    void TearDown() override {
        scenes.reset();
        store.reset();
        input.reset();
        canvases.reset();
        render.reset();
        world.reset();
    }

    // The frame drawn last, written to the build folder as `file`.
    Engine::Image Picture(const std::string& file) { return Testing::Picture(*render, file); }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::RenderSystem> render;
    std::unique_ptr<Engine::CanvasSystem> canvases;
    std::unique_ptr<Engine::InputSystem> input;
    std::unique_ptr<Engine::AssetStore> store;
    std::unique_ptr<Engine::SceneManager> scenes;
};

}  // namespace Testing
