// The committed tour scene is what "build tour scene" makes of the solar-system scene and the
// table of autotour steps: running the command on a copy of the assets gives the committed
// file, byte for byte. And a table whose rows leave the successor table's order is refused
// before anything is saved.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kScene = "scenes/SolarSystemTourScene.scene.json";
constexpr const char* kTable = "data/TourSteps.asset.json";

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

}  // namespace
