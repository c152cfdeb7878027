#pragma once
// The target recognition reached through the binder, as the profiling
// program's Tabula kinds call it: the engine strings of the image and the
// four resource pictures of the bundle, the three coordinates handles made
// in the program's argument order, the call and the four corners read back.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "VantorDigitalCamera.h"
#include "scantargets/BundledEngines.h"
#include "scantargets/Render.h"
#include "scantargets/TiffFiles.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cstdlib>
#include <string>

namespace cameratest {

inline vdt::binder::Library& camera() {
  ::setenv("VDT_VANTORDIGITALCAMERA_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantorDigitalCamera.so", 1);
  return vdt::binder::vantorDigitalCamera();
}

// The engine whose strings the recognition reads: the bundle's, beside it.
inline vdt::binder::Library& engine() { return scantargets::bundledVantor(); }
inline scantargets::Engines& engines() { return scantargets::bundledEngines(); }

inline std::string resource(const char* name) { return std::string(DISPLAY_RESOURCES "/") + name; }

inline std::string tempPath(const char* name) {
  return (vdt::test::makeTempFolder(QStringLiteral("camera")) + QStringLiteral("/") + QString::fromUtf8(name))
      .toStdString();
}

inline KvHandle coordinates(double trx, double try_, double tlx, double tly, double brx, double bry, double blx,
                            double bly) {
  int64_t error = -1;
  const KvHandle h = camera().call(VDT_FN(KvCoordinatesCreate), trx, try_, tlx, tly, brx,
                                   bry, blx, bly, &error);
  EXPECT_EQ(error, 0);
  return h;
}

struct Paths {
  std::string image, small = resource("tabulaMirvel_small.tif"), mask = resource("tabulaMirvel_mask.tif"),
                     neutral = resource("tabulaMirvel_neutralmask.tif"), logo = resource("tabulaMirvel_logo.tif");
};

struct Result {
  int64_t error = -1;
  double score = -1;
  std::array<scantargets::Point, 4> corners{};  // top-left, top-right, bottom-right, bottom-left
};

// As the Tabula kinds call it: the image's extent, the reference corners
// and the logo rectangle, the numbers 2.2, 0.4 and 0.8.
inline Result findLogo(const Paths& paths, double width, double height, double gamma = 2.2, double smallest = 0.4,
                       double accept = 0.8) {
  auto& e = engine();
  auto& c = camera();
  const KvHandle image = coordinates(width, height, 0, height, width, 0, 0, 0);
  KvHandle strings[5];
  const std::string* texts[5] = {&paths.image, &paths.small, &paths.mask, &paths.neutral, &paths.logo};
  for (int i = 0; i < 5; ++i)
    strings[i] = e.call(VDT_FN(KvUniStringCreate), texts[i]->c_str());
  const KvHandle reference = coordinates(1461, 38, 137, 36, 1461, 923, 138, 921);
  const KvHandle logo = coordinates(1546, 50, 1460, 50, 1546, 264, 1460, 264);
  Result r;
  r.error = 0;
  const KvHandle found = c.call(VDT_FN(KvTargetRecognitionAutoCroppingFindLogo), strings[0], strings[1], strings[2], strings[3], strings[4], nullptr,
      gamma, smallest, accept, reference, image, logo, &r.score, &r.error);
  if (found && r.error == 0) {
    int64_t error = 0;
    const char* getters[4] = {"KvCoordinatesGetTopLeft", "KvCoordinatesGetTopRight", "KvCoordinatesGetBottomRight",
                              "KvCoordinatesGetBottomLeft"};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ((c.call<uint8_t(KvHandle, double*, double*, int64_t*)>(getters[i], found, &r.corners[i].x,
                                                                        &r.corners[i].y, &error)),
                1);
    EXPECT_EQ(c.call(VDT_FN(KvCoordinatesRelease), found), 1);
  } else {
    EXPECT_EQ(found, 0);
  }
  for (KvHandle s : strings)
    e.call(VDT_FN(KvUniStringRelease), s);
  for (KvHandle h : {image, reference, logo})
    c.call(VDT_FN(KvCoordinatesRelease), h);
  return r;
}

} // namespace cameratest
