// The committed body templates and primitive meshes are what "build tour stops" makes of
// the table of tour stops: running the command on a copy of the assets changes no file.
// A second test runs it on scratch templates: it keeps what it did not make, stops on a
// template that lacks what the table names, and builds the same files again.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

// Every file under the folder, by its path relative to the root.
std::map<std::string, std::string> Files(const AssetTesting::AssetRoot& root, const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path() / folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root.Path()).generic_string();
        files[relative] = root.Read(relative);
    }
    return files;
}

int Build(const AssetTesting::AssetRoot& root, const std::string& scene = "scenes/SolarSystemScene.scene.json",
          const std::string& table = "") {
    return Testing::RunSolarEdit(root, scene + " build tour stops " + table);
}

TEST(TourStops, AreTheBuildOfTheTable) {
    AssetTesting::AssetRoot root;
    Testing::CopyAssets(root);
    const auto templates = Files(root, "templates");
    const auto meshes = Files(root, "meshes");
    const std::string scene = root.Read("scenes/SolarSystemScene.scene.json");

    ASSERT_EQ(Build(root), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 18 tour stops"), std::string::npos) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("wrote 0 files"), std::string::npos)
        << "a committed template or mesh is not what 'solar-edit scenes/SolarSystemScene.scene.json build tour "
           "stops' makes of the table; run it and commit the result:\n"
        << root.Read("out.txt");
    for (const auto& [path, text] : Files(root, "templates")) {
        EXPECT_TRUE(templates.at(path) == text) << path << " differs from the build of the table";
    }
    for (const auto& [path, text] : Files(root, "meshes")) {
        EXPECT_TRUE(meshes.count(path) == 1 && meshes.at(path) == text) << path;
    }
    EXPECT_EQ(root.Read("scenes/SolarSystemScene.scene.json"), scene);  // the scene is not touched
}

constexpr const char* kTemplate = R"({"format": "template", "version": 1, "tags": [], "object": {
  "id": 1, "name": "Rock",
  "components": [{"id": 2, "type": "PlanetBase", "fields": {"tourTarget": null, "bodyTransform": 3}}],
  "children": [
    {"id": 3, "name": "Body", "children": [{"id": 400001, "name": "Someone else's", "active": false}]},
    {"id": 450003, "name": "Stale tour part"}]}})";

// One stop of the table: the body Rock in the template file given.
std::string Stop(const std::string& featureObject, const std::string& templatePath) {
    return R"({"body": "Rock", "template": ")" + templatePath + R"(", "titleKey": "body.rock.name",
        "infoKey": "body.rock.info", "bodyTag": "Body_Rock", "anchor": [0, -1, -2],
        "features": [{"name": "Crater", "titleKey": "tour.rock.crater.name", "shows": [")" +
           featureObject + R"("]}],
        "models": [{"name": "Crater", "parent": "Body", "active": false,
                    "parts": [{"mesh": "meshes/Box.asset.json", "material": ""}]}]})";
}

std::string TableOf(const std::string& stops) {
    return R"({"format": "asset", "version": 1, "type": "TourStopTable", "name": "T", "fields": {
      "switchTemplate": "templates/tour/Switch.template.json", "descriptionTemplate": "templates/tour/Text.template.json",
      "stops": [)" + stops + "]}}";
}

std::string Table(const std::string& featureObject) {
    return TableOf(Stop(featureObject, "templates/bodies/Rock.template.json"));
}

