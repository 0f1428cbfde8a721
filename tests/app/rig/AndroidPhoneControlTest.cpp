// The phone's touch navigation: pinch, two-finger turn, long press, double tap and the back
// key, driven through the input system's touch screen and keyboard frame by frame.

#include "app/rig/AndroidPhoneControl.h"
#include "app/ui/GlobalUIPanel.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Testing::ExpectNear;

// A frame of a quarter second: game time stays exact in binary, so 12 frames are 3 s.
constexpr float kFrame = 0.25f;

// Whether two rotations turn every direction alike (q and -q are the same rotation).
void ExpectSameRotation(const Engine::Quaternion& actual, const Engine::Quaternion& expected) {
    EXPECT_LT(Engine::Rotation::Angle(actual, expected), 0.01f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// The phone's view object under a parent, started (its start pose taken) by one frame.
class Phone : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetHeadsetMode(false);
        Engine::SceneObject& parent = world.CreateObject("Camera Offset Parent");
        view = &world.CreateObject("Camera Offset");
        view->GetTransform().SetParent(&parent.GetTransform(), false);
        view->GetTransform().SetLocalPosition(startPosition);
        view->GetTransform().SetLocalRotation(startRotation);
        control = &view->AddComponent<AndroidPhoneControl>();
        Frame();
    }

    void Frame() { world.Step(kFrame); }
    Engine::Touchscreen& Touches() { return input.Touches(); }
    Engine::Transform& View() { return view->GetTransform(); }

    // Both fingers down in one frame; they are listed in the order they went down (0, 1).
    void TwoFingers(const Vector2& a, const Vector2& b) {
        Touches().Begin(0, a);
        Touches().Begin(1, b);
        Frame();
    }
    void LiftAll() {
        Touches().End(0);
        Touches().End(1);
        Frame();
        Frame();
    }

    const Vector3 startPosition{0.5f, 1.0f, -2.0f};
    const Engine::Quaternion startRotation = Engine::Rotation::Euler(10.0f, 20.0f, 0.0f);
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::SceneObject* view = nullptr;
    AndroidPhoneControl* control = nullptr;
};

TEST_F(Phone, TakesItsStartPoseBeforeTheFirstFrame) {
    ExpectNear(control->currentPosition, startPosition);
    ExpectSameRotation(control->currentRotation, startRotation);
}

// ---------------------------------------------------------------- pinch

struct PinchCase {
    std::string name;
    float from;      // pixels between the fingers once the baseline is set
    float to;        // pixels after the step
    float expected;  // scene units along the local forward
};

class PhonePinch : public Phone, public ::testing::WithParamInterface<PinchCase> {};

