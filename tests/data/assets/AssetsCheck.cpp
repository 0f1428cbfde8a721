#include "engine/assets/AssetCheck.h"

#include <gtest/gtest.h>

#include <iostream>

namespace Engine {
namespace {

TEST(AssetsData, EverySceneTemplateAndAssetLoadsWithoutProblems) {
    AssetCheckResult result = CheckAssetTree(SOLAR_ASSET_ROOT);
    std::cout << result.Summary() << "\n";
    EXPECT_TRUE(result.Clean()) << result.report.Text();
    EXPECT_GE(result.scenes, 3);
}

}  // namespace
}  // namespace Engine
