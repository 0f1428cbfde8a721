// The localisation pieces as a scene file has them: a language table asset, the manager on
// "Globals", localised texts and the buttons bound to the manager's operations.

#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Engine::LogType;

// The "keys" and "values" lists match by position: "finnish" is the second key, so it owns the
// second value, where "ui.title.year" gives "Vuosi".
constexpr const char* tableFile = R"({"format": "asset", "version": 1, "type": "LanguageData", "fields": {
  "languages": {"keys": ["english", "finnish"], "values": [
    {"entries": {"keys": ["ui.title.year"], "values": ["Year"]}},
    {"entries": {"keys": ["ui.title.year"], "values": ["Vuosi"]}}]}}})";

// The text comes before "Globals", so it has joined when the manager announces its start.
constexpr const char* sceneFile = R"({"format": "scene", "version": 1, "objects": [
  {"id": 1, "name": "Canvas", "children": [
    {"id": 2, "name": "Panel", "children": [
      {"id": 3, "name": "Title", "components": [
        {"id": 4, "type": "Engine.Text", "fields": {"text": "Title"}},
        {"id": 5, "type": "Language.LanguageTextUpdater", "fields": {"text": 4, "entry": "ui.title.year"}}]}]},
    {"id": 6, "name": "Suomi", "components": [
      {"id": 7, "type": "Engine.Button",
       "fields": {"onClick": [{"target": 11, "operation": "ChangeLanguage", "string": "finnish"}]}}]},
    {"id": 8, "name": "Simulations", "components": [
      {"id": 9, "type": "Engine.Button", "fields": {"onClick": [{"target": 11, "operation": "showSimulations"}]}}]},
    {"id": 12, "name": "EntrySimulations", "components": [
      {"id": 13, "type": "Engine.CanvasGroup", "fields": {"alpha": 0}}]}]},
  {"id": 10, "name": "Globals", "components": [
    {"id": 11, "type": "LanguageManager", "fields": {"data": "language/Table.asset.json"}}]}]})";

// "Globals" first, as the app's scenes have it: the text is created after the manager's own
// announcement. The start event on "Globals" announces again before the first frame.
constexpr const char* laterTextScene = R"({"format": "scene", "version": 1, "objects": [
  {"id": 10, "name": "Globals", "components": [
    {"id": 11, "type": "LanguageManager", "fields": {"data": "language/Table.asset.json"}}%s]},
  {"id": 1, "name": "Canvas", "children": [
    {"id": 3, "name": "Title", "components": [
      {"id": 4, "type": "Engine.Text", "fields": {"text": "Title"}},
      {"id": 5, "type": "Language.LanguageTextUpdater", "fields": {"text": 4, "entry": "ui.title.year"}}]}]}]})";
// Starts with a comma because it replaces the %s directly after the manager's component. With an
// empty string there instead, the component list is still valid JSON.
constexpr const char* announceAtStart =
    R"(, {"id": 12, "type": "Engine.StartEvent", "fields": {"onStart": [{"target": 11, "operation": "UpdateLanguage"}]}})";

class LanguageScene : public ::testing::Test {
protected:
    // Gives every fixture a directory of its own holding the table and the menu scene. The process
    // id keeps test processes that run side by side apart, the counter the fixtures within one
    // process.
    static std::filesystem::path FreshRoot() {
        static int counter = 0;
        std::filesystem::path made = std::filesystem::path(SOLAR_BUILD_DIR) / "test-assets" /
                                     ("language-scene-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made / "language");
        std::filesystem::create_directories(made / "scenes");
        std::ofstream(made / "language" / "Table.asset.json") << tableFile;
        std::ofstream(made / "scenes" / "Menu.scene.json") << sceneFile;
        return made;
    }

    // The current language is static and outlives the fixture, so it is set here and put back in
    // the destructor; otherwise a test that ends in "finnish" would change the start of the next
    // one.
    LanguageScene() {
        LanguageManager::currentLanguage = "english";
        world.AddSystem(&store);
    }
    ~LanguageScene() override {
        LanguageManager::currentLanguage = "english";
        // The overload with an error code does not throw when the removal fails; an exception
        // leaving a destructor would end the whole test process.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The order of these members matters: the files are written before the store receives their
    // root, and on the way out the world is destroyed before the store that was added to it as a
    // system.
    std::filesystem::path root = FreshRoot();
    Engine::LogCapture log;
    Engine::AssetStore store{root};
    Engine::World world;
};

// Both clicks travel through the onClick entries of the scene file, which name the manager by its
// id 11 and an operation by its text. Loading alone already turns "Title" into "Year", and
// showSimulations raises the group's alpha from 0 to 1.
TEST_F(LanguageScene, TextsFollowTheLanguageButtonsAndThePanelButtonsWork) {
    auto document = Engine::SceneDocument::Load(world, store, "scenes/Menu.scene.json", 0);
    ASSERT_TRUE(document->Report().Empty()) << document->Report().Text();
    Engine::Text* title = world.Find("Title")->GetComponent<Engine::Text>();
    EXPECT_EQ(title->GetText(), "Year");

    world.Find("Suomi")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(title->GetText(), "Vuosi");
    EXPECT_EQ(log.Count(LogType::Info, "Language was to english"), 1);

    world.Find("Simulations")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(world.Find("EntrySimulations")->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
}

struct LaterTextCase {
    std::string name;
    bool startEvent;
    std::string expected;  // the text in the first frame, with "finnish" current
};

class LaterText : public LanguageScene, public ::testing::WithParamInterface<LaterTextCase> {};

// The text joins too late for the manager's own announcement, so without the start event it keeps
// "Title". With the event, UpdateLanguage runs once more after the text has joined and "Vuosi"
// appears.
TEST_P(LaterText, TakesTheCurrentLanguageInTheFirstFrameOnlyWithTheStartAnnouncement) {
    const LaterTextCase& c = GetParam();
    char scene[2048];
    // The scene is a printf format here, so a literal percent sign in it would have to be doubled.
    // Text beyond the buffer is cut off, which would leave broken JSON, so a longer scene needs a
    // larger buffer.
    std::snprintf(scene, sizeof scene, laterTextScene, c.startEvent ? announceAtStart : "");
    std::ofstream(root / "scenes" / "Later.scene.json") << scene;
    // Must come before the load, because the manager announces whatever language is current while
    // the scene is being created.
    LanguageManager::currentLanguage = "finnish";
    auto document = Engine::SceneDocument::Load(world, store, "scenes/Later.scene.json", 0);
    ASSERT_TRUE(document->Report().Empty()) << document->Report().Text();
    world.Step(0.02f);
    EXPECT_EQ(world.Find("Title")->GetComponent<Engine::Text>()->GetText(), c.expected);
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, LaterText,
                         ::testing::Values(LaterTextCase{"WithoutTheStartEventTheSceneTextStays", false, "Title"},
                                           LaterTextCase{"TheStartEventAnnouncesAgain", true, "Vuosi"}),
                         [](const ::testing::TestParamInfo<LaterTextCase>& row) { return row.param.name; });

}  // namespace
