#pragma once
// Autotour worlds for tests: a global control with the clock, a tour controller and its rig
// "XR Rig", body instances named "AstroBody (Satellite (<body>))" with a tour stop, a
// PlanetBase and a transition feature, the countdown text "TimerText", and step objects with
// their components, listed in GlobalControl::autotourObjects.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/rig/PlanetBase.h"
#include "app/tour/IntroControllerTourScene.h"
#include "app/tour/TourController.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"
#include "tests/app/tour/TourFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TourTesting {

struct StepSpec {
    std::string name;
    std::string destination;  // a body: the step's firstDestinationName is its instance name
    float introDuration = 50.0f;
    float waitUntilTravel = 40.0f;
    float simSpeed = 500000.0f;
};

inline std::string Instance(const std::string& body) { return "AstroBody (Satellite (" + body + "))"; }

class AutotourWorld : public TourWorld {
protected:
    AutotourWorld() {
        Engine::World::DeferredCreation creating(world);
        Engine::SceneObject& globals = world.CreateObject("Globals");
        control = &globals.AddComponent<GlobalControl>();
        auto table = std::make_shared<LanguageData>();
        table->SetString("english", "a.name", "A");
        table->SetString("finnish", "a.name", "FI A");
        globals.AddComponent<LanguageManager>().data = Engine::AssetRef<LanguageData>(std::move(table));
        Engine::SceneObject& system = world.CreateObject("Solar System");
        root = &system.AddComponent<AstroRootSystem>();
        Engine::SceneObject& sun = world.CreateObject("Satellite (Sun)");
        sun.GetTransform().SetParent(&system.GetTransform(), false);
        sun.SetActive(false);  // a node without element info, kept quiet
        root->satelliteSystem = &sun.AddComponent<AstroSatelliteSystem>();
        control->rootSystem = root;
        control->simulationSpeed = 0.0f;
        control->currentTime = 0.0;
        rig = &world.CreateObject("XR Rig").GetTransform();
        tour = &world.CreateObject("Tour").AddComponent<TourController>();
        tour->playerRig = rig;
        tour->tourSystemParameters = {10.0f, 1500.0f, 1.0f};
        timer = &world.CreateObject("TimerText").AddComponent<Engine::Text>();
    }

    // A body instance at a place with a tour stop (anchor 2 units toward -z, travel time 10 s),
    // its PlanetBase and its transition feature "BodyRoot/Feature_Transition" first among
    // the given features.
    PlanetBase& Body(const std::string& body, const Engine::Vector3& place, std::vector<FeatureSpec> specs = {}) {
        FeatureSpec transition;
        transition.name = "Transition";
        specs.insert(specs.begin(), transition);
        PlanetBase* planet = nullptr;
        MakeStop(Instance(body), specs, [&](TourTarget& stop) {
            stop.GetTransform().SetPosition(place);
            stop.rigTransform->SetLocalPosition({0.0f, 0.0f, -2.0f});
            planet = &stop.GetSceneObject().AddComponent<PlanetBase>();
            planet->tourTarget = &stop;
        });
        return *planet;
    }
    TourTarget& StopOf(const std::string& body) { return *world.Find(Instance(body))->GetComponent<TourTarget>(); }
    TourFeature& TransitionOf(const std::string& body) {
        return *world.Find(Instance(body))->GetTransform().Find("BodyRoot/Feature_Transition")->GetSceneObject().GetComponent<TourFeature>();
    }

    // Step objects in list order, the first one active (as the scene has "Intro" at load);
    // each with a playing-on-demand audio source unless withSound is false. edit runs on each
    // step before the creation steps.
    std::vector<IntroControllerTourScene*> Steps(
        const std::vector<StepSpec>& specs, bool withSound = true,
        const std::function<void(IntroControllerTourScene&)>& edit = {}) {
        std::vector<IntroControllerTourScene*> made;
        Engine::World::DeferredCreation creating(world);
        for (const StepSpec& spec : specs) {
            Engine::SceneObject& object = world.CreateObject(spec.name);
            object.SetActive(made.empty());
            auto& step = object.AddComponent<IntroControllerTourScene>();
            step.firstDestinationName = Instance(spec.destination);
            step.introDuration = spec.introDuration;
            step.waitUntilTravel = spec.waitUntilTravel;
            step.simSpeed = spec.simSpeed;
            if (withSound) {
                auto& sound = object.AddComponent<Engine::AudioSource>();
                sound.playOnAwake = false;
                sound.clip = Engine::AssetRef<Engine::AudioClip>(
                    std::make_shared<Engine::AudioClip>(std::vector<float>(8000 * 600, 0.1f), 1, 8000, "chime"));
            }
            if (edit) edit(step);
            control->autotourObjects.emplace_back(&object);
            made.push_back(&step);
        }
        return made;
    }

    // The names of the active step objects, in list order.
    std::vector<std::string> ActiveSteps() const {
        std::vector<std::string> names;
        for (const auto& step : control->autotourObjects) {
            if (step && step->ActiveSelf()) names.push_back(step->Name());
        }
        return names;
    }

    // Frames of dt seconds of game time for the given span.
    void Run(float seconds, float dt = 0.5f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }

    Engine::InputSystem input{world};
    Engine::AudioSystem audio{world, std::make_unique<Engine::NullAudioBackend>()};
    GlobalControl* control = nullptr;
    AstroRootSystem* root = nullptr;
    Engine::Transform* rig = nullptr;
    TourController* tour = nullptr;
    Engine::Text* timer = nullptr;
};

}  // namespace TourTesting
