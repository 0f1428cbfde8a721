/*
 * Checks how localised texts follow LanguageManager::OnLanguageChanged, the static announcement
 * that updaters join on creation and leave on destruction. A manager's start-up and its
 * ChangeLanguage raise it; each updater called then looks up its key in the current language, then
 * in English, and writes the result to its text element. UpdateString runs the same lookup for a
 * single updater. Order matters in the tests: an updater made before the manager hears the
 * start-up announcement, one made after it keeps its scene text until the next announcement or its
 * own refresh. Many tests clear the log after the set-up, so that what follows can be counted
 * alone.
 */
#include "LanguageFixture.h"

#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Language::LanguageTextUpdater;
using LanguageTesting::SmallTable;

class Updater : public LanguageTesting::LanguageWorld {
protected:
    // A text element with its updater on one object, as a scene or template has them.
    LanguageTextUpdater& MakeText(const char* name, const std::string& key, Engine::Transform* parent = nullptr,
                                  Engine::Scene* in = nullptr) {
        // Lives until the function returns, so the object, its parent, both components and the
        // updater's fields are all in place when the deferred creation ends.
        Engine::World::DeferredCreation loading(world);
        SceneObject& object = world.CreateObject(name, in);
        if (parent != nullptr) object.GetTransform().SetParent(parent, false);
        Engine::Text& element = object.AddComponent<Engine::Text>();
        element.SetText("scene text");
        LanguageTextUpdater& updater = object.AddComponent<LanguageTextUpdater>();
        updater.text = &element;
        updater.entry = key;
        return updater;
    }
    // Reads through the updater's text pointer, so it cannot be used once a test has set that to
    // null.
    static std::string Shown(const LanguageTextUpdater& updater) { return updater.text->GetText(); }
};

// The single log entry at the end also shows that falling back to English is not reported as a
// missing key.
TEST_F(Updater, ShowsTheCurrentLanguageAndFallsBackToEnglishAfterASwitch) {
    LanguageManager::currentLanguage = "finnish";
    LanguageTextUpdater& year = MakeText("Year", "ui.title.month");
    EXPECT_EQ(Shown(year), "scene text");  // nothing refreshes it on creation
    LanguageManager& manager = MakeManager(SmallTable());
    EXPECT_EQ(Shown(year), "Kuukausi");  // the manager's start-up announcement
    manager.ChangeLanguage("swedish");
    EXPECT_EQ(Shown(year), "Month");  // missing in "swedish", present in "english"
    EXPECT_EQ(log.CountType(LogType::Info), 1);  // only "Language was to finnish"
}

