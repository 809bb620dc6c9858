/*
 * Makes a GL or GL ES context without a window, plus the framebuffer it draws into. create takes
 * the process-wide display, picks the API, a configuration and a context, makes that current, and
 * only then calls GL to set up one colour and one depth renderbuffer. Each failing step returns
 * null with its reason in `why`. The renderbuffers live as long as the object: resize gives them
 * new storage, and the destructor deletes them before the context.
 */
#include "engine/render/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace engine::render {

namespace {
// One display for the process, initialised once and never terminated: terminating it would
// pull every other context made on it out from under its owner.
EGLDisplay shared_display(std::string& why) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    // Only the first call does the work. Later ones get the same display, or the stored reason
    // again if that attempt failed.
    if (tried) {
        if (display == EGL_NO_DISPLAY) why = failure;
        return display;
    }
    tried = true;
    // Asked without a display, EGL lists its client extensions; an EGL that has no such list
    // returns null, which counts as lacking the platform.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!client || !std::strstr(client, "EGL_MESA_platform_surfaceless")) {
        failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        why = failure;
        return display;
    }
    EGLDisplay d =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || eglInitialize(d, &major, &minor) != EGL_TRUE) {
        failure = "the surfaceless EGL display does not initialise (error " +
                  std::to_string(eglGetError()) + ")";
        why = failure;
        return display;
    }
    // Set only once initialisation has succeeded, so after a failure the display stays
    // EGL_NO_DISPLAY and later calls take the failure path.
    display = d;
    return display;
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(glm::ivec2 size, std::string& why,
                                                           GlApi api) {
    if (size.x <= 0 || size.y <= 0) {
        why = "the framebuffer size must be positive";
        return nullptr;
    }
    EGLDisplay display = shared_display(why);
    if (display == EGL_NO_DISPLAY) return nullptr;
    const bool es = api == GlApi::Es;
    const char* const wanted = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    // eglCreateContext makes a context of the API bound on this thread, so this has to come before
    // it.
    if (eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API) != EGL_TRUE) {
        why = std::string("EGL does not offer ") + (es ? "OpenGL ES" : "desktop OpenGL");
        return nullptr;
    }
    // The surface type is named because EGL otherwise asks for window support by default. The
    // colour sizes are minimums, not exact matches.
    const EGLint config_attributes[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count must be checked as well.
    if (eglChooseConfig(display, config_attributes, &config, 1, &found) != EGL_TRUE || found == 0) {
        why = std::string("EGL has no configuration for ") + wanted;
        return nullptr;
    }
    const EGLint desktop_attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
    const EGLint es_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                    EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config, EGL_NO_CONTEXT, es ? es_attributes : desktop_attributes);
    if (context == EGL_NO_CONTEXT) {
        why = std::string("EGL makes no ") + wanted + " context (error " +
              std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    // No object owns the context yet, so a failure here has to destroy it by hand.
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        eglDestroyContext(display, context);
        why = "the OpenGL context cannot be made current without a surface";
        return nullptr;
    }
    // From here the object owns the context: the early return for an incomplete framebuffer cleans
    // up through the destructor. The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->display_ = display;
    out->context_ = context;
    out->api_ = api;
    out->size_ = size;
    glGenFramebuffers(1, &out->framebuffer_);
    glGenRenderbuffers(1, &out->colour_);
    glGenRenderbuffers(1, &out->depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, out->framebuffer_);
    // Reads size_ and both renderbuffer names, so those are set first. The completeness check
    // below needs attachments that have storage.
    out->allocate_storage();
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, out->colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, out->depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        why = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    // There is no surface to give the viewport a size, so it is set here and again in resize.
    glViewport(0, 0, size.x, size.y);
    return out;
}

// Needs this context current. The framebuffer refers to the renderbuffers by name, so new storage
// takes effect without attaching them again.
void OffscreenContext::allocate_storage() {
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Binds the framebuffer again as well, since other code may have bound another one in this
// context. The viewport is left as it was.
void OffscreenContext::make_current() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// A size that is not positive is ignored and the old one stays; an unchanged size keeps the
// contents. The context is made current first because the GL calls act on whichever one is.
void OffscreenContext::resize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size == size_) return;
    make_current();
    size_ = size;
    allocate_storage();
    glViewport(0, 0, size.x, size.y);
}

OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    auto context = static_cast<EGLContext>(context_);
    if (!context) return;
    // The deletes must reach this context's own objects, so it is made current first. It is then
    // released, because EGL puts off destroying a context that is still current. Afterwards this
    // thread has no current context, even if another was current before.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
}

}  // namespace engine::render
