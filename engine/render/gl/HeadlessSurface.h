#pragma once
// An EGL context without any window: pictures go to the back end's offscreen target.

#include "engine/render/RenderSurface.h"

#include <epoxy/egl.h>

#include <string>

namespace Engine {

class HeadlessSurface : public RenderSurface {
public:
    ~HeadlessSurface() override;
    // Makes the context current on this thread; false with error set on failure.
    bool Create(int width, int height, std::string& error);

    bool IsWindow() const override { return false; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    std::string Describe() const override { return "headless (EGL, " + platform + " platform)"; }

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string platform;
    int width = 0;
    int height = 0;
};

}  // namespace Engine
