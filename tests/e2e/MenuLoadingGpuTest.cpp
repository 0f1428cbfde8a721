// The menu's loading screen drawn by the OpenGL back end, headless at 1280 x 720, while a
// scene loads after a click on its button: in every frame drawn during the load the slider's
// fill is drawn from its left end as far as the value goes and no farther, the track shows
// beyond it, and the percentage under it is drawn and says the slider's value. The frames
// come at once after the click (the load has not read the file yet: 0 %), or after a pause
// in which the background thread has read and parsed it (the scene waits for activation:
// 100 %). Pictures: menu-loading-gpu-test-<case>.png in the build folder.

#include "app/language/LanguageManager.h"
#include "app/shell/SceneChanger.h"

#include "tests/support/CaseName.h"
#include "tests/support/GpuTest.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::SceneObject;
using Testing::PixelBox;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// What a frame drew of the loading screen, seen after the frame's routines (the values that
// frame draws), while the screen shows: the slider's value, the percentage text and the
// picture boxes of the slider, of its fill and of the percentage's rectangle.
struct LoadingFrame {
    int frame = 0;
    float value = 0.0f;
    std::string percent;
    PixelBox slider;
    PixelBox fill;
    PixelBox text;
};

// Kept across scene loads; records one LoadingFrame per frame while the screen shows.
class LoadingProbe : public Engine::Component {
public:
    Engine::Ref<SceneObject> screen;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> percent;
    std::vector<LoadingFrame> frames;

    void LateUpdate() override {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!screen || !slider || !percent || camera == nullptr || !screen->ActiveInHierarchy()) return;
        frames.push_back({GetSceneObject().GetWorld().GetClock().frameCount, slider->Value(), percent->GetText(),
                          Testing::ScreenBox(slider->GetSceneObject(), *camera, kHeight),
                          Testing::ScreenBox(slider->fillRect->GetSceneObject(), *camera, kHeight),
                          Testing::ScreenBox(percent->GetSceneObject(), *camera, kHeight)});
    }
};

// The fill's orange (0.72, 0.42, 0.10) and the track's dark blue (0.10, 0.14, 0.25), each
// with room for the blending at the edges.
bool IsFill(const uint8_t* p) { return p[0] > 150 && p[1] > 70 && p[1] < 140 && p[2] < 60; }
bool IsTrack(const uint8_t* p) { return p[0] < 50 && p[1] < 60 && p[2] > 45 && p[2] < 90 && p[2] > p[0] + 20; }

double Share(const Engine::Image& image, const PixelBox& box, bool (*test)(const uint8_t*)) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) count += test(image.At(x, y)) ? 1 : 0;
    }
    return static_cast<double>(count) / std::max(1, box.Width() * box.Height());
}

// The box shrunk by a margin on every side (away from blended edges).
PixelBox Inner(const PixelBox& box, int margin) {
    return {box.left + margin, box.top + margin, box.right - margin, box.bottom - margin};
}

struct LoadingCase {
    std::string name;
    const char* button;
    std::string scene;
    int pauseMs;  // between the click and the first frame
};

using Testing::PrintTo;

class MenuLoadingGpu : public Testing::GpuSceneTest<kWidth, kHeight>,
                       public ::testing::WithParamInterface<LoadingCase> {
protected:
    void TearDown() override {
        LanguageManager::currentLanguage = "english";
        GpuSceneTest::TearDown();
    }
};

TEST_P(MenuLoadingGpu, TheLoadingScreenDrawsTheSliderAndThePercentageWhereTheyStand) {
    const LoadingCase& row = GetParam();
    LanguageManager::currentLanguage = "english";
    ASSERT_TRUE(scenes->LoadScene("Menu"));
    const float step = world->GetClock().fixedDeltaTime;
    world->Step(step);
    SceneChanger* changer = SceneChanger::Instance();
    ASSERT_NE(changer, nullptr);
    ASSERT_TRUE(changer->LoadingScreen && changer->Slider && changer->progressText);
    ASSERT_TRUE(changer->Slider->fillRect);

    SceneObject& probeObject = world->CreateObject("LoadingProbe");
    world->KeepAcrossLoads(probeObject);
    LoadingProbe& probe = probeObject.AddComponent<LoadingProbe>();
    probe.screen = changer->LoadingScreen;
    probe.slider = changer->Slider;
    probe.percent = changer->progressText;

    Engine::LogCapture log;
    SceneObject* button = world->Find(row.button);
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::Button>()->Click();
    ASSERT_TRUE(changer->LoadingScreen->ActiveInHierarchy()) << "the loading screen shows as the load starts";
    std::this_thread::sleep_for(std::chrono::milliseconds(row.pauseMs));

    // Every frame drawn while the screen shows, checked as a person sees it.
    const std::string picture = "menu-loading-gpu-test-" + row.name + ".png";
    for (int frame = 0; frame < 3000 && scenes->ActiveSceneName() == "Menu"; ++frame) {
        const size_t seen = probe.frames.size();
        world->Step(step);
        if (probe.frames.size() == seen) continue;
        const LoadingFrame& drawn = probe.frames.back();
        Engine::Image image;
        ASSERT_TRUE(render->ReadPixels(image));
        SCOPED_TRACE("frame " + std::to_string(drawn.frame) + " at " + drawn.percent);

        EXPECT_EQ(drawn.percent, SceneChanger::PercentText(drawn.value)) << "the percentage says the slider's value";
        const PixelBox slider = drawn.slider.ClampedTo(kWidth, kHeight);
        ASSERT_GT(slider.Width(), 200) << "the slider stands on the screen";
        ASSERT_GT(slider.Height(), 5);
        const PixelBox full = Inner(slider, 3);
        // The fill, from the slider's left end to the value's place.
        const PixelBox fill = drawn.fill.ClampedTo(kWidth, kHeight);
        if (drawn.value > 0.05f) {
            EXPECT_GT(Share(image, Inner(fill, 2), IsFill), 0.9) << "the fill is drawn";
            EXPECT_NEAR(static_cast<double>(fill.Width()) / full.Width(), drawn.value, 0.05)
                << "the fill reaches the value's place";
        }
        // Beyond it, the track.
        const PixelBox beyond{std::max(full.left, fill.right + 3), full.top, full.right, full.bottom};
        if (beyond.Width() > 10) {
            EXPECT_LT(Share(image, beyond, IsFill), 0.01) << "no fill beyond the value";
            EXPECT_GT(Share(image, beyond, IsTrack), 0.9) << "the track shows beyond the value";
        }
        // The percentage's light letters in its rectangle below the slider.
        const PixelBox text = drawn.text.ClampedTo(kWidth, kHeight);
        ASSERT_GT(text.top, slider.bottom) << "the percentage stands below the slider";
        EXPECT_GT(Testing::BrightShare(image, text, 150) * text.Width() * text.Height(), 150.0)
            << "the percentage is drawn";
        Testing::WritePicture(image, picture);  // the last frame of the load
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(scenes->ActiveSceneName(), row.scene);
    ASSERT_FALSE(probe.frames.empty()) << "a frame was drawn while the tour loaded";
    for (size_t i = 1; i < probe.frames.size(); ++i) EXPECT_GE(probe.frames[i].value, probe.frames[i - 1].value);
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLoadingGpu,
                         ::testing::Values(LoadingCase{"TourAtOnce", "TourButton", "SolarSystemTourScene", 0},
                                           LoadingCase{"ExploreAfterAPause", "ExploreButton", "SolarSystemScene", 1500}),
                         Testing::CaseName());

}  // namespace
