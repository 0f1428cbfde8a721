// The asset text against its tables: shape, orders, values and ids.

#include "app/rig/DefaultInputActions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using Ordered = nlohmann::ordered_json;

// The three scheme names also serve as binding groups, so one constant feeds both the groups
// column and the scheme checks.
const std::string G = "Generic XR Controller";
const std::string C = "Continuous Move";
const std::string N = "Noncontinuous Move";
// Groups are compared as one whole string, so the order of the names and the bare ';' between them
// must match the asset text. The three parts stand above this line because constants in one file
// are initialised from top to bottom.
const std::string GCN = G + ";" + C + ";" + N;

// One expected action. Processors and interactions have no column, since the test expects both to
// be empty for each action; ids are checked by a separate test. In these tables initialStateCheck
// is true exactly where the type is Value.
struct ActionRow {
    std::string name, type, expectedControlType;
    bool initialStateCheck;
};

// One expected binding. The two composite flags have no column because the test derives them from
// name: "2D Vector" is a composite head, another non-empty name such as "up" is a part, and an
// empty name is a plain binding.
struct BindingRow {
    std::string action, name, path, interactions, processors, groups;
};

// Both hand maps share these fourteen rows. Rows are matched by index, so their order is the order
// of the actions in the asset, which differs from the order of the bindings below.
std::vector<ActionRow> HandActions() {
    return {{"Position", "Value", "Vector3", true},
            {"Rotation", "Value", "Quaternion", true},
            {"Select", "Button", "Button", false},
            {"Activate", "Button", "Button", false},
            {"UI Press", "Button", "Button", false},
            {"Haptic Device", "PassThrough", "", false},
            {"Teleport Select", "Button", "Button", false},
            {"Teleport Mode Activate", "Button", "Button", false},
            {"Teleport Mode Cancel", "Button", "Button", false},
            {"Turn", "Value", "Vector2", true},
            {"Move", "Value", "Vector2", true},
            {"Rotate Anchor", "Value", "Vector2", true},
            {"Translate Anchor", "Value", "Vector2", true},
            {"Joystick", "Value", "Vector2", true}};
}

// Builds the ten rows that both hands have in common: two heads, each followed directly by its
// four parts. The caller passes the device prefix, so "<XRController>{LeftHand}" gives
// "<XRController>{LeftHand}/Primary2DAxis/x".
std::vector<BindingRow> Composites(const std::string& hand) {
    const std::string x = hand + "/Primary2DAxis/x";
    const std::string y = hand + "/Primary2DAxis/y";
    // Each stick axis is split into two halves. For x = -0.525 the left part inverts it to 0.525
    // and the right part gives 0, so the composite restores -0.525 before its dead zone. Parts
    // with an empty path are still present in the asset and must keep their rows.
    return {{"Rotate Anchor", "2D Vector", "2DVector(mode=2)", "", "StickDeadzone", ""},
            {"Rotate Anchor", "up", "", "", "", G},
            {"Rotate Anchor", "down", "", "", "", G},
            {"Rotate Anchor", "left", x, "", "Clamp(min=-1),Invert", G},
            {"Rotate Anchor", "right", x, "", "Clamp(max=1)", G},
            {"Translate Anchor", "2D Vector", "2DVector(mode=2)", "", "StickDeadzone", ""},
            {"Translate Anchor", "up", y, "", "Clamp(max=1)", G},
            {"Translate Anchor", "down", y, "", "Clamp(min=-1),Invert", G},
            {"Translate Anchor", "left", "", "", "", G},
            {"Translate Anchor", "right", "", "", "", G}};
}

// The order is that of the asset and follows neither HandActions nor RightBindings. The sector
// bindings on the stick belong to the Noncontinuous Move group here, whereas the right hand has
// the same ones in the generic group.
std::vector<BindingRow> LeftBindings() {
    const std::string L = "<XRController>{LeftHand}";
    std::vector<BindingRow> rows = {
        {"UI Press", "", L + "/triggerPressed", "", "", G},
        {"Rotation", "", L + "/deviceRotation", "", "", G},
        {"Teleport Mode Activate", "", L + "/Primary2DAxis", "Sector(directions=1)", "", N},
        {"Teleport Mode Activate", "", L + "/primaryButton", "", "", G},
        {"Teleport Mode Cancel", "", L + "/gripPressed", "", "", G},
        {"Teleport Select", "", L + "/Primary2DAxis", "Sector(directions=-1,sweepBehavior=3)", "", N},
        {"Teleport Select", "", L + "/primaryButton", "", "", G},
        {"Position", "", L + "/devicePosition", "", "", G},
        {"Activate", "", L + "/triggerPressed", "", "", G},
        {"Turn", "", L + "/Primary2DAxis", "Sector(directions=12,sweepBehavior=1)", "", N},
        {"Turn", "", L + "/Primary2DAxis", "Sector(directions=2,sweepBehavior=2)", "", N},
        {"Move", "", L + "/Primary2DAxis", "", "StickDeadzone", C},
        {"Haptic Device", "", L + "/*", "", "", G}};
    // The composites sit between the plain rows in the asset, so they are appended here and not at
    // the end: 13 + 10 + 3 gives 26 rows.
    for (const BindingRow& r : Composites(L)) rows.push_back(r);
    rows.push_back({"Joystick", "", L + "/joystick", "", "StickDeadzone", GCN});
    rows.push_back({"Joystick", "", L + "/touchpad", "", "StickDeadzone", GCN});
    rows.push_back({"Select", "", L + "/triggerPressed", "", "", G});
    return rows;
}

