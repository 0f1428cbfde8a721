// The committed data of the data layers and overlays is what the tool layer-data makes of
// its models and the table of bodies: running it on a copy of the assets changes no file
// and adds none.

#include "tests/engine/assets/AssetRoot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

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

}  // namespace
