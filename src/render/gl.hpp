#pragma once
// OpenGL 3.3 core entry points, taken straight from the system's libGL
// (glvnd exports every core function), so no loader is needed.

#ifdef __EMSCRIPTEN__
// WebGL 2 is OpenGL ES 3.0; the renderer keeps to what both accept.
#include <GLES3/gl3.h>
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
