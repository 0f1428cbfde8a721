/*
 * Opens a GLFW window with an OpenGL 3.3 core context, gathers its input and shows finished
 * frames. While PollEvents runs, GLFW calls the static callbacks, which find their object through
 * the window's user pointer and record into the latches and scroll sums. PollEvents then copies
 * these into per-frame fields, and ReadInput turns the copies into a DesktopInputState, so a frame
 * polls before it reads. Present copies the picture to the window and swaps.
 */
#include "engine/render/gl/WindowSurface.h"

#include "engine/input/DesktopInput.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

// The keys the desktop reports, as GLFW names them.
constexpr std::array<std::pair<int, Key>, WindowSurface::kKeyCount> kKeys{{
    {GLFW_KEY_A, Key::A}, {GLFW_KEY_B, Key::B}, {GLFW_KEY_C, Key::C}, {GLFW_KEY_D, Key::D},
    {GLFW_KEY_E, Key::E}, {GLFW_KEY_F, Key::F}, {GLFW_KEY_G, Key::G}, {GLFW_KEY_H, Key::H},
    {GLFW_KEY_I, Key::I}, {GLFW_KEY_J, Key::J}, {GLFW_KEY_K, Key::K}, {GLFW_KEY_L, Key::L},
    {GLFW_KEY_M, Key::M}, {GLFW_KEY_N, Key::N}, {GLFW_KEY_O, Key::O}, {GLFW_KEY_P, Key::P},
    {GLFW_KEY_Q, Key::Q}, {GLFW_KEY_R, Key::R}, {GLFW_KEY_S, Key::S}, {GLFW_KEY_T, Key::T},
    {GLFW_KEY_U, Key::U}, {GLFW_KEY_V, Key::V}, {GLFW_KEY_W, Key::W}, {GLFW_KEY_X, Key::X},
    {GLFW_KEY_Y, Key::Y}, {GLFW_KEY_Z, Key::Z},
    {GLFW_KEY_0, Key::Digit0}, {GLFW_KEY_1, Key::Digit1}, {GLFW_KEY_2, Key::Digit2}, {GLFW_KEY_3, Key::Digit3},
    {GLFW_KEY_4, Key::Digit4}, {GLFW_KEY_5, Key::Digit5}, {GLFW_KEY_6, Key::Digit6}, {GLFW_KEY_7, Key::Digit7},
    {GLFW_KEY_8, Key::Digit8}, {GLFW_KEY_9, Key::Digit9},
    {GLFW_KEY_SPACE, Key::Space}, {GLFW_KEY_ENTER, Key::Enter}, {GLFW_KEY_ESCAPE, Key::Escape},
    {GLFW_KEY_TAB, Key::Tab}, {GLFW_KEY_BACKSPACE, Key::Backspace}, {GLFW_KEY_INSERT, Key::Insert},
    {GLFW_KEY_DELETE, Key::Delete}, {GLFW_KEY_HOME, Key::Home}, {GLFW_KEY_END, Key::End},
    {GLFW_KEY_PAGE_UP, Key::PageUp}, {GLFW_KEY_PAGE_DOWN, Key::PageDown},
    {GLFW_KEY_UP, Key::UpArrow}, {GLFW_KEY_DOWN, Key::DownArrow}, {GLFW_KEY_LEFT, Key::LeftArrow},
    {GLFW_KEY_RIGHT, Key::RightArrow},
    {GLFW_KEY_LEFT_SHIFT, Key::LeftShift}, {GLFW_KEY_RIGHT_SHIFT, Key::RightShift},
    {GLFW_KEY_LEFT_CONTROL, Key::LeftCtrl}, {GLFW_KEY_RIGHT_CONTROL, Key::RightCtrl},
    {GLFW_KEY_LEFT_ALT, Key::LeftAlt}, {GLFW_KEY_RIGHT_ALT, Key::RightAlt},
    {GLFW_KEY_F1, Key::F1}, {GLFW_KEY_F2, Key::F2}, {GLFW_KEY_F3, Key::F3}, {GLFW_KEY_F4, Key::F4},
    {GLFW_KEY_F5, Key::F5}, {GLFW_KEY_F6, Key::F6}, {GLFW_KEY_F7, Key::F7}, {GLFW_KEY_F8, Key::F8},
    {GLFW_KEY_F9, Key::F9}, {GLFW_KEY_F10, Key::F10}, {GLFW_KEY_F11, Key::F11}, {GLFW_KEY_F12, Key::F12},
    {GLFW_KEY_KP_ENTER, Key::Enter}, {GLFW_KEY_KP_0, Key::Digit0}, {GLFW_KEY_KP_1, Key::Digit1},
    {GLFW_KEY_KP_2, Key::Digit2}, {GLFW_KEY_KP_3, Key::Digit3},
}};

// The place of a GLFW key in the table, or the table's size for a key not in it.
size_t KeyPlace(int code) {
    // The first match wins, so A gives 0 and C gives 2. ReadInput uses the same places to test
    // frameKeys, so both depend on the table's order.
    for (size_t i = 0; i < kKeys.size(); ++i) {
        if (kKeys[i].first == code) return i;
    }
    return kKeys.size();
}

