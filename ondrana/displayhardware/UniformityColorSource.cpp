/*
 * Hands patch colours back unchanged while counting them, and answers any uniformity switch with a
 * logged failure.
 */
#include "UniformityColorSource.h"

#include "Logger.h"

QColor UniformityColorSource::colorForPatch(const QColor& patchColor) {
  ++counter_;
  return patchColor;
}

bool UniformityColorSource::setUniformity(bool on) {
  logDisplayError(LOG_LOCATION, QStringLiteral("setUniformity(%1) failed.").arg(on ? 1 : 0));
  return false;
}
