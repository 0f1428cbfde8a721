/*
 * Tests LanguageManager inside an Engine::World: choosing the current language, announcing it,
 * looking texts up and switching the information panels. MakeManager builds a manager whose start
 * checks the current language against the table and announces it through the static
 * OnLanguageChanged, where the Manager fixture records what its two subscribers saw. The current
 * language and the subscriber list are static and outlive the world, so the fixtures reset the one
 * and leave the other after each test. Subscribing before or after MakeManager decides whether the
 * start announcement lands in the record.
 */
#include "LanguageFixture.h"

#include "app/language/LanguageManager.h"
#include "tests/support/CaseName.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using LanguageTesting::SmallTable;

// Records the announcements: every subscriber notes the language it saw.
class Manager : public LanguageTesting::LanguageWorld {
protected:
    // OnLanguageChanged is static and holds lambdas that capture this, so they have to leave
    // before seen goes away. This body also runs before the base members are destroyed, among them
    // the check that no subscriber is left. It runs for tests that never subscribed too.
    ~Manager() override {
        LanguageManager::OnLanguageChanged.Leave(&first);
        LanguageManager::OnLanguageChanged.Leave(&second);
    }
    void Subscribe() {
        LanguageManager::OnLanguageChanged.Join(&first, [this] { seen.push_back("first:" + LanguageManager::GetLanguage()); });
        LanguageManager::OnLanguageChanged.Join(&second, [this] { seen.push_back("second:" + LanguageManager::GetLanguage()); });
    }

    // Only the addresses of these two matter: they are the keys under which the subscribers join
    // and leave.
    int first = 0;
    int second = 0;
    std::vector<std::string> seen;
};

TEST_F(Manager, AnnouncesOnceWhenItStartsSoEarlierSubscribersFillTheirTexts) {
    Subscribe();
    MakeManager(SmallTable());
    EXPECT_EQ(seen, (std::vector<std::string>{"first:english", "second:english"}));
    EXPECT_EQ(log.CountType(LogType::Warning), 0);
}

TEST_F(Manager, SwitchWritesTheInformationLineAndEverySubscriberRunsOnce) {
    LanguageManager& manager = MakeManager(SmallTable());
    Subscribe();
    manager.ChangeLanguage("finnish");
    // The line names the language that was left, not the new one. The log still holds the entries
    // from the start here, so a count of one also shows that starting writes no such line.
    EXPECT_EQ(log.Count(LogType::Info, "Language was to english"), 1);
    EXPECT_EQ(LanguageManager::currentLanguage, "finnish");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:finnish", "second:finnish"}));
}

TEST_F(Manager, SwitchingToTheCurrentLanguageNamesItAndRefreshesEverySubscriber) {
    LanguageManager& manager = MakeManager(SmallTable());
    manager.ChangeLanguage("swedish");
    Subscribe();
    log.Clear();
    // There is no shortcut for an unchanged language: the subscribers run again, and the line
    // names swedish because it is both the old and the new language.
    manager.ChangeLanguage("swedish");
    EXPECT_EQ(log.Count(LogType::Info, "Language was to swedish"), 1);
    EXPECT_EQ(LanguageManager::currentLanguage, "swedish");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:swedish", "second:swedish"}));
}

struct UnknownCase {
    std::string name;
    std::string language;

    friend void PrintTo(const UnknownCase& c, std::ostream* out) { *out << c.name; }
};

class UnknownLanguage : public Manager, public ::testing::WithParamInterface<UnknownCase> {};

// Finnish is chosen first so that an unchanged language can be told from a fall back to english,
// the value each test starts with. Clearing the log drops the information line of that switch,
// which the zero count below would otherwise find.
TEST_P(UnknownLanguage, WarnsAndChangesNothing) {
    LanguageManager& manager = MakeManager(SmallTable());
    manager.ChangeLanguage("finnish");
    Subscribe();
    log.Clear();
    manager.ChangeLanguage(GetParam().language);
    EXPECT_EQ(log.Count(LogType::Warning, "Language " + GetParam().language + " not found"), 1);
    EXPECT_EQ(log.CountType(LogType::Info), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(LanguageManager::currentLanguage, "finnish");
}

INSTANTIATE_TEST_SUITE_P(Table, UnknownLanguage,
                         ::testing::Values(UnknownCase{"AbsentFromTheTable", "german"},
                                           UnknownCase{"NamesCompareWithCase", "English"},
                                           UnknownCase{"Empty", ""}),
                         Testing::CaseName());

// A null table leads to warnings, not to a crash. Even english is unknown then, so the start and
// the explicit change add one warning each.
TEST_F(Manager, WithoutATableEveryLanguageIsUnknown) {
    LanguageManager& manager = MakeManager(nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "Language english not found"), 1);  // its start
    manager.ChangeLanguage("english");
    EXPECT_EQ(log.Count(LogType::Warning, "Language english not found"), 2);
    EXPECT_EQ(log.CountType(LogType::Info), 0);
    std::string text = "previous";
    EXPECT_FALSE(LanguageManager::GetString("ui.title.year", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(LanguageManager::GetData(), nullptr);
}

struct LookupCase {
    std::string name;
    std::string language;
    std::string key;
    bool found;
    std::string text;

    friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }
};

class Lookup : public Manager, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, CurrentLanguageThenEnglish) {
    const LookupCase& c = GetParam();
    LanguageManager& manager = MakeManager(SmallTable());
    if (c.language != "english") manager.ChangeLanguage(c.language);
    std::string text = "previous";
    EXPECT_EQ(LanguageManager::GetString(c.key, text), c.found);
    EXPECT_EQ(text, c.text);
}

