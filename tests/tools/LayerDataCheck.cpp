// The committed data of the data layers and overlays is what the tool layer-data makes of
// its models and the table of bodies: running it on a copy of the assets changes no file
// and adds none.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs layer-data on the root with everything it writes in the root's out.txt; its exit
// status, or -1 when it did not exit.
int RunLayerData(const AssetTesting::AssetRoot& root) {
    const std::string out = (root.Path() / "out.txt").string();
    const std::string command = std::string(LAYER_DATA) + " --assets '" + root.Path().string() + "' > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LayerData, IsWhatTheToolMakes) {
    AssetTesting::AssetRoot root;
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    const std::string out = (root.Path() / "out.txt").string();
    const std::string command = std::string(LAYER_DATA) + " --assets '" + root.Path().string() + "' > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("wrote 38 files"), std::string::npos) << root.Read("out.txt");
    std::filesystem::remove(out);

    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path relative = entry.path().lexically_relative(root.Path());
        const std::filesystem::path committed = std::filesystem::path(SOLAR_ASSET_ROOT) / relative;
        ASSERT_TRUE(std::filesystem::exists(committed))
            << relative.generic_string() << " is made by layer-data but not committed; run build/main/tools/layer-data/layer-data";
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(committed))
            << "the committed " << relative.generic_string()
            << " is not what layer-data makes; run build/main/tools/layer-data/layer-data and commit the result";
        ++compared;
    }
    EXPECT_GT(compared, 38);
}

// A table of bodies that is missing or loads with errors stops the tool before it writes
// anything: what it would make from such a table is not the layers' data.
struct BrokenTable {
    std::string name;
    std::string (*change)(std::string table);  // the table's new text; empty removes it
};

class LayerDataRefuses : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(LayerDataRefuses, ABrokenTableOfBodiesAndWritesNothing) {
    AssetTesting::AssetRoot root;
    std::filesystem::copy(SOLAR_ASSET_ROOT, root.Path(), std::filesystem::copy_options::recursive);
    const std::string table = "data/SolarSystemBodies.asset.json";
    const std::string changed = GetParam().change(root.Read(table));
    if (changed.empty()) {
        std::filesystem::remove(root.Path() / table);
    } else {
        root.Write(table, changed);
    }
    root.Write("data/ionosphere/Rays.txt", "stale");
    root.Write("meshes/layers/MagneticShell.asset.json", "stale");

    EXPECT_EQ(RunLayerData(root), 1) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find(table), std::string::npos) << root.Read("out.txt");
    EXPECT_EQ(root.Read("data/ionosphere/Rays.txt"), "stale");
    EXPECT_EQ(root.Read("meshes/layers/MagneticShell.asset.json"), "stale");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerDataRefuses,
    ::testing::Values(BrokenTable{"Missing", [](std::string) { return std::string(); }},
                      BrokenTable{"NotJson", [](std::string text) { return text.substr(0, text.size() / 2); }},
                      // Neptune takes no part in the missions: the rest could be built from it.
                      BrokenTable{"FieldOfABody",
                                  [](std::string text) {
                                      const size_t body = text.find("\"Neptune\"");
                                      const size_t field = text.find("\"semiMajorAxis\":", body);
                                      const size_t value = text.find_first_of("0123456789", field);
                                      return text.insert(value, "\"far\", \"was\": ");
                                  }}),
    Testing::CaseName());

}  // namespace
