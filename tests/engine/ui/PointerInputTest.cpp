// Pointers through the input module: the mouse on overlay canvases, controller rays and
// touches on world-space canvases, with the event system's rules.

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it receives as "<object>.<event>".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Must be set before the first pointer event, because Write uses it unchecked; MakeElement
    // does so as it adds the component.
    Journal* journal = nullptr;
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }

private:
    void Write(const char* what) { journal->push_back(GetSceneObject().Name() + "." + what); }
};

// The screen centre is (640, 360). Elements at offset zero on an overlay canvas are centred there,
// which is why most mouse tests aim at that point.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class Pointers : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        // The pixel size matches the desktop window, so a screen point means the same to the
        // camera and to the input state.
        camera->AddComponent<Camera>().SetPixelSize(kWidth, kHeight);
        desktop.windowWidth = kWidth;
        desktop.windowHeight = kHeight;
        // The mouse starts outside the window, so tests that use only controllers or touches see
        // no hover from it.
        desktop.mousePosition = {-100.0f, -100.0f};
        desktop.mouseInWindow = false;
    }

    // A root canvas; an overlay is fit to the screen, a world-space one stands 100 x 100
    // units at scale 0.01 (one metre square) at `position`, facing the camera at the origin.
    SceneObject& MakeCanvas(const std::string& name, RenderMode mode, const Vector3& position = {0, 0, 5},
                            int sortingOrder = 0) {
        SceneObject& o = world.CreateObject(name);
        Canvas& canvas = o.AddComponent<Canvas>();
        canvas.renderMode = mode;
        canvas.sortingOrder = sortingOrder;
        RectTransform& rect = o.UseTransform<RectTransform>();
        if (mode == RenderMode::ScreenSpaceOverlay) {
            // An overlay takes its size from the screen, so `position` has no effect in this mode.
            canvas.FitScreen({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        } else {
            rect.SetSizeDelta({100.0f, 100.0f});
            rect.SetLocalPosition(position);
            // The scale makes 100 canvas units one world unit, so an element 50 units wide is 0.5
            // across and reaches 0.25 to each side of its centre.
            rect.SetLocalScale(Vector3(0.01f));
        }
        return o;
    }

    // An element with a hit graphic at an offset from its parent's centre, recording its events.
    SceneObject& MakeElement(const std::string& name, SceneObject& parent, const Vector2& offset, const Vector2& size,
                             bool record = true) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        RectTransform& rect = o.UseTransform<RectTransform>();
        rect.SetSizeDelta(size);
        // The offset counts from the parent's centre because a new RectTransform has both anchors
        // at the middle. On the overlay, an offset of (-200, 0) puts the element's centre at x =
        // 640 - 200 = 440.
        rect.SetAnchoredPosition(offset);
        o.AddComponent<UIImage>();
        if (record) o.AddComponent<Recorder>().journal = &journal;
        return o;
    }

    // Plays one frame of mouse input. The button state is held in `desktop` between calls, so a
    // press or release is the difference between two successive calls, and a click needs at least
    // two.
    void Mouse(float x, float yFromBottom, bool left) {
        desktop.mouseInWindow = true;
        // The desktop state measures y from the top while the tests and the canvas measure it from
        // the bottom, so y = 300 is submitted as 720 - 300 = 420.
        desktop.mousePosition = {x, static_cast<float>(kHeight) - yFromBottom};
        desktop.SetButton(MouseButton::Left, left);
        input.SubmitDesktopInput(desktop);
        world.Step(0.02f);
    }

    // The right controller's aim: from `from` (tracking space, head at the origin) along `direction`.
    void Aim(const Vector3& from, const Vector3& direction, bool trigger) {
        // The device state persists between calls just like the mouse state: a trigger press is a
        // call with true after one with false. Each call also runs one world step, in which the
        // pointer events are sent.
        InputDevice& right = *input.RightHand();
        right.Set("isTracked", true);
        right.Set("pointerPosition", from);
        right.Set("pointerRotation", Rotation::LookRotation(direction));
        right.Set("triggerPressed", trigger);
        world.Step(0.02f);
    }

    // `world` must stay ahead of `scene`, `input` and `module`, whose initialisers use it, and it
    // is destroyed after them.
    World world;
    Scene& scene = world.CreateScene("UI");
    InputSystem input{world};
    PointerInputModule module{world};
    SceneObject* camera = nullptr;
    DesktopInputState desktop;
    Journal journal;
};

