#include "TestChartModel.h"

#include <gtest/gtest.h>

TEST(TestChartModel, MinimumPageSizesAreTheInchFiguresTimes254) {
  struct Case {
    int device;
    double inches;
  };
  const Case cases[] = {{0, 2.0}, {1, 4.7}, {2, 5.6}, {4, 2.0},  {6, 3.0},  {7, 3.0},
                        {8, 4.4}, {9, 5.2}, {11, 5.0}, {12, 5.0}, {13, 5.0}, {14, 5.0}};
  QMap<int, double> sizes = createMinimumPageSizeMap();
  QList<int> keys;
  for (const Case& c : cases) {
    keys << c.device;
    // Bit for bit the product, not the decimal millimetre figure.
    EXPECT_EQ(sizes.value(c.device), c.inches * 25.4) << c.device;
    EXPECT_EQ(roundToDecimals(sizes.value(c.device) / 25.4, 3), c.inches) << c.device;
  }
  EXPECT_EQ(sizes.keys(), keys);
  EXPECT_NE(sizes.value(2), 142.24);
  EXPECT_EQ(std::nextafter(sizes.value(2), 200.0), 142.24);
  for (const int missing : {3, 5, 10, 15, 18, -1})
    EXPECT_FALSE(sizes.contains(missing)) << missing;
  // Each call builds its own map.
  sizes[0] = 1;
  EXPECT_EQ(createMinimumPageSizeMap().value(0), 2.0 * 25.4);
}

TEST(TestChartModel, RoundingGoesUpFromAHalf) {
  struct Case {
    double value;
    double decimals;
    double expected;
  };
  const Case cases[] = {{1.25, 1, 1.3},    {1.24, 1, 1.2},       {-1.25, 1, -1.2},   {-1.26, 1, -1.3},
                        {3.0, 1, 3.0},     {2.5, 0, 3},          {-2.5, 0, -2},      {1.0005, 3, 1.001},
                        {0.049999999999995, 1, 0.1}, {0.0499, 1, 0.0}, {12.7, 1, 12.7}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(roundToDecimals(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}
