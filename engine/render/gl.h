// The one OpenGL include of the renderer: libepoxy resolves the entry points of whatever context
// is current (EGL offscreen or the window's), so nothing else includes GL headers directly.
#pragma once

#include <epoxy/gl.h>

namespace engine::render {

// Which OpenGL a context speaks: desktop GL 3.3 core, or OpenGL ES 3.0 (the phones' API). The
// renderer draws the same on both; only the shaders' first lines differ.
enum class GlApi { Desktop, Es };

// The API of the current context.
inline GlApi current_gl_api() {
    return epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Es;
}

}  // namespace engine::render
