// Coordinates handles: four corners in, each corner out, released once.

#include "CameraFixture.h"
#include "ExportedFunctions.h"

#include <dlfcn.h>

#include <cmath>
#include <limits>

using namespace cameratest;

// Checks the library's exported names through the dynamic loader, then drives coordinates handles
// through the binder from creation to use after release. The fixture's coordinates() makes the
// handles and itself expects error 0. Getters and release answer 1 or 0, creation answers a handle
// or 0, and the getters and creation give the reason through the error pointer.
TEST(CameraExports, TheSevenFunctionsAndNothingElse) {
  void* lib = dlopen(VDT_FRAMEWORKS_DIR "/libVantorDigitalCamera.so", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // With a null handle dlsym would search the process's global symbols instead, so the test stops
  // here.
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const char* name : {"KvCoordinatesCreate", "KvCoordinatesGetTopLeft", "KvCoordinatesGetTopRight",
                           "KvCoordinatesGetBottomRight", "KvCoordinatesGetBottomLeft", "KvCoordinatesRelease",
                           "KvTargetRecognitionAutoCroppingFindLogo"})
    EXPECT_NE(dlsym(lib, name), nullptr) << name;
  // The engine's own functions come from libVantor, not from here.
  EXPECT_EQ(dlsym(lib, "_ZN3vdc8pyramidENS_4GreyE"), nullptr);
  dlclose(lib);
}

TEST(Coordinates, EachCornerComesBackFromItsSlot) {
  // Created top-right, top-left, bottom-right, bottom-left.
  const KvHandle h = coordinates(10, 1, 2, 3, 40, 50, 6, 70);
  ASSERT_NE(h, 0);
  struct Case {
    const char* getter;
    // The eight numbers given above all differ, so a swapped corner or a swapped x and y shows.
    double x, y;
  } cases[] = {{"KvCoordinatesGetTopRight", 10, 1},
               {"KvCoordinatesGetTopLeft", 2, 3},
               {"KvCoordinatesGetBottomRight", 40, 50},
               {"KvCoordinatesGetBottomLeft", 6, 70}};
  for (const Case& c : cases) {
    // Start values that no corner holds, so a getter that wrote nothing is noticed.
    double x = -1, y = -1;
    int64_t error = -1;
    EXPECT_EQ((camera().call<uint8_t(KvHandle, double*, double*, int64_t*)>(c.getter, h, &x, &y, &error)), 1);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(x, c.x) << c.getter;
    EXPECT_EQ(y, c.y) << c.getter;
    // x has nowhere to go: the call is refused although the handle and y are good.
    EXPECT_EQ((camera().call<uint8_t(KvHandle, double*, double*, int64_t*)>(c.getter, h, nullptr, &y, &error)), 0);
    EXPECT_EQ(error, KV_ERR_INVALID_PTR);
  }
  EXPECT_EQ(camera().call(VDT_FN(KvCoordinatesRelease), h), 1);
  // Released: refused, and the handle is not given out again.
  double x = 0, y = 0;
  int64_t error = 0;
  EXPECT_EQ(camera().call(VDT_FN(KvCoordinatesGetTopLeft), h, &x, &y, &error), 0);
  EXPECT_EQ(error, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(camera().call(VDT_FN(KvCoordinatesRelease), h), 0);
  // Four equal corners at zero still make a handle.
  const KvHandle next = coordinates(0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_NE(next, h);
  camera().call(VDT_FN(KvCoordinatesRelease), next);
}

TEST(Coordinates, NumbersThatAreNoneAreRefused) {
  // The bad number goes in fourth, as the top-left y, between good ones.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    int64_t error = 0;
    EXPECT_EQ(camera().call(VDT_FN(KvCoordinatesCreate), 1.0, 2.0, 3.0, bad, 5.0, 6.0, 7.0,
                            8.0, &error),
              0);
    EXPECT_EQ(error, KV_ERR_BAD_PARAMETER);
  }
  double x = 0, y = 0;
  int64_t error = 0;
  EXPECT_EQ(camera().call(VDT_FN(KvCoordinatesGetBottomLeft), KvHandle{0}, &x, &y,
                          &error),
            0);
  EXPECT_EQ(error, KV_ERR_INVALID_HANDLE);
}
