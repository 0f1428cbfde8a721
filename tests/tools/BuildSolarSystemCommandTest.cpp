// The solar-edit command "build solar system" on scratch scenes: a table of its own, and
// the scenes and tables it cannot build.

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"
#include "tests/tools/SolarEditRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs "solar-edit <scene> build solar system <table>" on the root; the exit status, and
// everything the tool wrote in out.txt.
int Build(const AssetTesting::AssetRoot& root, const std::string& scene, const std::string& table) {
    return Testing::RunSolarEdit(root, scene + " build solar system " + table);
}

// One object carrying the root system and no bodies yet; the command hangs the built nodes under
// it.
const char* const kScratchScene = R"({"format": "scene", "version": 1, "tags": [], "objects": [
  {"id": 1, "name": "Solar System", "components": [{"id": 2, "type": "AstroRootSystem", "fields": {}}]}]})";

TEST(BuildSolarSystemCommand, BuildsAGivenTableAndRefusesWhatItCannotBuild) {
    AssetTesting::AssetRoot root;
    root.Write("scenes/Small.scene.json", kScratchScene);
    // Two bodies of which only Earth has an orbit, hence the 2 nodes and 1 orbit in the expected
    // message.
    root.Write("data/Small.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.SolarSystemTable",
      "fields": {"bodies": [{"name": "Sun", "body": {"mass": 2e30, "radius": 7e8}},
                            {"name": "Earth", "parent": "Sun", "orbit": {"semiMajorAxis": 1}}]}})");
    ASSERT_EQ(Build(root, "scenes/Small.scene.json", "data/Small.asset.json"), 0) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find("built 2 nodes under Solar System from data/Small.asset.json, baked 1 orbit"),
              std::string::npos)
        << root.Read("out.txt");
    // Kept as the baseline for the refused build below, which has to leave the file exactly like
    // this.
    const std::string built = root.Read("scenes/Small.scene.json");
    EXPECT_NE(built.find("\"Satellite (Sun)\""), std::string::npos);
    EXPECT_NE(built.find("\"Orbit (Earth)\""), std::string::npos);

    // A table whose entry names a parent that no earlier entry has: nothing is saved.
    root.Write("data/Broken.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.SolarSystemTable",
      "fields": {"bodies": [{"name": "Sun"}, {"name": "Moon", "parent": "Earth"}]}})");
    EXPECT_EQ(Build(root, "scenes/Small.scene.json", "data/Broken.asset.json"), 1);
    EXPECT_NE(root.Read("out.txt").find("data/Broken.asset.json"), std::string::npos) << root.Read("out.txt");
    // The index counts from zero, so Moon is bodies[1]. The scene still holds the Orbit (Earth) of
    // the first build, but a parent has to come from an earlier entry of the same table.
    EXPECT_NE(root.Read("out.txt").find("bodies[1] (Moon): the parent \"Earth\" is not named by an earlier entry"),
              std::string::npos)
        << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Small.scene.json"), built);

    // A table that is not there.
    EXPECT_EQ(Build(root, "scenes/Small.scene.json", "data/Missing.asset.json"), 1);
    EXPECT_NE(root.Read("out.txt").find("data/Missing.asset.json"), std::string::npos) << root.Read("out.txt");

    // A scene without a root system.
    root.Write("scenes/Empty.scene.json", R"({"format": "scene", "version": 1, "objects": [{"id": 1, "name": "A"}]})");
    // This table was built successfully above, so the refusal can only come from the scene.
    EXPECT_EQ(Build(root, "scenes/Empty.scene.json", "data/Small.asset.json"), 1);
    EXPECT_NE(root.Read("out.txt").find("scenes/Empty.scene.json: the scene holds 0 objects with an AstroRootSystem"),
              std::string::npos)
        << root.Read("out.txt");
}