TEST_F(Pointers, TheMouseClicksAnOverlayButton) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    // The button covers x 540 to 740 and y 310 to 410 on screen. It has no recorder, as only the
    // click count and the hover are checked.
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, false);
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });

    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(module.Events().Hovered(kMousePointerId), &button);
    // The pointer drifts a few pixels between hover, press and release. It stays on the button
    // throughout, so this still counts as a click.
    Mouse(645.0f, 362.0f, true);
    Mouse(650.0f, 365.0f, false);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button and released beside it: no click.
    Mouse(640.0f, 360.0f, true);
    // The press target and the release target differ, so the count stays at 1.
    Mouse(100.0f, 100.0f, false);
    EXPECT_EQ(clicks, 1);
    // Pressed beside it and released on it: no click either.
    Mouse(100.0f, 100.0f, true);
    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, EnterAndExitComeInPairs) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    // On screen A spans x 390 to 490, B 790 to 890 and Inner 820 to 860. That makes 640 the gap
    // between them and 800 a part of B outside Inner.
    MakeElement("A", canvas, {-200.0f, 0.0f}, {100.0f, 100.0f});
    SceneObject& b = MakeElement("B", canvas, {200.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("Inner", b, {0.0f, 0.0f}, {40.0f, 40.0f});

    Mouse(440.0f, 360.0f, false);  // over A
    Mouse(445.0f, 360.0f, false);  // still A: nothing
    Mouse(640.0f, 360.0f, false);  // between: A left
    Mouse(800.0f, 360.0f, false);  // over B's edge
    Mouse(840.0f, 360.0f, false);  // over Inner, inside B: only Inner enters
    Mouse(800.0f, 360.0f, false);  // back to B: only Inner leaves
    // The position is left over B and only the window flag changes, so the final B.exit comes from
    // that flag alone.
    desktop.mouseInWindow = false;  // the mouse leaves the window
    input.SubmitDesktopInput(desktop);
    world.Step(0.02f);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.exit", "B.enter", "Inner.enter", "Inner.exit", "B.exit"}));
}

TEST_F(Pointers, AControllerRayClicksAWorldSpaceButton) {
    SceneObject& canvas = MakeCanvas("Panel", RenderMode::WorldSpace, {0.0f, 0.0f, 5.0f});
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });

    Aim({0, 0, 0}, {0, 0, 1}, false);
    // The frame before this one had the trigger up, so this is the press, and the next call with
    // the trigger up is the release.
    Aim({0, 0, 0}, {0, 0, 1}, true);
    // The slight turn moves the hit point by 0.01 * 5 = 0.05 units, well inside the button's half
    // width of 0.25.
    Aim({0, 0, 0}, {0.01f, 0, 1}, false);  // still on the button when released
    EXPECT_EQ(clicks, 1);
    Aim({0, 0, 0}, {0, 1, 0}, false);  // pointing up: off the panel
    EXPECT_EQ(module.Events().Hovered(kRightRayPointerId), nullptr);
    // Up is delivered before click, and the exit comes only once the ray has left the panel.
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
}

