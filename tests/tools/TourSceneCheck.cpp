// The committed tour scene is what "build tour scene" makes of the solar-system scene and the
// table of autotour steps: running the command on a copy of the assets gives the committed
// file, byte for byte. And a table whose rows leave the successor table's order, or a base
// scene whose entries a scene load refuses, is refused before anything is saved, with an
// error that names the file and the entry.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"
#include "tests/tools/SolarEditRun.h"

#include "engine/assets/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemTourScene.scene.json";
constexpr const char* kTable = "data/TourSteps.asset.json";
constexpr const char* kBase = "scenes/SolarSystemScene.scene.json";

class TourScene : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::CopyAssets(root);
    }
    // Runs the command on the copy; its exit status.
    int Build(const std::string& arguments = "") {
        return Testing::RunSolarEdit(root, std::string(kScene) + " build tour scene " + arguments);
    }
    AssetTesting::AssetRoot root;
};

TEST_F(TourScene, IsTheBuildOfTheTourCommand) {
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());
    ASSERT_EQ(Build(), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("62 steps"), std::string::npos) << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build tour scene' makes of it (after a change to SolarSystemScene or to "
                                    << kTable << "); run it and commit the result. First difference at "
                                    << Testing::FirstDifference(committed, built);
}

TEST_F(TourScene, ATableOutOfTheSuccessorOrderIsRefusedAndNothingSaved) {
    const std::string committed = root.Read(kScene);
    std::string table = root.Read(kTable);
    const std::string sun = "{\"name\": \"Sun\", ";
    const size_t at = table.find(sun);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, sun.size(), "{\"name\": \"SunFeature9\", ");  // row 7 renamed
    root.Write("data/BadSteps.asset.json", table);
    EXPECT_EQ(Build("data/BadSteps.asset.json"), 1);
    const std::string out = root.Read("out.txt");
    EXPECT_NE(out.find("data/BadSteps.asset.json"), std::string::npos) << out;
    EXPECT_NE(out.find("steps[6] (SunFeature9): row 7 of the successor table is \"Sun\""), std::string::npos) << out;
    EXPECT_EQ(root.Read(kScene), committed);
}

TEST_F(TourScene, ABaseSceneThatIsMissingOrTheTourSceneItselfIsRefusedAndNothingSaved) {
    const std::string committed = root.Read(kScene);
    const std::string table = root.Read(kTable);
    const std::string base = std::string("\"baseScene\": \"") + kBase + "\"";
    ASSERT_NE(table.find(base), std::string::npos);
    for (const std::string& other : {std::string("scenes/Nowhere.scene.json"), std::string(kScene)}) {
        std::string changed = table;
        changed.replace(changed.find(base), base.size(), "\"baseScene\": \"" + other + "\"");
        root.Write("data/OtherBase.asset.json", changed);
        EXPECT_EQ(Build("data/OtherBase.asset.json"), 1) << other;
        EXPECT_NE(root.Read("out.txt").find(other), std::string::npos) << root.Read("out.txt");
        EXPECT_EQ(root.Read(kScene), committed) << other;
    }
}

// A change to the base scene's file (a JSON patch) and what the build of the tour scene makes
// of it: refused, with an error naming the base file and the entry, or built.
struct BaseCase {
    std::string name;
    std::string patch;
    bool builds;
    std::string says;      // in the command's output
    std::string settings;  // the built tour scene's "settings" (JSON; "null" where it has none)
};

using Testing::PrintTo;

class TourSceneBase : public TourScene, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(TourSceneBase, IsCheckedAsASceneLoadChecksIt) {
    const BaseCase& row = GetParam();
    const std::string committed = root.Read(kScene);
    Engine::Json base = Engine::ParseJson(root.Read(kBase));
    root.Write(kBase, Engine::ReadableJson(base.patch(Engine::ParseJson(row.patch))));
    const int status = Build();
    const std::string out = root.Read("out.txt");
    EXPECT_NE(out.find(row.says), std::string::npos) << out;
    if (!row.builds) {
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find(std::string(kBase) + ": "), std::string::npos) << out;
        EXPECT_EQ(root.Read(kScene), committed);
        return;
    }
    ASSERT_EQ(status, 0) << out;
    const Engine::Json built = Engine::ParseJson(root.Read(kScene));
    EXPECT_EQ(built.value("settings", Engine::Json()), Engine::ParseJson(row.settings));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TourSceneBase,
    ::testing::Values(
        BaseCase{"FixedTimeStepAText",
                 R"([{"op": "replace", "path": "/settings/fixedDeltaTime", "value": "0.011"}])", false,
                 "settings.fixedDeltaTime", ""},
        BaseCase{"FixedTimeStepMissing", R"([{"op": "remove", "path": "/settings/fixedDeltaTime"}])", true, "62 steps", "null"},
        BaseCase{"FixedTimeStepNegative",
                 R"([{"op": "replace", "path": "/settings/fixedDeltaTime", "value": -0.011}])", false,
                 "settings.fixedDeltaTime", ""},
        BaseCase{"FixedTimeStepZero", R"([{"op": "replace", "path": "/settings/fixedDeltaTime", "value": 0}])", false,
                 "settings.fixedDeltaTime", ""},
        BaseCase{"FixedTimeStepBeyondAFloat",
                 R"([{"op": "replace", "path": "/settings/fixedDeltaTime", "value": 1e39}])", false,
                 "settings.fixedDeltaTime", ""},
        BaseCase{"FixedTimeStepNull", R"([{"op": "replace", "path": "/settings/fixedDeltaTime", "value": null}])",
                 false, "settings.fixedDeltaTime", ""},
        BaseCase{"SettingsNotAnObject", R"([{"op": "replace", "path": "/settings", "value": [0.011]}])", false,
                 "settings", ""},
        BaseCase{"SettingsMissing", R"([{"op": "remove", "path": "/settings"}])", true, "62 steps", "null"},
        BaseCase{"AnUnknownSettingIsSkipped", R"([{"op": "add", "path": "/settings/gravity", "value": 9.8}])", true,
                 "unknown setting 'gravity' is skipped", R"({"fixedDeltaTime": 0.011111111})"},
        BaseCase{"TagsNotAList", R"([{"op": "replace", "path": "/tags", "value": "XRRig"}])", false, "tags", ""},
        BaseCase{"ATagNotAText", R"([{"op": "replace", "path": "/tags/0", "value": 7}])", false, "tags", ""},
        BaseCase{"ObjectsNotAList", R"([{"op": "replace", "path": "/objects", "value": {}}])", false, "objects", ""},
        BaseCase{"AssetsNotAList", R"([{"op": "replace", "path": "/assets", "value": 3}])", false, "assets", ""},
        BaseCase{"NotASceneFile", R"([{"op": "replace", "path": "/format", "value": "template"}])", false,
                 "is not a scene", ""}),
    Testing::CaseName());

}  // namespace
