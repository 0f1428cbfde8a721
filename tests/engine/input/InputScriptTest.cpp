/*
 * Parses small input scripts and checks what comes out at three levels: the parsed commands, the
 * input state they leave frame by frame, and the exact error text when a script is refused. The
 * replay test drives one desktop state and one touchscreen through successive frames, so each
 * expectation builds on the frames before it. The table of refused scripts compares whole
 * messages, and two more tests do the same for paths that cannot be loaded. The last test checks
 * the key name lookup that commands such as keydown need.
 */
#include "engine/input/InputScript.h"
#include "engine/input/Touchscreen.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Engine {
namespace {

// The script mixes comments, a blank line, a frame out of order (4 after 5) and two spellings of
// one key, so that one replay covers them together.
TEST(InputScript, ReplaysHeldStateFrameByFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# a click and a drag\n"
                                   "3 move 100 50\n"
                                   "3 down left   # pressed where it moved\n"
                                   "  \n"
                                   "5 up left\n"
                                   "5 wheel -2\n"
                                   "4 keydown leftshift\n"
                                   "7 keyup LeftShift\n"
                                   "8 leave\n"
                                   "9 touch 1 begin 10 20\n"
                                   "10 touch 1 move 30 20\n"
                                   "11 touch 1 end",
                                   "click.txt", script, error))
        << error;
    EXPECT_EQ(script.LastFrame(), 11);
    // Twelve lines of text, less the comment line and the blank one, leave ten commands.
    ASSERT_EQ(script.Commands().size(), 10u);
    EXPECT_EQ(script.Commands()[2].kind, InputScript::Kind::KeyDown);  // frame order, file order within
    EXPECT_EQ(script.Commands()[2].line, 7);

    DesktopInputState state;
    state.windowWidth = 200;
    state.windowHeight = 100;
    Touchscreen touches;
    // Apply must run before Update, so that the touch commands of a frame show up in the touches
    // of that same frame. The time passed on is the frame number times 0.02 s. The state is shared
    // by all calls, which is how a button pressed in frame 3 can still be held in frame 4.
    auto frame = [&](int f) {
        script.Apply(f, state, touches);
        touches.Update(f * 0.02);
    };
    frame(1);
    frame(2);
    EXPECT_FALSE(state.Button(MouseButton::Left));
    frame(3);
    EXPECT_EQ(state.mousePosition, Vector2(100.0f, 50.0f));
    EXPECT_TRUE(state.Button(MouseButton::Left));
    frame(4);
    EXPECT_TRUE(state.Button(MouseButton::Left));  // held until released
    // Written "leftshift" in the script and released as "LeftShift": key names match whatever
    // their case.
    EXPECT_TRUE(state.Key(Key::LeftShift));
    frame(5);
    EXPECT_FALSE(state.Button(MouseButton::Left));
    EXPECT_EQ(state.scroll.y, -2.0f);
    frame(6);
    EXPECT_EQ(state.scroll.y, 0.0f);  // the wheel lasts one frame
    EXPECT_TRUE(state.Key(Key::LeftShift));
    frame(7);
    EXPECT_FALSE(state.Key(Key::LeftShift));
    frame(8);
    EXPECT_FALSE(state.mouseInWindow);
    frame(9);
    ASSERT_EQ(touches.TouchCount(), 1);
    EXPECT_EQ(touches.GetTouch(0).fingerId, 1);
    // Scripts count y from the top of the window and touches from the bottom: 100 - 20 = 80.
    EXPECT_EQ(touches.GetTouch(0).position, Vector2(10.0f, 80.0f));  // screen origin at the bottom
    frame(10);
    EXPECT_EQ(touches.GetTouch(0).deltaPosition, Vector2(20.0f, 0.0f));
    frame(11);
    // A finished touch is still listed in the frame in which it ends, so index 0 is valid here.
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Ended);
}