TEST_F(Pointers, TheRayFollowsTheHeadCamera) {
    // The camera stands for the head: turned and moved, it carries the controller's ray along.
    camera->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The quarter turn sends the camera's forward axis to +X, so a ray straight ahead in tracking
    // space starts at (10, 0, 0) and meets the panel at x = 15.
    camera->GetTransform().SetRotation(Rotation::Euler({0.0f, 90.0f, 0.0f}));  // looking along +X
    SceneObject& canvas = MakeCanvas("Panel", RenderMode::WorldSpace, {15.0f, 0.0f, 0.0f});
    // The canvas gets the same turn as the camera; otherwise the ray would run along its plane
    // instead of through its front.
    canvas.GetTransform().SetRotation(Rotation::Euler({0.0f, 90.0f, 0.0f}));
    MakeElement("Button", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    Aim({0, 0, 0}, {0, 0, 1}, false);
    EXPECT_EQ(journal, (Journal{"Button.enter"}));
}

TEST_F(Pointers, AGraphicSeenFromBehindIsNotHit) {
    SceneObject& canvas = MakeCanvas("Panel", RenderMode::WorldSpace, {0.0f, 0.0f, 5.0f});
    // Half a turn about the vertical axis leaves the button at the same place on the ray but shows
    // its back, so facing alone decides the result.
    canvas.GetTransform().SetRotation(Rotation::Euler({0.0f, 180.0f, 0.0f}));
    MakeElement("Button", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    Aim({0, 0, 0}, {0, 0, 1}, false);
    EXPECT_TRUE(journal.empty());
}

// `expected` is the whole journal for hover, press and release, so it also shows that the other
// panel received nothing.
struct BlockCase {
    std::string name;
    bool frontBlocks;
    bool frontInteractable;
    Journal expected;
};

class RayBlocking : public Pointers, public ::testing::WithParamInterface<BlockCase> {};

// A panel in front of a button: its canvas group decides whether the ray stops there.
TEST_P(RayBlocking, ACanvasGroupThatDoesNotBlockLetsTheRayThrough) {
    const BlockCase& c = GetParam();
    SceneObject& back = MakeCanvas("Back", RenderMode::WorldSpace, {0.0f, 0.0f, 5.0f});
    SceneObject& button = MakeElement("Button", back, {0.0f, 0.0f}, {50.0f, 50.0f});
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    SceneObject& front = MakeCanvas("Front", RenderMode::WorldSpace, {0.0f, 0.0f, 3.0f});
    CanvasGroup& group = front.AddComponent<CanvasGroup>();
    group.blocksRaycasts = c.frontBlocks;
    group.interactable = c.frontInteractable;
    // Cover fills the front canvas two units nearer than Button, so the ray passes through Cover
    // first in all the cases.
    MakeElement("Cover", front, {0.0f, 0.0f}, {100.0f, 100.0f});

    Aim({0, 0, 0}, {0, 0, 1}, false);
    Aim({0, 0, 0}, {0, 0, 1}, true);
    Aim({0, 0, 0}, {0, 0, 1}, false);
    EXPECT_EQ(journal, c.expected);
    // Derives the click count from the table: a journal of more than two entries that starts with
    // Button.enter means the Button component was clicked once; any other means it was not. The
    // three entries needed rule out a mere hover.
    EXPECT_EQ(clicks, c.expected.size() > 2 && c.expected[0] == "Button.enter" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RayBlocking,
    ::testing::Values(BlockCase{"NotBlocking", false, true, {"Button.enter", "Button.down", "Button.up", "Button.click"}},
                      BlockCase{"Blocking", true, true, {"Cover.enter", "Cover.down", "Cover.up", "Cover.click"}},
                      // Interactable does not let the ray through; only blocksRaycasts does.
                      BlockCase{"BlockingButNotInteractable", true, false,
                                {"Cover.enter", "Cover.down", "Cover.up", "Cover.click"}}),
    Testing::CaseName());

TEST_F(Pointers, ANonInteractableButtonTakesTheHitButDoesNotClick) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    // The group sits on the canvas, so the button is made non-interactable by an ancestor and not
    // by its own flag.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, false);
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    Mouse(640.0f, 360.0f, false);
    Mouse(640.0f, 360.0f, true);
    Mouse(640.0f, 360.0f, false);
    // The hit is still taken: the button stays hovered although it refuses the click, so nothing
    // behind it would get the pointer.
    EXPECT_EQ(module.Events().Hovered(kMousePointerId), &button);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointers, ARaycastTargetOffLetsThePointerThrough) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    MakeElement("Below", canvas, {0.0f, 0.0f}, {200.0f, 200.0f});
    SceneObject& label = MakeElement("Label", canvas, {0.0f, 0.0f}, {100.0f, 100.0f});
    // Label is the later sibling and would win at the centre; with its raycast target off, the hit
    // falls to Below.
    label.GetComponent<UIImage>()->raycastTarget = false;
    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(journal, (Journal{"Below.enter"}));
}

// The canvases are created in a fixed order, first then second, so the orders in a case decide
// which is on top and a tie falls back to creation order.
struct OrderCase {
    std::string name;
    int firstOrder;
    int secondOrder;
    std::string expected;
};

class OverlayOrder : public Pointers, public ::testing::WithParamInterface<OrderCase> {};

// Two overlapping overlay canvases: the higher sortingOrder is on top, on a tie the later one.
TEST_P(OverlayOrder, TheTopCanvasTakesTheHit) {
    const OrderCase& c = GetParam();
    SceneObject& first = MakeCanvas("First", RenderMode::ScreenSpaceOverlay, {}, c.firstOrder);
    MakeElement("FirstPanel", first, {0.0f, 0.0f}, {200.0f, 200.0f});
    SceneObject& second = MakeCanvas("Second", RenderMode::ScreenSpaceOverlay, {}, c.secondOrder);
    MakeElement("SecondPanel", second, {0.0f, 0.0f}, {200.0f, 200.0f});
    Mouse(640.0f, 360.0f, false);
    // A fatal assertion, because the next line dereferences the hovered object.
    ASSERT_NE(module.Events().Hovered(kMousePointerId), nullptr);
    EXPECT_EQ(module.Events().Hovered(kMousePointerId)->Name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlayOrder,
                         ::testing::Values(OrderCase{"HigherFirst", 2, 1, "FirstPanel"},
                                           OrderCase{"HigherSecond", 0, 1, "SecondPanel"},
                                           OrderCase{"TieLaterWins", 0, 0, "SecondPanel"}),
                         Testing::CaseName());

TEST_F(Pointers, InsideACanvasTheLaterSiblingIsOnTop) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& first = MakeElement("First", canvas, {0.0f, 0.0f}, {200.0f, 200.0f});
    MakeElement("Child", first, {0.0f, 0.0f}, {50.0f, 50.0f});
    // The offset leaves Second spanning x 570 to 770, so it still covers the centre, where First
    // and Child also lie.
    MakeElement("Second", canvas, {30.0f, 0.0f}, {200.0f, 200.0f});
    Mouse(640.0f, 360.0f, false);  // over all three: the later sibling covers the child
    EXPECT_EQ(module.Events().Hovered(kMousePointerId)->Name(), "Second");
}

// The far canvas is created first in the test, and both panels are centred on the ray, so distance
// and sorting order are what a case varies.
struct WorldOrderCase {
    std::string name;
    int farOrder;
    int nearOrder;
    std::string expected;
};

class WorldOrder : public Pointers, public ::testing::WithParamInterface<WorldOrderCase> {};

// World-space canvases do not write depth: a higher sortingOrder is drawn later and covers
// a nearer canvas; for equal orders the nearer one is drawn last.
TEST_P(WorldOrder, TheCanvasDrawnLastTakesTheHit) {
    const WorldOrderCase& c = GetParam();
    // At 8 units the panel is twice as far as the near one at 4. With orders 5 and 0 it still
    // takes the hit, as sorting order is compared before distance.
    SceneObject& far = MakeCanvas("Far", RenderMode::WorldSpace, {0.0f, 0.0f, 8.0f}, c.farOrder);
    MakeElement("FarPanel", far, {0.0f, 0.0f}, {100.0f, 100.0f});
    SceneObject& near = MakeCanvas("Near", RenderMode::WorldSpace, {0.0f, 0.0f, 4.0f}, c.nearOrder);
    MakeElement("NearPanel", near, {0.0f, 0.0f}, {100.0f, 100.0f});
    Aim({0, 0, 0}, {0, 0, 1}, false);
    EXPECT_EQ(journal, (Journal{c.expected + ".enter"}));
}

INSTANTIATE_TEST_SUITE_P(Table, WorldOrder,
                         ::testing::Values(WorldOrderCase{"EqualOrdersNearerWins", 0, 0, "NearPanel"},
                                           WorldOrderCase{"HigherOrderWinsFarther", 5, 0, "FarPanel"},
                                           WorldOrderCase{"HigherOrderNear", 0, 1, "NearPanel"}),
                         Testing::CaseName());

TEST_F(Pointers, ADisabledNestedCanvasHidesItsGraphics) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    MakeElement("Below", canvas, {0.0f, 0.0f}, {300.0f, 300.0f});
    SceneObject& nested = MakeElement("Nested", canvas, {0.0f, 0.0f}, {200.0f, 200.0f});
    // Nested carries its own image besides the canvas. Disabling the canvas hides that image as
    // well as Inside, so the pointer falls through to Below.
    nested.AddComponent<Canvas>().SetEnabled(false);
    MakeElement("Inside", nested, {0.0f, 0.0f}, {100.0f, 100.0f});
    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(journal, (Journal{"Below.enter"}));
}

