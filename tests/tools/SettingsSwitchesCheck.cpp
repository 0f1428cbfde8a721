// The settings window's switches in the committed "SolarSystemScene" are what "build settings
// switches" makes: running the command on a copy of the assets gives the committed file,
// byte for byte. A scene without the window's "Switches" object is refused, unchanged.

#include "tests/engine/assets/AssetRoot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemScene.scene.json";

std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "no difference";
        if (!moreLeft || !moreRight || l != r) {
            return "line " + std::to_string(line) + ":\n  committed: " + l.substr(0, 200) +
                   "\n  built:     " + r.substr(0, 200);
        }
    }
}

int BuildSwitches(const AssetTesting::AssetRoot& root, const std::string& scene) {
    const std::string out = (root.Path() / "out.txt").string();
    const std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + scene +
                                " build settings switches > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(SettingsSwitches, AreTheBuildOfTheirCommand) {
    AssetTesting::AssetRoot root;
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());
    ASSERT_EQ(BuildSwitches(root, kScene), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 4 settings switches under SettingsWindow/Switches"), std::string::npos)
        << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build settings switches' makes of it; run it and commit the result. First "
                                       "difference at "
                                    << FirstDifference(committed, built);
}

TEST(SettingsSwitches, ASceneWithoutTheSwitchesObjectIsRefusedUnchanged) {
    AssetTesting::AssetRoot root;
    const std::string scene = R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": "SettingsWindow"}]})";
    root.Write("scenes/Bare.scene.json", scene);
    EXPECT_EQ(BuildSwitches(root, "scenes/Bare.scene.json"), 1);
    EXPECT_NE(root.Read("out.txt").find("scenes/Bare.scene.json: no object \"SettingsWindow/Switches\""),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Bare.scene.json"), scene);
}

}  // namespace
