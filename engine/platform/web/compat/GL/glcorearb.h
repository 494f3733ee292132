#pragma once
// The GL backend is written against OpenGL 3.3 core; everything it calls is also in OpenGL ES
// 3.0, which is what WebGL 2 offers. Only the shader version line differs (the backend is told).
#include <GLES3/gl3.h>