TEST_F(Pointers, TheStandardToggleChangesOnClickAndTellsOnlyChanges) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& box = MakeElement("Box", canvas, {0.0f, 0.0f}, {60.0f, 60.0f}, false);
    SceneObject& mark = MakeElement("Mark", box, {0.0f, 0.0f}, {40.0f, 40.0f}, false);
    // The mark lies over the middle of the box, where the test clicks. With its raycast target
    // off, the box itself is hit there.
    mark.GetComponent<UIImage>()->raycastTarget = false;
    Toggle& toggle = box.AddComponent<Toggle>();
    toggle.graphic = mark.GetComponent<UIImage>();
    // Sets a known starting value of off, so that the first click must turn the toggle on.
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool v) { heard.push_back(v); });

    // Press and release on the box make one click; no separate hover frame is needed before it.
    Mouse(640.0f, 360.0f, true);
    Mouse(640.0f, 360.0f, false);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.GetComponent<UIImage>()->IsEnabled());
    toggle.SetIsOn(true);  // no change: nothing told
    Mouse(640.0f, 360.0f, true);
    Mouse(640.0f, 360.0f, false);
    EXPECT_FALSE(toggle.IsOn());
    // The mark follows the value by being enabled or disabled, so the same component must be off
    // again after the second click.
    EXPECT_FALSE(mark.GetComponent<UIImage>()->IsEnabled());
    // Two entries for two clicks: the SetIsOn(true) between them found the toggle already on and
    // added nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Pointers, TheSliderFollowsAPressAndADragBeyondItsEnds) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& track = MakeElement("Track", canvas, {0.0f, 0.0f}, {400.0f, 40.0f}, false);
    Slider& slider = track.AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });

    // The track spans x 440 to 840, so x = 540 gives (540 - 440) / 400 = 0.25. The press alone
    // sets the value, before any drag.
    Mouse(540.0f, 360.0f, true);  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    // The track covers y 340 to 380, so y = 300 is below it. Only x counts during the drag: (740 -
    // 440) / 400 = 0.75.
    Mouse(740.0f, 300.0f, true);  // dragged off the track's height: still followed
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // The raw fraction would be (1200 - 440) / 400 = 1.9; the value is clamped to 1.
    Mouse(1200.0f, 360.0f, true);  // beyond the right end
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Mouse(1200.0f, 360.0f, false);
    // This is the track's left end, which would read as 0 if the slider still followed the
    // pointer.
    Mouse(440.0f, 360.0f, false);  // released: moving no longer changes it
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(Pointers, AButtonShowsHoverPressAndDisabledLooks) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& o = MakeElement("Button", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, false);
    Button& button = o.AddComponent<Button>();
    UIImage& image = *o.GetComponent<UIImage>();
    // The tint goes to this graphic, so it is set before the first frame is played.
    button.targetGraphic = &image;
    button.colors.highlightedColor = {0.9f, 0.9f, 1.0f, 1.0f};
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    button.colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};

    // Inside the window but off the button, which covers x 540 to 740 and y 310 to 410, so the
    // normal look is expected.
    Mouse(100.0f, 100.0f, false);
    EXPECT_EQ(image.TintColor(), Color::White());
    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(image.TintColor(), Color(0.9f, 0.9f, 1.0f, 1.0f));
    Mouse(640.0f, 360.0f, true);
    EXPECT_EQ(image.TintColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    Mouse(100.0f, 100.0f, true);  // held but outside: not pressed
    EXPECT_EQ(image.TintColor(), Color::White());
    Mouse(100.0f, 100.0f, false);
    button.interactable = false;
    // The flag is written directly, so a step is run to let the button bring its tint in line
    // before the check.
    world.Step(0.02f);
    EXPECT_EQ(image.TintColor(), Color(0.3f, 0.3f, 0.3f, 0.5f));
}