// The fingers move apart symmetrically, so their mean movement (the turn) is zero and the
// object keeps the yaw of its accumulated angles (270: yaw 90, forward +x).
TEST_P(PhonePinch, MovesAlongTheLocalForwardByTheChangeInDistance) {
    const PinchCase& c = GetParam();
    control->cumulativeRotationY = 270.0f;
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, {450.0f - c.from * 0.5f, 300.0f});
    Touches().Move(1, {450.0f + c.from * 0.5f, 300.0f});
    Frame();
    EXPECT_FLOAT_EQ(control->initialPinchDistance, c.from);
    const Vector3 before = View().LocalPosition();
    ExpectNear(before, startPosition);  // the frame that sets the baseline moves nothing
    Touches().Move(0, {450.0f - c.to * 0.5f, 300.0f});
    Touches().Move(1, {450.0f + c.to * 0.5f, 300.0f});
    Frame();
    ExpectNear(View().LocalPosition(), before + Vector3(c.expected, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(control->initialPinchDistance, c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, PhonePinch,
                         ::testing::Values(PinchCase{"Spread300To310MovesForwardATenth", 300.0f, 310.0f, 0.1f},
                                           PinchCase{"Close310To300MovesBackATenth", 310.0f, 300.0f, -0.1f},
                                           PinchCase{"SameDistanceStays", 300.0f, 300.0f, 0.0f}),
                         Testing::CaseName());

TEST_F(Phone, PinchBaselineIsDroppedWithoutExactlyTwoTouches) {
    TwoFingers({400.0f, 300.0f}, {700.0f, 300.0f});
    Touches().Move(1, {710.0f, 300.0f});
    Frame();
    EXPECT_GT(control->initialPinchDistance, 0.0f);
    Touches().End(1);
    Frame();  // the lifted finger is still listed (ended) in this frame
    EXPECT_GT(control->initialPinchDistance, 0.0f);
    Frame();
    EXPECT_EQ(control->initialPinchDistance, 0.0f);
    // A new gesture starts with a baseline frame again: it does not move.
    Touches().Begin(1, {700.0f, 300.0f});
    Frame();
    const Vector3 before = View().LocalPosition();
    Touches().Move(1, {750.0f, 300.0f});
    Frame();
    ExpectNear(View().LocalPosition(), before);
}

// ---------------------------------------------------------------- turn

struct TurnCase {
    std::string name;
    float startX;  // accumulated angles, degrees
    float startY;
    Vector2 movement;  // of both fingers, pixels
    float expectedX;
    float expectedY;
};

class PhoneTurn : public Phone, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PhoneTurn, AccumulatesTheMeanMovementAndTurnsToTheAngles) {
    const TurnCase& c = GetParam();
    control->cumulativeRotationX = c.startX;
    control->cumulativeRotationY = c.startY;
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, Vector2(400.0f, 300.0f) + c.movement);
    Touches().Move(1, Vector2(500.0f, 300.0f) + c.movement);
    Frame();
    EXPECT_NEAR(control->cumulativeRotationX, c.expectedX, 1e-3f);
    EXPECT_NEAR(control->cumulativeRotationY, c.expectedY, 1e-3f);
    ExpectSameRotation(View().LocalRotation(), Engine::Rotation::Euler(-c.expectedX, -c.expectedY, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhoneTurn,
    ::testing::Values(TurnCase{"TwentyPixelsRightGivesYaw357", 0.0f, 0.0f, {20.0f, 0.0f}, 0.0f, 357.0f},
                      TurnCase{"TwentyPixelsLeftGivesYaw3", 0.0f, 0.0f, {-20.0f, 0.0f}, 0.0f, 3.0f},
                      TurnCase{"Pitch359PlusTenPixelsUpWrapsToHalf", 359.0f, 0.0f, {0.0f, 10.0f}, 0.5f, 0.0f},
                      TurnCase{"DiagonalTurnsBoth", 30.0f, 40.0f, {10.0f, -20.0f}, 27.0f, 38.5f}),
    Testing::CaseName());

TEST_F(Phone, YawOfMinus357IsTheSameAsThree) {
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, {420.0f, 300.0f});
    Touches().Move(1, {520.0f, 300.0f});
    Frame();
    ExpectSameRotation(View().LocalRotation(), Engine::Rotation::Euler(0.0f, 3.0f, 0.0f));
}

TEST_F(Phone, FirstTwoFingerFrameReplacesTheStartRotationByTheAngles) {
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});  // still fingers: the turn runs, unmoved
    ExpectSameRotation(View().LocalRotation(), Engine::Rotation::Identity());
    ExpectNear(View().LocalPosition(), startPosition);
}

// ---------------------------------------------------------------- long press

struct HoldCase {
    std::string name;
    int stillFrames;  // frames of a quarter second after the touch began
    bool reset;
};

