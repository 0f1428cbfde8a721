#pragma once
// Where a back end's pictures go: an offscreen target (headless) or a desktop window.
// The OpenGL back end makes both (engine/render/gl/GlDevice.h); the runtime drives them.

#include <string>

namespace Engine {

struct DesktopInputState;

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual bool IsWindow() const = 0;
    // The size of the picture in pixels (a window's framebuffer size).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Windows: handle the desktop's events; the keyboard and mouse state of this frame.
    virtual void PollEvents() {}
    virtual bool ShouldClose() const { return false; }
    virtual void ReadInput(DesktopInputState& out) const;
    virtual std::string Describe() const = 0;
};

}  // namespace Engine
