/*
 * Feeds faulty scene and asset files to the loader and checks what is reported, what still loads
 * and what a save may overwrite. A fault inside a readable scene becomes a diagnostic in the
 * document's report and the log, while a file that cannot be used as a scene at all raises
 * AssetError. The table tests put one fault into an otherwise good scene made by SceneWith. The
 * later tests cover refused files, saves that must leave the earlier file alone, and data assets,
 * which follow the same split between reports and exceptions.
 */
#include "AssetRoot.h"
#include "Fixtures.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneDocument.h"
#include "engine/core/Log.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Engine {
namespace {

using AssetTesting::AssetRoot;
using AssetTesting::Probe;

// One object "A" with a probe whose fields are given by the case, and an object "B" with a
// target (ids 3 and 4), so the rest of the scene can be checked to load.
std::string SceneWith(const std::string& probeFields, const std::string& objectExtra = "",
                      const std::string& componentsBefore = "") {
    // The pieces are pasted in as raw text, so the caller supplies the commas. objectExtra follows
    // the name of A and starts with a comma; componentsBefore stands ahead of the probe and ends
    // with one; probeFields follows the label and has neither. Ids 1 to 5 are taken here, which is
    // why the cases use 9 and 10 for further components. A component put in front also moves the
    // probe from components[0] to a later index.
    return R"({"format": "scene", "version": 1, "tags": ["Known"], "objects": [
      {"id": 1, "name": "A")" +
           objectExtra + R"(, "children": [{"id": 5, "name": "Inner", "components": [)" + componentsBefore +
           R"({"id": 2, "type": "AssetTesting.Probe", "fields": {"label": "loaded", )" + probeFields + R"(}}]}]},
      {"id": 3, "name": "B", "components": [{"id": 4, "type": "AssetTesting.Target"}]}]})";
}

