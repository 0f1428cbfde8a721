#pragma once
// The data check: loads every scene ("*.scene.json"), template ("*.template.json") and
// JSON asset ("*.asset.json") under an asset root, and the build list, and reports every
// problem found. Scenes and template instances are made in a world that does not play, so
// no component step runs. Warnings count as problems too: a file that loads with a skipped
// field is stale data.

#include "engine/assets/Diagnostics.h"

#include <filesystem>
#include <string>

namespace Engine {

struct AssetCheckResult {
    LoadReport report;
    int scenes = 0;
    int templates = 0;
    int assets = 0;
    bool Clean() const { return report.Empty(); }
    // "checked 3 scenes, 2 templates, 5 assets: 0 problems".
    std::string Summary() const;
};

AssetCheckResult CheckAssetTree(const std::filesystem::path& root);

}  // namespace Engine
