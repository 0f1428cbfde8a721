/*
 * Drives a badge through its two jobs. In the frame step it divides the distance to the main
 * camera by the root system's scale, compares the result with its bound and writes the outcome to
 * the canvas group. Setting the title key changes the title text and fits the button's width to
 * it, without waiting for a frame. The fixture creates the control, the tree and the camera first,
 * because a badge looks for the camera when it is created. Tests then build a badge, change its
 * fields and step the world or call the badge directly.
 */
#include "app/ui/OverlayIcon.h"

#include "app/astro/AstroRootSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "tests/app/astro/SolarTree.h"
#include "tests/app/language/LanguageFixture.h"

#include "engine/base/CultureInfo.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;

// A scene with a global control over a one-node tree, the main camera at the origin and a
// badge with its title, localised text, button and canvas group.
class Badge : public LanguageTesting::LanguageWorld {
protected:
    void SetUp() override {
        // With a scale of 10, 25 scene units count as 2.5, so a mix-up of raw and scaled distance
        // shows in the results.
        tree.root->systemScale = 10.0f;
        control = &world.CreateObject("Control").AddComponent<GlobalControl>();
        control->rootSystem = tree.root;
        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
    }

    // Built as a template instance is: every field set before the creation steps run.
    OverlayIcon& MakeBadge(const std::string& name = "OverlayIcon (Satellite (Earth))", bool localised = true) {
        // Lives until the function returns, so the creation steps run at that point and see
        // whatever main camera is active then. One test below depends on this.
        Engine::World::DeferredCreation loading(world);
        SceneObject& root = world.CreateObject(name);
        OverlayIcon& icon = root.AddComponent<OverlayIcon>();
        icon.canvasGroup = &root.AddComponent<Engine::CanvasGroup>();
        SceneObject& button = world.CreateObject("Button");
        button.GetTransform().SetParent(&root.GetTransform(), false);
        Engine::RectTransform& rect = button.UseTransform<Engine::RectTransform>();
        // The width of 50 is a starting value that a fit replaces; the height of 30 has to come
        // through unchanged.
        rect.SetSize({50.0f, 30.0f});
        icon.buttonTransform = &rect;
        SceneObject& title = world.CreateObject("Title");
        title.GetTransform().SetParent(&button.GetTransform(), false);
        icon.titleText = &title.AddComponent<Engine::Text>();
        if (localised) {
            auto& updater = title.AddComponent<Language::LanguageTextUpdater>();
            updater.text = icon.titleText;
            icon.languageText = &updater;
        }
        // Padding that the fit adds to the text's width, which is why the tests expect the
        // measured width + 20.
        icon.buttonExtraWidth = 20.0f;
        return icon;
    }

    // The width of a text as the title lays it out.
    float WidthOf(const std::string& text) {
        // Uses a fresh text element with default settings, as the badge's title has. If the title
        // in MakeBadge got other text settings, this one would need them too, or the widths would
        // no longer agree.
        SceneObject& probe = world.CreateObject("Probe");
        Engine::Text& element = probe.AddComponent<Engine::Text>();
        element.SetText(text);
        // The bounds come from the layout, so it has to run before they are read.
        element.LayOut();
        float width = element.TextBounds().width;
        world.DestroyImmediate(&probe);
        return width;
    }

    Testing::SolarTree tree{world};
    GlobalControl* control = nullptr;
    SceneObject* camera = nullptr;
};

struct VisibilityCase {
    std::string name;
    float systemScale;
    float cameraDistance;  // scene units
    bool alwaysVisible;
    // Works as an inclusive upper bound on the scaled distance: at scale 10, a distance of 30
    // gives 3 and is visible against a bound of 3, while 35 gives 3.5 and is hidden.
    float minVisibleDistance;
    bool visible;
};

