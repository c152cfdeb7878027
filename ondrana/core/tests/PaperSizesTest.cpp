#include "core/PaperSizes.h"

#include <gtest/gtest.h>

TEST(PaperSizes, NamesInBothUnitsKeepTheirDoubleBlanks) {
  struct Case {
    int identifier;
    const char* metric;
    const char* inch;
  };
  const Case cases[] = {
      {0, "Custom Paper Size", "Custom Paper Size"},
      {1, "Paper Size A5  148 x 210 mm", "Paper Size A5  5.8 x 8.3 in"},
      {7, "Paper Size B4  250 x 353 mm", "Paper Size B4  9.8 x 13.9 in"},
      {8, "Paper Size B5_JIS  182 x 257 mm", "Paper Size  B5_JIS 7.2 x 10.1 in"},
      {9, "Paper Size B5_ISO  176 x 250 mm", "Paper Size  B5_ISO 6.9 x 9.8 in"},
      {13, "Paper Size Executive  184 x 267 mm", "Paper Size Executive  7.2 x 10.9 in"},
      {17, "Paper Size Photo 203 x 254 mm", "Paper Size Photo 8 x 10 in"},
      {18, "Paper Size Photo 203 x 305 mm", "Paper Size Photo 8 x 12 in"},
      {11, "", ""},
      {12, "", ""},
      {14, "", ""},
      {19, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaperSizes::getName(true, c.identifier), QString::fromLatin1(c.metric)) << c.identifier;
    EXPECT_EQ(PaperSizes::getName(false, c.identifier), QString::fromLatin1(c.inch)) << c.identifier;
  }
  const QList<int> named{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 17, 18};
  EXPECT_EQ(PaperSizes::getNames(true).keys(), named);
  EXPECT_EQ(PaperSizes::getNames(false).keys(), named);
  const QMap<int, QString> reduced = PaperSizes::getReducedNames(false);
  EXPECT_EQ(reduced.keys(), (QList<int>{2, 3, 4, 5, 6, 7, 15, 16}));
  EXPECT_EQ(reduced.value(5), QStringLiteral("Paper Size Tabloid  11 x 17 in"));
}

TEST(PaperSizes, EngineCodesAndCompactSizes) {
  struct Case {
    int identifier;
    int engineCode;
    bool compact;
  };
  const Case cases[] = {{0, -1, false}, {1, 1, true},   {2, 2, true},    {3, 3, false},  {4, 5, false},
                        {5, 17, false}, {6, 19, false}, {7, 6, false},   {8, 7, true},   {9, 8, true},
                        {10, 9, true},  {11, 10, false}, {12, 11, false}, {13, 21, true}, {14, 22, false},
                        {15, 23, false}, {16, 24, true}, {17, 14, true},  {18, 15, true}, {19, 25, false},
                        {-1, -1, false}, {20, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(PaperSizes::toEngineFormat(c.identifier), c.engineCode) << c.identifier;
    EXPECT_EQ(PaperSizes::isCompactSize(c.identifier), c.compact) << c.identifier;
    if (c.engineCode >= 0)
      EXPECT_EQ(PaperSizes::fromEngineFormat(c.engineCode), c.identifier) << c.identifier;
  }
  for (const int unused : {0, 4, 12, 13, 16, 18, 20, 26, -1})
    EXPECT_EQ(PaperSizes::fromEngineFormat(unused), -1) << unused;
}

TEST(PaperSizes, PageFormatsAndDimensions) {
  QStringList names;
  for (const PageFormat& format : PageFormats::all())
    names << format.name;
  EXPECT_EQ(names, (QStringList{"8x10", "8x12", "11x17", "13x19", "A2", "A3", "A4", "A5", "B4", "B5 (JIS)",
                                "B5-ISO", "C5", "Com-10", "DL", "Executive", "JPostD", "Legal", "Letter",
                                "Monarch"}));
  ASSERT_NE(PageFormats::byName(QStringLiteral("B4")), nullptr);
  EXPECT_DOUBLE_EQ(PageFormats::byName(QStringLiteral("B4"))->height, 363.982);
  EXPECT_EQ(PageFormats::byName(QStringLiteral("b4")), nullptr);
  double width = -1, height = -1;
  ASSERT_TRUE(PaperSizes::getDimensions(2, true, width, height));
  EXPECT_DOUBLE_EQ(width, 296.926);
  EXPECT_DOUBLE_EQ(height, 210.058);
  ASSERT_TRUE(PaperSizes::getDimensions(2, false, width, height));
  EXPECT_DOUBLE_EQ(width, 210.058);
  width = height = -1;
  EXPECT_FALSE(PaperSizes::getDimensions(0, true, width, height));
  EXPECT_DOUBLE_EQ(width, -1);
  EXPECT_DOUBLE_EQ(height, -1);
}

TEST(PaperOrientation, NamesAndEngineCodes) {
  EXPECT_EQ(PaperOrientation::names(), (QMap<int, QString>{{0, "Portrait"}, {1, "Landscape"}}));
  for (const int code : {0, 1})
    EXPECT_EQ(PaperOrientation::toEngine(code), code);
  for (const int code : {2, -1}) {
    EXPECT_EQ(PaperOrientation::toEngine(code), -1);
    EXPECT_EQ(PaperOrientation::fromEngine(code), -1);
  }
}
