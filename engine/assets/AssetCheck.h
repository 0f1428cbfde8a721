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

class AssetStore;
class World;

// The problems of the files that a loaded scene refers to, added to report: the load report
// of every asset the store has loaded, and the problems of the templates among them when
// they are instantiated (into a scene of their own in world, unloaded afterwards, so world
// must not play), and so on for what those refer to. Returns how many problems it added.
int CheckReferences(World& world, AssetStore& store, LoadReport& report);

}  // namespace Engine
