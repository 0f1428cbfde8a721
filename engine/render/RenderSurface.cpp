/*
 * Gives surfaces without input a default that leaves the caller's state unchanged.
 */
#include "engine/render/RenderSurface.h"

namespace Engine {

void RenderSurface::ReadInput(DesktopInputState&) const {}

}  // namespace Engine
