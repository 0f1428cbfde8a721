#pragma once
// A desktop window through GLFW with its OpenGL 3.3 core context. Reports the keyboard and
// mouse state of each frame as the input module's DesktopInputState.

#include "engine/render/RenderSurface.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <string>

namespace Engine {

class WindowSurface : public RenderSurface {
public:
    ~WindowSurface() override;
    // Opens the window and makes its context current; false with error set on failure.
    bool Create(const std::string& title, int width, int height, std::string& error);

    bool IsWindow() const override { return true; }
    int Width() const override;
    int Height() const override;
    void PollEvents() override;
    bool ShouldClose() const override;
    void ReadInput(DesktopInputState& out) const override;
    std::string Describe() const override { return "window (GLFW)"; }

    // Copies the bound read framebuffer (width x height) to the window and swaps.
    void Present(int width, int height);

private:
    static void OnScroll(GLFWwindow* window, double x, double y);

    GLFWwindow* window = nullptr;
    bool initialised = false;
    double scrollX = 0.0;
    double scrollY = 0.0;
    double frameScrollX = 0.0;
    double frameScrollY = 0.0;
};

}  // namespace Engine