// The parameter comes in through the interface class because Badge is already a test fixture;
// TestWithParam would bring in a second test base.
class Visibility : public Badge, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(Visibility, FollowsTheCameraDistanceAtSystemScaleOne) {
    const VisibilityCase& c = GetParam();
    tree.root->systemScale = c.systemScale;
    OverlayIcon& icon = MakeBadge();
    icon.visibilityInfo = {c.alwaysVisible, c.minVisibleDistance};
    // The camera is at the origin, so the z value alone is the distance.
    icon.GetTransform().SetPosition({0.0f, 0.0f, c.cameraDistance});
    // The scene's values hold until the first frame.
    icon.canvasGroup->alpha = 0.5f;
    // Both flags start as the opposite of what is expected and alpha starts between its two
    // outcomes, so the test passes only if the step writes all three.
    icon.canvasGroup->interactable = !c.visible;
    icon.canvasGroup->blocksRaycasts = !c.visible;
    world.Step();
    EXPECT_EQ(icon.canvasGroup->alpha, c.visible ? 1.0f : 0.0f);
    EXPECT_EQ(icon.canvasGroup->interactable, c.visible);
    EXPECT_EQ(icon.canvasGroup->blocksRaycasts, c.visible);
    // 0 / 0 is not a number and compares unequal even to itself, so the distance is checked just
    // for finite cases.
    if (std::isfinite(c.cameraDistance / c.systemScale)) {
        EXPECT_FLOAT_EQ(icon.Distance(), c.cameraDistance / c.systemScale);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Visibility,
                         ::testing::Values(VisibilityCase{"WithinTheBound", 10.0f, 25.0f, false, 3.0f, true},
                                           VisibilityCase{"BeyondTheBound", 10.0f, 35.0f, false, 3.0f, false},
                                           VisibilityCase{"EqualToTheBound", 10.0f, 30.0f, false, 3.0f, true},
                                           VisibilityCase{"AtSystemScaleOne", 1.0f, 25.0f, false, 3.0f, false},
                                           VisibilityCase{"AlwaysVisibleFarAway", 10.0f, 1.0e6f, true, 0.0f, true},
                                           // 0 / 0: a distance that is not a number is not visible...
                                           VisibilityCase{"NotANumberIsHidden", 0.0f, 0.0f, false, 3.0f, false},
                                           // ... unless the badge is always visible.
                                           VisibilityCase{"NotANumberAlwaysVisible", 0.0f, 0.0f, true, 3.0f, true}),
                         Testing::CaseName());

TEST_F(Badge, VisibilityIsReadEveryFrame) {
    OverlayIcon& icon = MakeBadge();
    // At scale 10 the badge starts at 25 / 10 = 2.5, within the bound of 3. Moving the camera back
    // makes it 35 / 10 = 3.5, which hides it without any change to the badge itself.
    icon.SetVisibilityInfo({false, 3.0f});
    icon.GetTransform().SetPosition({0.0f, 0.0f, 25.0f});
    world.Step();
    ASSERT_EQ(icon.canvasGroup->alpha, 1.0f);
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});  // now 35 units away
    world.Step();
    EXPECT_EQ(icon.canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(icon.canvasGroup->interactable);
}

TEST_F(Badge, DebugWritesItsThreeLinesInExactlyOneFrame) {
    OverlayIcon& icon = MakeBadge();
    icon.GetTransform().SetPosition({0.0f, 0.0f, 25.0f});
    world.Step();
    // Drops what earlier steps wrote, so the counts below cover the debug frame alone.
    log.Clear();
    icon.debug = true;
    world.Step();
    EXPECT_EQ(log.Count(LogType::Info, "distanceInMeters: 25"), 1);
    EXPECT_EQ(log.Count(LogType::Info, "distanceScaled: 2.5"), 1);
    EXPECT_EQ(log.Count(LogType::Info, "systemScale: 10"), 1);
    EXPECT_FALSE(icon.debug);
    world.Step();
    // Two of the three debug lines contain this word. The count is still 2 after another frame, so
    // the cleared flag really stopped the output.
    EXPECT_EQ(log.CountContaining(LogType::Info, "distance"), 2);
}

// Every badge runs this every frame: without debug it allocates nothing.
TEST_F(Badge, TheFrameStepAllocatesNothing) {
    OverlayIcon& icon = MakeBadge();
    icon.visibilityInfo = {false, 3.0f};
    icon.GetTransform().SetPosition({0.0f, 0.0f, 25.0f});
    // A full frame first lets one-time allocations happen before the counter starts.
    world.Step();
    Testing::AllocationCounter counter;
    // Called directly rather than through a world step, so that the engine's own allocations are
    // not counted.
    icon.Update();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(icon.canvasGroup->alpha, 1.0f);
}

// The numbers take the device's default text form.
TEST_F(Badge, DebugNumbersFollowTheDevicesCulture) {
    OverlayIcon& icon = MakeBadge();
    icon.GetTransform().SetPosition({0.0f, 0.0f, 25.0f});
    const Engine::CultureInfo* finnish = Engine::CultureInfo::Find("fi-FI");
    ASSERT_NE(finnish, nullptr);
    Engine::CultureInfo::SetCurrent(*finnish);
    icon.debug = true;
    world.Step();
    // The culture is a global setting, so it is put back before the check, where a failure could
    // not leave it changed for later tests.
    Engine::CultureInfo::UseEnvironment();
    // The scaled distance is 25 / 10 = 2.5, written with a decimal comma in Finnish.
    EXPECT_EQ(log.Count(LogType::Info, "distanceScaled: 2,5"), 1);
}