// One faulty scene and the single diagnostic it must give. The place is compared whole, the
// message by a fragment, so wording around the fragment may change without touching the table.
struct BadCase {
    std::string name;
    std::string file;      // the scene file's content
    Severity severity;
    std::string place;     // the expected place
    std::string message;   // a fragment of the expected message
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class BadInput : public ::testing::TestWithParam<BadCase> {
protected:
    // The store is made known to the world before a test body loads anything. It is also the last
    // member declared, because its initialiser needs the path of a root that already exists.
    BadInput() { world.AddSystem(&store); }
    AssetRoot root;
    World world;
    AssetStore store{root.Path()};
};

TEST_P(BadInput, NamesTheFileAndThePlaceAndLoadsTheRest) {
    const BadCase& c = GetParam();
    root.Write("scenes/Bad.scene.json", c.file);
    root.Write("outside.txt", "x");
    // The capture has to exist before the load, since the diagnostics are logged while the scene
    // is being loaded.
    LogCapture log;
    auto document = SceneDocument::Load(world, store, "scenes/Bad.scene.json");
    const LoadReport& report = document->Report();
    // Exactly one diagnostic means that a fault causes no follow-up reports. The assertion also
    // stops the test before the first entry of an empty list is read.
    ASSERT_EQ(report.Diagnostics().size(), 1u) << report.Text();
    const Diagnostic& d = report.Diagnostics()[0];
    EXPECT_EQ(d.severity, c.severity);
    EXPECT_EQ(d.file, "scenes/Bad.scene.json");
    EXPECT_EQ(d.place, c.place);
    EXPECT_NE(d.message.find(c.message), std::string::npos) << d.message;
    // A warning leaves the document free of the error mark, which is the mark that the save test
    // further down relies on.
    EXPECT_EQ(document->LoadedWithErrors(), c.severity == Severity::Error);
    // The line reached the log too.
    EXPECT_EQ(log.CountContaining(c.severity == Severity::Error ? LogType::Error : LogType::Warning, d.Text()), 1);
    // The rest of the scene loaded.
    ASSERT_NE(world.Find("B"), nullptr);
    EXPECT_NE(world.Find("B")->GetComponent<AssetTesting::Target>(), nullptr);
    // Find takes the object's own name here, although the diagnostics name the same object by its
    // path A/Inner.
    if (Probe* probe = world.Find("Inner") != nullptr ? world.Find("Inner")->GetComponent<Probe>() : nullptr) {
        // The label sits in the same field list as the faulty entry, so its value shows that one
        // bad field does not cost the probe its other fields.
        EXPECT_EQ(probe->label, "loaded");
    }
}

// Ends in a comma and a space so that a field can be appended. The unknown field case cuts these
// two characters off, because its place is the component and the field is named in the message.
const std::string kProbe = "object 'A/Inner', component 'AssetTesting.Probe', ";

// Some cases depend on how the text is put together. 1e308 and -1e39 fit a double but exceed the
// float limit of about 3.4e38. In IdUsedTwice the added component with id 4 comes before B's
// target in the file, so the target is the one reported. In ObjectIdNotAPositiveNumber object A
// gets two id entries, 1 and then 0, and the later one counts. In MistypedEnabledOfTheSecondEntry
// a good component comes first, so the index in the place must be 1 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadCase{"UnknownComponentType", SceneWith("\"count\": 1", "", R"({"id": 9, "type": "Nope.Missing"}, )"),
                Severity::Error, "object 'A/Inner', field 'components[0]'", "unknown component type 'Nope.Missing'"},
        BadCase{"UnknownFieldIsAWarning", SceneWith("\"speeed\": 2"), Severity::Warning, kProbe.substr(0, kProbe.size() - 2),
                "unknown field 'speeed' of AssetTesting.Probe is skipped"},
        BadCase{"MistypedField", SceneWith("\"count\": \"three\""), Severity::Error, kProbe + "field 'count'",
                "expected a whole number, found the string \"three\""},
        BadCase{"FractionForAWholeNumber", SceneWith("\"count\": 1.5"), Severity::Error, kProbe + "field 'count'",
                "expected a whole number"},
        BadCase{"NumberOutOfRange", SceneWith("\"count\": 99999999999"), Severity::Error, kProbe + "field 'count'",
                "out of range"},
        BadCase{"FloatBeyondItsRange", SceneWith("\"speed\": 1e308"), Severity::Error, kProbe + "field 'speed'",
                "the number 1e+308 is out of the range of a float field"},
        BadCase{"ColourChannelBeyondTheRangeOfAFloat", SceneWith("\"tint\": [1, 1, -1e39]"), Severity::Error,
                kProbe + "field 'tint[2]'", "the number -1e+39 is out of the range of a float field"},
        BadCase{"NotANumberInAFloatField", SceneWith("\"speed\": \"NaN\""), Severity::Warning, kProbe + "field 'speed'",
                "the value \"NaN\" is not a finite number"},
        BadCase{"InfinityInADoubleField", SceneWith("\"time\": \"-Infinity\""), Severity::Warning,
                kProbe + "field 'time'", "the value \"-Infinity\" is not a finite number"},
        BadCase{"InfinityInAPosition", SceneWith("\"count\": 1", R"(, "position": [0, "Infinity", 0])"), Severity::Warning,
                "object 'A', field 'position[1]'", "the value \"Infinity\" is not a finite number"},
        BadCase{"NotANumberInARotation", SceneWith("\"turn\": [0, 0, 0, \"NaN\"]"), Severity::Warning,
                kProbe + "field 'turn[3]'", "the value \"NaN\" is not a finite number"},
        BadCase{"MistypedNestedField", SceneWith("\"orbit\": {\"eccentricity\": true}"), Severity::Error,
                kProbe + "field 'orbit.eccentricity'", "expected a number, found true"},
        BadCase{"MistypedListElement", SceneWith("\"names\": [\"a\", 3]"), Severity::Error, kProbe + "field 'names[1]'",
                "expected a string, found the number 3"},
        BadCase{"WrongVectorLength", SceneWith("\"offset\": [1, 2]"), Severity::Error, kProbe + "field 'offset'",
                "expected a list of 3 numbers"},
        BadCase{"UnknownEnumName", SceneWith("\"mode\": \"Warp\""), Severity::Error, kProbe + "field 'mode'",
                "'Warp' is not a value of AssetTesting.Mode (Off, Slow, Fast)"},
        BadCase{"ReferenceToAMissingObject", SceneWith("\"target\": 99"), Severity::Error, kProbe + "field 'target'",
                "no object or component with id 99 in this file"},
        BadCase{"ReferenceOfTheWrongKind", SceneWith("\"target\": 1"), Severity::Error, kProbe + "field 'target'",
                "1 is the object 'A', not a AssetTesting.Target"},
        BadCase{"MissingAsset", SceneWith("\"info\": \"data/Missing.asset.json\""), Severity::Error,
                kProbe + "field 'info'", "data/Missing.asset.json: the file does not exist"},
        BadCase{"AssetPathClimbingOut", SceneWith("\"text\": \"scenes/../../outside.txt\""), Severity::Error,
                kProbe + "field 'text'", "the path leaves the asset root"},
        BadCase{"AbsoluteAssetPath", SceneWith("\"text\": \"/etc/hostname\""), Severity::Error, kProbe + "field 'text'",
                "absolute asset paths are refused"},
        BadCase{"MissingEmbeddedAsset", SceneWith("\"text\": \"#nothing\""), Severity::Error, kProbe + "field 'text'",
                "no asset with the key 'nothing' is stored in this file"},
        BadCase{"BindingToAnUnknownOperation", SceneWith(R"("onClick": [{"target": 4, "operation": "Pong"}])"),
                Severity::Error, kProbe + "field 'onClick[0].operation'", "AssetTesting.Target has no operation 'Pong'"},
        BadCase{"BindingWithTheWrongArgument", SceneWith(R"("onClick": [{"target": 4, "operation": "Toggle", "int": 3}])"),
                Severity::Error, kProbe + "field 'onClick[0].operation'",
                "'Toggle' takes a bool (bool), but the binding gives an int"},
        BadCase{"DynamicBindingOnAnEventWithoutValue",
                SceneWith(R"("onClick": [{"target": 4, "operation": "Speed", "dynamic": true}])"), Severity::Error,
                kProbe + "field 'onClick[0].operation'", "the event raises no value"},
        BadCase{"BindingToAMissingTarget", SceneWith(R"("onClick": [{"target": 77, "operation": "Ping"}])"),
                Severity::Error, kProbe + "field 'onClick[0].target'", "no object or component with id 77"},
        BadCase{"UndefinedTag", SceneWith("\"count\": 1", R"(, "tag": "Unknown")"), Severity::Error,
                "object 'A', field 'tag'", "the tag 'Unknown' is not defined"},
        BadCase{"IdUsedTwice", SceneWith("\"count\": 1", "", R"({"id": 4, "type": "AssetTesting.Target"}, )"),
                Severity::Error, "object 'B', field 'components[0].id'", "the id 4 is used twice in this file"},
        BadCase{"ObjectIdNotAPositiveNumber", SceneWith("\"count\": 1", R"(, "id": 0)"), Severity::Error,
                "object 'A', field 'id'", "expected a positive whole number, found the number 0"},
        BadCase{"ComponentEntryNotAnObject", SceneWith("\"count\": 1", "", "3, "), Severity::Error,
                "object 'A/Inner', field 'components[0]'", "expected a component {\"type\": name"},
        BadCase{"ComponentWithoutType", SceneWith("\"count\": 1", "", R"({"id": 9}, )"), Severity::Error,
                "object 'A/Inner', field 'components[0]'", "a component needs a \"type\""},
        BadCase{"UnknownEntryOfAComponent",
                SceneWith("\"count\": 1", "", R"({"id": 9, "type": "AssetTesting.Target", "colour": 1}, )"),
                Severity::Warning, "object 'A/Inner', field 'components[0]'", "unknown entry 'colour' is skipped"},
        BadCase{"ComponentIdNotAPositiveNumber",
                SceneWith("\"count\": 1", "", R"({"id": "nine", "type": "AssetTesting.Target"}, )"), Severity::Error,
                "object 'A/Inner', field 'components[0].id'", "expected a positive whole number, found the string"},
        BadCase{"MistypedEnabledOfTheSecondEntry",
                SceneWith("\"count\": 1", "",
                          R"({"id": 9, "type": "AssetTesting.Target"}, )"
                          R"({"id": 10, "type": "AssetTesting.Target", "enabled": 1}, )"),
                Severity::Error, "object 'A/Inner', field 'components[1].enabled'", "expected true or false"}),
    Testing::CaseName());

