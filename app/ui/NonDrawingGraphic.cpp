/*
 * Registers the graphic as a component; its overrides are inline in the header.
 */
#include "app/ui/NonDrawingGraphic.h"

#include "engine/assets/Reflect.h"

ENGINE_REGISTER_COMPONENT(NonDrawingGraphic);
