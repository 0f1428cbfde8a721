#include "engine/runtime/Runner.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Engine {
namespace {

// Counts the frames that ran and asks to quit after a number of them.
class FrameCounter : public Component {
public:
    int* frames = nullptr;
    int quitAfter = -1;
    void Update() override {
        ++*frames;
        if (*frames == quitAfter) GetSceneObject().GetWorld().Quit();
    }
};

TEST(Runner, AHeadlessRunStepsTheFramesAndStopsOnQuit) {
    int frames = 0;
    RunnerOptions options;
    options.headless = true;
    options.frames = 5;
    Runner runner(options);
    EXPECT_EQ(runner.Run([&frames](World& world, const RunnerOptions&) {
        world.CreateScene("Test");
        world.CreateObject("Counter").AddComponent<FrameCounter>().frames = &frames;
        return true;
    }),
              0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(runner.FramesRun(), 5);

    frames = 0;
    options.frames = 50;
    Runner quitting(options);
    EXPECT_EQ(quitting.Run([&frames](World& world, const RunnerOptions&) {
        world.CreateScene("Test");
        auto& c = world.CreateObject("Counter").AddComponent<FrameCounter>();
        c.frames = &frames;
        c.quitAfter = 3;
        return true;
    }),
              0);
    EXPECT_EQ(frames, 3);
}

TEST(Runner, AFailedSetupStopsWithExitCodeOne) {
    LogCapture log;
    RunnerOptions options;
    options.headless = true;
    Runner runner(options);
    EXPECT_EQ(runner.Run([](World&, const RunnerOptions&) { return false; }), 1);
    EXPECT_TRUE(log.Contains("could not be set up"));
}

TEST(Runner, APictureThatCannotBeWrittenIsAnErrorNamingTheFile) {
    LogCapture log;
    RunnerOptions options;
    options.headless = true;
    options.screenshot = std::string(SOLAR_BUILD_DIR) + "/no-such-folder/x.png";
    Runner runner(options);
    const int code = runner.Run([](World& world, const RunnerOptions&) {
        world.CreateScene("Test");
        SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        return true;
    });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log.Contains("no-such-folder/x.png")) << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_TRUE(runner.WrittenPicture().empty());
}

}  // namespace
}  // namespace Engine
