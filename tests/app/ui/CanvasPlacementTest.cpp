/*
 * Tests small UI components in a bare world: a hand menu that becomes a screen panel on a phone
 * and switches itself off on a headset, an adjuster that places and sizes a canvas, a component
 * that writes its text when enabled, and a graphic that draws nothing but takes clicks. The menu
 * and the adjuster act in their start step, so their tests fill in the fields first and then run
 * frames, and the captured log tells how far that step got. The text component acts on activation
 * and needs no frame.
 */
#include "app/ui/HandUIManager.h"
#include "app/ui/NonDrawingGraphic.h"
#include "app/ui/UICanvasPositionAndSizeAdjuster.h"
#include "app/ui/UpdateCurrentTargetText.h"

#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::LogType;
using Engine::RenderMode;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kHeadsetLine = "Running on an Android VR device. Disabling HandUIManager.";

class HandMenu : public ::testing::Test {
protected:
    // A world-space hand canvas with its panel, and the manager (set up as a scene load does).
    HandUIManager& Make(bool withCanvas, bool withRect) {
        canvasObject = &world.CreateObject("HandUI");
        canvas = &canvasObject->AddComponent<Engine::Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        SceneObject& panel = world.CreateObject("Panel");
        panel.GetTransform().SetParent(&canvasObject->GetTransform(), false);
        rect = &panel.UseTransform<Engine::RectTransform>();
        // The starting size and offset differ from what the manager writes, so the tests can tell
        // an untouched rectangle.
        rect->SetSizeDelta({40.0f, 30.0f});
        rect->SetAnchoredPosition({5.0f, 6.0f});
        // The guard lives until Make returns, so the references below are filled in before the
        // manager is set up.
        Engine::World::DeferredCreation loading(world);
        HandUIManager& manager = world.CreateObject("HandUIManager").AddComponent<HandUIManager>();
        if (withCanvas) manager.handUICanvas = canvas;
        if (withRect) manager.handUIRect = rect;
        return manager;
    }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::InputSystem input{world};
    Engine::LogCapture log;
    SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(HandMenu, OnAPhoneTheCanvasBecomesAFixedScreenPanel) {
    // A new InputSystem counts as a headset, which the next test relies on, so the phone has to be
    // chosen before the manager starts.
    input.SetHeadsetMode(false);
    HandUIManager& manager = Make(true, true);
    world.Step(0.02f);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->worldCamera.Get(), nullptr);
    EXPECT_EQ(rect->Size(), Vector2(300.0f, 200.0f));
    // Both anchors at one point fix the size at 300 x 200 instead of stretching it with the
    // screen.
    EXPECT_EQ(rect->AnchorMin(), Vector2(0.5f, 0.1f));
    EXPECT_EQ(rect->AnchorMax(), Vector2(0.5f, 0.1f));
    EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0.0f, 0.0f));
    // Fit to a 1280 x 720 screen: the centre halfway across, a tenth of the height up.
    canvas->FitScreen({1280.0f, 720.0f});
    const Vector3 centre = rect->Position();
    // With no offset and a centred pivot, 0.5 x 1280 = 640 and 0.1 x 720 = 72.
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 72.0f);
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(HandMenu, OnAHeadsetItSwitchesItselfOff) {
    HandUIManager& manager = Make(true, true);
    // Three frames and one log line: the notice is not repeated, and the canvas and rectangle keep
    // their starting values.
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(log.Count(LogType::Info, kHeadsetLine), 1);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
    EXPECT_EQ(rect->Size(), Vector2(40.0f, 30.0f));
}

struct MissingCase {
    std::string name;
    bool canvas;
    bool rect;
    std::string error;
    RenderMode mode;
};

class HandMenuMissing : public HandMenu, public ::testing::WithParamInterface<MissingCase> {};