TEST_F(Pointers, ATouchOnThePhoneReachesWorldSpaceThroughTheMainCamera) {
    // With headset mode off, touches act as pointers and reach world-space canvases through the
    // tagged main camera.
    input.SetHeadsetMode(false);
    SceneObject& canvas = MakeCanvas("Panel", RenderMode::WorldSpace, {0.0f, 0.0f, 5.0f});
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    int clicks = 0;
    button.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    input.SubmitDesktopInput(desktop);  // the window's size
    // The screen centre looks straight along the camera's axis, so the touch meets the panel's
    // centre at z = 5. The id must be the same in Begin and End for both to belong to one touch.
    input.Touches().Begin(3, {640.0f, 360.0f});
    world.Step(0.02f);
    input.Touches().End(3);
    world.Step(0.02f);
    // A further frame after the one that handles the lifted finger. By then the touch pointer has
    // left the button, which gives the closing exit.
    world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
}

TEST_F(Pointers, ThePhonesMouseTouchClicksAnOverlayButton) {
    input.SetHeadsetMode(false);
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    button.AddComponent<Button>();
    Mouse(640.0f, 360.0f, true);  // the simulator turns the left button into a touch
    Mouse(640.0f, 360.0f, false);
    world.Step(0.02f);
    // The mouse never moved off the button. The exit is there because the pointer was a touch,
    // which ends with the release, while a plain mouse would go on hovering.
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
}