class PhoneHold : public Phone, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PhoneHold, OneStillFingerForThreeSecondsRestoresTheStartPose) {
    const HoldCase& c = GetParam();
    // Turn and push the view away from its start pose first.
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, {420.0f, 300.0f});
    Touches().Move(1, {520.0f, 300.0f});
    Frame();
    View().SetLocalPosition({9.0f, 9.0f, 9.0f});
    LiftAll();
    const Engine::Quaternion turned = View().LocalRotation();

    Touches().Begin(0, {300.0f, 300.0f});
    Frame();
    for (int i = 0; i < c.stillFrames; ++i) Frame();
    EXPECT_EQ(control->isLongPress, c.reset);
    Frame();  // the pose comes back in the frame after the long press is seen
    if (c.reset) {
        ExpectNear(View().LocalPosition(), startPosition);
        ExpectSameRotation(View().LocalRotation(), startRotation);
    } else {
        ExpectNear(View().LocalPosition(), {9.0f, 9.0f, 9.0f});
        ExpectSameRotation(View().LocalRotation(), turned);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PhoneHold,
                         ::testing::Values(HoldCase{"ThreeSecondsResets", 12, true},
                                           HoldCase{"JustUnderThreeSecondsDoesNot", 11, false},
                                           HoldCase{"LongerResetsToo", 20, true}),
                         Testing::CaseName());

TEST_F(Phone, ResetHoldsUntilTheFingerLiftsAndKeepsTheAccumulatedAngles) {
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, {420.0f, 300.0f});
    Touches().Move(1, {520.0f, 300.0f});
    Frame();
    LiftAll();
    EXPECT_NEAR(control->cumulativeRotationY, 357.0f, 1e-3f);

    Touches().Begin(0, {300.0f, 300.0f});
    Frame();
    Touches().Move(0, {310.0f, 300.0f});  // movement in between does not restart the time
    Frame();
    for (int i = 0; i < 11; ++i) Frame();
    EXPECT_TRUE(control->isLongPress);
    // While it is in force, anything that moves the view is undone every frame.
    for (int i = 0; i < 3; ++i) {
        View().SetLocalPosition({5.0f, 5.0f, 5.0f});
        Frame();
        ExpectNear(View().LocalPosition(), startPosition);
    }
    Touches().End(0);
    Frame();
    EXPECT_FALSE(control->isLongPress);
    Frame();
    View().SetLocalPosition({5.0f, 5.0f, 5.0f});
    Frame();
    ExpectNear(View().LocalPosition(), {5.0f, 5.0f, 5.0f});
    EXPECT_NEAR(control->cumulativeRotationY, 357.0f, 1e-3f);

    // The next two-finger frame turns back to the accumulated angles plus its movement.
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    Touches().Move(0, {380.0f, 300.0f});
    Touches().Move(1, {480.0f, 300.0f});
    Frame();
    EXPECT_NEAR(control->cumulativeRotationY, 0.0f, 1e-3f);
    ExpectSameRotation(View().LocalRotation(), Engine::Rotation::Identity());
}

TEST_F(Phone, NoLongPressWhileASecondFingerRests) {
    TwoFingers({400.0f, 300.0f}, {500.0f, 300.0f});
    for (int i = 0; i < 16; ++i) Frame();
    EXPECT_FALSE(control->isLongPress);
}

// ---------------------------------------------------------------- double tap

struct DoubleTapCase {
    std::string name;
    int secondTapFrames;  // frames the second touch stays down
};

class PhoneDoubleTap : public ::testing::Test, public ::testing::WithParamInterface<DoubleTapCase> {
protected:
    void SetUp() override {
        input.SetHeadsetMode(false);
        panel = &world.CreateObject("TimePanel").AddComponent<GlobalUIPanel>();
        control = &world.CreateObject("Camera Offset").AddComponent<AndroidPhoneControl>();
        control->globalUI = panel;
        Frame();
    }
    void Frame() { world.Step(0.02f); }
    void Tap(int downFrames) {
        input.Touches().Begin(0, {200.0f, 200.0f});
        for (int i = 0; i < downFrames; ++i) Frame();
        input.Touches().End(0);
        Frame();
        Frame();
    }

    Engine::World world;
    Engine::InputSystem input{world};
    GlobalUIPanel* panel = nullptr;
    AndroidPhoneControl* control = nullptr;
};