// The manager needs the canvas first, switches it, and then needs the rectangle. Without the
// canvas it leaves even an assigned rectangle alone; without the rectangle the canvas is an
// overlay already and is not switched back.
TEST_P(HandMenuMissing, WritesTheErrorAndLeavesTheRestUndone) {
    const MissingCase& c = GetParam();
    input.SetHeadsetMode(false);
    Make(c.canvas, c.rect);
    world.Step(0.02f);
    EXPECT_EQ(log.Count(LogType::Error, c.error), 1);
    EXPECT_EQ(canvas->renderMode, c.mode);
    EXPECT_EQ(rect->Size(), Vector2(40.0f, 30.0f));  // the rectangle is untouched
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(5.0f, 6.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandMenuMissing,
    ::testing::Values(MissingCase{"NoCanvas", false, true, "HandUI Canvas is not assigned in the Inspector.",
                                  RenderMode::WorldSpace},
                      // The canvas is switched before the rectangle is missed.
                      MissingCase{"NoRect", true, false, "HandUI RectTransform is not assigned in the Inspector.",
                                  RenderMode::ScreenSpaceOverlay}),
    Testing::CaseName());

class Adjuster : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
};

// The start step overwrites the scene's values before it applies them.
TEST_F(Adjuster, StartAppliesItsOwnValuesWhateverTheSceneGave) {
    SceneObject& o = world.CreateObject("Canvas");
    Engine::RectTransform& rect = o.UseTransform<Engine::RectTransform>();
    auto& adjuster = o.AddComponent<UICanvasPositionAndSizeAdjuster>();
    EXPECT_EQ(adjuster.posX, -45.0f);
    EXPECT_EQ(adjuster.height, 250.0f);
    adjuster.posX = -45.0f;
    adjuster.posY = -25.0f;
    adjuster.posZ = 30.0f;
    adjuster.width = 150.0f;
    adjuster.height = 250.0f;
    world.StepFrames(2, 0.02f);
    // The start step turned x from -45 to -20, y from -25 to -20 and the height from 250 to 200; z
    // 30 and width 150 come out unchanged. The single log line after two frames shows that it runs
    // once.
    EXPECT_EQ(rect.LocalPosition(), Vector3(-20.0f, -20.0f, 30.0f));
    EXPECT_EQ(rect.Size(), Vector2(150.0f, 200.0f));
    EXPECT_EQ(log.Count(LogType::Info, "Canvas position and size adjusted."), 1);

    // A later call applies what the fields hold then.
    adjuster.posX = 1.0f;
    adjuster.width = 10.0f;
    // A direct call does not overwrite the fields again, so 1 and 10 are used, with -20, 30 and
    // 200 kept from the start step.
    adjuster.AdjustPositionAndSize();
    EXPECT_EQ(rect.LocalPosition(), Vector3(1.0f, -20.0f, 30.0f));
    EXPECT_EQ(rect.Size(), Vector2(10.0f, 200.0f));
    EXPECT_EQ(log.Count(LogType::Info, "Canvas position and size adjusted."), 2);
}