// Shares the world and store setup of the table tests, but leaves the files and the loads to the
// single tests, since here a load or a save may throw.
class BadFiles : public ::testing::Test {
protected:
    BadFiles() { world.AddSystem(&store); }
    // Turns the outcome of a load into text for a plain comparison. A load that succeeds gives a
    // fixed phrase, so a missing refusal shows up as a readable mismatch.
    std::string LoadError(const std::string& path) {
        try {
            SceneDocument::Load(world, store, path);
        } catch (const AssetError& error) {
            return error.what();
        }
        return "(no error)";
    }
    AssetRoot root;
    World world;
    AssetStore store{root.Path()};
};

TEST_F(BadFiles, AFileThatIsNotJsonOrNotASceneOrMissingIsRefusedByName) {
    root.Write("scenes/Text.scene.json", "this is not { json");
    root.Write("scenes/Template.scene.json", R"({"format": "template", "object": {"name": "x"}})");
    // rfind with position 0 can match only at the start, so this is a prefix test; whatever
    // follows the prefix is left open.
    EXPECT_EQ(LoadError("scenes/Text.scene.json").rfind("scenes/Text.scene.json: the file is not JSON", 0), 0u);
    EXPECT_EQ(LoadError("scenes/Template.scene.json"),
              "scenes/Template.scene.json: the file is not a scene (its \"format\" is not \"scene\")");
    EXPECT_EQ(LoadError("scenes/None.scene.json"), "scenes/None.scene.json: the file does not exist");
    // A path that leads out of the root is quoted as it was given, while the messages above start
    // with the path of a file inside the root.
    EXPECT_EQ(LoadError("../x.scene.json"), "'../x.scene.json': the path leaves the asset root");
    // After four refused loads the world must not hold a scene that was begun and then given up.
    EXPECT_TRUE(world.LoadedScenes().empty());
}

