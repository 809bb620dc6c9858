// The one OpenGL include of the renderer: libepoxy resolves the entry points of whatever context
// is current (EGL offscreen or the window's), so nothing else includes GL headers directly.
#pragma once

#include <epoxy/gl.h>
