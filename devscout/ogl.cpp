/*
 * Makes an off-screen OpenGL context current on the calling thread through EGL, and takes it down
 * again. create_ogl_context opens a display (the surfaceless platform first, the default display
 * second), picks one config with 8-bit RGBA channels, creates a context and makes it current with
 * no surfaces. Only when every step succeeds does it store the display and context in the two
 * file-scope handles. destroy_ogl_context works from those handles alone, so it does nothing
 * unless a create succeeded, and it resets them afterwards.
 */
#include "ogl.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace {

EGLDisplay ogl_display = EGL_NO_DISPLAY;
EGLContext ogl_context = EGL_NO_CONTEXT;

// True only when word appears as a whole blank-separated token; e.g. for "EGL_X" in "EGL_X_more
// EGL_X" the first hit is skipped because '_' follows it, and the second matches.
bool has_word(const char* list, const char* word)
{
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(word);
    // Each new search starts one character past the last hit, so every occurrence is checked, not
    // only the first.
    for (const char* at = std::strstr(list, word); at != nullptr; at = std::strstr(at + 1, word)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// The surfaceless platform needs neither a display server nor a window, so it works on a machine without
// a screen; where EGL lacks it, the default display is the fallback.
EGLDisplay open_display()
{
    const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (has_word(client_extensions, "EGL_MESA_platform_surfaceless")) {
        auto get_platform_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get_platform_display != nullptr) {
            EGLDisplay display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

} // namespace

void create_ogl_context()
{
    EGLDisplay display = open_display();
    if (display == EGL_NO_DISPLAY) return;
    // 32-bit colour and a context without any drawable.
    const EGLint attributes[] = {
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_BIT,
        EGL_SURFACE_TYPE,
        0,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_ALPHA_SIZE,
        8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglBindAPI comes first so that the context created below is a desktop OpenGL context. Any
    // failure terminates the display so that nothing stays initialised.
    if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
        eglTerminate(display);
        return;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        return;
    }
    ogl_display = display;
    ogl_context = context;
}

void destroy_ogl_context()
{
    if (ogl_context == EGL_NO_CONTEXT) return;
    // The context is released from this thread before it is destroyed. eglReleaseThread then drops
    // the thread's remaining EGL state.
    eglMakeCurrent(ogl_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(ogl_display, ogl_context);
    eglTerminate(ogl_display);
    eglReleaseThread();
    ogl_context = EGL_NO_CONTEXT;
    ogl_display = EGL_NO_DISPLAY;
}