TEST_F(BadFiles, ASceneThatLoadedWithErrorsIsNeverSavedOverItsFile) {
    std::string text = SceneWith("\"count\": \"three\"");
    root.Write("scenes/Bad.scene.json", text);
    auto document = SceneDocument::Load(world, store, "scenes/Bad.scene.json");
    ASSERT_TRUE(document->LoadedWithErrors());
    // The count could not be read, so writing the scene back would replace the text \"three\" in
    // the file and lose what its author has to correct.
    EXPECT_THROW(document->Save(), AssetError);
    // The path is spelt differently but means the same file, so comparing the raw strings would
    // let this save through.
    EXPECT_THROW(document->SaveAs("./scenes/Bad.scene.json"), AssetError);
    EXPECT_EQ(root.Read("scenes/Bad.scene.json"), text);
    // Another file may be written, because the faulty original stays as it is.
    document->SaveAs("scenes/Repaired.scene.json");
    EXPECT_FALSE(root.Read("scenes/Repaired.scene.json").empty());
}

TEST_F(BadFiles, AComponentThatCannotBeStoredStopsTheSave) {
    // A class local to the test is registered nowhere, so the save has no type name to write for
    // it.
    class Unregistered : public Component {};
    Scene& scene = world.CreateScene("Made");
    world.CreateObject("A", &scene).AddComponent<Unregistered>();
    // Adopt ties a scene built in code to a path; no file is there yet, and the last check of this
    // test depends on that.
    auto document = SceneDocument::Adopt(scene, store, "scenes/Made.scene.json");
    try {
        document->Save();
        // FAIL records the failure and leaves the test without throwing an AssetError, so the
        // handler below does not take it for the expected refusal.
        FAIL() << "saved";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("object 'A'"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("is not registered"), std::string::npos) << error.what();
    }
    // The refusal must come before a file appears under the final name, or a partly stored scene
    // would be left behind.
    EXPECT_FALSE(store.Exists("scenes/Made.scene.json"));
}

TEST_F(BadFiles, ASaveThatCannotWriteItsTextKeepsTheFileAndLeavesNoTemporary) {
    root.Write("scenes/Made.scene.json", "the earlier save");
    Scene& scene = world.CreateScene("Made");
    // The byte 0xff occurs nowhere in valid UTF-8, so the name cannot be turned into JSON text and
    // the save fails while producing its output.
    world.CreateObject("not UTF-8 \xff", &scene);
    auto document = SceneDocument::Adopt(scene, store, "scenes/Made.scene.json");
    try {
        document->Save();
        FAIL() << "saved";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/Made.scene.json: the scene is not saved, its text cannot be "
                                                 "written"),
                  std::string::npos)
            << error.what();
    }
    // The earlier text survives only if the target is left untouched until the new text is
    // complete.
    EXPECT_EQ(root.Read("scenes/Made.scene.json"), "the earlier save");
    // The temporary has the target's name with .saving added and lies in the same directory.
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "scenes/Made.scene.json.saving"));
}

