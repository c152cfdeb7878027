#pragma once
// Colour transforms through a chain of ICC profiles, one colour at a time.

#include "core/Handles.h"

#include <lcms2.h>

namespace vantor {

// The number of coordinates of a colour space (colors/Color.h).
int expectedCoordinates(int32_t space);
cmsUInt32Number lcmsFormat(int32_t space, double& scale);

class Transform : public TypedObject<Kind::Transform> {
 public:
  Transform(cmsHTRANSFORM xf, int32_t in, int32_t out)
      : xf(xf), inSpace(in), outSpace(out), inChannels(expectedCoordinates(in)),
        outChannels(expectedCoordinates(out)), outIsDevice(out != KV_CS_LAB && out != KV_CS_XYZ),
        outTop((out == KV_CS_RGB || out == KV_CS_GREY) ? 255.0 : 100.0) {  // inks run to 100
    lcmsFormat(in, inScale);
    lcmsFormat(out, outScale);
  }
  ~Transform() override { cmsDeleteTransform(xf); }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  // Built with cmsFLAGS_NOCACHE: no state changes while converting, so one
  // transform serves several threads at once.
  const cmsHTRANSFORM xf;
  const int32_t inSpace, outSpace;
  // Worked out once, for the per-colour path.
  const int inChannels, outChannels;
  const bool outIsDevice;
  const double outTop;
  double inScale = 1, outScale = 1;
};

// lcmsFormat: the LittleCMS double format of a colour space and the factor
// from the engine's coordinates to LittleCMS's (XYZ Y = 1, RGB/grey 0..1,
// inks 0..100); 0 when LittleCMS has no such format.

} // namespace vantor
