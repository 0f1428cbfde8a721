// The settings window's switches in the committed "SolarSystemScene" are what "build settings
// switches" makes: running the command on a copy of the assets gives the committed file,
// byte for byte. A scene without the window's "Switches" object is refused, unchanged.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemScene.scene.json";

TEST(SettingsSwitches, AreTheBuildOfTheirCommand) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());
    ASSERT_EQ(Testing::RunSolarEdit(root, std::string(kScene) + " build settings switches"), 0)
        << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 4 settings switches under SettingsWindow/Switches"), std::string::npos)
        << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build settings switches' makes of it; run it and commit the result. First "
                                       "difference at "
                                    << Testing::FirstDifference(committed, built);
}

TEST(SettingsSwitches, ASceneWithoutTheSwitchesObjectIsRefusedUnchanged) {
    AssetTesting::AssetRoot root;
    const std::string scene = R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": "SettingsWindow"}]})";
    root.Write("scenes/Bare.scene.json", scene);
    EXPECT_EQ(Testing::RunSolarEdit(root, "scenes/Bare.scene.json build settings switches"), 1);
    EXPECT_NE(root.Read("out.txt").find("scenes/Bare.scene.json: no object \"SettingsWindow/Switches\""),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Bare.scene.json"), scene);
}

}  // namespace
