#include "engine/PrinterParamsScales.h"

#include <gtest/gtest.h>

using namespace PrinterParamsScales;

TEST(PrinterParamsScales, ColorSpaceIndexAndEngineCode) {
  struct Case {
    int index;
    int code;
  };
  const Case cases[] = {{0, 5}, {1, 9}, {2, 13}, {3, 14}, {4, 15}, {5, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(engineColorSpaceForIndex(c.index), c.code) << c.index;
    EXPECT_EQ(indexForEngineColorSpace(c.code), c.index) << c.code;
  }
  for (int index : {-1, 6, 100})
    EXPECT_EQ(engineColorSpaceForIndex(index), 29) << index;
  for (int code : {29, 1, 4, 12, 17})
    EXPECT_EQ(indexForEngineColorSpace(code), -1) << code;
}

TEST(PrinterParamsScales, TableSizeChoiceEnumerationAndEnginePosition) {
  struct Case {
    int choice;
    int enumeration;
    int engine;
  };
  const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {-1, 5, 4}, {4, 5, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(tableSizeEnumForChoice(c.choice), c.enumeration) << c.choice;
    EXPECT_EQ(engineTableSizeForEnum(c.enumeration), c.engine) << c.choice;
  }
  for (int size = 0; size <= 3; ++size)
    EXPECT_EQ(choiceForEngineTableSize(size), size);
  // Enumeration 5 (and anything outside 1..4) is no choice.
  for (int size : {4, -1, -2, 10})
    EXPECT_EQ(choiceForEngineTableSize(size), -1) << size;
}

TEST(PrinterParamsScales, BlackStartAndMaximumFromTheCurve) {
  // K against L* from the lightest point down, as the engine hands curves out.
  const QList<BlackCoordinate> startAt30{{0, 100}, {0, 85}, {0, 70}, {10, 65}, {60, 30}, {100, 0}};
  int start = -5, maxBlack = -5;
  ASSERT_TRUE(blackStartFromCurve(startAt30, start));
  ASSERT_TRUE(maxBlackFromCurve(startAt30, maxBlack));
  EXPECT_EQ(start, 30);
  EXPECT_EQ(maxBlack, 100);

  // Black from the first point on; maximum taken at the darkest point, truncated.
  const QList<BlackCoordinate> fromWhite{{5, 100}, {80.9, 0}, {50, 40}};
  ASSERT_TRUE(blackStartFromCurve(fromWhite, start));
  ASSERT_TRUE(maxBlackFromCurve(fromWhite, maxBlack));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(maxBlack, 80);

  // No black at all: no start to tell.
  start = -5;
  EXPECT_FALSE(blackStartFromCurve({{0, 100}, {0, 0}}, start));
  EXPECT_EQ(start, -5);

  // Under two points: nothing is read.
  maxBlack = -5;
  EXPECT_FALSE(blackStartFromCurve({{50, 0}}, start));
  EXPECT_FALSE(maxBlackFromCurve({{50, 0}}, maxBlack));
  EXPECT_FALSE(maxBlackFromCurve({}, maxBlack));
  EXPECT_EQ(start, -5);
  EXPECT_EQ(maxBlack, -5);
}
