#pragma once
// The surface format of the fixed-function gamut views: OpenGL 2.1 in a
// compatibility context with a 24-bit depth buffer.

#include <QSurfaceFormat>

namespace GLCalls {

// samples > 0 asks for multisampling.
QSurfaceFormat fixedFunctionFormat(int samples = 0);

}  // namespace GLCalls
