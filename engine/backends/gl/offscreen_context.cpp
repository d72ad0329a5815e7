/*
 * Sets up OpenGL ES 2 drawing without a window, into a texture-backed framebuffer of a fixed size.
 * Creation runs in a strict order: display, API, configuration, context, a small surface if the
 * driver insists on one, then the GL objects, which need the context current. Each handle is
 * stored in the object as soon as it exists, so a failure at a later step returns null and the
 * destructor frees what was made. A context is current on one thread at a time, so moving it means
 * releasing it on the old thread before making it current on the new one.
 */
#include "offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/log.h"

namespace engine {

namespace {

// Matches whole space-separated words, because a bare substring search would find
// EGL_KHR_surfaceless inside EGL_KHR_surfaceless_context. A partial hit is skipped and the search
// goes on behind it. A null list, which EGL returns when a query fails, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        // The comparison with list comes first, so p[-1] is not read in front of the string.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[length] == ' ' || p[length] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// The surfaceless platform needs no X server and no GPU; without it, fall
// back to the default display (which works when a display exists).
EGLDisplay openDisplay() {
    // Asking without a display yields the client extensions, which are known before any display is
    // opened.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A display that does not initialise is not fatal here: control falls through to the
            // default one.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("RENDER: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) {
        logLevel(LogLevel::Error, "RENDER: no EGL display for offscreen drawing (error 0x%x)", eglGetError());
        return nullptr;
    }
    ctx->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logLevel(LogLevel::Error, "RENDER: EGL has no OpenGL ES");
        return nullptr;
    }
    const bool surfaceless =
        hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // A surface type of 0 demands no surface support at all; without surfaceless contexts the
    // configuration must be able to back the pbuffer made below.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        logLevel(LogLevel::Error, "RENDER: no EGL configuration for OpenGL ES 2 (error 0x%x)", eglGetError());
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logLevel(LogLevel::Error, "RENDER: cannot create an OpenGL ES 2 context (error 0x%x)", eglGetError());
        return nullptr;
    }
    ctx->context_ = context;
    if (!surfaceless) {
        // One pixel is enough: the surface only lets the context become current, while drawing
        // goes to the framebuffer object.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            logLevel(LogLevel::Error, "RENDER: cannot create an EGL pbuffer (error 0x%x)", eglGetError());
            return nullptr;
        }
        ctx->surface_ = surface;
    }
    if (!ctx->makeCurrent()) {
        logLevel(LogLevel::Error, "RENDER: cannot make the offscreen context current (error 0x%x)",
                 eglGetError());
        return nullptr;
    }

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The null pointer allocates storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Stored before the completeness check, so that the destructor deletes both if it fails.
    ctx->colorTexture_ = texture;
    ctx->framebuffer_ = framebuffer;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logLevel(LogLevel::Error, "RENDER: the offscreen framebuffer of %dx%d is not usable", width, height);
        return nullptr;
    }
    ctx->width_ = width;
    ctx->height_ = height;
    glViewport(0, 0, width, height);
    return ctx;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    // GL deletes act on the current context, so they are skipped if it cannot be made current.
    if (context_ && makeCurrent()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    }
    // EGL puts off destroying a context or surface that is still current, so it is unbound first.
    // The calling thread is left with no current context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: it is shared by every context of the
    // process, and terminating it unloads the driver under its own live memory.
}

// Blocks until the GPU has completed all commands issued so far.
void OffscreenContext::finishFrame() { glFinish(); }

bool OffscreenContext::makeCurrent() {
    // Without a pbuffer the context is bound with no surface, which EGL accepts only with the
    // surfaceless extension checked in create.
    EGLSurface surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(display_, surface, surface, context_) == EGL_TRUE;
}

void OffscreenContext::release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

}  // namespace engine
