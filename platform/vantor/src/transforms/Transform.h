#pragma once
// Colour transforms through a chain of ICC profiles, one colour at a time.

#include "core/Handles.h"

#include <lcms2.h>

namespace vantor {

class Transform : public TypedObject<Kind::Transform> {
 public:
  Transform(cmsHTRANSFORM xf, int32_t in, int32_t out) : xf(xf), inSpace(in), outSpace(out) {}
  ~Transform() override { cmsDeleteTransform(xf); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  // Built with cmsFLAGS_NOCACHE: no state changes while converting, so one
  // transform serves several threads at once.
  const cmsHTRANSFORM xf;
  const int32_t inSpace, outSpace;
};

// The LittleCMS double format of a colour space and the factor from the
// engine's coordinates to LittleCMS's (XYZ Y = 1, RGB/grey 0..1, inks 0..100);
// 0 when LittleCMS has no such format.
cmsUInt32Number lcmsFormat(int32_t space, double& scale);

} // namespace vantor
