// The committed scene "Menu" is what "build menu" makes of it: running the command on a copy
// of the assets gives the committed file, byte for byte, so the canvases, their wiring and
// the builder cannot drift apart.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kScene = "scenes/Menu.scene.json";

TEST(MenuScene, IsTheBuildOfTheMenuCommand) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());
    ASSERT_EQ(Testing::RunSolarEdit(root, std::string(kScene) + " build menu"), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built the menu (4 information panels"), std::string::npos)
        << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build menu' makes of it; run it and commit the result. First difference at "
                                    << Testing::FirstDifference(committed, built);
}

}  // namespace