// Counts matches that don't overlap, since each search resumes behind the last match: "aa" occurs
// twice in "aaaa". The part must not be empty, or the search would never move on.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Bodies that share a broken element info are refused with its errors written once, however
// many bodies name it.
TEST(BuildSolarSystemCommand, WritesTheErrorsOfASharedBrokenElementInfoOnce) {
    // Each run has a root of its own, so the output of one can't mix with that of another. The
    // bodies are spliced in behind the Sun, and each entry therefore brings its own leading comma.
    const auto run = [](const std::string& bodies) {
        AssetTesting::AssetRoot root;
        root.Write("scenes/Small.scene.json", kScratchScene);
        // The file is valid JSON, but segments holds a text where a number belongs, so the error
        // arises while its fields are read.
        root.Write("data/Rock.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.AstroElementInfo",
          "fields": {"info": {"orbitLine": {"width": 2, "segments": "many"}}}})");
        root.Write("data/Small.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.SolarSystemTable",
          "fields": {"bodies": [{"name": "Sun", "body": {"mass": 2e30, "radius": 7e8}})" + bodies + "]}}");
        EXPECT_EQ(Build(root, "scenes/Small.scene.json", "data/Small.asset.json"), 1) << root.Read("out.txt");
        return root.Read("out.txt");
    };
    const std::string rock = R"(, {"name": "Rock NAME", "parent": "Sun", "orbit": {"semiMajorAxis": 2},
                                    "elementInfo": "data/Rock.asset.json"})";
    // The search is case-sensitive and finds the capital NAME, not the "name" key before it: "Rock
    // NAME" becomes "Rock A".
    const auto named = [&rock](const std::string& name) {
        std::string entry = rock;
        entry.replace(entry.find("NAME"), 4, name);
        return entry;
    };
    // The run with one body sets the measure, because a single report may mention the file more
    // than once; three bodies have to give the same count.
    const std::string one = run(named("A"));
    const std::string three = run(named("A") + named("B") + named("C"));
    // Without this check the comparison below would also hold if neither run mentioned the file,
    // as 0 equals 0.
    ASSERT_GT(Occurrences(one, "data/Rock.asset.json"), 0u) << one;
    EXPECT_EQ(Occurrences(three, "data/Rock.asset.json"), Occurrences(one, "data/Rock.asset.json")) << three;
}

// A row overwrites one file of an otherwise complete set. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct BrokenFileCase {
    std::string name;
    std::string path;  // the broken file, named in the tool's output
    std::string text;
};

class BuildSolarSystemBrokenFiles : public ::testing::TestWithParam<BrokenFileCase> {};

// A table whose bodies' files load with errors would build a tree without what those files
// failed to give (an orbit line's style, an orbit factor): the command refuses and nothing
// is saved.
TEST_P(BuildSolarSystemBrokenFiles, AreRefusedAndNothingIsSaved) {
    // A sound set of files is written first and the row's text then replaces one of them, which
    // leaves that file as the only reason for a refusal. The table reaches every file a row can
    // break: Earth's element info directly, the Earth template through that info's bodyPrefab, and
    // the Probe template through the attachments.
    const BrokenFileCase& c = GetParam();
    AssetTesting::AssetRoot root;
    root.Write("scenes/Small.scene.json", kScratchScene);
    root.Write("data/Earth.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.AstroElementInfo",
      "fields": {"info": {"bodyPrefab": "templates/Earth.template.json",
                          "orbitLine": {"width": 2, "segments": 32, "color": [1, 1, 1, 1]}}}})");
    root.Write("templates/Earth.template.json",
               R"({"format": "template", "version": 1, "object": {"id": 1, "name": "Earth"}})");
    root.Write("templates/Probe.template.json",
               R"({"format": "template", "version": 1, "object": {"id": 1, "name": "Probe"}})");
    root.Write("data/Small.asset.json", R"({"format": "asset", "version": 1, "type": "Astro.SolarSystemTable",
      "fields": {"bodies": [{"name": "Sun", "body": {"mass": 2e30, "radius": 7e8}},
                            {"name": "Earth", "parent": "Sun", "orbit": {"semiMajorAxis": 1},
                             "elementInfo": "data/Earth.asset.json",
                             "attachments": ["templates/Probe.template.json"]}]}})");
    // Read before the command runs, so that the last check compares against an untouched scene.
    const std::string before = root.Read("scenes/Small.scene.json");
    root.Write(c.path, c.text);
    EXPECT_EQ(Build(root, "scenes/Small.scene.json", "data/Small.asset.json"), 1) << root.Read("out.txt");
    EXPECT_NE(root.Read("out.txt").find(c.path), std::string::npos) << root.Read("out.txt");
    // Refusal is checked twice: the tool must not report a save, and the scene's text must be
    // unchanged.
    EXPECT_EQ(root.Read("out.txt").find("saved scenes/"), std::string::npos) << root.Read("out.txt");
    EXPECT_EQ(root.Read("scenes/Small.scene.json"), before);
}

// The first row parses as JSON and fails on a field's type, while the other three fail at parsing,
// one for each kind of file a body refers to.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildSolarSystemBrokenFiles,
    ::testing::Values(
        BrokenFileCase{"ElementInfoField", "data/Earth.asset.json",
                       R"({"format": "asset", "version": 1, "type": "Astro.AstroElementInfo",
                           "fields": {"info": {"orbitLine": {"width": 2, "segments": "many"}}}})"},
        BrokenFileCase{"ElementInfoNotJson", "data/Earth.asset.json", "{ broken"},
        BrokenFileCase{"BodyTemplateNotJson", "templates/Earth.template.json", "nope"},
        BrokenFileCase{"AttachmentNotJson", "templates/Probe.template.json", "nope"}),
    Testing::CaseName());

}  // namespace
