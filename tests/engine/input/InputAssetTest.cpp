/*
 * Checks how an input action asset is read from JSON, searched, narrowed to some bindings or
 * devices, and torn down. The fixture tests share one two-map text; those about input set a
 * control on a device, call input.Update() and then read the action's phase. The table test needs
 * no devices: it feeds faulty texts to FromJson and compares the error messages, so their wording
 * is fixed here too. A change to the shared text shifts counts and indexes that several tests
 * expect.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "tests/support/CaseName.h"

#include <ostream>

namespace Engine::InputTesting {
namespace {

// Both maps have a Grab, so a search by bare name has two candidates. In the asset's list, Hands
// holds bindings 0 to 2 and Other holds binding 3. The left grip is in both groups and the right
// grip only in Pads, so a Sticks mask splits Grab's two bindings. Other gives no ids and the
// Sticks scheme no bindingGroup, which brings the defaults into play.
const char* const kTwoMaps = R"j({
  "version": 1, "name": "Two Maps",
  "maps": [
    {"name": "Hands", "id": "00000000-0000-0000-0000-00000000000a",
     "actions": [{"name": "Grab", "type": "Button", "id": "00000000-0000-0000-0000-000000000001"},
                 {"name": "Point", "type": "Value", "id": "00000000-0000-0000-0000-000000000002", "initialStateCheck": true}],
     "bindings": [{"action": "Grab", "path": "<XRController>{RightHand}/gripPressed", "groups": "Pads"},
                  {"action": "Grab", "path": "<XRController>{LeftHand}/gripPressed", "groups": "Sticks;Pads"},
                  {"action": "Point", "path": "<XRController>{RightHand}/devicePosition", "groups": "Sticks"}]},
    {"name": "Other", "actions": [{"name": "Grab", "type": "Button"}],
     "bindings": [{"action": "Grab", "path": "<XRController>/triggerPressed"}]}],
  "controlSchemes": [
    {"name": "Pads", "bindingGroup": "Pads", "devices": [{"devicePath": "<XRController>", "isOptional": true, "isOR": false}]},
    {"name": "Sticks", "devices": []}]
})j";

class AssetTest : public InputTest {
protected:
    // GoogleTest builds a new fixture object per test, so a mask or device list set in one test
    // can't leak into the next. As a member of the derived class, the asset is destroyed before
    // the InputTest part.
    std::unique_ptr<InputActionAsset> asset = Load(kTwoMaps);
};

TEST_F(AssetTest, FindsMapsAndActionsByNameOrId) {
    ASSERT_EQ(asset->ActionMaps().size(), 2u);
    EXPECT_EQ(asset->Name(), "Two Maps");
    InputActionMap* hands = asset->FindActionMap("hands");
    ASSERT_NE(hands, nullptr);
    // An id is matched without regard to case, and the braces around it are optional: the text
    // above has it in lower case and without them.
    EXPECT_EQ(asset->FindActionMap("{00000000-0000-0000-0000-00000000000A}"), hands);
    EXPECT_EQ(hands->FindAction("GRAB")->Id(), "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(hands->FindAction("00000000-0000-0000-0000-000000000002")->Name(), "Point");
    EXPECT_EQ(asset->FindAction("Grab"), hands->FindAction("Grab")) << "the first map that has it";
    // A slash splits the search into map and action, which is the way to reach the second Grab by
    // name.
    EXPECT_EQ(asset->FindAction("Other/Grab"), asset->ActionMaps()[1]->FindAction("Grab"));
    // An id needs no map in front, even when the search starts at the asset.
    EXPECT_EQ(asset->FindAction("00000000-0000-0000-0000-000000000002"), hands->FindAction("Point"));
}

TEST_F(AssetTest, MissingNamesGiveNoneOrTheNotFoundError) {
    EXPECT_EQ(asset->FindActionMap("Feet"), nullptr);
    EXPECT_EQ(asset->FindAction("Kick"), nullptr);
    EXPECT_EQ(asset->FindAction("Hands/Kick"), nullptr);
    EXPECT_EQ(asset->FindActionMap("Hands")->FindAction("Kick"), nullptr);
    // The second argument turns a failed search from a null result into an exception.
    EXPECT_THROW(asset->FindActionMap("Feet", true), InputNotFoundError);
    EXPECT_THROW(asset->FindAction("Kick", true), InputNotFoundError);
    // EXPECT_THROW would check only the type, so the message is read in a catch block. FAIL() is
    // needed because a call that returned normally would otherwise let the test pass.
    try {
        asset->FindActionMap("Hands")->FindAction("Kick", true);
        FAIL();
    } catch (const InputNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Cannot find action 'Kick' in map 'Hands'");
    }
}

TEST_F(AssetTest, EnumerationBindingsContainsAndSchemes) {
    std::vector<std::string> names;
    // Iterating over the asset walks the maps in order and each map's actions in order; ToString()
    // gives the map and action joined by a slash, the same form FindAction accepts.
    for (InputAction* a : *asset) names.push_back(a->ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"Hands/Grab", "Hands/Point", "Other/Grab"}));
    EXPECT_EQ(asset->bindings().size(), 4u);
    // The asset's list joins the maps' bindings in map order, so index 3 is the first binding
    // after the three of Hands.
    EXPECT_EQ(asset->bindings()[3].path, "<XRController>/triggerPressed");
    EXPECT_TRUE(asset->Contains(asset->FindAction("Point")));
    // The second asset comes from the same text and so has a Point with the same name and id.
    // Contains() must still refuse it, as membership goes by the object itself.
    auto other = Load(kTwoMaps);
    EXPECT_FALSE(asset->Contains(other->FindAction("Point")));
    EXPECT_FALSE(asset->Contains(nullptr));

    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->FindControlSchemeIndex("Sticks"), 1);
    EXPECT_EQ(asset->FindControlSchemeIndex("Wheels"), -1);
    EXPECT_EQ(asset->controlSchemes()[1].bindingGroup, "Sticks") << "the name when not given";
    EXPECT_EQ(asset->FindControlScheme("Pads")->deviceRequirements[0].devicePath, "<XRController>");
    EXPECT_TRUE(asset->FindControlScheme("Pads")->deviceRequirements[0].isOptional);
}

TEST_F(AssetTest, FindBindingGivesTheIndexAmongTheActionsBindings) {
    InputAction* action = nullptr;
    // Bindings are tried in order: the right grip is only in Pads, the left grip is in
    // "Sticks;Pads" and matches first. It is the second of Grab's bindings, hence 1. Point's
    // binding is in Sticks too but comes later.
    EXPECT_EQ(asset->FindBinding(InputBinding::MaskByGroup("Sticks"), action), 1);
    EXPECT_EQ(action, asset->FindAction("Grab"));
    InputBinding byPath;
    byPath.path = "<xrcontroller>/TRIGGERPRESSED";
    // The result is 0 although this is binding 3 of the asset, because the index counts within the
    // action that is handed back. The path is compared without regard to case.
    EXPECT_EQ(asset->FindBinding(byPath, action), 0);
    EXPECT_EQ(action, asset->FindAction("Other/Grab"));
    // A failed search also resets the out parameter, which still held Other/Grab from the call
    // before.
    EXPECT_EQ(asset->FindBinding(InputBinding::MaskByGroup("Wheels"), action), -1);
    EXPECT_EQ(action, nullptr);
}

TEST_F(AssetTest, BindingMaskLimitsTheBindingsInUse) {
    // The asset is enabled before the mask is set, so the test shows that a new mask takes effect
    // on actions already in use.
    asset->Enable();
    InputAction& grab = *asset->FindAction("Grab");
    EXPECT_EQ(grab.Controls().size(), 2u);
    asset->bindingMask(InputBinding::MaskByGroup("Sticks"));
    EXPECT_EQ(asset->bindingMask()->groups, "Sticks");
    // One of a binding's groups is enough to pass the mask, so the left grip with "Sticks;Pads"
    // stays and the right grip with "Pads" drops out.
    EXPECT_EQ(grab.Controls(), (std::vector<const InputControl*>{&left.Control("gripPressed")}));
    // The masked-out grip is pressed first, while nothing else is held, so a phase other than
    // Waiting could come only from it.
    right.Set("gripPressed", true);
    input.Update();
    EXPECT_EQ(grab.Phase(), InputActionPhase::Waiting);
    left.Set("gripPressed", true);
    input.Update();
    EXPECT_EQ(grab.Phase(), InputActionPhase::Performed);
    // An empty optional takes the mask away and both grips are resolved again.
    asset->bindingMask(std::nullopt);
    EXPECT_EQ(grab.Controls().size(), 2u);
}

TEST_F(AssetTest, DeviceRestrictionLimitsTheControlsInUse) {
    asset->Enable();
    InputAction& grab = *asset->FindAction("Grab");
    // The restriction works on devices, not bindings: both of Grab's bindings remain, but only the
    // one for the right hand finds a control.
    asset->devices(std::vector<InputDevice*>{&right});
    ASSERT_TRUE(asset->devices().has_value());
    EXPECT_EQ(*asset->devices(), (std::vector<InputDevice*>{&right}));
    EXPECT_EQ(grab.Controls(), (std::vector<const InputControl*>{&right.Control("gripPressed")}));
    // The left grip goes down while its device is shut out and stays down to the end of the test.
    left.Set("gripPressed", true);
    input.Update();
    EXPECT_EQ(grab.Phase(), InputActionPhase::Waiting);
    // Lifting the restriction brings the left grip back while it is held. Grab must stay in
    // Waiting, or a change of device list would set off an action without a fresh press.
    asset->devices(std::nullopt);
    EXPECT_FALSE(asset->devices().has_value());
    input.Update();
    EXPECT_EQ(grab.Phase(), InputActionPhase::Waiting) << "the held grip is not a new press";
    EXPECT_EQ(grab.Controls().size(), 2u);
}

TEST_F(AssetTest, DestroyingAnEnabledAssetEndsItWithoutNotifications) {
    asset->Enable();
    Recorder recorder;
    recorder.Attach(*asset->FindAction("Grab"));
    right.Set("gripPressed", true);
    input.Update();
    // The asset goes while Grab is performed and the recorder is still attached. No "canceled" may
    // reach the recorder, and the Update() that follows must cope with the action being gone.
    asset.reset();
    input.Update();
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"started", "performed"}));
}

// This text leaves out the ids and the action type, and FromJson fills them in. A GUID in text
// form has 32 hex digits and 4 dashes, 36 characters, with the first dash at index 8. The map and
// its action must get different ids.
TEST(AssetIds, MissingIdsAreMadeUpAsGuids) {
    auto asset = InputActionAsset::FromJson(R"j({"maps": [{"name": "M", "actions": [{"name": "A"}]}]})j");
    const std::string& id = asset->FindAction("A")->Id();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_NE(id, asset->ActionMaps()[0]->Id());
    EXPECT_EQ(asset->FindAction("A")->Type(), InputActionType::Value) << "the default type";
}

// One faulty text and the error it must give. The name does more than label the row: a name that
// begins with "NotJson" switches the test to comparing only the start of the message.
struct BadAsset {
    const char* name;
    const char* json;
    const char* message;  // the whole message after "test asset: " (its start only for bad JSON)
};

// GoogleTest finds this function by the type of its argument and prints the row's name in place of
// the struct's raw bytes.
void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }

class BadAssetTest : public ::testing::TestWithParam<BadAsset> {};

// Another kind of exception is not caught here, so GoogleTest reports it as a failure; that is how
// a row shows an error that escapes as the wrong type.
TEST_P(BadAssetTest, NamesTheAssetAndTheFault) {
    try {
        InputActionAsset::FromJson(GetParam().json, "test asset");
        FAIL() << "no error";
    } catch (const InputAssetError& e) {
        std::string expected = std::string("test asset: ") + GetParam().message;
        // rfind with position 0 can match only at the start, so this asks whether the name has
        // that prefix. After the opening bracket of "not valid JSON (" comes further detail, which
        // the row doesn't spell out.
        if (std::string(GetParam().name).rfind("NotJson", 0) == 0) {
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        } else {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// Messages place a fault by name where there is one and otherwise by a number that counts from 1,
// as in "map 1" for a map without a name; bindings have the number and their action's name. Map
// names and ids clash even when they differ only in case, and maps and actions share one set of
// ids. The raw strings need the j delimiter because texts such as "Scale(factor=2)" contain a
// bracket followed by a quote, which would end a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAssetTest,
    ::testing::Values(
        BadAsset{"NotJson", "{\"maps\": [", "not valid JSON ("},
        // Once the library's range error escaped as another exception and ended the app.
        BadAsset{"NotJsonANumberOutOfRange", R"j({"version": 1e999, "maps": []})j", "not valid JSON ("},
        BadAsset{"NotAnObject", "[]", "the top level must be an object"},
        BadAsset{"WrongVersion", R"j({"version": 2, "maps": []})j", "unsupported \"version\" 2 (expected 1)"},
        BadAsset{"NoMaps", R"j({"version": 1})j", "\"maps\" is missing"},
        BadAsset{"MapWithoutName", R"j({"maps": [{"actions": []}]})j", "map 1: \"name\" is missing"},
        BadAsset{"DuplicateMap", R"j({"maps": [{"name": "A"}, {"name": "a"}]})j",
                 "map \"a\": a map of this name exists already"},
        BadAsset{"UnknownType", R"j({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Toggle"}]}]})j",
                 "map \"M\", action \"A\": unknown action type \"Toggle\" (Value, Button or PassThrough)"},
        BadAsset{"NameNotText", R"j({"maps": [{"name": "M", "actions": [{"name": 3}]}]})j",
                 "map \"M\", action 1: \"name\" must be a text"},
        BadAsset{"UnknownAction",
                 R"j({"maps": [{"name": "M", "bindings": [{"action": "Jump", "path": "<XRController>/grip"}]}]})j",
                 "map \"M\", binding 1 (\"Jump\"): the map has no action \"Jump\""},
        BadAsset{
            "UnknownProcessor",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "<XRController>/grip", "processors": "Scale(factor=2)"}]}]})j",
            "map \"M\", binding 1 (\"A\"): unknown processor \"Scale\""},
        BadAsset{
            "BadParameter",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "<XRController>/grip", "processors": "Clamp(min=low)"}]}]})j",
            "map \"M\", binding 1 (\"A\"): parameter min of Clamp is not a number: \"low\""},
        BadAsset{
            "BadPath",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "<XRController/grip"}]}]})j",
            "map \"M\", binding 1 (\"A\"): unclosed '<' in \"<XRController/grip\""},
        BadAsset{
            "PartWithoutComposite",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "name": "up", "isPartOfComposite": true}]}]})j",
            "map \"M\", binding 1 (\"A\"): a composite part must follow its composite"},
        BadAsset{
            "UnknownPart",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "2DVector", "isComposite": true}, {"action": "A", "name": "sideways", "isPartOfComposite": true}]}]})j",
            "map \"M\", binding 2 (\"A\"): unknown part \"sideways\" of a 2DVector (up, down, left or right)"},
        BadAsset{
            "UnknownComposite",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "1DAxis", "isComposite": true}]}]})j",
            "map \"M\", binding 1 (\"A\"): unknown composite \"1DAxis\""},
        BadAsset{
            "UnknownInteraction",
            R"j({"maps": [{"name": "M", "actions": [{"name": "A"}], "bindings": [{"action": "A", "path": "<XRController>/grip", "interactions": "Hold"}]}]})j",
            "map \"M\", binding 1 (\"A\"): unknown interaction \"Hold\""},
        BadAsset{"DuplicateId", R"j({"maps": [{"name": "M", "id": "x", "actions": [{"name": "A", "id": "X"}]}]})j",
                 "map \"M\", action \"A\": the id X is used more than once"},
        BadAsset{"BadSchemeDevice",
                 R"j({"maps": [], "controlSchemes": [{"name": "S", "devices": [{"devicePath": "XRController"}]}]})j",
                 "control scheme \"S\", device 1: a path must begin with <Layout> or * in \"XRController\""}),
    ::Testing::CaseName());

// Without a second argument to FromJson, the message begins with the asset's own name.
TEST(BadAssetOrigin, FallsBackToTheAssetsName) {
    try {
        InputActionAsset::FromJson(R"j({"name": "Mine", "version": 7, "maps": []})j");
        FAIL();
    } catch (const InputAssetError& e) {
        EXPECT_EQ(std::string(e.what()), "Mine: unsupported \"version\" 7 (expected 1)");
    }
    // A text that can't be parsed yields no name, so a general label stands in front.
    try {
        InputActionAsset::FromJson("nonsense");
        FAIL();
    } catch (const InputAssetError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("input action asset: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace Engine::InputTesting