TEST_F(Updater, AMissingKeyKeepsTheTextAndNamesKeyLanguageAndThePath) {
    LanguageManager& manager = MakeManager(SmallTable());
    manager.ChangeLanguage("finnish");
    SceneObject& canvas = world.CreateObject("Canvas");
    SceneObject& panel = world.CreateObject("Panel");
    panel.GetTransform().SetParent(&canvas.GetTransform(), false);
    LanguageTextUpdater& title = MakeText("Title", "ui.nowhere", &panel.GetTransform());
    // The manager's start-up has already written to the log; without this the check for exactly
    // one entry would fail.
    log.Clear();
    title.UpdateString();
    EXPECT_EQ(Shown(title), "scene text");
    EXPECT_EQ(log.Count(LogType::Info,
                        "Language entry 'ui.nowhere' not found for language finnish. Object Name: '/Canvas/Panel/Title'"),
              1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(title.ObjectPath(), "/Canvas/Panel/Title");
}

TEST_F(Updater, ARootObjectsPathIsItsOwnName) {
    MakeManager(SmallTable());
    LanguageTextUpdater& title = MakeText("Title", "ui.nowhere");
    log.Clear();
    title.UpdateString();
    EXPECT_EQ(log.Count(LogType::Info, "Language entry 'ui.nowhere' not found for language english. Object Name: '/Title'"),
              1);
}

// An empty key is not a miss: no lookup result is written and no entry logged. An object can
// therefore be created without a key and receive one later.
TEST_F(Updater, AnEmptyKeyChangesNothingAndWritesNothing) {
    MakeManager(SmallTable());
    LanguageTextUpdater& title = MakeText("Title", "");
    log.Clear();
    title.UpdateString();
    EXPECT_EQ(Shown(title), "scene text");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Updater, AKeySetAtRunTimeShowsAfterItsOwnRefresh) {
    LanguageManager& manager = MakeManager(SmallTable());
    manager.ChangeLanguage("finnish");
    LanguageTextUpdater& badge = MakeText("OverlayIcon (Satellite (Earth))", "");
    EXPECT_EQ(Shown(badge), "scene text");  // created after the announcement
    badge.entry = "ui.title.year";
    badge.UpdateString();
    EXPECT_EQ(Shown(badge), "Vuosi");
    // Setting the key refreshes nothing by itself, but the key is read anew at each refresh, so
    // the next announcement already uses this one.
    badge.entry = "body.earth.name";
    manager.ChangeLanguage("swedish");
    EXPECT_EQ(Shown(badge), "Earth");
}

TEST_F(Updater, ADestroyedUpdaterIsNoLongerCalled) {
    LanguageManager& manager = MakeManager(SmallTable());
    LanguageTextUpdater& kept = MakeText("Kept", "ui.title.year");
    // The unknown key is a telltale: if this updater were still called, it would log a miss
    // containing "ui.nowhere".
    LanguageTextUpdater& gone = MakeText("Gone", "ui.nowhere");
    EXPECT_EQ(LanguageManager::OnLanguageChanged.Count(), 2u);
    world.Destroy(&gone.GetSceneObject());
    world.Step();
    EXPECT_EQ(LanguageManager::OnLanguageChanged.Count(), 1u);
    log.Clear();
    manager.ChangeLanguage("finnish");
    EXPECT_EQ(Shown(kept), "Vuosi");
    EXPECT_EQ(log.CountContaining(LogType::Info, "ui.nowhere"), 0);
}

TEST_F(Updater, AnUpdaterDestroyedDuringTheAnnouncementIsSkipped) {
    LanguageManager& manager = MakeManager(SmallTable());
    LanguageTextUpdater& first = MakeText("First", "ui.title.year");
    LanguageTextUpdater& second = MakeText("Second", "ui.nowhere");
    SceneObject* secondObject = &second.GetSceneObject();
    // A subscriber that joined between the two destroys the second one's object at once.
    int killer = 0;
    // The object pointer dangles after the first call, so the flag keeps a further announcement
    // from destroying it twice.
    bool killed = false;
    // Leaving and joining again moves the second updater to the last place, which makes the order
    // first, killer, second. The new handler is joined under the same address, so the updater's
    // own leaving on destruction removes it too.
    LanguageManager::OnLanguageChanged.Leave(&second);
    LanguageManager::OnLanguageChanged.Join(&killer, [&] {
        if (!killed) world.DestroyImmediate(secondObject);
        killed = true;
    });
    LanguageManager::OnLanguageChanged.Join(&second, [&second] { second.UpdateString(); });
    log.Clear();
    manager.ChangeLanguage("finnish");
    EXPECT_EQ(Shown(first), "Vuosi");
    EXPECT_EQ(log.CountContaining(LogType::Info, "ui.nowhere"), 0);
    // The announcement is static while the handler refers to locals of this test, so it has to
    // leave before they go out of scope.
    LanguageManager::OnLanguageChanged.Leave(&killer);
}

TEST_F(Updater, AfterASceneLoadOnlyTheLiveUpdatersHearTheNextAnnouncement) {
    MakeManager(SmallTable());
    MakeText("OldTitle", "ui.nowhere");
    world.UnloadScene(scene);
    EXPECT_EQ(LanguageManager::OnLanguageChanged.Count(), 0u);

    Engine::Scene& next = world.CreateScene("SolarSystemTourScene", 2);
    world.SetActiveScene(next);
    // Created before the new scene's manager, so the start-up announcement alone turns the text
    // into "Day".
    LanguageTextUpdater& title = MakeText("Title", "ui.title.day", nullptr, &next);
    log.Clear();
    MakeManager(SmallTable(), &next);
    EXPECT_EQ(Shown(title), "Day");
    EXPECT_EQ(log.CountContaining(LogType::Info, "OldTitle"), 0);
}

// Deactivating an object does not take its updater off the announcement, so a hidden text already
// has the right language when it is shown again.
TEST_F(Updater, AnInactiveUpdaterStillFollowsAnnouncements) {
    LanguageManager& manager = MakeManager(SmallTable());
    LanguageTextUpdater& title = MakeText("Title", "ui.title.year");
    title.GetSceneObject().SetActive(false);
    manager.ChangeLanguage("swedish");
    EXPECT_EQ(Shown(title), "År");
}

// The key exists in the table, so the lookup succeeds and the missing element is noticed when the
// result is to be written. The error carries the object's path.
TEST_F(Updater, AnUpdaterWithoutTextElementReportsTheSceneErrorOnAHit) {
    MakeManager(SmallTable());
    LanguageTextUpdater& title = MakeText("Title", "ui.title.year");
    title.text = nullptr;
    title.UpdateString();
    EXPECT_EQ(log.CountContaining(LogType::Error, "/Title"), 1);
}

// With no table the English fallback finds nothing either; the refresh keeps the text and logs one
// miss.
TEST_F(Updater, WithoutATableEveryRefreshIsAMiss) {
    MakeManager(nullptr);
    LanguageTextUpdater& title = MakeText("Title", "ui.title.year");
    log.Clear();
    title.UpdateString();
    EXPECT_EQ(Shown(title), "scene text");
    EXPECT_EQ(log.Count(LogType::Info, "Language entry 'ui.title.year' not found for language english. Object Name: '/Title'"),
              1);
}

}  // namespace