TEST_F(Adjuster, WithoutARectangleItSaysSoAndDoesNothing) {
    SceneObject& o = world.CreateObject("NotACanvas");
    auto& adjuster = o.AddComponent<UICanvasPositionAndSizeAdjuster>();
    world.Step(0.02f);
    EXPECT_EQ(log.CountContaining(LogType::Error, "NotACanvas has no RectTransform"), 1);
    // The adjuster's fields are not zero, so a position still at zero shows that this call applied
    // nothing.
    adjuster.AdjustPositionAndSize();
    EXPECT_EQ(o.GetTransform().LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(log.Count(LogType::Info, "Canvas position and size adjusted."), 0);
}

class CurrentTarget : public ::testing::Test {
protected:
    UpdateCurrentTargetText& Make(const std::string& name, const std::string& value) {
        SceneObject& o = world.CreateObject(name);
        // Inactive before the component is added, so nothing is written until a test activates the
        // object, when newTarget is already filled in.
        o.SetActive(false);
        auto& updater = o.AddComponent<UpdateCurrentTargetText>();
        updater.newTarget = value;
        return updater;
    }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    // Declared after world and scene, because members are initialised in order and this one is
    // created in that world.
    Engine::Text& target = world.CreateObject("CurrentTargetText").AddComponent<Engine::Text>();
};

// The write happens within SetActive, without a frame. An empty newTarget clears the text instead
// of being skipped, and enabling Mars a second time writes again, although the other stop is still
// active.
TEST_F(CurrentTarget, EveryEnableWritesItsTextAndTheLastOneStays) {
    target.SetText("Before");
    UpdateCurrentTargetText& mars = Make("Mars stop", "Mars");
    UpdateCurrentTargetText& empty = Make("Blank stop", "");
    mars.GetSceneObject().SetActive(true);
    EXPECT_EQ(target.GetText(), "Mars");
    EXPECT_EQ(mars.CurrentTargetText(), &target.GetSceneObject());
    empty.GetSceneObject().SetActive(true);
    EXPECT_EQ(target.GetText(), "");
    mars.GetSceneObject().SetActive(false);
    mars.GetSceneObject().SetActive(true);
    EXPECT_EQ(target.GetText(), "Mars");
}

TEST_F(CurrentTarget, WithoutTheObjectNothingHappens) {
    target.GetSceneObject().SetActive(false);  // lookups see active objects only
    target.SetText("Kept");
    // The updater looks for the object when it is enabled, so the target has to be inactive before
    // that.
    UpdateCurrentTargetText& updater = Make("Stop", "Jupiter");
    updater.GetSceneObject().SetActive(true);
    EXPECT_EQ(updater.CurrentTargetText(), nullptr);
    EXPECT_EQ(target.GetText(), "Kept");
}

TEST(NonDrawing, FillsNoGeometryButTakesClicks) {
    Engine::World world;
    world.CreateScene("UI");
    Engine::InputSystem input(world);
    Engine::PointerInputModule pointers(world);
    SceneObject& canvasObject = world.CreateObject("Canvas");
    // The same size as the window below, so the mouse at (640, 360) is on the middle of the area.
    canvasObject.AddComponent<Engine::Canvas>().FitScreen({1280.0f, 720.0f});
    SceneObject& area = world.CreateObject("ClickArea");
    area.GetTransform().SetParent(&canvasObject.GetTransform(), false);
    area.UseTransform<Engine::RectTransform>().SetSizeDelta({200.0f, 100.0f});
    NonDrawingGraphic& graphic = area.AddComponent<NonDrawingGraphic>();
    int clicks = 0;
    area.AddComponent<Engine::Button>().onClick.AddListener([&clicks] { ++clicks; });

    Engine::VertexHelper helper;
    graphic.BuildGeometry(helper);
    EXPECT_EQ(helper.VertexCount(), 0u);
    graphic.SetColor({1.0f, 0.0f, 0.0f, 1.0f});  // the rebuild marks are ignored
    EXPECT_FALSE(graphic.VerticesDirty());

    Engine::DesktopInputState desktop;
    desktop.windowWidth = 1280;
    desktop.windowHeight = 720;
    desktop.mousePosition = {640.0f, 360.0f};
    // Released, pressed, released: one full press makes one click, and each state gets a frame of
    // its own so that the change is seen.
    for (bool down : {false, true, false}) {
        desktop.SetButton(Engine::MouseButton::Left, down);
        input.SubmitDesktopInput(desktop);
        world.Step(0.02f);
    }
    EXPECT_EQ(clicks, 1);
}

// Each entry gives a label, the type's name, its category and its fields in order; renaming or
// moving a stored field has to be matched here.
TEST(CanvasPlacementStoredFields, AreDeclaredInOrder) {
    using Engine::TypeCategory;
    Testing::ExpectStoredFields({"HandUIManager", "HandUIManager", TypeCategory::Component,
                                 {"handUICanvas", "handUIRect", "sizeInPixels", "anchorPosition"}});
    Testing::ExpectStoredFields({"Adjuster", "UICanvasPositionAndSizeAdjuster", TypeCategory::Component,
                                 {"posX", "posY", "posZ", "width", "height"}});
    Testing::ExpectStoredFields({"CurrentTarget", "UpdateCurrentTargetText", TypeCategory::Component, {"newTarget"}});
    Testing::ExpectStoredFields(
        {"NonDrawingGraphic", "NonDrawingGraphic", TypeCategory::Component, {"color", "raycastTarget", "material"}});
}

}  // namespace
