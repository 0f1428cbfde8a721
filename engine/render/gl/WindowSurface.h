#pragma once
// A desktop window through GLFW with its OpenGL 3.3 core context. Reports the keyboard and
// mouse state of each frame as the input module's DesktopInputState. Keys and buttons follow
// the window's press and release events, so a press that is released again within one frame
// (a touchpad tap, a short key stroke) still reads as held for that frame.

#include "engine/input/DesktopInput.h"
#include "engine/input/PressLatch.h"
#include "engine/render/RenderSurface.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <bitset>
#include <string>

namespace Engine {

class WindowSurface : public RenderSurface {
public:
    // How many keys (the table in WindowSurface.cpp) and mouse buttons the window reports.
    static constexpr size_t kKeyCount = 74;
    static constexpr size_t kButtonCount = 3;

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
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);

    GLFWwindow* window = nullptr;
    bool initialised = false;
    double scrollX = 0.0;
    double scrollY = 0.0;
    double frameScrollX = 0.0;
    double frameScrollY = 0.0;
    PressLatch<kKeyCount> keyLatch;  // by place in the table of keys
    PressLatch<kButtonCount> buttonLatch;
    std::bitset<kKeyCount> frameKeys;
    std::bitset<kButtonCount> frameButtons;
};

}  // namespace Engine
