/*
 * Finds the toggle buttons of the current world, narrows them to one body's panel and carries out
 * the paired click and lock steps. BodyPanel filters a fresh list from All through BelongsTo, so
 * nothing is cached between calls.
 */
#include "app/ui/SwitchList.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

std::vector<SwitchList::Entry> SwitchList::All() {
    std::vector<Entry> list;
    if (!Engine::World::HasCurrent()) return list;
    for (Levrin::ToggleButton* toggle : Engine::World::Current().FindObjectsOfType<Levrin::ToggleButton>())
        list.emplace_back(toggle);
    return list;
}

std::vector<SwitchList::Entry> SwitchList::BodyPanel(std::string_view bodyInstanceName) {
    std::vector<Entry> panel;
    for (const Entry& entry : All()) {
        if (const Levrin::ToggleButton* toggle = entry.Get(); toggle != nullptr && BelongsTo(*toggle, bodyInstanceName))
            panel.push_back(entry);
    }
    return panel;
}

std::string SwitchList::BodyInstanceName(std::string_view body) {
    // The body "Io" gives "AstroBody (Satellite (Io))"; BelongsTo compares the whole name exactly,
    // including case.
    return "AstroBody (Satellite (" + std::string(body) + "))";
}

bool SwitchList::BelongsTo(const Levrin::ToggleButton& toggle, std::string_view bodyInstanceName) {
    return toggle.GetTransform().Root().GetSceneObject().Name() == bodyInstanceName;
}

void SwitchList::SwitchOffAndLock(Levrin::ToggleButton& toggle) {
    // The click's handlers may destroy the switch, which would leave the reference dangling, so
    // the weak handle is tested before locking.
    Engine::Ref<Levrin::ToggleButton> alive(&toggle);
    if (toggle.IsOn()) toggle.Click();
    if (alive) toggle.SetInteraction(false);
}

void SwitchList::UnlockAndSwitchOff(Levrin::ToggleButton& toggle) {
    toggle.SetInteraction(true);
    // The click comes last and the switch is not touched after it, so no weak handle is needed
    // here.
    if (toggle.IsOn()) toggle.Click();
}

bool SwitchList::DoesTagExist(std::string_view aTag) {
    try {
        // The found objects are discarded: what counts is whether the lookup throws.
        if (!Engine::World::HasCurrent()) return false;
        (void)Engine::World::Current().FindObjectsWithTag(aTag);
        return true;
    } catch (...) {
        return false;
    }
}
