/*
 * Compares the eight reference reflectances of GlossLevels with a table of expected values, then
 * checks that an accessor fills its member on first use and hands back the same object later.
 */
#include "core/GlossLevels.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
struct GlossMember {
  const char* name;
  // A pointer to the member function, so that one loop can call all eight accessors.
  KvCT::SpectralColorValue* (GlossLevels::*accessor)();
  // The curves run from 380 in steps of 10 over 36 values, ending at 380 + 35 * 10 = 730.
  double at380, at550, at730, sum;
};

// Sums of the 36 reference values of each member, figured from the table.
const GlossMember kGlossMembers[] = {
    {"highGlossN8", &GlossLevels::highGlossN8, 0.1054, 0.6094, 0.5766, 20.4630},
    {"highGlossN65", &GlossLevels::highGlossN65, 0.0914, 0.3697, 0.3256, 12.3592},
    {"highGlossN5", &GlossLevels::highGlossN5, 0.0705, 0.1949, 0.1682, 6.5879},
    {"highGlossN35", &GlossLevels::highGlossN35, 0.0447, 0.0896, 0.0749, 3.0427},
    {"matteN8", &GlossLevels::matteN8, 0.1283, 0.5788, 0.5617, 19.6171},
    {"matteN65", &GlossLevels::matteN65, 0.1186, 0.3626, 0.3234, 12.2101},
    {"matteN5", &GlossLevels::matteN5, 0.0916, 0.1935, 0.1803, 6.6616},
    {"matteN35", &GlossLevels::matteN35, 0.0647, 0.0899, 0.0852, 3.1606},
};
} // namespace

TEST(GlossLevels, ReferenceReflectancesOfEveryMember) {
  GlossLevels levels;
  for (const GlossMember& m : kGlossMembers) {
    SCOPED_TRACE(m.name);
    KvCT::SpectralColorValue* value = (levels.*m.accessor)();
    ASSERT_NE(value, nullptr);
    const std::vector<double>& c = value->coordinates();
    ASSERT_EQ(c.size(), 36u);
    EXPECT_DOUBLE_EQ(c.front(), m.at380);
    // Index 17 is (550 - 380) / 10.
    EXPECT_DOUBLE_EQ(c[17], m.at550);
    EXPECT_DOUBLE_EQ(c.back(), m.at730);
    // The sum covers the values between the three checked singly; the tolerance allows for
    // rounding in the addition.
    EXPECT_NEAR(std::accumulate(c.begin(), c.end(), 0.0), m.sum, 1e-9);
    EXPECT_EQ(value->calibrationStandard(), kCalibrationStandardKvGA);
    EXPECT_DOUBLE_EQ(value->range().start, 380);
    EXPECT_DOUBLE_EQ(value->range().step, 10);
  }
}

TEST(GlossLevels, FilledOnceAndKept) {
  GlossLevels levels;
  KvCT::SpectralColorValue* first = levels.matteN5();
  // A filled member is never filled again.
  std::vector<double> changed(36, 0.5);
  // Overwrites the values and the standard, so a second filling would show.
  ASSERT_TRUE(first->setCoordinates(changed, kCalibrationStandardKvDI));
  KvCT::SpectralColorValue* second = levels.matteN5();
  EXPECT_EQ(first, second);
  EXPECT_DOUBLE_EQ(second->coordinates()[0], 0.5);
  EXPECT_EQ(second->calibrationStandard(), kCalibrationStandardKvDI);
}
