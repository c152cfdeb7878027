// Black generation and printer-profile parameters.

#include "../TestHelpers.h"
#include "VantorPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Exercises black generation curves and the printer parameters that hold them, through handles and
// error codes. A preset curve is fetched, copied into Curve, turned into a handle by makeBlack,
// and then read back, copied, or stored in a parameter object. Curve keeps two parallel lists, in
// which point i gives the black k at lightness l. Several tests release an object and go on using
// its copy or holder, which shows that the two are independent.
struct Curve {
  std::vector<double> k, l;
};

// The call hands out pointers to its own arrays. They are copied into vectors at once, so callers
// can fetch several presets and compare them.
Curve preset(int type, double start, double limit) {
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t n = 0;
  EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(type, &k, &l, &n, start, limit), 0);
  Curve c;
  c.k.assign(k, k + n);
  c.l.assign(l, l + n);
  return c;
}

// Makes a black generation object from a preset, passing the same type on so that it can be read
// back. The caller has to release the handle.
KvHandle makeBlack(int type, double start, double limit, double gcr) {
  Curve c = preset(type, start, limit);
  int64_t err = 0;
  KvHandle h = KvBlackGenerationCreate(0, 1, c.k.data(), c.l.data(), static_cast<int32_t>(c.k.size()),
                                       type, gcr, &err);
  EXPECT_EQ(err, 0);
  return h;
}

} // namespace

// The points run from L* 100 down to 0. With a start of 20, points at L* 80 and above must carry
// no black at all. From there black may not fall again, and it ends exactly at the limit of 90.
TEST(BlackGeneration, PresetCurvesStartLimitAndOrder) {
  for (int type : {0, 3, 5, 6, 7}) {
    Curve c = preset(type, 20, 90);
    ASSERT_GE(c.k.size(), 21u);
    EXPECT_DOUBLE_EQ(c.l.front(), 100);
    EXPECT_DOUBLE_EQ(c.l.back(), 0);
    EXPECT_DOUBLE_EQ(c.k.back(), 90) << type;
    for (size_t i = 0; i < c.k.size(); ++i) {
      if (c.l[i] >= 80) {  // darkness up to the black start: no black
        EXPECT_EQ(c.k[i], 0) << type << " L " << c.l[i];
      }
      if (i > 0) {
        EXPECT_GE(c.k[i], c.k[i - 1]);
      }
    }
  }
  // Heavier curves lay down more black at every mid-tone.
  const Curve light = preset(0, 10, 100), medium = preset(3, 10, 100), heavy = preset(5, 10, 100),
              veryHeavy = preset(6, 10, 100), max = preset(7, 10, 100);
  // With a start of 10, the points at L* 100, 95 and 90 are 0 in all five curves, and the last
  // point is 100 in all of them. A strict comparison can hold just between these, so the loop runs
  // from index 3 to the last but one.
  for (size_t i = 3; i + 1 < light.k.size(); ++i) {
    EXPECT_LT(light.k[i], medium.k[i]);
    EXPECT_LT(medium.k[i], heavy.k[i]);
    EXPECT_LT(heavy.k[i], veryHeavy.k[i]);
    EXPECT_LT(veryHeavy.k[i], max.k[i]);
  }
}

TEST(BlackGeneration, BadPresetArgumentsGiveErrors) {
  const double* k = nullptr;
  const double* l = nullptr;
  // Starts at -1 and is checked at the end: a refused call must leave the count untouched.
  int32_t n = -1;
  EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(8, &k, &l, &n, 0, 100), KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, -1, 100), KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, 0, NAN), KV_ERR_BAD_VALUE);
  EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(3, nullptr, &l, &n, 0, 100), KV_ERR_INVALID_PTR);
  EXPECT_EQ(n, -1);
}