// The lookup tries the current language and then english, nothing else. Swedish has only the year,
// so english supplies Month for ui.title.month; for english and only.finnish there is nowhere left
// to look. A miss always empties the output here, unlike LanguageData::GetString, which leaves it
// alone when only the key is absent.
INSTANTIATE_TEST_SUITE_P(
    Table, Lookup,
    ::testing::Values(LookupCase{"InTheCurrentLanguage", "finnish", "ui.title.month", true, "Kuukausi"},
                      LookupCase{"MissingThereFallsBackToEnglish", "swedish", "ui.title.month", true, "Month"},
                      LookupCase{"EnglishIsNotPassedOver", "english", "ui.title.day", true, "Day"},
                      LookupCase{"OtherLanguagesAreNotAFallback", "english", "only.finnish", false, ""},
                      LookupCase{"KeysCompareWithCase", "finnish", "UI.Title.Year", false, ""},
                      LookupCase{"MissingEverywhere", "swedish", "ui.title.hour", false, ""},
                      LookupCase{"EmptyKey", "finnish", "", false, ""}),
    Testing::CaseName());

TEST_F(Manager, ACurrentLanguageThatTheTableLacksWarnsAtTheStartAndStillAnnounces) {
    // The previous scene's table had a language that this scene's lacks.
    LanguageManager::currentLanguage = "german";
    Subscribe();
    MakeManager(SmallTable());
    EXPECT_EQ(log.Count(LogType::Warning, "Language german not found"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:german", "second:german"}));
    std::string text;
    // The unknown language is kept, not replaced: the subscribers saw german, and the text comes
    // from the english fallback.
    EXPECT_TRUE(LanguageManager::GetString("ui.title.year", text));
    EXPECT_EQ(text, "Year");
}

TEST_F(Manager, ADuplicateIsRemovedWithTheBaseErrorAndDoesNotAnnounce) {
    LanguageManager& manager = MakeManager(SmallTable());
    Subscribe();
    MakeManager(SmallTable(), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "Instance of LanguageManager already exists, removing Globals (LanguageManager)"), 1);
    EXPECT_TRUE(seen.empty());
    world.Step();
    EXPECT_EQ(LanguageManager::Instance(), &manager);
    EXPECT_EQ(world.FindObjectsOfType<LanguageManager>().size(), 1u);
}

// A static lookup with no manager present creates one, which goes through the same start as any
// other: having no table, it writes the one warning counted below.
TEST_F(Manager, WithoutAManagerInTheSceneALookupMakesOneWithoutATable) {
    std::string text = "previous";
    EXPECT_FALSE(LanguageManager::GetString("ui.title.year", text));
    EXPECT_EQ(text, "");
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    EXPECT_TRUE(LanguageManager::Instance()->CreatedOnDemand());
    EXPECT_EQ(LanguageManager::GetData(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "Language english not found"), 1);
}

TEST_F(Manager, NoLiveManagerWhileQuittingGivesFalseAndTheEmptyText) {
    LanguageManager& manager = MakeManager(SmallTable());
    EXPECT_NE(LanguageManager::GetData(), nullptr);
    // Once the world is quitting, a lookup must not create a manager as it does otherwise, so
    // Instance() stays null after the only one is destroyed.
    world.Quit();
    world.DestroyImmediate(&manager.GetSceneObject());
    std::string text = "previous";
    EXPECT_FALSE(LanguageManager::GetString("ui.title.year", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(LanguageManager::GetData(), nullptr);
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

// The current language is static, so unloading the scene takes the manager but not the choice of
// swedish. Subscribing after the unload leaves only the new manager's start in the record.
TEST_F(Manager, TheCurrentLanguageOutlivesTheScenesManagerAndTheNextSceneAnnouncesIt) {
    LanguageManager& manager = MakeManager(SmallTable());
    manager.ChangeLanguage("swedish");
    world.UnloadScene(scene);
    Engine::Scene& next = world.CreateScene("Menu", 0);
    world.SetActiveScene(next);
    Subscribe();
    MakeManager(SmallTable(), &next);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:swedish", "second:swedish"}));
    std::string text;
    EXPECT_TRUE(LanguageManager::GetString("ui.title.year", text));
    EXPECT_EQ(text, "År");
}

TEST_F(Manager, GetLanguageAndGetDataReachTheLiveManager) {
    auto table = SmallTable();
    MakeManager(table);
    EXPECT_EQ(LanguageManager::GetData(), table.get());
    EXPECT_EQ(LanguageManager::GetLanguage(), "english");
}

TEST_F(Manager, LogPrintAllWritesEveryTextInTableOrder) {
    auto table = std::make_shared<LanguageData>();
    table->SetString("english", "ui.title.year", "Year");
    table->SetString("english", "ui.title.day", "Day");
    table->SetString("finnish", "ui.title.year", "Vuosi");
    LanguageManager& manager = MakeManager(table);
    log.Clear();
    LanguageManagerCommands::LogPrintAll(manager);
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.type, LogType::Info);
        lines.push_back(entry.message);
    }
    // Each line is built as language.key: text. Year comes before Day because it was added first;
    // the keys are not sorted.
    EXPECT_EQ(lines, (std::vector<std::string>{"english.ui.title.year: Year", "english.ui.title.day: Day",
                                               "finnish.ui.title.year: Vuosi"}));
}

TEST_F(Manager, TheUpdateCommandReannouncesTheCurrentLanguage) {
    LanguageManager& manager = MakeManager(SmallTable());
    Subscribe();
    LanguageManagerCommands::UpdateLanguage(manager);
    EXPECT_EQ(seen, (std::vector<std::string>{"first:english", "second:english"}));
    // Unlike ChangeLanguage, the command writes no information line; it only announces.
    EXPECT_EQ(log.CountType(LogType::Info), 0);
}

// ---------------------------------------------------------------- information panels

constexpr std::array<const char*, 4> panelNames = {"EntryInstructions", "EntrySimulations", "EntryImagery",
                                                   "EntryDevelopers"};

// The positions in before and after follow panelNames: instructions, simulations, imagery,
// developers. The operation is a pointer to a member function, called on the manager of the test.
struct PanelCase {
    std::string name;
    void (LanguageManager::*operation)();
    std::array<float, 4> before;
    std::array<float, 4> after;

    friend void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }
};

class Panels : public Manager, public ::testing::WithParamInterface<PanelCase> {
protected:
    void MakePanels(const std::array<float, 4>& alphas) {
        for (size_t i = 0; i < panelNames.size(); ++i) {
            groups[i] = &world.CreateObject(panelNames[i]).AddComponent<Engine::CanvasGroup>();
            groups[i]->alpha = alphas[i];
            // Set to false so that the test notices an operation that makes a shown panel
            // interactable. The blocksRaycasts flag keeps its default, which the test expects to
            // be true.
            groups[i]->interactable = false;
        }
    }
    std::array<float, 4> Alphas() const {
        return {groups[0]->alpha, groups[1]->alpha, groups[2]->alpha, groups[3]->alpha};
    }

    std::array<Engine::CanvasGroup*, 4> groups{};
};

TEST_P(Panels, OnlyTheAlphaChanges) {
    const PanelCase& c = GetParam();
    LanguageManager& manager = MakeManager(SmallTable());
    MakePanels(c.before);
    (manager.*c.operation)();
    EXPECT_EQ(Alphas(), c.after);
    for (Engine::CanvasGroup* group : groups) {
        EXPECT_FALSE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);
    }
}

