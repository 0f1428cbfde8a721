/*
 * Runs the Runner without a window and checks its exit code, the number of frames and the messages
 * it logs. Each test fills in the options and passes a setup function that builds a small scene; a
 * setup that returns true lets the frames run, and false ends the run with code 1. Counters
 * captured by reference carry results out of the scene, because the world is handed out just
 * through that function. Scripts and assets are written to the build folder before the run that
 * reads them.
 */
#include "engine/runtime/Runner.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {
namespace {

// Counts the frames that ran and asks to quit after a number of them.
class FrameCounter : public Component {
public:
    // Must be set before the first Update, which writes through it without a check.
    int* frames = nullptr;
    // The default of -1 never matches, since the count goes up from zero.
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
    // The limit is far above the 3 frames after which the counter quits, so stopping at 3 can only
    // come from Quit.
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
    // The setup reports failure by returning false, which becomes the exit code 1 and a logged
    // message.
    EXPECT_EQ(runner.Run([](World&, const RunnerOptions&) { return false; }), 1);
    EXPECT_TRUE(log.Contains("could not be set up"));
}

TEST(Runner, APictureThatCannotBeWrittenIsAnErrorNamingTheFile) {
    LogCapture log;
    RunnerOptions options;
    options.headless = true;
    // The folder does not exist, so the picture can't be written there although the scene itself
    // is fine.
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
    // On failure the last logged message is printed, if there is one, to show what was reported
    // instead.
    EXPECT_TRUE(log.Contains("no-such-folder/x.png")) << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_TRUE(runner.WrittenPicture().empty());
}

// A script written to the build folder for one test.
std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = std::string(SOLAR_BUILD_DIR) + "/" + name;
    // The stream is a temporary, destroyed at the end of this statement. The text is thus flushed
    // and the file closed before the path is returned.
    std::ofstream(path) << text;
    return path;
}

// A headless run replays the script: the mouse clicks an overlay button in the middle of
// the window (the button counts its clicks), then Ctrl+Q ends the run early.
TEST(Runner, AScriptedClickReachesAnOverlayButtonAndCtrlQLeaves) {
    RunnerOptions options;
    options.headless = true;
    options.frames = 100;
    options.width = 640;
    options.height = 360;
    // Each line starts with the frame it applies to. The window is 640 by 360, so 320 180 is its
    // middle, while 10 10 lies well outside the 100 by 60 button.
    options.inputScript = WriteScript("runner-click.txt",
                                      "2 move 320 180\n"
                                      "3 down left\n"
                                      "4 up left\n"
                                      "6 move 10 10\n"
                                      "7 down left\n"
                                      "8 up left   # beside the button: no click\n"
                                      "10 keydown LeftCtrl\n"
                                      "10 keydown Q\n");
    int clicks = 0;
    Runner runner(options);
    EXPECT_EQ(runner.Run([&clicks](World& world, const RunnerOptions& o) {
        world.CreateScene("Test");
        SceneObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>().FitScreen({static_cast<float>(o.width), static_cast<float>(o.height)});
        SceneObject& button = world.CreateObject("Button");
        button.GetTransform().SetParent(&canvas.GetTransform(), false);
        button.UseTransform<RectTransform>().SetSizeDelta({100.0f, 60.0f});
        button.AddComponent<UIImage>();
        button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
        return true;
    }),
              0);
    // The script presses and releases twice, and just the first pair is over the button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(runner.FramesRun(), 9);  // frame 10's keys end the run before it is drawn
}

// The shaders of a run come from its asset root, as its scenes and data do: a root beside
// the source tree's (the app's SOLAR_ASSETS) with a shader of its own finds that shader.
TEST(Runner, ShadersAreReadFromTheRunsAssetRoot) {
    const std::filesystem::path root = std::filesystem::path(SOLAR_BUILD_DIR) / "runner-assets";
    // Removes what an earlier run may have left, so that the shader can't be found through old
    // files.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "shaders");
    // A build list without scenes; the test creates its own scene in the setup.
    std::ofstream(root / "scenes/BuildList.json") << R"({"format": "build list", "version": 1, "scenes": []})";
    std::ofstream(root / "shaders/RunnerRootProbe.shader.json")
        << R"({"vertex": "RunnerRootProbe.vert", "fragment": "RunnerRootProbe.frag"})";
    std::ofstream(root / "shaders/RunnerRootProbe.vert") << "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    std::ofstream(root / "shaders/RunnerRootProbe.frag") << "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";

    LogCapture log;
    RunnerOptions options;
    options.headless = true;
    options.assetRoot = root.string();
    bool found = false;
    Runner runner(options);
    EXPECT_EQ(runner.Run([&found](World& world, const RunnerOptions&) {
        world.CreateScene("Test");
        // Looked up inside the setup, while the run with this asset root is under way, and carried
        // out through the flag.
        found = Shader::Find("RunnerRootProbe") != nullptr;
        return true;
    }),
              0);
    EXPECT_TRUE(found) << (log.Entries().empty() ? "" : log.Entries().back().message);
}

TEST(Runner, ABrokenScriptStopsTheRunNamingTheFileAndLine) {
    LogCapture log;
    RunnerOptions options;
    options.headless = true;
    // The first line is valid and the second is not, so the reported number 2 shows that lines are
    // counted from one.
    options.inputScript = WriteScript("runner-broken.txt", "1 move 1 1\n2 squeeze\n");
    Runner runner(options);
    // No setup is supplied: the run ends on the script's error with code 1, and no frame is run.
    EXPECT_EQ(runner.Run({}), 1);
    EXPECT_TRUE(log.Contains("runner-broken.txt line 2: unknown command \"squeeze\""));
    EXPECT_EQ(runner.FramesRun(), 0);
}

}  // namespace
}  // namespace Engine
