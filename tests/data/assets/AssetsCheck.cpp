#include "engine/assets/AssetCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace Engine {
namespace {

TEST(AssetsData, EverySceneTemplateAndAssetLoadsWithoutProblems) {
    AssetCheckResult result = CheckAssetTree(SOLAR_ASSET_ROOT);
    std::cout << result.Summary() << "\n";
    EXPECT_TRUE(result.Clean()) << result.report.Text();
    EXPECT_GE(result.scenes, 3);
}

// A sound that a scene plays, damaged: the check names it, though no scene or template file
// is at fault.
TEST(AssetsData, ADamagedSoundOfAScenePlaysFailsTheCheck) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("solar-assets-check-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(SOLAR_ASSET_ROOT, root, fs::copy_options::recursive);
    std::ofstream(root / "audio" / "TourStep.ogg", std::ios::binary | std::ios::trunc) << "not a sound";
    AssetCheckResult result = CheckAssetTree(root.string());
    fs::remove_all(root);
    EXPECT_FALSE(result.Clean());
    EXPECT_TRUE(result.report.Contains("audio/TourStep.ogg")) << result.report.Text();
}

}  // namespace
}  // namespace Engine
