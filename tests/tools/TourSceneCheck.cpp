// The committed tour scene is what "build tour scene" makes of the solar-system scene and the
// table of autotour steps: running the command on a copy of the assets gives the committed
// file, byte for byte. And a table whose rows leave the successor table's order is refused
// before anything is saved.

#include "tests/engine/assets/AssetRoot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemTourScene.scene.json";
constexpr const char* kTable = "data/TourSteps.asset.json";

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

class TourScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    }
    // Runs the command on the copy; its exit status.
    int Build(const std::string& arguments = "") {
        const std::string command = std::string(SOLAR_EDIT) + " --assets '" + root.Path().string() + "' " + kScene +
                                    " build tour scene " + arguments + " > '" + (root.Path() / "out.txt").string() +
                                    "' 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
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
                                    << FirstDifference(committed, built);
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

}  // namespace