TEST(BlackGeneration, CreateReadBackCopyAndRelease) {
  KvHandle bg = makeBlack(5, 10, 95, 60);
  ASSERT_GT(bg, 0);
  int64_t err = 0;
  EXPECT_EQ(KvBlackGenerationGetCurveType(bg, &err), 5);
  EXPECT_DOUBLE_EQ(KvBlackGenerationGetMaxBlackInk(bg, &err), 95);
  EXPECT_DOUBLE_EQ(KvBlackGenerationGetGCRAmount(bg, &err), 60);
  EXPECT_TRUE(KvBlackGenerationGetIsIntelligentBlackEnabled(bg, &err));
  EXPECT_EQ(KvBlackGenerationGetBlackType(bg, &err), 0);
  // The expected width is 100 less the start of 10. The limit of 95 does not enter into it.
  EXPECT_NEAR(KvBlackGenerationGetBlackWidth(bg, &err), 90, 1e-9);
  // The number of points is asked first because the caller provides the arrays that the points are
  // copied into.
  const int32_t n = KvBlackGenerationGetCurveNumberOfPoints(bg, &err);
  EXPECT_EQ(n, 21);
  std::vector<double> k(n), l(n);
  EXPECT_TRUE(KvBlackGenerationGetCurvePoints(bg, k.data(), l.data(), n, &err));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(k, preset(5, 10, 95).k);

  KvHandle copy = KvBlackGenerationCopy(bg, &err);
  EXPECT_GT(copy, 0);
  EXPECT_TRUE(KvBlackGenerationRelease(bg));
  EXPECT_EQ(KvBlackGenerationGetCurveType(copy, &err), 5);  // independent of the original
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvBlackGenerationRelease(copy));
  // A second release reports false, and reading through the released handle gives an error code.
  EXPECT_FALSE(KvBlackGenerationRelease(copy));
  KvBlackGenerationGetCurveType(copy, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

// The first row is the one valid curve, and each other row breaks a single rule. Lightness has to
// change from point to point, so 50 followed by 50 is refused, and a GCR amount of 101 lies just
// past the top of its range.
TEST(BlackGeneration, CreateRejectsBadCurves) {
  struct Case {
    std::vector<double> k, l;
    int type;
    double gcr;
    int64_t code;
  };
  const Case cases[] = {
      {{0, 50}, {100, 0}, 3, 50, 0},
      {{0}, {100}, 3, 50, KV_ERR_OUT_OF_RANGE},          // one point
      {{0, 50, 60}, {100, 50, 50}, 3, 50, KV_ERR_BAD_VALUE},  // L not monotonic
      {{0, 150}, {100, 0}, 3, 50, KV_ERR_OUT_OF_RANGE},   // K above 100
      {{0, NAN}, {100, 0}, 3, 50, KV_ERR_BAD_VALUE},
      {{0, 50}, {100, 0}, 9, 50, KV_ERR_BAD_PARAMETER},
      {{0, 50}, {100, 0}, 3, 101, KV_ERR_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    int64_t err = 0;
    KvHandle h = KvBlackGenerationCreate(0, 1, c.k.data(), c.l.data(), static_cast<int32_t>(c.k.size()),
                                         c.type, c.gcr, &err);
    EXPECT_EQ(err, c.code);
    // A positive handle and a zero error code must go together, so a caller may test either.
    EXPECT_EQ(h > 0, c.code == 0);
    // Runs for the refused rows as well, where there is no object to release. The result is
    // ignored for that reason.
    KvBlackGenerationRelease(h);
  }
}

TEST(BlackGeneration, CurveInterpolationIsMonotoneAndHitsThePoints) {
  Curve c = preset(3, 20, 100);
  // With 101 samples the spacing is exactly 1, so sample i lies at L* i. The output rises in L*
  // although the curve's points run downwards.
  std::vector<double> k(101), l(101);
  ASSERT_TRUE(KvBlackGenerationGetCurveInterpolation(c.k.data(), c.l.data(), static_cast<int32_t>(c.k.size()),
                                                     k.data(), l.data(), 101));
  for (int i = 0; i <= 100; ++i) {
    EXPECT_NEAR(l[i], i, 1e-12);
    if (i > 0) {
      EXPECT_LE(k[i], k[i - 1] + 1e-12);  // less black as L rises
    }
  }
  EXPECT_NEAR(k[0], 100, 1e-9);
  EXPECT_NEAR(k[50], c.k[10], 1e-9);  // L 50 is a curve point
  // The curve starts at a darkness of 20, so L* 90 lies in the part without black and must be
  // exactly 0, with no overshoot from the interpolation.
  EXPECT_EQ(k[90], 0);
  double k1 = -1, l1 = -1;
  // The first two points lie at L* 100 and 95. A single sample falls on the lower end of that
  // range.
  ASSERT_TRUE(KvBlackGenerationGetCurveInterpolation(c.k.data(), c.l.data(), 2, &k1, &l1, 1));
  EXPECT_EQ(l1, 95);
  // One point does not make a curve, and a null array is refused. Both are reported by the return
  // value, as this call has no error argument.
  EXPECT_FALSE(KvBlackGenerationGetCurveInterpolation(c.k.data(), c.l.data(), 1, &k1, &l1, 1));
  EXPECT_FALSE(KvBlackGenerationGetCurveInterpolation(nullptr, c.l.data(), 5, &k1, &l1, 1));
}

TEST(PrinterParams, WorkflowSettingsSurviveTheGivenObjects) {
  int64_t err = 0;
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  ASSERT_GT(params, 0);
  // Asking whether a limit is there is not an error when there is none. Copying a black generation
  // that was never set is one.
  EXPECT_FALSE(KvProfilePrinterParamsHasInkLimit(params, &err));
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsBlackGenerationCopy(params, &err);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);

  KvHandle bg = makeBlack(6, 5, 90, 75);
  KvHandle ink = KvInkLimitCreate(KV_CS_CMYK, 300, &err);
  KvProfilePrinterParamsSetColorSpace(params, KV_CS_CMYK, &err);
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsSetBlackGeneration(params, bg, &err);
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsSetInkLimit(params, ink, &err);
  EXPECT_EQ(err, 0);
  KvProfilePrinterParamsSetMeasurementType(params, 1, &err);
  KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, 2, KV_CS_CMYK, &err);
  KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, 2, &err);
  KvProfilePrinterParamsSetProfileVersion(params, 2, &err);
  EXPECT_EQ(err, 0);
  // Both objects go before anything is read back, so the values below must come from what the
  // parameters kept.
  KvBlackGenerationRelease(bg);
  KvInkLimitRelease(ink);

  EXPECT_TRUE(KvProfilePrinterParamsHasInkLimit(params, &err));
  // The copies belong to the caller and are released separately from the parameters.
  KvHandle inkCopy = KvProfilePrinterParamsInkLimitCopy(params, &err);
  EXPECT_EQ(KvInkLimitGetInkValue(inkCopy, &err), 300);
  KvHandle bgCopy = KvProfilePrinterParamsBlackGenerationCopy(params, &err);
  EXPECT_EQ(KvBlackGenerationGetCurveType(bgCopy, &err), 6);
  EXPECT_DOUBLE_EQ(KvBlackGenerationGetGCRAmount(bgCopy, &err), 75);
  EXPECT_EQ(KvProfilePrinterParamsGetProfileVersion(params, &err), 2);
  EXPECT_EQ(KvProfilePrinterParamsGetTableSizeBToA(params, &err), 2);
  // Saturation and contrast were not set in this test, so these are the defaults.
  EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetSaturation(params, &err), 50.0);
  EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetContrast(params, &err), 50.0);
  KvInkLimitRelease(inkCopy);
  KvBlackGenerationRelease(bgCopy);
  // Custom attributes take a name/value map, which may go at once.
  KvHandle map = KvNameValueMapCreate(&err);
  KvProfilePrinterParamsSetCustomAttributes(params, map, &err);
  EXPECT_EQ(err, 0);
  KvNameValueMapRelease(map);
  // bgCopy was released a few lines earlier, so this passes a stale handle where a map is
  // expected.
  KvProfilePrinterParamsSetCustomAttributes(params, bgCopy, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_TRUE(KvProfilePrinterParamsRelease(params));
}

