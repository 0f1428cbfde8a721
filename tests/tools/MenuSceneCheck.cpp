// The committed scene "Menu" is what "build menu" makes of it: running the command on a copy
// of the assets gives the committed file, byte for byte, so the canvases, their wiring and
// the builder cannot drift apart.

#include "tests/engine/assets/AssetRoot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr const char* kScene = "scenes/Menu.scene.json";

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

TEST(MenuScene, IsTheBuildOfTheMenuCommand) {
    AssetTesting::AssetRoot root;
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    const std::string committed = root.Read(kScene);
    ASSERT_FALSE(committed.empty());
    const std::string out = (root.Path() / "out.txt").string();
    const std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + kScene +
                                " build menu > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built the menu (4 information panels"), std::string::npos)
        << root.Read("out.txt");
    const std::string built = root.Read(kScene);
    EXPECT_TRUE(built == committed) << "the committed " << kScene << " is not what 'solar-edit " << kScene
                                    << " build menu' makes of it; run it and commit the result. First difference at "
                                    << FirstDifference(committed, built);
}

}  // namespace