// However many frames the second tap lasts, the panel flips once (its second touch begins once).
TEST_P(PhoneDoubleTap, TogglesThePanelOnceWhateverTheSecondTapLasts) {
    ASSERT_TRUE(panel->Active());
    Tap(1);
    EXPECT_TRUE(panel->Active());  // a single tap does nothing
    Tap(GetParam().secondTapFrames);
    EXPECT_FALSE(panel->Active());
    // A second double tap later shows it again.
    for (int i = 0; i < 40; ++i) Frame();
    Tap(1);
    Tap(GetParam().secondTapFrames);
    EXPECT_TRUE(panel->Active());
}

INSTANTIATE_TEST_SUITE_P(Table, PhoneDoubleTap,
                         ::testing::Values(DoubleTapCase{"OneFrame", 1}, DoubleTapCase{"TwoFrames", 2},
                                           DoubleTapCase{"ThreeFrames", 3}, DoubleTapCase{"TenFrames", 10}),
                         Testing::CaseName());

TEST_F(PhoneDoubleTap, ATripleTapTogglesOnlyAtItsSecondTouch) {
    Tap(1);
    Tap(1);
    Tap(1);
    EXPECT_FALSE(panel->Active());
}

TEST_F(PhoneDoubleTap, WithoutAPanelWarnsOncePerDoubleTap) {
    control->globalUI = nullptr;
    Engine::LogCapture log;
    Tap(1);
    Tap(4);
    ASSERT_EQ(log.CountType(Engine::LogType::Warning), 1);
    EXPECT_EQ(log.Entries().back().message, "Global UI is not set");
}

// ---------------------------------------------------------------- back key

// Three scenes of the app's names, each with the phone control on one object, in a
// build list of their own.
class PhoneBackKey : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        root = std::filesystem::temp_directory_path() / ("phone-back-key-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        std::string list = R"({"format": "build list", "version": 1, "scenes": [)";
        const char* names[] = {"Menu", "SolarSystemScene", "SolarSystemTourScene"};
        for (int i = 0; i < 3; ++i) {
            std::ofstream(root / "scenes" / (std::string(names[i]) + ".scene.json"))
                << R"({"format": "scene", "version": 1, "tags": [], "objects": [)"
                << R"({"id": 1, "name": "Phone View", "components": [{"id": 2, "type": "AndroidPhoneControl"}]}]})";
            list += std::string(i > 0 ? ", " : "") + "\"scenes/" + names[i] + ".scene.json\"";
        }
        std::ofstream(root / "scenes" / "BuildList.json") << list << "]}";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root); }

    static inline std::filesystem::path root;
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::AssetStore store{root.string()};
    Engine::SceneManager scenes{world, store, Engine::BuildList::Load(store)};
};

TEST_P(PhoneBackKey, QuitsInMenuAndLoadsMenuElsewhere) {
    input.SetHeadsetMode(false);
    ASSERT_TRUE(scenes.LoadScene(GetParam()));
    world.Step(0.02f);
    input.Keys().SetKey(Engine::Key::Escape, true);
    world.Step(0.02f);
    if (GetParam() == "Menu") {
        EXPECT_TRUE(world.QuitRequested());
        EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
    } else {
        EXPECT_FALSE(world.QuitRequested());
        EXPECT_EQ(scenes.ActiveSceneName(), "Menu");
        EXPECT_EQ(world.FindScene(GetParam()), nullptr);  // the other scene is gone
    }
    // Held down, the key does not act again.
    world.Step(0.02f);
    EXPECT_EQ(world.QuitRequested(), GetParam() == "Menu");
}

INSTANTIATE_TEST_SUITE_P(Table, PhoneBackKey,
                         ::testing::Values("Menu", "SolarSystemScene", "SolarSystemTourScene"),
                         [](const ::testing::TestParamInfo<std::string>& scene) { return scene.param; });

}  // namespace