// Text without commands is valid and not an error. Its last frame is 0, below 1, the lowest frame
// a command may name.
TEST(InputScript, AnEmptyScriptDoesNothing) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("", "empty.txt", script, error));
    ASSERT_TRUE(InputScript::Parse("# only a comment\n\n", "empty.txt", script, error));
    EXPECT_EQ(script.LastFrame(), 0);
}

struct BadScript {
    std::string name;
    std::string text;
    std::string error;
};

class InputScriptRefused : public ::testing::TestWithParam<BadScript> {};

// The whole message is compared, so a change to any wording in the parser has to be made in this
// table too.
TEST_P(InputScriptRefused, WithTheFileTheLineAndTheFault) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, "input.txt", script, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptRefused,
    ::testing::Values(
        BadScript{"FrameZero", "0 move 1 2",
                  "input.txt line 1: the frame must be a whole number from 1 to 100000000, not \"0\""},
        BadScript{"FrameNotANumber", "x down left",
                  "input.txt line 1: the frame must be a whole number from 1 to 100000000, not \"x\""},
        BadScript{"FrameTooLate", "100000001 down left",
                  "input.txt line 1: the frame must be a whole number from 1 to 100000000, not \"100000001\""},
        BadScript{"NoCommand", "\n4", "input.txt line 2: a frame without a command"},
        BadScript{"UnknownCommand", "1 jump",
                  "input.txt line 1: unknown command \"jump\" (move, down, up, wheel, keydown, keyup, leave, enter, touch)"},
        BadScript{"UnknownKey", "1 move 1 1\n2 keydown Kay", "input.txt line 2: unknown key \"Kay\""},
        BadScript{"UnknownButton", "1 down thumb", "input.txt line 1: unknown mouse button \"thumb\" (left, right or middle)"},
        BadScript{"MissingCoordinate", "1 move 10", "input.txt line 1: expected \"<frame> move X Y\""},
        BadScript{"ExtraWord", "1 up left now", "input.txt line 1: expected \"<frame> down|up left|right|middle\""},
        BadScript{"BadNumber", "1 move 10 1e99", "input.txt line 1: the position needs two numbers, not \"10\" \"1e99\""},
        BadScript{"WheelNaN", "1 wheel nan", "input.txt line 1: the wheel needs a number of notches, not \"nan\""},
        BadScript{"TouchId", "1 touch 12 begin 1 1", "input.txt line 1: the touch id must be a whole number from 0 to 9, not \"12\""},
        BadScript{"TouchPhase", "1 touch 0 lift", "input.txt line 1: unknown touch phase \"lift\" (begin, move or end)"}),
    Testing::CaseName());

TEST(InputScript, AMissingFileIsNamed) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Load("/no/such/input.txt", script, error));
    EXPECT_EQ(error, "cannot read the input script /no/such/input.txt");
}

// A folder opens as a stream on this system but holds no text: it is no (empty) script.
TEST(InputScript, AFolderIsNoScript) {
    // The temporary directory is a folder that can be expected to exist on any machine, so the
    // refusal comes from its being a folder and not from a missing path.
    const std::string folder = std::filesystem::temp_directory_path().string();
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Load(folder, script, error));
    EXPECT_EQ(error, "cannot read the input script " + folder + ": it is a folder");
}

TEST(KeyNames, EveryKeyRoundTripsByName) {
    for (size_t i = 1; i < keyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // Starts as None so that a lookup that reports success without writing the key fails the
        // comparison below.
        Key back = Key::None;
        ASSERT_TRUE(KeyFromName(KeyName(key), back)) << KeyName(key);
        EXPECT_EQ(back, key);
    }
    Key k = Key::None;
    EXPECT_TRUE(KeyFromName("escape", k));
    EXPECT_EQ(k, Key::Escape);
    // None stands for no key, so a script cannot press it by name.
    EXPECT_FALSE(KeyFromName("None", k));
}

}  // namespace
}  // namespace Engine
