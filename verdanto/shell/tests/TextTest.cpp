// Version text, number texts and sort comparisons.
#include "Errors.h"
#include "Extensions.h"

#include <QImage>
#include <QPainter>
#include <QVariant>
#include <gtest/gtest.h>

using Extensions::VersionInfo;

// The first three numbers lose their trailing zeros, so 3,0,0 prints as "3", but a zero in the
// middle stays, as in "2.0.1". The fourth number picks the ending: 0 Development, 1 Alpha, 2 Beta,
// while 3 puts the build in brackets in the main text and leaves it out of the tray's. The blank
// at the end of "3.1 (45) " and the two blanks before the tray's "build:" are part of the expected
// text.
TEST(VersionText, PrintableVersionTable) {
  struct Case {
    VersionInfo v;
    const char* main;
    const char* tray;
  };
  const Case cases[] = {
      {{3, 1, 0, 3, 45}, "3.1 (45) ", "3.1"},
      {{2, 0, 1, 2, 7}, "2.0.1 build: 7 (Beta)", "2.0.1  build: 7 (Beta)"},
      {{3, 0, 0, 3, 1}, "3 (1) ", "3"},
      {{3, 0, 2, 1, 9}, "3.0.2 build: 9 (Alpha)", "3.0.2  build: 9 (Alpha)"},
      {{0, 0, 0, 0, 12}, "0 build: 12 (Development)", "0  build: 12 (Development)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extensions::printableVersion(c.v), QString(c.main));
    EXPECT_EQ(Extensions::printableVersionTray(c.v), QString(c.tray));
  }
}

// Zeros are cut only behind a decimal point, so "100" stays whole. A point with nothing left
// behind it goes too: "2.000" gives "2", and ".0" gives an empty text.
TEST(NumberText, CleanStringNumber) {
  const char* cases[][2] = {{"1.500", "1.5"}, {"2.000", "2"}, {"100", "100"}, {"0.00", "0"},
                            {".0", ""},       {"10", "10"},   {"-1.250", "-1.25"}};
  for (const auto& c : cases)
    EXPECT_EQ(Extensions::cleanStringNumber(c[0]), QString(c[1])) << c[0];
}

TEST(NumberText, FormatPatterns) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  };
  // A 0 in the pattern forces a digit and a # leaves out a zero that isn't needed: 0.25 with
  // "-#.0" rounds to ".3" and 0.5 with "-##0.00#" gives "0.50". Whole digits are never cut to the
  // pattern's length, as 1e6 with "#" shows.
  const Case cases[] = {
      {50, "#", "50"},          {49.6, "#", "50"},        {0, "#", ""},           {-12.34, "-#.0", "-12.3"},
      {5, "-#.0", "5.0"},       {0.25, "-#.0", ".3"},     {-0.01, "-#.0", ".0"},  {3.14159, "-##0.00#", "3.142"},
      {0.5, "-##0.00#", "0.50"}, {-1234.5, "-##0.00#", "-1234.50"}, {1e6, "#", "1000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extensions::FormatNumber(c.v, c.pattern), QString(c.text)) << c.v << " " << c.pattern;
  // Zero prints as nothing with "#", yet its separator is still written, hence the blank at the
  // front.
  EXPECT_EQ(Extensions::doubleArrayToString({0, 50, 100, 20}, "#", " "), " 50 100 20");
  EXPECT_EQ(Extensions::doubleArrayToString({50.5, -3}, "", ","), "50.5,-3");
  EXPECT_EQ(Extensions::doubleArrayToString({}, "#", " "), "");
}

// Computed values print as users read them: the noise in the last binary
// digits of a sum or product never shows.
TEST(NumberText, ValueTextKeepsSevenSignificantDigits) {
  volatile double tenth = 0.1, fraction = 0.57;  // computed at run time, not folded
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {tenth * 12, "1.2"},           {tenth + 0.2, "0.3"},         {fraction * 100, "57"},
      {2.345, "2.345"},              {97.5, "97.5"},               {95, "95"},
      {12.3456789, "12.34568"},      {-0.5, "-0.5"},               {1234567, "1234567"},
      {1e20, "1e+20"},               {0.000012345678, "1.234568e-05"},
  };
  // Guards the table: the double product is 1.2000000000000002, and were it exactly 1.2 the first
  // row would prove nothing.
  ASSERT_NE(tenth * 12, 1.2);  // the case this is about
  for (const auto& c : cases)
    EXPECT_EQ(Extensions::ValueText(QVariant(c.v)), QString(c.text)) << c.text;
  // Widened to double, 1.2f is about 1.20000005; seven digits bring it back to 1.2.
  EXPECT_EQ(Extensions::ValueText(QVariant(float(1.2f))), "1.2");
  // With an empty pattern the list text drops the same noise as ValueText.
  EXPECT_EQ(Extensions::doubleArrayToString({tenth * 12, tenth * 3, 50.5}, "", ","), "1.2,0.3,50.5");
}

