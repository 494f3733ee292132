/*
 * Opens an OpenGL context with no window or surface and gives it a framebuffer of its own to draw
 * into. Create goes from display to API, context and framebuffer, and each step needs the one
 * before it; a failure sets the error text and returns null. Resize supplies the storage, both at
 * creation and later, and EndFrame paces the caller with fences. The GL calls act on whichever
 * context is current, so MakeCurrent comes first when several are in use.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// Must precede glcorearb.h, which otherwise declares only function pointer types and not the
// functions called below.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>

namespace engine::gl {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string& error,
                                                           Api api) {
    const bool es = api == Api::Es30;
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // The display is one per process and is never terminated: other contexts may live on it,
    // and terminating unloads Mesa's driver (see the destructor).
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "no EGL surfaceless display (Mesa's EGL driver is missing?)";
        return nullptr;
    }
    // The bound API is per-thread state that eglCreateContext reads, so it has to be set before
    // the context is made.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = es ? "EGL cannot bind the OpenGL ES API" : "EGL cannot bind the desktop OpenGL API";
        return nullptr;
    }
    // No surface type is named, so EGL's default of window support applies and a display without
    // such configs matches nothing. The count then stays 0 and the context is created without a
    // config, which suffices because drawing goes to a framebuffer object.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    const EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          es ? esAttribs : desktopAttribs);
    if (context == EGL_NO_CONTEXT) {
        error = es ? "EGL gives no OpenGL ES 3.0 context" : "EGL gives no OpenGL 3.3 core context";
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        error = "EGL cannot make a context current without a surface";
        return nullptr;
    }
    // From here the object owns the context, so the later failure return cleans up through the
    // destructor; the failure above had to destroy it by hand.
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    ctx->m_Display = display;
    ctx->m_Context = context;
    ctx->m_Es = es;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->m_Description = std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
    glGenFramebuffers(1, &ctx->m_Framebuffer);
    glGenRenderbuffers(1, &ctx->m_Color);
    glGenRenderbuffers(1, &ctx->m_Depth);
    ctx->Resize(width, height);
    // Checks the framebuffer that Resize has just left bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the off-screen framebuffer is incomplete";
        return nullptr;
    }
    return ctx;
}

void OffscreenContext::MakeCurrent() const {
    // Creating or activating a context of the other API may have changed this thread's binding.
    eglBindAPI(m_Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context);
}

// Needs this context current. Sizes below 1 are raised to 1, so 0 x 720 becomes 1 x 720. An
// unchanged size returns early, leaving storage and bindings alone; otherwise the old contents are
// lost and this framebuffer stays bound.
void OffscreenContext::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_Width && height == m_Height) return;
    m_Width = width;
    m_Height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    // Depth and stencil share one packed buffer, hence the combined attachment point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
}

// Call once after each frame's drawing. Frame 1 finds no earlier fence and returns at once; frame
// 2 waits until frame 1 is finished, then keeps its own fence for frame 3.
void OffscreenContext::EndFrame() {
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    // One frame in flight, as with a double-buffered window: the game runs ahead of the
    // rasteriser by a frame and no further.
    if (auto* previous = static_cast<GLsync>(m_PreviousFrame)) {
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
    m_PreviousFrame = frame;
}

OffscreenContext::~OffscreenContext() {
    if (!m_Display) return;
    if (m_PreviousFrame) glDeleteSync(static_cast<GLsync>(m_PreviousFrame));
    // GL objects are deleted before the context is released, as GL calls need a current one.
    glDeleteFramebuffers(1, &m_Framebuffer);
    glDeleteRenderbuffers(1, &m_Color);
    glDeleteRenderbuffers(1, &m_Depth);
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_Display, m_Context);
    // The display stays initialised: terminating it unloads Mesa's driver, which the next
    // context would load again, and which drops the driver's caches on the floor.
}

} // namespace engine::gl
