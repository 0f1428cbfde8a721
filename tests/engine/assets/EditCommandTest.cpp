/*
 * Tests the registry of edit commands and the command named check. The first test registers names
 * and looks them up from lists of words. The second writes a small asset root, loads a scene from
 * it and runs check through an EditContext, then compares the returned result and the printed
 * text. Registrations go through static calls and nothing here takes them back, so a name added by
 * one test is still taken for whatever runs later in the same process.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Engine {
namespace {

// A command body that is registered but not run: the matching test looks only at names.
bool Nothing(EditContext&) { return true; }

TEST(EditCommands, TheLongestRegisteredNameOfTheLeadingWordsMatches) {
    EXPECT_TRUE(EditCommands::Register("bake", "test", Nothing));
    EXPECT_TRUE(EditCommands::Register("bake orbit lines", "test", Nothing));
    // A name already taken is refused with false.
    EXPECT_FALSE(EditCommands::Register("bake", "again", Nothing));
    size_t used = 0;
    // used receives the number of leading words the name took, here 3 of 4, so "Earth" is left
    // over.
    const EditCommand* command = EditCommands::Match({"bake", "orbit", "lines", "Earth"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake orbit lines");
    EXPECT_EQ(used, 3u);
    // Hyphens join the whole name into one word, so used is 1 although the name has three.
    command = EditCommands::Match({"bake-orbit-lines"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake orbit lines");
    EXPECT_EQ(used, 1u);
    // Words match whole: "orbits" is not "orbit", so the search falls back to the shorter name.
    command = EditCommands::Match({"bake", "orbits"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake");
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(EditCommands::Match({"polish"}, used), nullptr);
    // This test does not register these two names, so finding them shows that commands registered
    // elsewhere are present.
    EXPECT_NE(EditCommands::Find("round trip"), nullptr);
    EXPECT_NE(EditCommands::Find("check"), nullptr);
}

// Once a scene whose data asset had an error checked as "no problems": the check covers
// the files the scene refers to, templates included, and its summary counts their problems.
TEST(CheckCommand, ChecksWhatTheSceneRefersTo) {
    AssetTesting::AssetRoot root;
    root.Write("data/Leaves.asset.json",
               R"({"format": "asset", "type": "AssetTesting.Info", "fields": {"bodyPrefab": "../../x.template.json"}})");
    // This asset is well formed, but the template it names is not. That error is two steps from
    // the scene, so check must follow references through files that have no problem of their own.
    root.Write("data/Good.asset.json",
               R"({"format": "asset", "type": "AssetTesting.Info", "fields": {"bodyPrefab": "templates/Body.template.json"}})");
    root.Write("templates/Body.template.json",
               R"({"format": "template", "object": {"id": 1, "name": "Body", "components": [
                   {"id": 2, "type": "AssetTesting.Probe", "fields": {"count": "three"}}]}})");
    root.Write("scenes/Refers.scene.json",
               R"({"format": "scene", "objects": [{"id": 1, "name": "A", "components": [
                   {"id": 2, "type": "AssetTesting.Probe", "fields": {"info": "data/Leaves.asset.json"}},
                   {"id": 3, "type": "AssetTesting.Probe", "fields": {"info": "data/Good.asset.json"}}]}]})");
    root.Write("scenes/Clean.scene.json", R"({"format": "scene", "objects": [{"id": 1, "name": "A"}]})");

    // Each call makes its own world and store over the same root, so the second scene is not
    // judged by what the first one loaded.
    auto check = [&root](const std::string& path, std::string& out) {
        LogCapture quiet;
        World world;
        world.SetPlaying(false);
        AssetStore store(root.Path());
        world.AddSystem(&store);
        auto document = SceneDocument::Load(world, store, path);
        std::ostringstream text;
        EditContext edit{world, store, *document, {}, text};
        bool ok = EditCommands::Find("check")->run(edit);
        out = text.str();
        // Checking must not mark the document as changed.
        EXPECT_FALSE(edit.modified);
        return ok;
    };
    std::string out;
    EXPECT_FALSE(check("scenes/Refers.scene.json", out));
    EXPECT_NE(out.find("error: data/Leaves.asset.json: field 'bodyPrefab': '../../x.template.json': the path leaves "
                       "the asset root"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("error: templates/Body.template.json: object 'Body', component 'AssetTesting.Probe', field "
                       "'count': expected a whole number"),
              std::string::npos)
        << out;
    // The scene's own text adds no problem: one error is in Leaves and one in Body, so both counts
    // are 2.
    EXPECT_NE(out.find("scenes/Refers.scene.json: 2 errors, 0 warnings (2 of the problems in the files it refers to)"),
              std::string::npos)
        << out;

    EXPECT_TRUE(check("scenes/Clean.scene.json", out));
    // The whole output is compared, so any additional line fails the test.
    EXPECT_EQ(out, "scenes/Clean.scene.json: no problems\n");
}

}  // namespace
}  // namespace Engine
