/*
 * Checks that the int list helper drops repeats but keeps first-seen order, and that the colour
 * space helpers return lists with the right codes in the right order.
 */
#include "core/ColorValueHelpers.h"

#include <gtest/gtest.h>

namespace {

struct UniqueCase {
  QVector<int> in;
  QVector<int> out;
};

class UniqueIntValues : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(UniqueIntValues, KeepsFirstAppearances) { EXPECT_EQ(uniqueIntValues(GetParam().in), GetParam().out); }

// Traced for {12, 1, 12, 0, 1}: 12 and 1 are kept, the second 12 is dropped, 0 is kept, the last 1
// is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, UniqueIntValues,
                         ::testing::Values(UniqueCase{{}, {}}, UniqueCase{{12, 1}, {12, 1}},
                                           UniqueCase{{12, 1, 12, 0, 1}, {12, 1, 0}},
                                           UniqueCase{{5, 5, 5}, {5}}, UniqueCase{{-1, 0, -1, 29}, {-1, 0, 29}}));

TEST(ColorSpaceList, HoldsTheOneCode) {
  EXPECT_EQ(colorSpaceList(KvCT::KvCS_Lab), ColorSpaceList{KvCT::KvCS_Lab});
  ColorSpaceList list = colorSpaceList(KvCT::KvCS_Spectral);
  list.append(KvCT::KvCS_XYZ);
  EXPECT_EQ(list, (ColorSpaceList{KvCT::KvCS_Spectral, KvCT::KvCS_XYZ}));
}

TEST(PrintMeasurementSpaces, SpectralThenLab) {
  EXPECT_EQ(printMeasurementSpaces(), (ColorSpaceList{KvCT::KvCS_Spectral, KvCT::KvCS_Lab}));
}

}  // namespace