// Also 26 rows, but made up as 12 + 10 + 4, because Move follows the composites on this hand.
// Merging this table with the left one would lose the differences in order, groups and paths.
std::vector<BindingRow> RightBindings() {
    const std::string R = "<XRController>{RightHand}";
    std::vector<BindingRow> rows = {
        {"Activate", "", R + "/triggerPressed", "", "", G},
        {"Rotation", "", R + "/deviceRotation", "", "", G},
        {"Teleport Mode Activate", "", R + "/Primary2DAxis", "Sector(directions=1)", "", G},
        {"Teleport Mode Activate", "", R + "/primaryButton", "", "", G},
        {"Teleport Mode Cancel", "", R + "/gripPressed", "", "", G},
        {"Teleport Select", "", R + "/Primary2DAxis", "Sector(directions=-1,sweepBehavior=3)", "", G},
        {"Teleport Select", "", R + "/primaryButton", "", "", G},
        {"Position", "", R + "/devicePosition", "", "", G},
        {"UI Press", "", R + "/triggerPressed", "", "", G},
        {"Turn", "", R + "/Primary2DAxis", "Sector(directions=12,sweepBehavior=1)", "", G},
        {"Turn", "", R + "/Primary2DAxis", "Sector(directions=2,sweepBehavior=2)", "", G},
        {"Haptic Device", "", R + "/*", "", "", G}};
    for (const BindingRow& r : Composites(R)) rows.push_back(r);
    // The lower-case p is intended: paths are compared here as exact text, and this one differs
    // from the "Primary2DAxis" of the other rows.
    rows.push_back({"Move", "", R + "/primary2DAxis", "", "StickDeadzone", C});
    rows.push_back({"Joystick", "", R + "/joystick", "", "StickDeadzone", GCN});
    // This hand names a trackpad where the left one names a touchpad.
    rows.push_back({"Joystick", "", R + "/trackpad", "", "StickDeadzone", GCN});
    rows.push_back({"Select", "", R + "/triggerPressed", "", "", G});
    return rows;
}

// One expected map. Its position in Maps() is its index in the asset's "maps" array.
struct MapRow {
    std::string name;
    std::vector<ActionRow> actions;
    std::vector<BindingRow> bindings;
};

// The whole expected content in asset order. Actions come to 2 + 14 + 14 + 5 = 35 and bindings to
// 2 + 26 + 26 + 11 = 65; the count tests at the end of this file repeat these totals as literals,
// so a new row means changing them too.
std::vector<MapRow> Maps() {
    const std::string X = "<XRController>";
    return {
        {"HMD",
         {{"Position", "Value", "Vector3", true}, {"Rotation", "Value", "Quaternion", true}},
         {{"Position", "", "<XRHMD>/centerEyePosition", "", "", G},
          {"Rotation", "", "<XRHMD>/centerEyeRotation", "", "", G}}},
        {"LeftHand", HandActions(), LeftBindings()},
        {"RightHand", HandActions(), RightBindings()},
        {"General",
         {{"Menu", "Button", "Button", false},
          {"DragPosition", "Value", "Vector3", true},
          {"Drag", "Button", "Button", false},
          {"DragVelocity", "Value", "Vector3", true},
          {"DragPose", "Value", "Pose", true}},
         {{"Menu", "", X + "/touchpadClicked", "", "", G},
          {"Menu", "", X + "/trackpadPressed", "", "", G},
          {"Menu", "", X + "/joystickClicked", "", "", G},
          {"Menu", "", X + "/touchpadClick", "", "", G},
          {"Menu", "", X + "/thumbstickClicked", "", "", G},
          {"Menu", "", X + "/trackpadClicked", "", "", G},
          {"Drag", "", "<XRController>{RightHand}/gripPressed", "", "", G},
          {"DragPosition", "", "<XRController>{RightHand}/devicePosition", "", "", G},
          {"DragVelocity", "", "<XRController>{RightHand}/deviceVelocity", "", "", G},
          {"DragVelocity", "", "<ViveController>{RightHand}/devicePose/velocity", "", "", G},
          {"DragPose", "", "<ViveController>/devicePose", "", "", G}}},
    };
}