// The target's own alpha decides. At 0 it becomes 1 and the others become 0; at 1 it becomes 0 and
// the others keep theirs; a value between changes nothing. So {0.5, 1, 0.25, 0} with developers
// gives {0, 0, 0, 1}, while imagery at 0.999 counts as neither shown nor hidden and leaves all
// four as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, Panels,
    ::testing::Values(
        PanelCase{"HiddenPanelShowsAndHidesTheShownOne", &LanguageManager::showSimulations, {1, 0, 0, 0}, {0, 1, 0, 0}},
        PanelCase{"HiddenPanelHidesEveryOtherAlpha", &LanguageManager::showDevelopers, {0.5f, 1, 0.25f, 0}, {0, 0, 0, 1}},
        PanelCase{"ShownPanelHidesAndLeavesTheOthers", &LanguageManager::showSimulations, {0, 1, 0, 0}, {0, 0, 0, 0}},
        PanelCase{"ShownPanelLeavesAnotherShownOne", &LanguageManager::showInstructions, {1, 0, 1, 0}, {0, 0, 1, 0}},
        PanelCase{"HalfwayAlphaChangesNothing", &LanguageManager::showImagery, {1, 0, 0.5f, 0}, {1, 0, 0.5f, 0}},
        PanelCase{"NearlyShownIsNotShown", &LanguageManager::showImagery, {0, 0, 0.999f, 1}, {0, 0, 0.999f, 1}}),
    Testing::CaseName());