TEST_F(Pointers, TheMouseDoesNotReachWorldSpaceOnAHeadset) {
    SceneObject& canvas = MakeCanvas("Panel", RenderMode::WorldSpace, {0.0f, 0.0f, 5.0f});
    MakeElement("Button", canvas, {0.0f, 0.0f}, {50.0f, 50.0f});
    // Both hands are marked untracked, so no real controller aims at the panel and the simulated
    // hand is what can reach it.
    input.LeftHand()->Set("isTracked", false);
    input.RightHand()->Set("isTracked", false);
    desktop.mouseInWindow = true;
    desktop.mousePosition = {640.0f, 360.0f};
    input.SubmitDesktopInput(desktop);
    world.Step(0.02f);
    // The simulated right hand's ray goes through the cursor and reaches it; the mouse's own
    // pointer does not.
    EXPECT_EQ(module.Events().Hovered(kMousePointerId), nullptr);
    // Shows that the button could be hit at this cursor position, so the null hover of the mouse
    // pointer is not just a miss.
    EXPECT_NE(module.Events().Hovered(kRightRayPointerId), nullptr);
}

TEST_F(Pointers, ADestroyedTargetIsForgotten) {
    SceneObject& canvas = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    SceneObject& button = MakeElement("Button", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    Mouse(640.0f, 360.0f, true);
    // Destroyed while hovered and pressed, so the event system holds it in both roles at this
    // moment.
    world.DestroyImmediate(&button);
    Mouse(640.0f, 360.0f, false);
    EXPECT_EQ(module.Events().Hovered(kMousePointerId), nullptr);
    // The release finds no press target, so there is no up or click, and the destroyed object gets
    // no exit either.
    EXPECT_EQ(journal, (Journal{"Button.enter", "Button.down"}));
}

}  // namespace
}  // namespace Engine