TEST_F(Badge, WithoutCanvasGroupOrCameraOnlyDebugIsCleared) {
    OverlayIcon& noGroup = MakeBadge("No group");
    noGroup.canvasGroup = nullptr;
    // An inactive camera is not found as the main camera, and MakeBadge runs the creation steps
    // before it returns, so this badge stays without one.
    camera->SetActive(false);
    OverlayIcon& noCamera = MakeBadge("No camera");  // created while there is no main camera
    camera->SetActive(true);
    noCamera.canvasGroup->alpha = 0.5f;
    noGroup.debug = true;
    noCamera.debug = true;
    log.Clear();
    world.Step();
    EXPECT_FALSE(noGroup.debug);
    EXPECT_FALSE(noCamera.debug);
    // The debug request is used up without output: a badge that cannot work out its distance
    // clears the flag but writes no line.
    EXPECT_EQ(log.CountContaining(LogType::Info, "distance"), 0);
    // The camera is taken on creation only: the badge never finds the one that came back.
    world.Step();
    EXPECT_EQ(noCamera.canvasGroup->alpha, 0.5f);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(Badge, WithoutRootSystemTheBadgeKeepsItsState) {
    // Without a root system there is no scale to divide by. The step then leaves the canvas group
    // as it is instead of hiding the badge, and still clears the debug flag.
    control->rootSystem = nullptr;
    OverlayIcon& icon = MakeBadge();
    icon.canvasGroup->alpha = 0.5f;
    icon.debug = true;
    world.Step();
    EXPECT_EQ(icon.canvasGroup->alpha, 0.5f);
    EXPECT_FALSE(icon.debug);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

TEST_F(Badge, TheButtonFitsTheLocalisedTitleAndKeepsItsHeight) {
    // The manager has to exist before the key is set, since the key is looked up during that call.
    MakeManager(LanguageTesting::SmallTable());
    OverlayIcon& icon = MakeBadge();
    icon.SetTitleKey("body.earth.name");
    EXPECT_EQ(icon.titleText->GetText(), "Earth");
    EXPECT_EQ(icon.languageText->entry, "body.earth.name");
    const float width = WidthOf("Earth");
    // A zero width would let the fit check pass on the padding alone.
    ASSERT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(icon.buttonTransform->Size().x, width + 20.0f);
    EXPECT_FLOAT_EQ(icon.buttonTransform->Size().y, 30.0f);
}

TEST_F(Badge, AMissingKeyShowsTheKeyAndFitsItsWidth) {
    MakeManager(LanguageTesting::SmallTable());
    OverlayIcon& icon = MakeBadge();
    log.Clear();
    icon.SetTitleKey("body.pluto.name");
    EXPECT_EQ(icon.titleText->GetText(), "body.pluto.name");
    // The fit measures the text that is shown, which is the key here, so a missing entry still
    // gets a button that holds it.
    EXPECT_FLOAT_EQ(icon.buttonTransform->Size().x, WidthOf("body.pluto.name") + 20.0f);
    EXPECT_EQ(log.CountContaining(LogType::Info, "Language entry 'body.pluto.name' not found"), 1);
}

TEST_F(Badge, WithoutLocalisedTextTheTitleShowsTheKey) {
    MakeManager(LanguageTesting::SmallTable());
    // The table does contain this key, but without the updater nothing looks it up, so the title
    // is the key and not "Earth".
    OverlayIcon& icon = MakeBadge("OverlayIcon (Probe)", false);
    icon.SetTitleKey("body.earth.name");
    EXPECT_EQ(icon.titleText->GetText(), "body.earth.name");
    EXPECT_FLOAT_EQ(icon.buttonTransform->Size().x, WidthOf("body.earth.name") + 20.0f);
}

TEST_F(Badge, ALaterLanguageChangeRetitlesButDoesNotRefit) {
    LanguageManager& manager = MakeManager(LanguageTesting::SmallTable());
    OverlayIcon& icon = MakeBadge();
    icon.SetTitleKey("ui.title.month");
    const float fitted = icon.buttonTransform->Size().x;
    EXPECT_FLOAT_EQ(fitted, WidthOf("Month") + 20.0f);
    // The change reaches the title through its updater and not through SetTitleKey, where the
    // fitting happens. The button therefore keeps the width made for "Month" under the longer
    // "Kuukausi".
    manager.ChangeLanguage("finnish");
    EXPECT_EQ(icon.titleText->GetText(), "Kuukausi");
    // Compared exactly, as the size must not have been written again.
    EXPECT_EQ(icon.buttonTransform->Size().x, fitted);
}

TEST_F(Badge, SelectionWritesTheBadgeAndItsTitle) {
    MakeManager(LanguageTesting::SmallTable());
    OverlayIcon& icon = MakeBadge("OverlayIcon (Satellite (Earth))");
    icon.SetTitleKey("body.earth.name");
    log.Clear();
    icon.OnOverlaySelect();
    // The log line carries the title as shown, not its key. The two spaces after "title:" belong
    // to the expected text.
    EXPECT_EQ(log.Count(LogType::Info, "Overlay selected for OverlayIcon (Satellite (Earth)) (title:  Earth)"), 1);
}

}  // namespace