TEST(NumberText, SignedPatterns) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  };
  // A leading + always prints a sign, also for zero; a leading - prints one only for negative
  // values. The sign is chosen after rounding: -0.004 becomes "+0.00", but -0.006 becomes "-0.01".
  // With a signed pattern zero keeps its digit, so "-#" gives "0" where the plain "#" gives an
  // empty text.
  const Case cases[] = {
      {1.234, "+##0.00", "+1.23"},    {-1.235, "+##0.00", "-1.24"},  {0, "+##0.00", "+0.00"},
      {-0.004, "+##0.00", "+0.00"},   {-0.006, "+##0.00", "-0.01"},  {127, "+##0.00", "+127.00"},
      {0, "-#.##", "0"},              {-0.001, "-#.##", "0"},        {0.004, "-#.##", "0"},
      {2.5, "-#.##", "2.5"},          {-2.5, "-#.##", "-2.5"},       {0, "-#", "0"},
      {0, "+#", "+0"},                {0, "-##0.00", "0.00"},        {-3.2, "-##0.00", "-3.20"},
      {52.3, "##0.00", "52.30"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extensions::FormatNumber(c.v, c.pattern), QString(c.text)) << c.v << " " << c.pattern;
}

TEST(NumberText, StringToDoubleArray) {
  EXPECT_EQ(Extensions::stringToDoubleArray("50,40.5,-3"), QVector<double>({50, 40.5, -3}));
  // An empty piece counts as 0, so the values after it keep their positions. An unreadable piece
  // is 0 as well, and "7y" yields its leading number.
  EXPECT_EQ(Extensions::stringToDoubleArray("1,,2"), QVector<double>({1, 0, 2}));
  EXPECT_EQ(Extensions::stringToDoubleArray("x,7y"), QVector<double>({0, 7}));
  // Empty text gives no values at all, not a single 0.
  EXPECT_TRUE(Extensions::stringToDoubleArray("").isEmpty());
}

TEST(Sorting, PatchIdAndNames) {
  // Holds a patchID and nothing else, so the comparison may ask no more of a type than that
  // member.
  struct Imported {
    int patchID;
  };
  EXPECT_LT(Extensions::SortCxFImportedColorByPatchID(Imported{1}, Imported{2}), 0);
  EXPECT_GT(Extensions::SortCxFImportedColorByPatchID(Imported{3}, Imported{2}), 0);
  EXPECT_EQ(Extensions::SortCxFImportedColorByPatchID(Imported{2}, Imported{2}), 0);
  // Only the file name counts: by full path "/x/Alpha.txt" would come after "/a/beta.txt".
  EXPECT_LT(Extensions::SortFolderItemByName("/x/Alpha.txt", "/a/beta.txt"), 0);
  EXPECT_EQ(Extensions::SortFolderItemByName("/x/same", "/y/same"), 0);
}

TEST(Drawing, VerticalCenterPositionAndDisplayColour) {
  QImage image(100, 40, QImage::Format_RGB32);
  QPainter p(&image);
  // Measured for the image itself, so that the font's resolution is the one the painter uses.
  const QFontMetricsF fm(p.font(), &image);
  // With -1 for both edges the whole height of the device is used, here 40. The next case centres
  // in the 20 pixels between 10 and 30 and adds the top edge.
  EXPECT_EQ(Extensions::VerticalCenterPosition(&p, -1, -1), int(fm.ascent() + (40 - fm.height()) / 2.0));
  EXPECT_EQ(Extensions::VerticalCenterPosition(&p, 10, 30), int(fm.ascent() + (20 - fm.height()) / 2.0 + 10));
  EXPECT_THROW(Extensions::VerticalCenterPosition(nullptr, 0, 0), vdt::shell::MissingObjectException);
  const QColor c = Extensions::ConvertColorForDisplay(QColor(255, 255, 255, 10));
  // The alpha of 10 is dropped and the colour comes back opaque.
  EXPECT_EQ(c, QColor(255, 255, 255));
  EXPECT_EQ(c.alpha(), 255);
}
