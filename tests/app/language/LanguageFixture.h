#pragma once
// A world with one scene and the helpers that the localisation tests share: a small table in
// three languages and a "Globals" object with its LanguageManager.

#include "app/language/LanguageData.h"
#include "app/language/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace LanguageTesting {

// english: every key; finnish: the unit titles but not "ui.title.day"; swedish: only the year.
inline std::shared_ptr<LanguageData> SmallTable() {
    auto table = std::make_shared<LanguageData>();
    table->SetString("english", "ui.title.year", "Year");
    table->SetString("english", "ui.title.month", "Month");
    table->SetString("english", "ui.title.day", "Day");
    table->SetString("english", "body.earth.name", "Earth");
    table->SetString("finnish", "ui.title.year", "Vuosi");
    table->SetString("finnish", "ui.title.month", "Kuukausi");
    table->SetString("finnish", "only.finnish", "Vain suomeksi");
    table->SetString("swedish", "ui.title.year", "År");
    return table;
}

class LanguageWorld : public ::testing::Test {
protected:
    LanguageWorld() { LanguageManager::currentLanguage = "english"; }
    ~LanguageWorld() override { LanguageManager::currentLanguage = "english"; }

    // A manager on "Globals" whose table is set before its creation step, as a scene load does.
    LanguageManager& MakeManager(std::shared_ptr<LanguageData> table, Engine::Scene* in = nullptr) {
        Engine::World::DeferredCreation loading(world);
        Engine::SceneObject& globals = world.CreateObject("Globals", in);
        LanguageManager& manager = globals.AddComponent<LanguageManager>();
        manager.data = Engine::AssetRef<LanguageData>(std::move(table));
        return manager;
    }

    // Destroyed last, after the world: every subscriber has left by then (the updaters leave
    // in their destroy step), so no test leaves a dangling subscriber to the next.
    struct NoSubscriberLeft {
        ~NoSubscriberLeft() { EXPECT_EQ(LanguageManager::OnLanguageChanged.Count(), 0u); }
    } noSubscriberLeft;
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
};

}  // namespace LanguageTesting
