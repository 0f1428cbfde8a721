/*
 * Builds a small asset tree on disk and runs CheckAssetTree over it three times, comparing the
 * returned counts, summary and diagnostics with what the files hold. The tree grows between the
 * runs, so an expectation depends on the files written before it: first a build list with one
 * dangling scene, then a tree without problems, then the same tree with four broken files added.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetCheck.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;

TEST(AssetCheck, ReportsEveryBrokenFileByNameAndPassesACleanTree) {
    AssetRoot root;
    // The second entry names a file that is written only after the first check, which gives that
    // check its single error.
    root.Write("scenes/BuildList.json", R"({"format": "build list", "scenes": ["scenes/Good.scene.json",
      "scenes/Gone.scene.json"]})");
    root.Write("scenes/Good.scene.json", R"({"format": "scene", "objects": [{"id": 1, "name": "A",
      "components": [{"id": 2, "type": "AssetTesting.Probe", "fields": {"info": "data/Good.asset.json",
      "text": "notes/Readme.txt"}}]}]})");
    root.Write("notes/Readme.txt", "not checked");
    root.Write("data/Good.asset.json", R"({"format": "asset", "type": "AssetTesting.Info", "fields": {"factor": 2}})");
    {
        AssetCheckResult clean = CheckAssetTree(root.Path());
        EXPECT_EQ(clean.report.Text(),
                  "error: scenes/BuildList.json: field 'scenes[1]': the scene file scenes/Gone.scene.json does not "
                  "exist\n");
        EXPECT_EQ(clean.scenes, 1);
        // The probe refers to a data asset and to a text file, yet just the data asset is counted.
        EXPECT_EQ(clean.assets, 1);
    }
    root.Write("scenes/Gone.scene.json", R"({"format": "scene", "objects": []})");
    root.Write("templates/Good.template.json", R"({"format": "template", "object": {"name": "T",
      "components": [{"id": 1, "type": "AssetTesting.Target"}]}})");
    AssetCheckResult clean = CheckAssetTree(root.Path());
    EXPECT_TRUE(clean.Clean()) << clean.report.Text();
    EXPECT_EQ(clean.Summary(), "checked 2 scenes, 1 templates, 1 assets: 0 problems");

    root.Write("scenes/Broken.scene.json", "{ nope");
    // Neither the object nor its component has an id, and that adds no diagnostic; the unknown
    // field alone is reported.
    root.Write("scenes/Stale.scene.json", R"({"format": "scene", "objects": [{"name": "A",
      "components": [{"type": "AssetTesting.Probe", "fields": {"oldName": 1}}]}]})");
    root.Write("templates/Bad.template.json", R"({"format": "template", "object": {"name": "T",
      "components": [{"type": "AssetTesting.Target", "fields": {"back": 5}}]}})");
    root.Write("data/Bad.asset.json", R"({"format": "asset", "type": "AssetTesting.Info", "fields": {"factor": []}})");
    AssetCheckResult broken = CheckAssetTree(root.Path());
    EXPECT_FALSE(broken.Clean());
    const LoadReport& report = broken.report;
    // One diagnostic per broken file, so the files that passed before must add nothing and no
    // fault may be reported twice.
    EXPECT_EQ(report.Diagnostics().size(), 4u) << report.Text();
    EXPECT_TRUE(report.Contains("scenes/Broken.scene.json: the file is not JSON")) << report.Text();
    EXPECT_TRUE(report.Contains("scenes/Stale.scene.json: object 'A', component 'AssetTesting.Probe': unknown field "
                                "'oldName'"))
        << report.Text();
    EXPECT_TRUE(report.Contains("templates/Bad.template.json: object 'T', component 'AssetTesting.Target', field "
                                "'back': no object or component with id 5"))
        << report.Text();
    EXPECT_TRUE(report.Contains("data/Bad.asset.json: field 'factor': expected a number, found a list"))
        << report.Text();
}

}  // namespace
}  // namespace Engine
