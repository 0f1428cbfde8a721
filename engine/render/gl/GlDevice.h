#pragma once
// Making an OpenGL 3.3 core context with its surface and back end.
//
// Headless: EGL on the surfaceless platform (or the device platform when that fails), with
// no window surface; the back end draws into its own offscreen target. This needs no
// display (Mesa's software rasteriser on machines without a GPU).
// Window: GLFW 3.3, which needs a display (DISPLAY or WAYLAND_DISPLAY).
//
// Destroy the back end (and whatever owns it, such as a RenderSystem) before the surface:
// the surface owns the context.

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSurface.h"

#include <memory>
#include <string>

namespace Engine {

struct GlDevice {
    std::unique_ptr<RenderSurface> surface;
    std::unique_ptr<RenderBackend> backend;
};

// False with error set when no context can be made.
bool CreateHeadlessGlDevice(int width, int height, GlDevice& out, std::string& error);
bool CreateWindowGlDevice(const std::string& title, int width, int height, GlDevice& out, std::string& error);
// Whether a desktop display is there for a window.
bool DisplayAvailable();

}  // namespace Engine
