// In the browser the GL is WebGL 2, which is OpenGL ES 3.0: its headers stand in for the desktop's loader.
#pragma once

#include <GLES3/gl3.h>

static inline int epoxy_gl_version(void) {
    return 30;
}

static inline bool epoxy_is_desktop_gl(void) {
    return false;
}
