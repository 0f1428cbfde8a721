// The scene "SolarSystemScene" from its file, headless with the null back end, driven by
// scripted desktop input as `solarsystem --headless --input FILE` drives it: the mouse moves
// the simulated right hand, whose ray clicks a badge, and the right button drags the world.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"
#include "app/tour/TourController.h"
#include "app/tour/TourTarget.h"
#include "app/ui/OverlayIcon.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runner.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class SolarSystemPointer : public Testing::HeadlessSceneTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        Engine::AimDesktopSimulator(input, true);
        state.windowWidth = kWidth;
        state.windowHeight = kHeight;
        state.mousePosition = {kWidth * 0.5f, kHeight * 0.5f};
    }

    // Plays the script's frames (and `after` more) as the runner does.
    void Play(const std::string& text, int after = 0) {
        Engine::InputScript script;
        std::string error;
        ASSERT_TRUE(Engine::InputScript::Parse(text, "test script", script, error)) << error;
        for (int frame = 1; frame <= script.LastFrame() + after; ++frame) {
            Engine::AimDesktopSimulator(input, false);
            script.Apply(frame, state, input.Touches());
            input.SubmitDesktopInput(state);
            world.Step();
        }
    }

    // The window pixel (origin top left) where the camera sees a world point.
    static Engine::Vector2 WindowPixel(const Vector3& world) {
        const Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(kHeight) - screen.y};
    }

    Engine::DesktopInputState state;
    Engine::LogCapture log;
};

TEST_F(SolarSystemPointer, TheMouseAimsTheControllerRayAndItsTriggerClicksABadge) {
    world.StepFrames(5, world.GetClock().fixedDeltaTime);
    // A badge that shows now, and the middle of its button on the screen.
    OverlayIcon* badge = nullptr;
    for (OverlayIcon* icon : world.FindObjectsOfType<OverlayIcon>()) {
        if (icon->canvasGroup && icon->canvasGroup->alpha == 1.0f && icon->buttonTransform) {
            badge = icon;
            break;
        }
    }
    ASSERT_NE(badge, nullptr) << "no badge shows at the start";
    const Engine::RectTransform& button = *badge->buttonTransform;
    const Engine::Vector2 pixel = WindowPixel(button.TransformPoint(Vector3(button.GetRect().Center(), 0.0f)));
    ASSERT_TRUE(pixel.x > 0 && pixel.x < kWidth && pixel.y > 0 && pixel.y < kHeight) << badge->Name();

    std::ostringstream script;
    script << "1 move " << pixel.x << " " << pixel.y << "\n"
           << "3 down left\n"
           << "4 up left\n";
    Play(script.str(), 2);
    // The ray hits the button of the badge drawn on top there (badges may overlap).
    const SceneObject* hovered = pointers.Events().Hovered(Engine::kRightRayPointerId);
    ASSERT_NE(hovered, nullptr);
    ASSERT_NE(hovered->GetComponent<Engine::Button>(), nullptr) << hovered->Name();
    const OverlayIcon* clicked = hovered->GetTransform().Root().GetSceneObject().GetComponent<OverlayIcon>();
    ASSERT_NE(clicked, nullptr) << hovered->Name();
    EXPECT_EQ(pointers.Events().Hovered(Engine::kMousePointerId), nullptr) << "the mouse reaches no screen panel there";
    const std::string selected = "Overlay selected for " + clicked->GetSceneObject().Name() + " (title:  " +
                                 clicked->titleText->GetText() + ")";
    EXPECT_EQ(log.Count(LogType::Info, selected), 1) << selected;
    EXPECT_EQ(log.CountContaining(LogType::Info, "Overlay selected for "), 1) << "one click, one badge";
    // The same click requested the travel to the badge's body.
    const auto* teleporter = clicked->GetSceneObject().GetComponent<PlanetTeleporterAction>();
    ASSERT_NE(teleporter, nullptr);
    ASSERT_TRUE(teleporter->planet) << clicked->Name();
    const TourTarget* stop = teleporter->planet->tourTarget.Get();
    ASSERT_NE(stop, nullptr) << clicked->Name() << " stands for a body without a tour stop";
    const TourController* tour = world.FindObjectOfType<TourController>();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(tour->CurrentTarget(), stop);
    EXPECT_TRUE(tour->IsTravelling());
}

// A right-button drag across a quarter of the window carries the world (the Sun) about a
// quarter of the window across the picture.
TEST_F(SolarSystemPointer, ADragCarriesTheWorldAboutAsFarAsTheCursorMoves) {
    world.StepFrames(5, world.GetClock().fixedDeltaTime);
    const SceneObject* sun = world.Find("AstroBody (Satellite (Sun))");
    ASSERT_NE(sun, nullptr);
    const Engine::Vector2 before = WindowPixel(sun->GetTransform().Position());
    Play("1 move 640 360\n"
         "2 down right\n"
         "3 move 720 360\n"
         "4 move 800 360\n"
         "5 move 880 360\n"
         "6 move 960 360\n");
    const Engine::Vector2 after = WindowPixel(sun->GetTransform().Position());
    const float moved = after.x - before.x;
    EXPECT_GT(moved, 0.75f * 320.0f) << "the Sun moved " << moved << " pixels";
    EXPECT_LT(moved, 1.25f * 320.0f) << "the Sun moved " << moved << " pixels";
    EXPECT_LT(std::abs(after.y - before.y), 0.1f * 320.0f);
}

}  // namespace
