// The edit-time command that builds the menu's two canvases into the scene "Menu":
//
//   solar-edit scenes/Menu.scene.json build menu
//
// It replaces the root objects "Menu Canvas" and "LoadingScreen" (making them when they are
// missing) and wires them to the components that the scene brings by hand: the language
// manager (language buttons, the four information panels), the scene changer (the scene
// buttons, quit, the loading screen's slider and percentage) and the music's fade (faded out
// when a scene button or quit is clicked) and the device adaptation (the instructions button
// that a phone hides; both canvases take the main camera as their event camera). Everything else in the scene stays as it is, so
// running the command again gives the same scene.
//
// The menu canvas stands in the world 5 m in front of a viewer at the rig's place
// ((2, 0, 0), facing +x) at eye height, 5.6 m wide: the title, the four information buttons
// on the left, the four information panels (one shown at a time) in the middle, the two
// scene buttons and quit on the right, the three language buttons below. A start event on it
// refreshes every localised text before the first frame, whatever the order in which the
// scene's creation steps ran.

#include "app/language/LanguageManager.h"
#include "app/rig/AutoSetEventCamera.h"
#include "app/rig/HideSceneObjects.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/shell/FadeAudioSource.h"
#include "app/shell/SceneChanger.h"

#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/StartEvent.h"
#include "engine/core/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include "tools/solar-edit/SceneLookup.h"
#include "tools/solar-edit/UIElements.h"

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kCanvasScale = 0.0035f;  // metres per canvas unit
const Color kPanelColor{0.02f, 0.04f, 0.10f, 0.88f};
const Color kInfoColor{0.05f, 0.10f, 0.22f, 0.96f};
const Color kButtonColor{0.13f, 0.25f, 0.48f, 1.0f};
const Color kSceneButtonColor{0.72f, 0.42f, 0.10f, 1.0f};
const Color kQuitColor{0.35f, 0.12f, 0.14f, 1.0f};
const Color kDimTextColor{0.75f, 0.82f, 0.95f, 1.0f};

// An information panel, its button and the language manager's operation that shows it.
struct InfoRow {
    const char* panel;  // the object name the operations look for
    const char* button;
    const char* key;        // "menu.<key>.title", "menu.<key>.text", "menu.button.<key>"
    const char* operation;  // of LanguageManager
};
const InfoRow kInfoRows[] = {
    {"EntryInstructions", "InstructionsButton", "instructions", "showInstructions"},
    {"EntrySimulations", "SimulationsButton", "simulations", "showSimulations"},
    {"EntryImagery", "ImageryButton", "imagery", "showImagery"},
    {"EntryDevelopers", "DevelopersButton", "developers", "showDevelopers"},
};

// A language button: its label is the language's own name in that language.
struct LanguageRow {
    const char* button;
    const char* label;
    const char* language;
};
const LanguageRow kLanguageRows[] = {
    {"EnglishButton", "English", "english"},
    {"FinnishButton", "Suomi", "finnish"},
    {"SwedishButton", "Svenska", "swedish"},
};

// A scene button: the scene changer's operation; before a scene load the music fades out.
struct SceneRow {
    const char* button;
    const char* key;        // "menu.button.<key>"
    const char* operation;  // of SceneChanger
    Color color;
};
const SceneRow kSceneRows[] = {
    {"ExploreButton", "explore", "LoadMainScene", kSceneButtonColor},
    {"TourButton", "tour", "LoadMainTourScene", kSceneButtonColor},
    {"QuitButton", "quit", "Quit", kQuitColor},
};

SceneObject& WorldCanvas(UIElements& build, const std::string& name, const Vector3& position, Vector2 size,
                         int order) {
    SceneObject& root = build.WorldCanvas(name, nullptr, position, size, kCanvasScale);
    root.GetTransform().SetLocalRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));  // facing +x, as the viewer
    root.GetComponent<Engine::Canvas>()->sortingOrder = order;
    return root;
}

