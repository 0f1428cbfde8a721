/*
 * Checks asset files by really loading them and collecting every problem in one report instead of
 * stopping at the first. One entry point walks a directory tree, loading each scene, template and
 * asset file, and instantiating the templates. The other works on a store that is already in use
 * and instantiates each template it has loaded in a temporary scene. In both, an AssetError from
 * one file becomes a diagnostic and the check goes on to the next.
 */
#include "engine/assets/AssetCheck.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Engine {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first: with a text shorter than the suffix, the unsigned subtraction
    // would wrap round to a huge position.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Fatal(LoadReport& report, const std::string& file, const std::string& message) {
    report.Add(Diagnostic{Severity::Error, file, "", message});
}

// The message without the file name in front, which the diagnostic carries already.
std::string Without(const std::string& message, const std::string& file) {
    std::string prefix = file + ": ";
    // Searching backwards from position 0 can match only at the very start. For the file "a.json",
    // "a.json: bad id" becomes "bad id", and a message without that prefix is returned as it is.
    return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

}  // namespace

std::string AssetCheckResult::Summary() const {
    return "checked " + std::to_string(scenes) + " scenes, " + std::to_string(templates) + " templates, " +
           std::to_string(assets) + " assets: " + std::to_string(report.Diagnostics().size()) + " problems";
}

AssetCheckResult CheckAssetTree(const std::filesystem::path& root) {
    AssetCheckResult result;
    AssetStore store(root);
    std::vector<std::string> files;
    // With an error code the walk does not throw: it stops at the first failure, which is reported
    // below, and the files found until then are still checked.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(store.Root(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        // Relative and with "/" on every platform, the form in which the store takes asset paths.
        files.push_back(it->path().lexically_relative(store.Root()).generic_string());
    }
    if (error) Fatal(result.report, root.string(), "the asset root cannot be read: " + error.message());
    // The order of a directory walk is unspecified; sorting keeps the report in the same order
    // from run to run.
    std::sort(files.begin(), files.end());

    const std::string buildListPath = "scenes/BuildList.json";
    // A tree without a build list is accepted. A list that fails to load costs one error, and the
    // scenes themselves are still checked below.
    if (store.Exists(buildListPath)) {
        try {
            BuildList list = BuildList::Load(store, buildListPath);
            for (int i = 0; i < list.Count(); ++i) {
                if (!store.Exists(list.PathAt(i))) {
                    result.report.Add(Diagnostic{Severity::Error, buildListPath,
                                                 "field 'scenes[" + std::to_string(i) + "]'",
                                                 "the scene file " + list.PathAt(i) + " does not exist"});
                }
            }
        } catch (const AssetError& e) {
            Fatal(result.report, buildListPath, Without(e.what(), buildListPath));
        }
    }

    // The loader's own log lines are collected in the report; keep the log quiet meanwhile.
    LogCapture quiet;
    for (const std::string& file : files) {
        if (EndsWith(file, ".scene.json")) {
            // Counted before loading, so files that fail are part of the total as well.
            ++result.scenes;
            // Each scene gets a world of its own, so that nothing is left over from the file
            // before. The store is shared, and being declared earlier it outlives all these
            // worlds.
            World world;
            world.SetPlaying(false);
            world.AddSystem(&store);
            try {
                auto document = SceneDocument::Load(world, store, file);
                result.report.Append(document->Report());
            } catch (const AssetError& e) {
                Fatal(result.report, file, Without(e.what(), file));
            }
        } else if (EndsWith(file, ".template.json")) {
            ++result.templates;
            World world;
            world.SetPlaying(false);
            world.AddSystem(&store);
            world.CreateScene("Check");
            try {
                AssetRef<Template> loaded = store.Load<Template>(file);
                // What was found while loading is kept by the store and copied here; what turns up
                // while instantiating is added to the result directly by the next call.
                if (const LoadReport* own = store.ReportOf(file)) result.report.Append(*own);
                Instantiate(*loaded, nullptr, result.report);
            } catch (const AssetError& e) {
                Fatal(result.report, file, Without(e.what(), file));
            }
        } else if (EndsWith(file, ".asset.json")) {
            ++result.assets;
            try {
                store.LoadAny(file);
                if (const LoadReport* own = store.ReportOf(file)) result.report.Append(*own);
            } catch (const AssetError& e) {
                Fatal(result.report, file, Without(e.what(), file));
            }
        }
    }
    // Other files the scenes and templates brought in (sounds, pictures) keep their problems
    // in the store's reports only.
    for (const std::shared_ptr<Asset>& asset : store.LoadedAssets()) {
        // The loop above has already taken over the reports of template and asset files; adding
        // them again would list their problems twice.
        if (EndsWith(asset->Path(), ".json")) continue;
        if (const LoadReport* own = store.ReportOf(asset->Path())) result.report.Append(*own);
    }
    return result;
}

int CheckReferences(World& world, AssetStore& store, LoadReport& report) {
    // The report may already hold entries from the caller. Only the new ones are returned: 3
    // before and 5 after gives 2.
    const size_t before = report.Diagnostics().size();
    Scene* active = world.ActiveScene();
    // Made the active scene so that the copies instantiated below land in it and disappear with
    // it, leaving the caller's scenes alone.
    Scene& scratch = world.CreateScene("(references)");
    world.SetActiveScene(scratch);
    LogCapture quiet;
    std::set<std::string> checked;
    // Instantiating a template may load further assets: go on until nothing new was loaded.
    for (bool more = true; more;) {
        more = false;
        for (const std::shared_ptr<Asset>& asset : store.LoadedAssets()) {
            // Each path is handled once over all passes. If template A brings in B, B is checked
            // by the next pass at the latest, and a pass that finds no new path ends the loop.
            if (!checked.insert(asset->Path()).second) continue;
            more = true;
            if (const LoadReport* own = store.ReportOf(asset->Path())) report.Append(*own);
            if (auto loaded = std::dynamic_pointer_cast<Template>(asset)) {
                try {
                    Instantiate(*loaded, nullptr, report);
                } catch (const AssetError& e) {
                    Fatal(report, asset->Path(), Without(e.what(), asset->Path()));
                }
            }
        }
    }
    // The former active scene is put back before the temporary one is unloaded, so the world is
    // not left with an active scene that is gone.
    if (active != nullptr) world.SetActiveScene(*active);
    world.UnloadScene(scratch);
    return static_cast<int>(report.Diagnostics().size() - before);
}

}  // namespace Engine
