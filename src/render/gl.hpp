#pragma once
// OpenGL 3.3 core entry points, taken straight from the system's libGL
// (glvnd exports every core function), so no loader is needed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