TEST(PrinterParams, BadValuesAndHandlesGiveErrors) {
  int64_t err = 0;
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetColorSpace(params, KV_CS_LAB, &err);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  KvProfilePrinterParamsSetProfileVersion(params, 3, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_VERSION);
  KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, 7, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvProfilePrinterParamsSetInkLimit(params, 0, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // A live handle of another kind gives a type mismatch, unlike the zero handle above, which is
  // invalid.
  KvHandle str = KvUniStringCreate("x");
  KvProfilePrinterParamsSetBlackGeneration(params, str, &err);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvUniStringRelease(str);
  EXPECT_TRUE(KvProfilePrinterParamsRelease(params));
  // Cleared so that the code checked next must come from reading the released parameters. The
  // value returned along with the error is 0, not the default of 50.
  err = 0;
  EXPECT_EQ(KvProfilePrinterParamsGetContrast(params, &err), 0.0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_FALSE(KvProfilePrinterParamsHasInkLimit(params, &err));
  EXPECT_EQ(KvProfilePrinterParamsInkLimitCopy(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

// Null arrays with a count of -1 ask for a default curve, type -1 becomes 3 and a GCR amount of -1
// becomes 50. The curve that results equals preset 3 with a start of 0 and a limit of 100.
TEST(BlackGeneration, MinusOneAsksForTheDefaults) {
  int64_t err = -1;
  KvHandle bg = KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, -1, -1.0, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvBlackGenerationGetCurveType(bg, &err), 3);
  EXPECT_DOUBLE_EQ(KvBlackGenerationGetGCRAmount(bg, &err), 50);
  const int32_t n = KvBlackGenerationGetCurveNumberOfPoints(bg, &err);
  std::vector<double> k(n), l(n);
  EXPECT_TRUE(KvBlackGenerationGetCurvePoints(bg, k.data(), l.data(), n, &err));
  EXPECT_EQ(k, preset(3, 0, 100).k);
  EXPECT_TRUE(KvBlackGenerationRelease(bg));
  // Each default alone; other negative values stay errors.
  bg = KvBlackGenerationCreate(0, 0, nullptr, nullptr, -1, 5, 70, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvBlackGenerationGetCurveType(bg, &err), 5);
  EXPECT_DOUBLE_EQ(KvBlackGenerationGetGCRAmount(bg, &err), 70);
  KvBlackGenerationRelease(bg);
  // Just -1 has the special meaning: -2 is refused for the type and for the amount, each with its
  // own code.
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, -2, 50, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, 3, -2, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, 8, 50, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);  // a custom curve needs its points
}
