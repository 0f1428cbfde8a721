// The input-action asset text. A text is either refused with InputAssetError or gives an
// asset whose actions can be looked up, whose bindings can be listed, whose control schemes
// are found by name, and whose maps can be enabled in an input system, stepped and disabled.

#include "fuzz/support/FuzzCheck.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputValue.h"
#include "engine/scene/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::World world;
    Engine::InputSystem input(world);
    std::unique_ptr<Engine::InputActionAsset> asset;
    try {
        asset = Engine::InputActionAsset::FromJson(text, "fuzz");
    } catch (const Engine::InputAssetError&) {
        return 0;
    }
    // Names and ids may look like "map/action" or like one another, so what a lookup finds
    // is not checked here, only that it answers.
    for (Engine::InputAction* action : asset->GetEnumerator()) {
        (void)asset->FindAction(action->Id());
        (void)asset->FindAction(action->Name());
    }
    for (const Engine::InputControlScheme& scheme : asset->controlSchemes()) {
        Fuzzing::FuzzCheck(asset->FindControlScheme(scheme.name).has_value(), "a control scheme is not found");
    }
    (void)asset->bindings();
    asset->Enable();
    world.Step();
    world.Step();
    asset->Disable();
    return 0;
}
