#pragma once
// The scene references of the adaptation components must be set in the scene. A missing one
// is a scene error that the component survives: it writes a warning naming itself, its
// object and the field, and skips what needed the reference.

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

// True when the reference is set; otherwise the warning
// "<object> (<type>): <field> is not set; skipped" and false.
template <class T>
bool SceneReferenceSet(const Engine::Component& owner, const Engine::Ref<T>& reference, std::string_view field) {
    if (reference.Get() != nullptr) return true;
    Engine::Log::Warning(owner.ToString() + ": " + std::string(field) + " is not set; skipped");
    return false;
}