TEST_F(BadFiles, ASaveClearsTheTemporaryThatAKilledSaveLeft) {
    Scene& scene = world.CreateScene("Made");
    SceneObject& object = world.CreateObject("A", &scene);
    auto document = SceneDocument::Adopt(scene, store, "scenes/Made.scene.json");
    const auto temporary = root.Path() / "scenes/Made.scene.json.saving";
    // Stands for a save that was cut off midway. The next save must neither stop at this file nor
    // let its content into the result.
    root.Write("scenes/Made.scene.json.saving", "half a file");
    document->Save();
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_NE(root.Read("scenes/Made.scene.json").find("\"name\": \"A\""), std::string::npos);

    // A save that fails clears it too.
    root.Write("scenes/Made.scene.json.saving", "half a file");
    // The bytes c0 af are an overlong form of the slash, which UTF-8 forbids, so the second save
    // fails where the first one succeeded.
    object.SetName("\xc0\xaf");
    EXPECT_THROW(document->Save(), AssetError);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    // The name A is still in the file, so it holds the result of the first save and not a part of
    // the failed one.
    EXPECT_NE(root.Read("scenes/Made.scene.json").find("\"name\": \"A\""), std::string::npos);
}

TEST_F(BadFiles, DataAssetProblemsNameTheFileAndTheField) {
    root.Write("data/NotJson.asset.json", "{");
    root.Write("data/Unknown.asset.json", R"({"format": "asset", "type": "Nope.Type", "fields": {}})");
    root.Write("data/Mistyped.asset.json",
               R"({"format": "asset", "type": "AssetTesting.Info", "fields": {"factor": "big", "extra": 1}})");
    // Does for data assets what LoadError does for scenes: the error text, or a fixed phrase if
    // the load succeeds.
    auto message = [this](const std::string& path) {
        try {
            store.Load<AssetTesting::Info>(path);
        } catch (const AssetError& error) {
            return std::string(error.what());
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(message("data/NotJson.asset.json").rfind("data/NotJson.asset.json: the file is not JSON", 0), 0u);
    EXPECT_EQ(message("data/Unknown.asset.json"), "data/Unknown.asset.json: unknown asset type 'Nope.Type'");
    // Started after the two refused files, so the log count below covers the mistyped asset alone.
    LogCapture log;
    // A wrong field does not refuse the whole asset: the load returns it, factor stays at 1, and
    // the problems go to a report kept by the store.
    auto info = store.Load<AssetTesting::Info>("data/Mistyped.asset.json");
    EXPECT_EQ(info->factor, 1.0f);
    const LoadReport* report = store.ReportOf("data/Mistyped.asset.json");
    // Stops the test here if there is no report, since the next check reads through the pointer.
    ASSERT_NE(report, nullptr);
    // Both problems are listed, so reading goes on after the first bad field. The mistyped value
    // is an error and the unknown field a warning, as in scenes.
    EXPECT_EQ(report->Text(),
              "error: data/Mistyped.asset.json: field 'factor': expected a number, found the string \"big\"\n"
              "warning: data/Mistyped.asset.json: unknown field 'extra' of AssetTesting.Info is skipped\n");
    // Two lines are in the report but one is an error; the warning must not be logged as a second.
    EXPECT_EQ(log.CountType(LogType::Error), 1);
    // Asked for as another type, the asset is refused with both names.
    root.Write("data/Text.asset.json", R"({"format": "asset", "type": "Engine.TextAsset", "fields": {"text": "t"}})");
    // The file itself is sound and its type is known; the refusal comes from comparing that type
    // with the one asked for in Load.
    EXPECT_EQ(message("data/Text.asset.json"), "data/Text.asset.json: the asset is a Engine.TextAsset, not a AssetTesting.Info");
}

}  // namespace
}  // namespace Engine
