// The calibration-standard library, reached as the programs reach it: by
// exported name through the binder.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "KorvelStandard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

int32_t calTransform(const double* values, int32_t count, int32_t from, int32_t to, int32_t reserved,
                     double* out) {
  // The programs find the library in their bundle; the tests name the one
  // just built, through the binder's override.
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  return vdt::binder::korvelStandard().call(VDT_FN(KvCalTransform), values, count, from,
                                            to, reserved, out);
}

// A smooth reflectance spectrum of a coloured sample, different per seed.
std::vector<double> sampleSpectrum(int count, int seed) {
  std::vector<double> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) / count;
    v[static_cast<size_t>(i)] = 0.05 + 0.4 * (1.0 + std::sin(6.0 * x + seed)) * (0.5 + 0.5 * x);
  }
  return v;
}

const int kLayouts[] = {31, 36, 41, 43, 61, 71, 81};

} // namespace

TEST(KorvelStandard, EveryPairReturnsToItsValues) {
  for (int count : kLayouts)
    for (int from = 0; from <= 2; ++from)
      for (int to = 0; to <= 2; ++to) {
        const std::vector<double> original = sampleSpectrum(count, from * 3 + to);
        std::vector<double> there(original.size()), back(original.size());
        ASSERT_NE(calTransform(original.data(), count, from, to, 0, there.data()), 0) << count;
        ASSERT_NE(calTransform(there.data(), count, to, from, 0, back.data()), 0) << count;
        for (size_t i = 0; i < original.size(); ++i)
          EXPECT_NEAR(back[i], original[i], 1e-9) << count << " " << from << "->" << to << " at " << i;
      }
}

TEST(KorvelStandard, ConvertsInPlaceAsTheImportDoes) {
  // The import converts each colour's own buffer to KvGA.
  const std::vector<double> original = sampleSpectrum(36, 7);
  std::vector<double> separate(36), inPlace = original;
  ASSERT_NE(calTransform(original.data(), 36, 0, 2, 0, separate.data()), 0);
  ASSERT_NE(calTransform(inPlace.data(), 36, 0, 2, 0, inPlace.data()), 0);
  EXPECT_EQ(inPlace, separate);
  EXPECT_NE(inPlace, original);
}

TEST(KorvelStandard, FollowsTheDocumentedModels) {
  // A flat KvGA spectrum of 0.5 read by the other standards at 400, 550 and
  // 700 nm (36 values from 380 nm: indexes 2, 17, 32), from the README's
  // table of offsets and gains.
  const std::vector<double> flat(36, 0.5);
  std::vector<double> kvdi(36), fmdi(36);
  ASSERT_NE(calTransform(flat.data(), 36, 2, 0, 0, kvdi.data()), 0);
  ASSERT_NE(calTransform(flat.data(), 36, 2, 1, 0, fmdi.data()), 0);
  struct Row {
    size_t index;
    double kvdiA, kvdiG, fmdiA, fmdiG;
  } rows[] = {{2, 0.00085, 0.99138, 0.00080, 0.99575},
              {17, 0.00001, 1.00000, 0.00081, 0.99200},
              {32, 0.00000, 1.00638, 0.00137, 1.00175}};
  for (const Row& r : rows) {
    EXPECT_NEAR(kvdi[r.index], r.kvdiA + 0.5 * r.kvdiG, 1e-5) << r.index;
    EXPECT_NEAR(fmdi[r.index], r.fmdiA + 0.5 * r.fmdiG, 1e-5) << r.index;
  }
  // The same wavelength sits at another index in another layout: 550 nm is
  // index 15 of 400..700 nm by 10.
  std::vector<double> flat31(31, 0.5), kvdi31(31);
  ASSERT_NE(calTransform(flat31.data(), 31, 2, 0, 0, kvdi31.data()), 0);
  EXPECT_DOUBLE_EQ(kvdi31[15], kvdi[17]);
}

TEST(KorvelStandard, BetweenTwoOtherStandardsGoesThroughKvGA) {
  const std::vector<double> kvdi = sampleSpectrum(81, 2);
  std::vector<double> direct(81), kvga(81), viaKvGA(81);
  ASSERT_NE(calTransform(kvdi.data(), 81, 0, 1, 0, direct.data()), 0);
  ASSERT_NE(calTransform(kvdi.data(), 81, 0, 2, 0, kvga.data()), 0);
  ASSERT_NE(calTransform(kvga.data(), 81, 2, 1, 0, viaKvGA.data()), 0);
  for (size_t i = 0; i < direct.size(); ++i)
    EXPECT_NEAR(direct[i], viaKvGA[i], 1e-12);
}

TEST(KorvelStandard, TheSameStandardLeavesTheValues) {
  const std::vector<double> v = sampleSpectrum(36, 1);
  std::vector<double> out(36);
  for (int s = 0; s <= 2; ++s) {
    ASSERT_NE(calTransform(v.data(), 36, s, s, 0, out.data()), 0);
    EXPECT_EQ(out, v);
  }
}

TEST(KorvelStandard, BadArgumentsAnswerZeroAndWriteNothing) {
  std::vector<double> v = sampleSpectrum(36, 4);
  std::vector<double> nan = v;
  nan[5] = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const double* values;
    int32_t count, from, to, reserved;
    bool nullOut;
  } cases[] = {
      {v.data(), 36, -1, 2, 0, false},  // a standard without a model
      {v.data(), 36, 2, -1, 0, false},
      {v.data(), 36, 3, 2, 0, false},
      {v.data(), 36, 0, 7, 0, false},
      {v.data(), 36, 0, 2, 1, false},   // reserved must be 0
      {v.data(), 0, 0, 2, 0, false},    // no wavelength layout
      {v.data(), 35, 0, 2, 0, false},
      {v.data(), -36, 0, 2, 0, false},
      {nan.data(), 36, 0, 2, 0, false},
      {nullptr, 36, 0, 2, 0, false},
      {v.data(), 36, 0, 2, 0, true},
  };
  for (const Case& c : cases) {
    std::vector<double> out(36, -5.0);
    EXPECT_EQ(calTransform(c.values, c.count, c.from, c.to, c.reserved, c.nullOut ? nullptr : out.data()), 0)
        << c.count << " " << c.from << "->" << c.to;
    EXPECT_EQ(out, std::vector<double>(36, -5.0));
  }
}
