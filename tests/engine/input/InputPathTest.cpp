/*
 * Checks the text forms that bindings use: control paths, and lists of names with parameters. A
 * path is parsed once and then matched against devices one at a time, each match giving the
 * controls it names; the parsing tests look at the pieces directly and at the malformed texts that
 * must throw.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "engine/input/InputPath.h"
#include "tests/support/CaseName.h"

#include <ostream>

namespace Engine::InputTesting {
namespace {

struct PathCase {
    const char* name;
    const char* path;
    std::vector<std::string> controls;  // control paths matched, in device order
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// InputTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PathMatch : public InputTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathMatch, ResolvesToTheNamedControls) {
    // These two come on top of the fixture's own devices and have layouts derived from
    // XRController and XRHMD, which lets the rows tell a base layout from a derived one.
    input.AddDevice("ViveController", {"RightHand"}, "Vive");
    input.AddDevice("WMRHMD", {}, "WMR");
    ControlPath path = ControlPath::Parse(GetParam().path);
    std::vector<std::string> found;
    for (const auto& device : input.Devices()) {
        std::vector<const InputControl*> controls;
        path.MatchControls(*device, controls);
        for (const InputControl* c : controls) found.push_back(c->Path());
    }
    EXPECT_EQ(found, GetParam().controls);
}

// Path prefixes of the fixture's two controllers. A device added under its own name has that name
// as prefix, such as "/Vive".
const std::string L = "/XR Controller (LeftHand)";
const std::string R = "/XR Controller (RightHand)";

// A base layout also takes devices of derived layouts, but not the other way round. Results show
// the control's own spelling, whatever the case in the path. A control that doesn't exist gives an
// empty result, not an error, and so does a path that names only a device.
INSTANTIATE_TEST_SUITE_P(
    Table, PathMatch,
    ::testing::Values(
        PathCase{"UsageNarrows", "<XRController>{RightHand}/gripPressed", {R + "/gripPressed", "/Vive/gripPressed"}},
        PathCase{"NoUsageTakesEveryController",
                 "<XRController>/joystickClicked",
                 {L + "/joystickClicked", R + "/joystickClicked", "/Vive/joystickClicked"}},
        PathCase{"NamesIgnoreCase", "<xrcontroller>{lefthand}/PRIMARY2DAXIS", {L + "/primary2DAxis"}},
        PathCase{"ChildControl", "<XRController>{LeftHand}/Primary2DAxis/x", {L + "/primary2DAxis/x"}},
        PathCase{"DerivedLayoutOnly", "<ViveController>/devicePose/velocity", {"/Vive/devicePose/velocity"}},
        PathCase{"HeadsetBase", "<XRHMD>/centerEyePosition", {"/XR HMD/centerEyePosition", "/WMR/centerEyePosition"}},
        PathCase{"DerivedHeadset", "<WMRHMD>/centerEyePosition", {"/WMR/centerEyePosition"}},
        PathCase{"AnyDevice", "*/centerEyeRotation", {"/XR HMD/centerEyeRotation", "/WMR/centerEyeRotation"}},
        PathCase{"WildcardChildren",
                 "<XRHMD>/devicePosition/*",
                 {"/XR HMD/devicePosition/x", "/XR HMD/devicePosition/y", "/XR HMD/devicePosition/z",
                  "/WMR/devicePosition/x", "/WMR/devicePosition/y", "/WMR/devicePosition/z"}},
        PathCase{"UnknownControl", "<XRController>/noSuchThing", {}},
        PathCase{"DeviceOnly", "<XRController>{LeftHand}", {}}),
    ::Testing::CaseName());

TEST_F(InputTest, WildcardTakesEveryTopLevelControlOfTheDevice) {
    std::vector<const InputControl*> controls;
    // The count is compared with the device's own list, so a control added to the layout needs no
    // change here.
    ControlPath::Parse("<XRController>{LeftHand}/*").MatchControls(left, controls);
    EXPECT_EQ(controls.size(), left.Controls().size());
}

TEST(ControlPathParse, RejectsMalformedPaths) {
    // In turn: empty text, no layout or star in front, unclosed layout, empty layout, unclosed
    // usage, no slash before the control, an empty step, and a slash at the end.
    for (const char* bad : {"", "XRController/grip", "<XRController", "<>/grip", "<XRController>{LeftHand/grip",
                            "<XRController>grip", "<XRController>//grip", "<XRController>/grip/"}) {
        EXPECT_THROW(ControlPath::Parse(bad), std::invalid_argument) << bad;
    }
    ControlPath p = ControlPath::Parse("<XRController>{LeftHand}{Extra}/a/b");
    EXPECT_EQ(p.layout, "XRController");
    EXPECT_EQ(p.usages, (std::vector<std::string>{"LeftHand", "Extra"}));
    EXPECT_EQ(p.controls, (std::vector<std::string>{"a", "b"}));
}

TEST(NameAndParametersParse, SplitsAtTopLevelCommas) {
    // Only commas outside brackets separate entries, so the one between Sector's parameters
    // doesn't make a fourth. The space before Sector is allowed.
    auto list = NameAndParameters::ParseList("Clamp(min=-1),Invert, Sector(directions=-1,sweepBehavior=3)");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Clamp");
    EXPECT_FLOAT_EQ(list[0].GetFloat("min", 5.0f), -1.0f);
    // The second argument is the fallback: max is absent and gives 5, while min above was given
    // and ignores it.
    EXPECT_FLOAT_EQ(list[0].GetFloat("max", 5.0f), 5.0f);
    EXPECT_EQ(list[1].name, "Invert");
    EXPECT_TRUE(list[1].parameters.empty());
    EXPECT_EQ(list[2].GetInt("directions", 0), -1);
    EXPECT_EQ(list[2].GetInt("SWEEPBEHAVIOR", 0), 3);
    EXPECT_TRUE(NameAndParameters::ParseList("").empty());
    for (const char* bad : {"Clamp(min=1", "Clamp)", "Clamp(min)", "Clamp(min=1)x", ",Invert", "(min=1)"}) {
        EXPECT_THROW(NameAndParameters::ParseList(bad), std::invalid_argument) << bad;
    }
    // Parsing accepts 1.5, since the text alone doesn't say which type is wanted. The error comes
    // when it is read as a whole number, instead of a silent cut to 1.
    NameAndParameters fractional = NameAndParameters::Parse("S(d=1.5)");
    EXPECT_THROW((void)fractional.GetInt("d", 0), std::invalid_argument);
}

}  // namespace
}  // namespace Engine::InputTesting
