// The committed scene "SolarSystemScene" is what "build solar system" makes of the table of
// bodies: running the command on a copy of the assets gives the committed file, byte for
// byte, so the table, the element infos and the scene cannot drift apart.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemScene.scene.json";

// Runs "solar-edit <scene> build solar system" on the root; the exit status, and
// everything the tool wrote in out.txt.
int Build(const AssetTesting::AssetRoot& root, const std::string& scene) {
    return Testing::RunSolarEdit(root, scene + " build solar system");
}

TEST(SolarSystemScene, IsTheBuildOfTheTable) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());

    ASSERT_EQ(Build(root, kScene), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 18 nodes under Solar System"), std::string::npos)
        << root.Read("out.txt");

    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed)
        << "the committed " << kScene << " is not what 'solar-edit " << kScene
        << " build solar system' makes of the table; run it and commit the result. First difference at "
        << Testing::FirstDifference(committed, built);
    // Opened for editing, the nodes made no bodies and no badges.
    EXPECT_EQ(built.find("\"AstroBody ("), std::string::npos);
    EXPECT_EQ(built.find("\"OverlayIcon ("), std::string::npos);
}

}  // namespace
