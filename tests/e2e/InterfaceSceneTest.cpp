// The interface of "SolarSystemScene" from its file, drawn through the null back end: the
// badges and the shown time panel become draws of the main camera after the scene, and a
// frame where no text changed lays out nothing and renders no glyph.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/ui/GlobalUIPanel.h"
#include "app/ui/OverlayIcon.h"
#include "app/ui/SettingsWindow.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace Engine;

// Runs the loaded scene frame by frame against a back end that records draws instead of painting
// them, then reads those records together with the texts' layout counters, the atlases' glyph
// counts and the canvases' mesh count. SetUp loads the scene and lets it run before each test body
// starts. The tests then change state through the panel, a button click or the language manager.
// Where a check reads draws, a world step has to come between the change and the check, because
// draws are recorded only as a frame runs.
class InterfaceScene : public Testing::HeadlessSceneTest<1280, 720> {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests use control and its
    // globalUI without checking them again.
    void SetUp() override {
        LanguageManager::currentLanguage = "swedish";
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        world.StepFrames(300, world.GetClock().fixedDeltaTime);
        control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->globalUI.Get(), nullptr);
    }
    // The language is a static member that outlives the fixture, so it is put back for whichever
    // test runs next in the process.
    void TearDown() override { LanguageManager::currentLanguage = "english"; }

    // Casting to a reference throws std::bad_cast for another kind of back end, where a pointer
    // cast would give null and fail later.
    NullBackend* backend = &dynamic_cast<NullBackend&>(render.Backend());
    GlobalControl* control = nullptr;
};

TEST_F(InterfaceScene, ShownBadgesAndTheShownPanelAreDrawnByTheMainCameraAfterTheScene) {
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    std::set<std::string> drawn;
    std::set<const Mesh*> meshes;
    size_t lastSceneDraw = 0;
    // Starts one past the last index so that std::min can lower it. With interface draws from
    // index 30 on, the last scene draw may be 29 at most; one at 35 would fail the comparison
    // below.
    size_t firstInterfaceDraw = backend->Draws().size();
    for (size_t i = 0; i < backend->Draws().size(); ++i) {
        const DrawRecord& r = backend->Draws()[i];
        if (r.item.queue == CanvasSystem::kQueue) {
            EXPECT_EQ(r.camera, camera);
            drawn.insert(r.meshName);
            meshes.insert(r.item.mesh);
            firstInterfaceDraw = std::min(firstInterfaceDraw, i);
        } else {
            lastSceneDraw = i;
        }
    }
    EXPECT_LT(lastSceneDraw, firstInterfaceDraw) << "the interface after the whole scene";
    int shownBadges = 0;
    for (OverlayIcon* badge : world.FindObjectsOfType<OverlayIcon>()) {
        // A badge still fading counts as shown, since any alpha above zero is enough.
        const bool shown = badge->canvasGroup->alpha > 0.0f;
        shownBadges += shown ? 1 : 0;
        SCOPED_TRACE(badge->GetSceneObject().Name());
        VertexHelper scratch;  // the title's mesh as it stands: nothing changed since the frame
        // Checks both directions by mesh address: a shown badge's title must be among the
        // interface draws, and a hidden one's must not.
        EXPECT_EQ(shown, meshes.count(&badge->titleText->DrawMesh(scratch)) > 0);
    }
    // Keeps the loop above from passing merely because no badge was visible.
    EXPECT_GE(shownBadges, 5);
    EXPECT_EQ(drawn.count("SimulationDate"), 0u) << "the panel starts hidden";

    control->globalUI->SetActive(true);
    world.Step();
    // Names from the earlier frame must not satisfy the checks below. As a set, drawn gives a
    // count of 1 for a name however many draws carry it.
    drawn.clear();
    for (const DrawRecord& r : backend->Draws()) drawn.insert(r.meshName);
    // The panel's background is its child "Panel" (the part a phone puts on the screen).
    for (const char* name : {"Panel", "SimulationDate", "SimulationTime", "YearButton", "SimYearField"}) {
        EXPECT_EQ(drawn.count(name), 1u) << name;
    }
}