// 36 characters: lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by '-'.
bool IsLowerCaseGuid(const std::string& id) {
    // 32 digits and 4 dashes. An empty or short id is turned away before the loop looks at single
    // characters.
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        // Each dash follows its group: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        // A dash place accepts '-' alone and a digit place accepts 0-9 and a-f alone, so an
        // upper-case 'A' fails as well as a misplaced dash.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Returns the keys in the order of the text, which holds only because ordered_json keeps insertion
// order; the default json type would sort them, and the order checks would then compare against
// the wrong sequence.
std::vector<std::string> Keys(const Ordered& object) {
    std::vector<std::string> keys;
    // An explicit iterator is needed for key(); a range-for over the object yields just the
    // values.
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Parses the text afresh for each test. Malformed JSON makes parse throw while the fixture is
// being built, so the test fails before its body runs.
class AssetText : public ::testing::Test {
protected:
    Ordered doc = Ordered::parse(DefaultInputActions::assetJson);
};

TEST_F(AssetText, TopLevelShape) {
    // The keys are compared first because doc is not const: indexing it with an absent key would
    // insert that key with a null value and so change what Keys sees.
    EXPECT_EQ(Keys(doc), (std::vector<std::string>{"version", "name", "maps", "controlSchemes"}));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["name"], "Default Input Actions");
}

// Walks the tables and the asset side by side by index, so a swapped pair of entries fails even
// when the content is the same. The sizes are asserted, not merely expected, before each loop
// because the loops index both sides.
TEST_F(AssetText, MapsActionsAndBindingsAsTabled) {
    std::vector<MapRow> expected = Maps();
    ASSERT_EQ(doc["maps"].size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        const Ordered& map = doc["maps"][m];
        SCOPED_TRACE(expected[m].name);
        EXPECT_EQ(Keys(map), (std::vector<std::string>{"name", "id", "actions", "bindings"}));
        EXPECT_EQ(map["name"], expected[m].name);
        ASSERT_EQ(map["actions"].size(), expected[m].actions.size());
        for (size_t a = 0; a < expected[m].actions.size(); ++a) {
            const Ordered& action = map["actions"][a];
            const ActionRow& row = expected[m].actions[a];
            SCOPED_TRACE(row.name);
            // The full key list is compared, so an extra, missing or reordered field fails even if
            // the values checked below agree.
            EXPECT_EQ(Keys(action), (std::vector<std::string>{"name", "type", "id", "expectedControlType", "processors",
                                                              "interactions", "initialStateCheck"}));
            EXPECT_EQ(action["name"], row.name);
            EXPECT_EQ(action["type"], row.type);
            EXPECT_EQ(action["expectedControlType"], row.expectedControlType);
            EXPECT_EQ(action["processors"], "");
            EXPECT_EQ(action["interactions"], "");
            EXPECT_EQ(action["initialStateCheck"], row.initialStateCheck);
        }
        ASSERT_EQ(map["bindings"].size(), expected[m].bindings.size());
        for (size_t b = 0; b < expected[m].bindings.size(); ++b) {
            const Ordered& binding = map["bindings"][b];
            const BindingRow& row = expected[m].bindings[b];
            // Binding names are often empty or repeated, so the trace gives the position, counted
            // from 1: index 0 is reported as "binding 1".
            SCOPED_TRACE("binding " + std::to_string(b + 1));
            EXPECT_EQ(Keys(binding),
                      (std::vector<std::string>{"name", "id", "path", "interactions", "processors", "groups", "action",
                                                "isComposite", "isPartOfComposite"}));
            EXPECT_EQ(binding["action"], row.action);
            EXPECT_EQ(binding["name"], row.name);
            EXPECT_EQ(binding["path"], row.path);
            EXPECT_EQ(binding["interactions"], row.interactions);
            EXPECT_EQ(binding["processors"], row.processors);
            EXPECT_EQ(binding["groups"], row.groups);
            // The flags follow from the name: "2D Vector" expects true and false, "left" expects
            // false and true, and an empty name expects false twice.
            bool composite = row.name == "2D Vector";
            bool part = !row.name.empty() && !composite;
            EXPECT_EQ(binding["isComposite"], composite);
            EXPECT_EQ(binding["isPartOfComposite"], part);
        }
    }
}

// Device order counts as well as scheme order. The generic scheme lists four optional devices,
// while each of the two move schemes requires both hand controllers.
TEST_F(AssetText, ControlSchemesAsTabled) {
    struct Device {
        std::string path;
        bool optional;
    };
    struct Scheme {
        std::string name;
        std::vector<Device> devices;
    };
    const std::string L = "<XRController>{LeftHand}";
    const std::string R = "<XRController>{RightHand}";
    std::vector<Scheme> expected = {
        {G, {{L, true}, {R, true}, {"<XRController>", true}, {"<WMRHMD>", true}}},
        {C, {{L, false}, {R, false}}},
        {N, {{L, false}, {R, false}}},
    };
    ASSERT_EQ(doc["controlSchemes"].size(), expected.size());
    for (size_t s = 0; s < expected.size(); ++s) {
        const Ordered& scheme = doc["controlSchemes"][s];
        EXPECT_EQ(Keys(scheme), (std::vector<std::string>{"name", "bindingGroup", "devices"}));
        EXPECT_EQ(scheme["name"], expected[s].name);
        // The group equals the scheme's name, which ties the groups column of the binding tables
        // to these schemes.
        EXPECT_EQ(scheme["bindingGroup"], expected[s].name);
        ASSERT_EQ(scheme["devices"].size(), expected[s].devices.size());
        for (size_t d = 0; d < expected[s].devices.size(); ++d) {
            const Ordered& device = scheme["devices"][d];
            EXPECT_EQ(Keys(device), (std::vector<std::string>{"devicePath", "isOptional", "isOR"}));
            EXPECT_EQ(device["devicePath"], expected[s].devices[d].path);
            EXPECT_EQ(device["isOptional"], expected[s].devices[d].optional);
            EXPECT_EQ(device["isOR"], false);
        }
    }
}

// Collects the ids of maps, actions and bindings into one set, so an id shared between, say, an
// action and a binding is caught too.
TEST_F(AssetText, HundredAndFourDistinctLowerCaseGuids) {
    std::set<std::string> ids;
    int count = 0;
    auto take = [&](const Ordered& item) {
        // The conversion to std::string throws if the id is not a JSON string, which fails the
        // test.
        std::string id = item["id"];
        EXPECT_TRUE(IsLowerCaseGuid(id)) << id;
        ids.insert(id);
        ++count;
    };
    for (const Ordered& map : doc["maps"]) {
        take(map);
        for (const Ordered& action : map["actions"]) take(action);
        for (const Ordered& binding : map["bindings"]) take(binding);
    }
    // 4 maps + 35 actions + 65 bindings = 104. The count shows that nothing is missing or added;
    // the set's size drops below it as soon as one id repeats.
    EXPECT_EQ(count, 104);
    EXPECT_EQ(ids.size(), 104u);
}

// Checks the object built from the asset instead of the text, so it notices entries lost or
// reordered on the way.
TEST(AssetCounts, LiveSetHasTheTabledCounts) {
    DefaultInputActions set;
    EXPECT_EQ(set.asset().ActionMaps().size(), 4u);
    EXPECT_EQ(set.GetEnumerator().size(), 35u);
    std::vector<Engine::InputBinding> bindings = set.bindings();
    ASSERT_EQ(bindings.size(), 65u);
    int plain = 0;
    int composites = 0;
    int parts = 0;
    for (const Engine::InputBinding& b : bindings) {
        // The flags add as 0 or 1. Each hand has two composites of four parts, giving 4 heads and
        // 16 parts, and 65 - 20 leaves 45 plain bindings.
        plain += !b.isComposite && !b.isPartOfComposite;
        composites += b.isComposite;
        parts += b.isPartOfComposite;
    }
    EXPECT_EQ(plain, 45);
    EXPECT_EQ(composites, 4);
    EXPECT_EQ(parts, 16);
    ASSERT_EQ(set.controlSchemes().size(), 3u);
    EXPECT_EQ(set.controlSchemes()[0].name, G);
    EXPECT_EQ(set.controlSchemes()[2].deviceRequirements.size(), 2u);
    std::vector<std::string> order;
    for (Engine::InputAction* a : set) order.push_back(a->ToString());
    EXPECT_EQ(order.front(), "HMD/Position");
    // Two HMD actions come first, and UI Press is fifth in the hand map: 2 + 4 = 6.
    EXPECT_EQ(order[6], "LeftHand/UI Press");
    EXPECT_EQ(order.back(), "General/DragPose");
}

}  // namespace
