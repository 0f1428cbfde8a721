// The committed scene "SolarSystemScene" is what "build solar system" makes of the table of
// bodies: running the command on a copy of the assets gives the committed file, byte for
// byte, so the table, the element infos and the scene cannot drift apart.

#include "tests/engine/assets/AssetRoot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemScene.scene.json";

// The first line where two texts differ, with both versions of it.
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

// Runs "solar-edit <scene> build solar system" on the root; the exit status, and
// everything the tool wrote in out.txt.
int Build(const AssetTesting::AssetRoot& root, const std::string& scene) {
    const std::string out = (root.Path() / "out.txt").string();
    const std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + scene +
                                " build solar system > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(SolarSystemScene, IsTheBuildOfTheTable) {
    AssetTesting::AssetRoot root;
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());

    ASSERT_EQ(Build(root, kScene), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 18 nodes under Solar System"), std::string::npos)
        << root.Read("out.txt");

    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed)
        << "the committed " << kScene << " is not what 'solar-edit " << kScene
        << " build solar system' makes of the table; run it and commit the result. First difference at "
        << FirstDifference(committed, built);
    // Opened for editing, the nodes made no bodies and no badges.
    EXPECT_EQ(built.find("\"AstroBody ("), std::string::npos);
    EXPECT_EQ(built.find("\"OverlayIcon ("), std::string::npos);
}

}  // namespace
