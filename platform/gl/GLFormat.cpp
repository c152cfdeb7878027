/*
 * Builds the surface request, leaving Qt's default sample count in place when samples is zero or
 * negative.
 */
#include "GLFormat.h"

namespace GLCalls {

QSurfaceFormat fixedFunctionFormat(int samples) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  if (samples > 0)
    format.setSamples(samples);
  return format;
}

}  // namespace GLCalls
