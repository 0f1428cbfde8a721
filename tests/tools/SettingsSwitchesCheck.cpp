// The settings window's switches in the committed "SolarSystemScene" are what "build settings
// switches" makes: running the command on a copy of the assets gives the committed file,
// byte for byte. A scene without the window's "Switches" object, or without exactly one
// language manager to read the labels from, is refused, unchanged.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path is relative to the asset root, so the same text serves root.Read and the tool's scene
// argument.
constexpr const char* kScene = "scenes/SolarSystemScene.scene.json";

TEST(SettingsSwitches, AreTheBuildOfTheirCommand) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);
    const std::string committed = root.Read(kScene);
    // Two empty texts would compare equal below, so the test goes on only when there is a scene to
    // compare.
    ASSERT_FALSE(committed.empty());
    ASSERT_EQ(Testing::RunSolarEdit(root, std::string(kScene) + " build settings switches"), 0)
        << root.Read("out.txt");
    // A command that exited with 0 but built nothing would leave the copy equal to the committed
    // file; this line in the output shows that the switches really were built.
    EXPECT_NE(root.Read("out.txt").find("built 4 settings switches under SettingsWindow/Switches"), std::string::npos)
        << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    // Comparing inside EXPECT_TRUE keeps gtest from printing two whole scenes on failure;
    // FirstDifference gives one line of each, cut to 200 characters.
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build settings switches' makes of it; run it and commit the result. First "
                                       "difference at "
                                    << Testing::FirstDifference(committed, built);
}

TEST(SettingsSwitches, ASceneWithoutTheSwitchesObjectIsRefusedUnchanged) {
    AssetTesting::AssetRoot root;
    // SettingsWindow exists but has no children, so the lookup fails on the second part of the
    // path, and the message must name the whole path.
    const std::string scene = R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": "SettingsWindow"}]})";
    root.Write("scenes/Bare.scene.json", scene);
    EXPECT_EQ(Testing::RunSolarEdit(root, "scenes/Bare.scene.json build settings switches"), 1);
    EXPECT_NE(root.Read("out.txt").find("scenes/Bare.scene.json: no object \"SettingsWindow/Switches\""),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Bare.scene.json"), scene);
}

struct ManagerCase {
    std::string name;
    // The expected message repeats this number.
    int managers;  // language managers in the scene
};

class SettingsSwitchesManagers : public ::testing::TestWithParam<ManagerCase> {};

TEST_P(SettingsSwitchesManagers, AreRefusedUnlessThereIsExactlyOneNamingTheScene) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);  // the language table
    std::string components;
    for (int i = 0; i < GetParam().managers; ++i) {
        // The ids count up from 10 to stay clear of 1 to 3, used by the objects below: two
        // managers get 10 and 11, joined by a comma, and none leaves the components array empty.
        components += std::string(i > 0 ? ", " : "") + "{\"id\": " + std::to_string(10 + i) +
                      ", \"type\": \"LanguageManager\", \"fields\": {\"data\": \"language/LanguageData.asset.json\"}}";
    }
    // The Switches object is present here, so the number of managers is what is left for the
    // command to refuse.
    const std::string scene = R"({"format": "scene", "version": 1, "objects": [)"
                              R"({"id": 1, "name": "Globals", "components": [)" + components + R"(]},)"
                              R"({"id": 2, "name": "SettingsWindow", "children": [{"id": 3, "name": "Switches"}]}]})";
    root.Write("scenes/Bare.scene.json", scene);
    EXPECT_EQ(Testing::RunSolarEdit(root, "scenes/Bare.scene.json build settings switches"), 1);
    const std::string expected = "scenes/Bare.scene.json: the scene holds " + std::to_string(GetParam().managers) +
                                 " language managers; the labels are read from exactly one";
    EXPECT_NE(root.Read("out.txt").find(expected), std::string::npos) << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Bare.scene.json"), scene);
}

using Testing::PrintTo;
// None and two stand on either side of the one manager that is accepted; the accepted number is
// covered by the run on the committed scene above.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsSwitchesManagers,
                         ::testing::Values(ManagerCase{"None", 0}, ManagerCase{"Two", 2}), Testing::CaseName());

}  // namespace