TEST(TourStops, TheCommandKeepsWhatItDidNotMakeAndBuildsTheSameAgain) {
    AssetTesting::AssetRoot root;
    root.Write("scenes/Empty.scene.json", R"({"format": "scene", "version": 1, "tags": [], "objects": []})");
    root.Write("templates/bodies/Rock.template.json", kTemplate);
    root.Write("data/Rock.asset.json", Table("Crater"));

    ASSERT_EQ(Build(root, "scenes/Empty.scene.json", "data/Rock.asset.json"), 0) << root.Read("out.txt");
    const std::string built = root.Read("templates/bodies/Rock.template.json");
    EXPECT_NE(built.find("\"Someone else's\""), std::string::npos);
    EXPECT_NE(built.find("\"id\": 400001"), std::string::npos);
    EXPECT_EQ(built.find("Stale tour part"), std::string::npos);
    EXPECT_NE(built.find("\"tourTarget\": 45"), std::string::npos);  // the root's PlanetBase gets the stop
    EXPECT_NE(built.find("\"tags\": [\"Body_Rock\", \"InfoWindow\", \"Label\"]"), std::string::npos) << built;
    EXPECT_NE(built.find("\"Feature_Transition\""), std::string::npos);
    EXPECT_NE(built.find("\"InfoWindowRock\""), std::string::npos);
    EXPECT_FALSE(root.Read("meshes/Box.asset.json").empty());
    ASSERT_EQ(Build(root, "scenes/Empty.scene.json", "data/Rock.asset.json"), 0) << root.Read("out.txt");
    EXPECT_EQ(root.Read("templates/bodies/Rock.template.json"), built);

    // A feature that shows an object the template does not hold: an error naming both, and
    // the template is left as it was.
    root.Write("data/Rock.asset.json", Table("Nowhere"));
    EXPECT_EQ(Build(root, "scenes/Empty.scene.json", "data/Rock.asset.json"), 1);
    EXPECT_NE(root.Read("out.txt").find("templates/bodies/Rock.template.json: feature Crater: the template holds no "
                                        "object \"Nowhere\""),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("templates/bodies/Rock.template.json"), built);
}

// A stop that cannot be built stops the command before it writes any file: the stops
// before it keep their templates, and no mesh is written.
TEST(TourStops, AStopThatCannotBeBuiltLeavesEveryFileAsItWas) {
    AssetTesting::AssetRoot root;
    root.Write("scenes/Empty.scene.json", R"({"format": "scene", "version": 1, "tags": [], "objects": []})");
    root.Write("templates/bodies/Rock.template.json", kTemplate);
    std::string missing = Stop("Crater", "templates/bodies/Missing.template.json");
    missing.replace(missing.find("\"Rock\""), 6, "\"Pebble\"");
    root.Write("data/Rock.asset.json", TableOf(Stop("Crater", "templates/bodies/Rock.template.json") + ", " + missing));

    EXPECT_EQ(Build(root, "scenes/Empty.scene.json", "data/Rock.asset.json"), 1) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("templates/bodies/Missing.template.json, which does not exist"),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("templates/bodies/Rock.template.json"), kTemplate);
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "meshes/Box.asset.json"));
}

// A stop's template is a file of the asset root: one named by an absolute path or by a path
// that climbs out of the root is refused, and that file is left as it was.
struct OutsideTemplate {
    std::string name;
    bool absolute;
};

class TourStopsOutside : public ::testing::TestWithParam<OutsideTemplate> {};

TEST_P(TourStopsOutside, AreRefusedAndNotWritten) {
    AssetTesting::AssetRoot root;
    AssetTesting::AssetRoot outside;
    outside.Write("Rock.template.json", kTemplate);
    root.Write("scenes/Empty.scene.json", R"({"format": "scene", "version": 1, "tags": [], "objects": []})");
    const std::string path = GetParam().absolute
                                 ? (outside.Path() / "Rock.template.json").generic_string()
                                 : "../" + outside.Path().filename().generic_string() + "/Rock.template.json";
    root.Write("data/Rock.asset.json", TableOf(Stop("Crater", path)));

    EXPECT_EQ(Build(root, "scenes/Empty.scene.json", "data/Rock.asset.json"), 1) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("the stop Rock names the template " + path), std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(outside.Read("Rock.template.json"), kTemplate);
}

INSTANTIATE_TEST_SUITE_P(Table, TourStopsOutside,
                         ::testing::Values(OutsideTemplate{"Absolute", true}, OutsideTemplate{"ClimbingOut", false}),
                         Testing::CaseName());

}  // namespace
