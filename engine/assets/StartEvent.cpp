/*
 * Registers Engine::StartEvent as a component type under its qualified name.
 */
#include "engine/assets/StartEvent.h"

ENGINE_REGISTER_COMPONENT(Engine::StartEvent);