TEST_F(InterfaceScene, AFrameWhereNoTextChangedLaysOutNothingAndRendersNoGlyph) {
    control->globalUI->SetActive(true);
    // These frames take in the work of showing the panel before the first baseline is read.
    world.StepFrames(3, world.GetClock().fixedDeltaTime);
    struct Seen {
        std::string text;
        uint64_t layouts;
    };
    for (int frame = 0; frame < 120; ++frame) {
        std::map<const Text*, Seen> before;
        size_t glyphs = 0;
        std::set<const GlyphAtlas*> atlases;
        for (Text* text : world.FindObjectsOfType<Text>()) {
            before[text] = {text->GetText(), text->LayoutRuns()};
            // Texts can share an atlas, and insert reports true only the first time, so three
            // texts on one atlas with 50 glyphs add 50, not 150.
            if (GlyphAtlas* atlas = text->Atlas(); atlas != nullptr && atlases.insert(atlas).second) glyphs += atlas->RenderedCount();
        }
        world.Step();
        bool changed = false;
        size_t glyphsAfter = 0;
        atlases.clear();
        for (Text* text : world.FindObjectsOfType<Text>()) {
            // A text that first appears during this step gets an empty entry with zero layouts, so
            // it counts as changed if it says anything.
            const Seen& seen = before[text];
            if (text->GetText() != seen.text) {
                changed = true;
            } else {
                EXPECT_EQ(text->LayoutRuns(), seen.layouts) << text->GetSceneObject().Name() << " in frame " << frame;
            }
            if (GlyphAtlas* atlas = text->Atlas(); atlas != nullptr && atlases.insert(atlas).second) glyphsAfter += atlas->RenderedCount();
        }
        // One changed text may need new glyphs and a new mesh, so the totals are compared only
        // when every text stayed the same; the layout check above still covers each unchanged text
        // in a mixed frame.
        if (!changed) {
            EXPECT_EQ(glyphsAfter, glyphs) << "frame " << frame;
            EXPECT_EQ(canvases.MeshesBuilt(), 0u) << "frame " << frame;
        }
    }
}

TEST_F(InterfaceScene, TheSettingsButtonOpensTheDrawnSettingsWindowAndThePanelClosesIt) {
    SettingsWindow* window = world.FindObjectOfType<SettingsWindow>();
    EXPECT_EQ(window, nullptr) << "hidden before its first frame";
    control->globalUI->SetActive(true);
    world.Step();
    SceneObject* button = world.Find("SettingsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->Click();
    world.Step();
    window = world.FindObjectOfType<SettingsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active());
    std::set<std::string> drawn;
    for (const DrawRecord& r : backend->Draws()) drawn.insert(r.meshName);
    // The window's background is its frame's.
    for (const char* name : {"Frame", "Title", "CloseButton"}) EXPECT_EQ(drawn.count(name), 1u) << name;
    // Its title follows the language buttons.
    Text* title = world.Find("SettingsWindow")->GetTransform().Find("Frame/Title")->GetSceneObject().GetComponent<Text>();
    ASSERT_NE(LanguageManager::Instance(), nullptr);
    LanguageManager::Instance()->ChangeLanguage("swedish");
    // The two escaped bytes are the UTF-8 form of "ä"; the escape ends there because "l" is not a
    // hex digit.
    EXPECT_EQ(title->GetText(), "Inst\xC3\xA4llningar");
    EXPECT_TRUE(world.Find("Switches") != nullptr) << "room for the settings switches";

    // The close button closes it; hiding the panel closes it too.
    world.Find("CloseButton")->GetComponent<Button>()->Click();
    // No step runs between the click and this check, so the window has to close within the click
    // itself.
    EXPECT_FALSE(window->Active());
    // Opened again so that hiding the panel has an open window to close.
    button->GetComponent<Button>()->Click();
    EXPECT_TRUE(window->Active());
    control->globalUI->SetActive(false);
    EXPECT_FALSE(window->Active());
    control->globalUI->SetActive(true);
    EXPECT_FALSE(window->Active()) << "showing the panel does not reopen it";
}

}  // namespace