bool BuildMenuCommand(Engine::EditContext& edit) {
    if (!edit.arguments.empty()) {
        edit.out << "build menu takes no arguments\n";
        return false;
    }
    bool ok = true;
    constexpr const char* kWired = "the menu is wired to";
    auto* manager = Only<LanguageManager>(edit, "language managers", kWired, ok);
    auto* changer = Only<SceneChanger>(edit, "scene changers", kWired, ok);
    auto* music = Only<FadeAudioSource>(edit, "music fades (FadeAudioSource)", kWired, ok);
    if (!ok) return false;
    if (!manager->data) {
        edit.out << edit.document.Path() << ": the language manager has no language table\n";
        return false;
    }

    Engine::Scene& scene = edit.document.GetScene();
    for (SceneObject* root : std::vector<SceneObject*>(scene.RootObjects())) {
        if (root->Name() == "Menu Canvas" || root->Name() == "LoadingScreen") edit.world.DestroyImmediate(root);
    }
    UIElements build(edit.world, scene);
    build.SetLanguageTable(manager->data.Get());
    using Align = Engine::TextAlignment;

    // ---- the menu
    SceneObject& menu = WorldCanvas(build, "Menu Canvas", Vector3(7.0f, 1.75f, 0.0f), Vector2(1600.0f, 900.0f), 0);
    build.Image(menu, kPanelColor, false);
    build.Localised(build.Element("Title", &menu, Vector2(0.0f, 385.0f), Vector2(1500.0f, 90.0f)), "menu.title", 64.0f,
                    Align::MiddleCenter);
    build.Localised(build.Element("Subtitle", &menu, Vector2(0.0f, 318.0f), Vector2(1500.0f, 50.0f)), "menu.subtitle",
                    30.0f, Align::MiddleCenter, kDimTextColor);

    float y = 190.0f;
    SceneObject* instructionsButton = nullptr;
    for (const InfoRow& row : kInfoRows) {
        Engine::Button& button =
            build.Button(menu, row.button, Vector2(-610.0f, y), Vector2(300.0f, 84.0f), kButtonColor);
        if (instructionsButton == nullptr) instructionsButton = &button.GetSceneObject();  // the first row
        build.Localised(build.Stretched("Label", button.GetSceneObject(), 8.0f), std::string("menu.button.") + row.key,
                        32.0f, Align::MiddleCenter);
        button.onClick.AddBinding(*manager, row.operation);
        y -= 110.0f;
    }
    for (const InfoRow& row : kInfoRows) {
        SceneObject& panel = build.Element(row.panel, &menu, Vector2(0.0f, 10.0f), Vector2(840.0f, 560.0f));
        build.Image(panel, kInfoColor, false);
        panel.AddComponent<Engine::CanvasGroup>();
        const std::string key = std::string("menu.") + row.key;
        build.Localised(build.Element("Title", &panel, Vector2(0.0f, 230.0f), Vector2(780.0f, 64.0f)), key + ".title",
                        42.0f, Align::MiddleLeft);
        build
            .Localised(build.Element("Text", &panel, Vector2(0.0f, -40.0f), Vector2(780.0f, 460.0f)), key + ".text",
                       30.0f, Align::UpperLeft, kDimTextColor)
            .SetLineSpacing(1.1f);
    }

    y = 190.0f;
    std::vector<Engine::Button*> leaving;
    for (const SceneRow& row : kSceneRows) {
        const bool quit = std::string(row.operation) == "Quit";
        if (quit) y -= 70.0f;
        Engine::Button& button =
            build.Button(menu, row.button, Vector2(610.0f, y), Vector2(320.0f, 100.0f), row.color);
        build.Localised(build.Stretched("Label", button.GetSceneObject(), 8.0f), std::string("menu.button.") + row.key,
                        32.0f, Align::MiddleCenter);
        if (!quit) {
            button.onClick.AddBinding(*music, "FadeOut");
            leaving.push_back(&button);
        }
        button.onClick.AddBinding(*changer, row.operation);
        y -= 130.0f;
    }

    float x = -260.0f;
    for (const LanguageRow& row : kLanguageRows) {
        Engine::Button& button =
            build.Button(menu, row.button, Vector2(x, -360.0f), Vector2(230.0f, 72.0f), kButtonColor);
        build.Label(build.Stretched("Label", button.GetSceneObject(), 6.0f), row.label, 32.0f, Align::MiddleCenter);
        button.onClick.AddBinding(*manager, "ChangeLanguage", Engine::SceneArgument::String(row.language));
        x += 260.0f;
    }

    menu.AddComponent<AutoSetEventCamera>();
    auto& refresh = menu.AddComponent<Engine::StartEvent>();
    for (Language::LanguageTextUpdater* updater : build.TakeUpdaters())
        refresh.onStart.AddBinding(*updater, "UpdateString");

    // ---- the loading screen, in front of the menu; shown by the scene changer
    SceneObject& screen = WorldCanvas(build, "LoadingScreen", Vector3(6.2f, 1.7f, 0.0f), Vector2(1000.0f, 380.0f), 10);
    build.Image(screen, Color(0.01f, 0.02f, 0.06f, 1.0f), true);
    build.Localised(build.Element("Title", &screen, Vector2(0.0f, 100.0f), Vector2(900.0f, 80.0f)), "menu.loading",
                    48.0f, Align::MiddleCenter);
    SceneObject& sliderObject = build.Element("Slider", &screen, Vector2(0.0f, -10.0f), Vector2(800.0f, 36.0f));
    build.Image(sliderObject, Color(0.10f, 0.14f, 0.25f, 1.0f), false);
    auto& slider = sliderObject.AddComponent<Engine::Slider>();
    slider.interactable = false;  // shows progress only
    slider.transition = Engine::Selectable::Transition::None;
    SceneObject& fillArea = build.Stretched("Fill Area", sliderObject, 4.0f);
    SceneObject& fill = build.Stretched("Fill", fillArea, 0.0f);
    build.Image(fill, kSceneButtonColor, false);
    slider.fillRect = &fill.UseTransform<Engine::RectTransform>();
    Engine::Text& percent =
        build.Label(build.Element("Percent", &screen, Vector2(0.0f, -100.0f), Vector2(600.0f, 60.0f)), "0.0%", 36.0f,
                    Align::MiddleCenter, kDimTextColor);
    screen.AddComponent<AutoSetEventCamera>();
    screen.SetActive(false);

    changer->LoadingScreen = &screen;
    changer->Slider = &slider;
    changer->progressText = &percent;
    // The screen's text joins the language announcements only once the screen is shown:
    // refresh it right after the load has shown it.
    const std::vector<Language::LanguageTextUpdater*> screenTexts = build.TakeUpdaters();
    for (Engine::Button* button : leaving) {
        for (Language::LanguageTextUpdater* updater : screenTexts) button->onClick.AddBinding(*updater, "UpdateString");
    }

    // The device adaptation hides the instructions button on a phone.
    for (HideSceneObjectsMenu* hide : edit.world.FindObjectsOfType<HideSceneObjectsMenu>()) {
        hide->instructionsButton = instructionsButton;
    }

    edit.out << "built the menu (" << std::size(kInfoRows) << " information panels, " << std::size(kSceneRows)
             << " scene buttons, " << std::size(kLanguageRows) << " language buttons) and the loading screen\n";
    edit.modified = true;
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("build menu",
                             "builds the menu canvas and the loading screen of the scene Menu and wires them to its "
                             "language manager, scene changer and music",
                             BuildMenuCommand);
