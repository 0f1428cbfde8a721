#pragma once
// The scene changer: the one-instance component that moves between the app's three scenes.
// It loads a scene of the build list by build index in the background, shows the loading
// screen with a progress slider and a percentage text while the load runs, and quits the
// application. Its operations are scene-bound handlers (buttons).
//
// The build list (assets/scenes/BuildList.json; the order is part of the contract):
//   0 "Menu"                  LoadMenuScene
//   1 "SolarSystemScene"      LoadMainScene
//   2 "SolarSystemTourScene"  LoadMainTourScene
//
// A load, started by any of the four load handlers:
//   1. inside the call: the index is checked against the build list (an index outside it is
//      an error line, and nothing is requested or shown); the scene manager is asked to
//      load the scene asynchronously in place of every open scene; then LoadingScreen is
//      activated;
//   2. while the load is not done, once per frame from that call on: p = the load's
//      progress / 0.9 clamped to 0..1 (0.9 is the manager's "loaded, waiting for
//      activation") goes to Slider, and p * 100 with one decimal in the current culture
//      followed by "%" to progressText ("45.6%", "100.0%");
//   3. when the new scene is activated the open scenes are unloaded, and a changer that
//      lived in one of them leaves with its loading screen, which the code never hides.
// Nothing guards against a second request during a load: each starts its own load and
// routine, and both write the same slider and text.

#include "app/astro/SingletonBehaviour.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <string>

namespace Engine {
class SceneObject;
class Slider;
class Text;
}  // namespace Engine

class SceneChanger : public SingletonBehaviour<SceneChanger> {
public:
    // Set in the scene.
    Engine::Ref<Engine::SceneObject> LoadingScreen;
    Engine::Ref<Engine::Slider> Slider;  // range 0 to 1
    Engine::Ref<Engine::Text> progressText;

    void LoadMenuScene();
    void LoadMainScene();
    void LoadMainTourScene();
    void LoadLevel(int sceneIndex);
    // Asks the engine to quit; nothing is saved or cleaned up first.
    void Quit();

    // The shown fraction of a load operation's progress: progress / 0.9, clamped to 0..1.
    static float ShownProgress(float operationProgress);
    // The percentage text of a shown fraction: "50.0%" (current culture).
    static std::string PercentText(float shownProgress);

    static void Reflect(Engine::TypeBuilder<SceneChanger>& type);

private:
    Engine::Routine LoadAsynchronously(int sceneIndex);
};
