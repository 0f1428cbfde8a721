/*
 * Builds a device in a fixed order: the surface makes its context current, CheckVersion asks that
 * context for its version, and only then is the back end made on it. Both creators write to out
 * after the checks pass, so on failure the local surface is destroyed and out is untouched.
 */
#include "engine/render/gl/GlDevice.h"

#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/HeadlessSurface.h"
#include "engine/render/gl/WindowSurface.h"

#include <cstdlib>

namespace Engine {

namespace {

bool CheckVersion(std::string& error) {
    // epoxy gives the version as major times ten plus minor, so 3.2 arrives as 32, fails here and
    // is printed as 3 and 2.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context gives " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    return true;
}

}  // namespace

bool CreateHeadlessGlDevice(int width, int height, GlDevice& out, std::string& error) {
    auto surface = std::make_unique<HeadlessSurface>();
    if (!surface->Create(width, height, error) || !CheckVersion(error)) return false;
    out.surface = std::move(surface);
    out.backend = std::make_unique<GlBackend>(4);
    return true;
}

bool CreateWindowGlDevice(const std::string& title, int width, int height, GlDevice& out, std::string& error) {
    auto surface = std::make_unique<WindowSurface>();
    if (!surface->Create(title, width, height, error) || !CheckVersion(error)) return false;
    WindowSurface* window = surface.get();
    out.surface = std::move(surface);
    // The callback holds a bare pointer, so the surface, now owned by out, must outlive the back
    // end.
    out.backend = std::make_unique<GlBackend>(4, [window](int w, int h) { window->Present(w, h); });
    return true;
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace Engine
