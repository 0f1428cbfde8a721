// A scene's settings: the fixed time step that a scene file brings.

#include "tests/engine/assets/AssetRoot.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The store is built from root.Path(), so root must stay declared above store. Tests in this
// fixture start from a world whose clock has not been touched by a scene.
class SceneSettings : public ::testing::Test {
protected:
    // The settings text is spliced in raw before "objects", so it must be empty or end with its
    // own comma. Each call overwrites the same file, then loads it into the shared world.
    std::unique_ptr<Engine::SceneDocument> Load(const std::string& settings) {
        root.Write("scenes/Timed.scene.json", R"({"format": "scene", "version": 1, "tags": [], )" + settings +
                                                  R"("objects": [{"id": 1, "name": "Globals"}]})");
        return Engine::SceneDocument::Load(world, store, "scenes/Timed.scene.json");
    }

    AssetTesting::AssetRoot root;
    Engine::World world;
    Engine::AssetStore store{root.Path()};
    Engine::LogCapture log;
};

TEST_F(SceneSettings, TheFixedTimeStepIsSetOnLoadAndWrittenBack) {
    // The starting step differs from the file's 0.0125, so the later check cannot pass unless the
    // load changed the clock.
    ASSERT_EQ(world.GetClock().fixedDeltaTime, 0.02f);
    auto document = Load(R"("settings": {"fixedDeltaTime": 0.0125}, )");
    EXPECT_FALSE(document->LoadedWithErrors()) << document->Report().Text();
    EXPECT_EQ(world.GetClock().fixedDeltaTime, 0.0125f);
    EXPECT_EQ(document->GetScene().Settings().fixedDeltaTime, 0.0125f);

    document->Save();
    const Engine::Json saved = Engine::Json::parse(root.Read("scenes/Timed.scene.json"));
    // The literal is a double, and 0.0125f widened to double is not equal to it, so the file has
    // to hold the short decimal.
    EXPECT_EQ(saved["settings"]["fixedDeltaTime"], 0.0125);
    // Unloading the scene keeps the step until another scene sets one.
    world.UnloadScene(document->GetScene());
    EXPECT_EQ(world.GetClock().fixedDeltaTime, 0.0125f);
}

TEST_F(SceneSettings, ASceneWithoutSettingsKeepsTheClockAndWritesNone) {
    // A value other than the starting 0.02 shows that loading neither sets a step nor resets the
    // clock.
    world.GetClock().fixedDeltaTime = 0.015f;
    auto document = Load("");
    EXPECT_EQ(world.GetClock().fixedDeltaTime, 0.015f);
    EXPECT_FALSE(document->GetScene().Settings().fixedDeltaTime.has_value());
    document->Save();
    EXPECT_FALSE(Engine::Json::parse(root.Read("scenes/Timed.scene.json")).contains("settings"));
}

TEST_F(SceneSettings, BadSettingsNameTheFileAndTheSetting) {
    // Zero, a negative number and text break the rule plainly; 1e300 is above 0 but beyond the
    // range of a float, and gets the same message.
    for (const char* bad :
         {R"("settings": {"fixedDeltaTime": 0}, )", R"("settings": {"fixedDeltaTime": -1}, )",
          R"("settings": {"fixedDeltaTime": "fast"}, )", R"("settings": {"fixedDeltaTime": 1e300}, )"}) {
        auto document = Load(bad);
        EXPECT_TRUE(document->LoadedWithErrors()) << bad;
        EXPECT_NE(document->Report().Text().find("scenes/Timed.scene.json: field 'settings.fixedDeltaTime': the fixed "
                                                 "time step must be a number of seconds above 0"),
                  std::string::npos)
            << document->Report().Text();
        // A refused value never reaches the clock. The scene is then unloaded, so the next round
        // loads into a world without it.
        EXPECT_EQ(world.GetClock().fixedDeltaTime, 0.02f);
        world.UnloadScene(document->GetScene());
    }
    // An unknown name is milder than a bad value: the report mentions it, but the load does not
    // count as one with errors.
    auto unknown = Load(R"("settings": {"timeScale": 2}, )");
    EXPECT_FALSE(unknown->LoadedWithErrors());
    EXPECT_NE(unknown->Report().Text().find("unknown setting 'timeScale' is skipped"), std::string::npos)
        << unknown->Report().Text();
}

}  // namespace
