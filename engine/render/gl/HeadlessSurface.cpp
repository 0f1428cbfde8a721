/*
 * Makes an OpenGL 3.3 core context current with no EGL surface at all. Create tries the
 * surfaceless display, then the first device's display, and after that returns at the first step
 * that fails; whatever it got so far stays in display and context for the destructor to release.
 * The size is only stored and reported, since no EGL object is sized by it.
 */
#include "engine/render/gl/HeadlessSurface.h"

#include <cstdio>

namespace Engine {

namespace {

// eglGetError returns and clears the error of the last EGL call on this thread, so this must run
// before any other EGL call. An uninitialised display, for example, prints as 0x3001.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04x", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

HeadlessSurface::~HeadlessSurface() {
    if (display != EGL_NO_DISPLAY) {
        // A context that is still current would only be marked for deletion, so it is released
        // first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
    }
}

bool HeadlessSurface::Create(int w, int h, std::string& error) {
    width = w;
    height = h;
    EGLint major = 0;
    EGLint minor = 0;
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        platform = "surfaceless";
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor) == EGL_FALSE) {
            // Resetting display lets the device attempt below run, and keeps the destructor from
            // terminating a display that did not initialise.
            display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY && epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (eglQueryDevicesEXT(8, devices, &count) == EGL_TRUE && count > 0) {
            display = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
            platform = "device";
            if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor) == EGL_FALSE) {
                display = EGL_NO_DISPLAY;
            }
        }
    }
    if (display == EGL_NO_DISPLAY) {
        error = EglError("EGL: no surfaceless or device display; eglInitialize");
        return false;
    }
    if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
        error = EglError("eglBindAPI(OpenGL)");
        return false;
    }
    // Left out, EGL_SURFACE_TYPE defaults to window support, which a display without windows may
    // not offer, so pbuffer support is asked for instead.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &configs) == EGL_FALSE || configs < 1) {
        error = EglError("eglChooseConfig");
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("eglCreateContext(OpenGL 3.3 core)");
        return false;
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        error = EglError("eglMakeCurrent without a surface");
        return false;
    }
    return true;
}

}  // namespace Engine