// The mouse button of a GLFW button, as MouseButton counts them, or kButtonCount for any
// other button.
size_t ButtonPlace(int button) {
    switch (button) {
        case GLFW_MOUSE_BUTTON_LEFT:
            return static_cast<size_t>(MouseButton::Left);
        case GLFW_MOUSE_BUTTON_RIGHT:
            return static_cast<size_t>(MouseButton::Right);
        case GLFW_MOUSE_BUTTON_MIDDLE:
            return static_cast<size_t>(MouseButton::Middle);
        default:
            return WindowSurface::kButtonCount;
    }
}

}  // namespace

// glfwTerminate ends GLFW for the whole process, so it runs only if this object's glfwInit worked,
// and after the window is gone.
WindowSurface::~WindowSurface() {
    if (window != nullptr) glfwDestroyWindow(window);
    if (initialised) glfwTerminate();
}

bool WindowSurface::Create(const std::string& title, int w, int h, std::string& error) {
    if (glfwInit() == GLFW_FALSE) {
        const char* description = nullptr;
        glfwGetError(&description);
        error = std::string("GLFW cannot start: ") + (description != nullptr ? description : "no display");
        return false;
    }
    // Set before the window is tried, so the destructor shuts GLFW down even when no window opens.
    initialised = true;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS gives a core context of this version only when it is forward compatible.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 0);  // the back end multisamples offscreen
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    window = glfwCreateWindow(w, h, title.c_str(), nullptr, nullptr);
    if (window == nullptr) {
        const char* description = nullptr;
        glfwGetError(&description);
        error = std::string("GLFW cannot open an OpenGL 3.3 core window: ") +
                (description != nullptr ? description : "unknown error");
        return false;
    }
    // The callbacks get this raw address back, so the object must not move in memory while the
    // window lives.
    glfwSetWindowUserPointer(window, this);
    glfwSetScrollCallback(window, &WindowSurface::OnScroll);
    glfwSetKeyCallback(window, &WindowSurface::OnKey);
    glfwSetMouseButtonCallback(window, &WindowSurface::OnMouseButton);
    // The swap interval applies to the current context, so this comes first; an interval of 1 asks
    // each swap to wait for a screen refresh.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    return true;
}

// Events within one poll add up: steps of 1.0 and 0.5 leave 1.5 for the frame.
void WindowSurface::OnScroll(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<WindowSurface*>(glfwGetWindowUserPointer(w));
    if (self == nullptr) return;
    self->scrollX += x;
    self->scrollY += y;
}

void WindowSurface::OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<WindowSurface*>(glfwGetWindowUserPointer(w));
    if (self == nullptr) return;
    // A repeat changes nothing: the key is held already.
    if (action == GLFW_PRESS) self->keyLatch.Press(KeyPlace(key));
    if (action == GLFW_RELEASE) self->keyLatch.Release(KeyPlace(key));
}

void WindowSurface::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<WindowSurface*>(glfwGetWindowUserPointer(w));
    if (self == nullptr) return;
    if (action == GLFW_PRESS) self->buttonLatch.Press(ButtonPlace(button));
    if (action == GLFW_RELEASE) self->buttonLatch.Release(ButtonPlace(button));
}

// Counts framebuffer pixels, not screen units: at a scale of 2, an 800 by 600 window gives 1600
// here and 1200 from Height.
int WindowSurface::Width() const {
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return w;
}

int WindowSurface::Height() const {
    int w = 0;
    int h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    return h;
}

void WindowSurface::PollEvents() {
    scrollX = 0.0;
    scrollY = 0.0;
    glfwPollEvents();
    // Copied once after the poll, so keys, buttons and scroll read the same until the next poll.
    frameScrollX = scrollX;
    frameScrollY = scrollY;
    frameKeys = keyLatch.Read();
    frameButtons = buttonLatch.Read();
}

bool WindowSurface::ShouldClose() const { return glfwWindowShouldClose(window) == GLFW_TRUE; }

void WindowSurface::ReadInput(DesktopInputState& out) const {
    out.keys.reset();
    for (size_t i = 0; i < kKeys.size(); ++i) {
        // Only held keys are written. Enter and keypad Enter share Key::Enter, so writing false
        // for the later entry would undo a press of the earlier one.
        if (frameKeys.test(i)) out.SetKey(kKeys[i].second, true);
    }
    double x = 0.0;
    double y = 0.0;
    // The cursor is read live, not from the poll's copies. It and the window size below are both
    // in screen units, so they fit each other but can differ in scale from Width and Height.
    glfwGetCursorPos(window, &x, &y);
    out.mousePosition = {static_cast<float>(x), static_cast<float>(y)};
    int w = 0;
    int h = 0;
    glfwGetWindowSize(window, &w, &h);
    out.windowWidth = w;
    out.windowHeight = h;
    out.mouseInWindow = glfwGetWindowAttrib(window, GLFW_HOVERED) == GLFW_TRUE;
    for (size_t i = 0; i < kButtonCount; ++i) out.SetButton(static_cast<MouseButton>(i), frameButtons.test(i));
    out.scroll = {static_cast<float>(frameScrollX), static_cast<float>(frameScrollY)};
}

// The resolved picture is already bound for reading, so only the draw side is switched to 0, the
// window. The blit stretches w by h to the framebuffer's size at this moment: 640 by 480 shown in
// 1280 by 960 doubles each side, smoothed by the linear filter.
void WindowSurface::Present(int w, int h) {
    int fw = 0;
    int fh = 0;
    glfwGetFramebufferSize(window, &fw, &fh);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, fw, fh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glfwSwapBuffers(window);
}

}  // namespace Engine