TEST_F(Panels, TheTwoCallsOfTheSameButtonShowThenHide) {
    LanguageManager& manager = MakeManager(SmallTable());
    MakePanels({1, 0, 0, 0});
    manager.showSimulations();
    EXPECT_EQ(Alphas(), (std::array<float, 4>{0, 1, 0, 0}));
    // The second call finds simulations at 1 and hides it; the instructions panel hidden by the
    // first call does not come back.
    manager.showSimulations();
    EXPECT_EQ(Alphas(), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(Panels, ThePanelFieldsAreFoundAgainByName) {
    LanguageManager& manager = MakeManager(SmallTable());
    MakePanels({0, 0, 0, 0});
    manager.instructions = &world.CreateObject("SomethingElse");
    // The operation refreshes the fields of the other panels too, not just its target: the wrong
    // object in instructions is replaced by the one named EntryInstructions.
    manager.showImagery();
    EXPECT_EQ(manager.instructions.Get(), &groups[0]->GetSceneObject());
    EXPECT_EQ(manager.developers.Get(), &groups[3]->GetSceneObject());
}

TEST_F(Panels, AMissingPanelIsSkippedAndAMissingTargetChangesNothing) {
    LanguageManager& manager = MakeManager(SmallTable());
    MakePanels({1, 0, 0, 0});
    groups[2]->GetSceneObject().SetActive(false);  // lookups see active objects only
    manager.showDevelopers();
    EXPECT_EQ(Alphas(), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(manager.imagery.Get(), nullptr);

    log.Clear();
    // Now the missing panel is the target itself, and the call gives up with a warning without
    // touching developers, which stays at 1.
    manager.showImagery();
    EXPECT_EQ(Alphas(), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(log.Count(LogType::Warning, "Information panel EntryImagery not found"), 1);
}

TEST_F(Panels, APanelWithoutCanvasGroupChangesNothing) {
    LanguageManager& manager = MakeManager(SmallTable());
    MakePanels({1, 0, 0, 0});
    // Removes only the component, so the object is still found by name and the warning differs
    // from that for a missing panel. Alphas() must not be called after this, as it reads
    // groups[2], which now points to the destroyed component.
    world.DestroyImmediate(groups[2]);
    manager.showImagery();
    EXPECT_EQ(log.Count(LogType::Warning, "Information panel EntryImagery has no canvas group"), 1);
    EXPECT_EQ(groups[0]->alpha, 1.0f);
}

// ---------------------------------------------------------------- registration

TEST(LanguageRegistration, StoredFieldsAndSceneBoundOperations) {
    const Engine::TypeInfo* manager = Engine::TypeRegistry::Instance().Find("LanguageManager");
    ASSERT_NE(manager, nullptr);
    std::vector<std::string> fields;
    for (const Engine::FieldInfo* f : manager->Fields()) fields.push_back(f->Name());
    // The comparison includes the order, so a field that is added, renamed or moved fails here.
    EXPECT_EQ(fields, (std::vector<std::string>{"data", "instructions", "simulations", "imagery", "developers"}));
    ASSERT_NE(manager->FindOperation("ChangeLanguage"), nullptr);
    EXPECT_EQ(manager->FindOperation("ChangeLanguage")->Parameter(), Engine::ArgumentKind::String);
    for (const char* panel : {"showInstructions", "showSimulations", "showImagery", "showDevelopers"}) {
        ASSERT_NE(manager->FindOperation(panel), nullptr) << panel;
        EXPECT_EQ(manager->FindOperation(panel)->Parameter(), Engine::ArgumentKind::None);
    }
    // The announcement is bindable so that a scene's start event can repeat it; printing all
    // texts stays an editor command.
    ASSERT_NE(manager->FindOperation("UpdateLanguage"), nullptr);
    EXPECT_EQ(manager->FindOperation("UpdateLanguage")->Parameter(), Engine::ArgumentKind::None);
    EXPECT_EQ(manager->FindOperation("LogPrintAll"), nullptr);

    const Engine::TypeInfo* data = Engine::TypeRegistry::Instance().Find("LanguageData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Category(), Engine::TypeCategory::Asset);
    const Engine::TypeInfo* updater = Engine::TypeRegistry::Instance().Find("Language.LanguageTextUpdater");
    ASSERT_NE(updater, nullptr);
    EXPECT_NE(updater->FindField("text"), nullptr);
    EXPECT_NE(updater->FindField("entry"), nullptr);
}

}  // namespace
