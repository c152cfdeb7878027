/*
 * Checks the TestChartInfo record on its own, without a generator or a file. Values go in through
 * setters, names or text forms and are read back, with attention to what unknown names, foreign
 * channels and incomplete texts turn into. Import checks return their message through an optional
 * string, and a counting presenter shows that the record opens no box itself.
 */
#include "core/TestChartInfo.h"

#include "settings/MessagePresenter.h"

#include <gtest/gtest.h>

TEST(TestChartInfo, NamesItsInstrumentFromTheChartInstrumentTable) {
  TestChartInfo chart;
  // The instrument a fresh record starts with.
  EXPECT_EQ(chart.getMeasurementDevice(), eZaDav3SA);
  chart.setMeasurementDevice(eQeSorta2XL);
  EXPECT_EQ(chart.getMeasurementDeviceName(), QStringLiteral("QeSorta 2 XL"));
  chart.setMeasurementDevice(eQeTarvo3Plus);
  EXPECT_EQ(chart.getMeasurementDeviceName(), QStringLiteral("QeTarvo 3 PLUS"));
  // The first handheld is no chart instrument.
  chart.setMeasurementDevice(eZaDav);
  EXPECT_TRUE(chart.getMeasurementDeviceName().isEmpty());
  chart.setPatchSizeWidthValue(6.5);
  chart.setPatchSizeHeightValue(7.25);
  EXPECT_DOUBLE_EQ(chart.getPatchSizeWidthValue(), 6.5);
  EXPECT_DOUBLE_EQ(chart.getPatchSizeHeightValue(), 7.25);
}

TEST(TestChartInfo, GridAndColourSpace) {
  TestChartInfo chart;
  EXPECT_EQ(chart.colorSpace, -1);
  EXPECT_EQ(chart.getNumberPatchRows(), 0);
  EXPECT_EQ(chart.getNumberPatchColumns(), 0);
  chart.setNumberPatchRows(3);
  chart.setNumberPatchColumns(2);
  chart.colorSpace = 1;
  // A copy has to carry the public colorSpace member as well as the grid behind the setters.
  const TestChartInfo copy = chart;
  EXPECT_EQ(copy.getNumberPatchRows(), 3);
  EXPECT_EQ(copy.getNumberPatchColumns(), 2);
  EXPECT_EQ(copy.colorSpace, 1);
}

TEST(TestChartInfo, ExtraInksAreKeptByChannel) {
  TestChartInfo chart;
  // A fresh chart holds the set's four default inks.
  EXPECT_FALSE(chart.getPlusNColor(1).getName().isEmpty());
  // Channel 2 is set before channel 1, so the lookups below show that inks are found by channel
  // number and not by the order in which they were set.
  chart.setPlusNColor(2, PlusNColor(2, QStringLiteral("Orange"), 70, 40, 60));
  chart.setPlusNColor(1, PlusNColor(1, QStringLiteral("Green"), 60, -60, 20));
  EXPECT_EQ(chart.getPlusNColor(1).getName(), "Green");
  EXPECT_EQ(chart.getPlusNColor(2).getName(), "Orange");
  EXPECT_EQ(chart.getPlusNColor(2).getChannelNumber(), 2);
  // Channel 3 was not set here, so this is still its default ink.
  EXPECT_EQ(chart.getPlusNColor(3).getChannelNumber(), 3);
  // Channels run from 1 to 4. Outside that range, as with 5 and 0, the answer is an ink without a
  // name.
  EXPECT_TRUE(chart.getPlusNColor(5).getName().isEmpty());
  EXPECT_TRUE(chart.getPlusNColor(0).getName().isEmpty());
}

TEST(TestChartInfo, NameIsTheDefaultNameElseTheTitle) {
  TestChartInfo chart;
  chart.setTitle(QStringLiteral("Custom title"));
  EXPECT_EQ(chart.getName(), QStringLiteral("Custom title"));
  // The default name wins in getName() while the title stays stored, so getTitle() still returns
  // it.
  chart.setDefaultName(QStringLiteral("scan"));
  EXPECT_EQ(chart.getName(), QStringLiteral("scan"));
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Custom title"));
}

TEST(TestChartInfo, SecondMeasurementStateIsTheTargetStandardAlone) {
  TestChartInfo chart;
  // The first state sets both standards. The call for print QA further down moves the calibration
  // standard to 1 and leaves the target at 2.
  chart.setMeasurementState(2, WorkflowKind::Unknown);
  EXPECT_EQ(chart.getCalibrationStandard(), 2);
  EXPECT_EQ(chart.getTargetCalibration(), 2);
  // Print QA keeps the target standard of its reference.
  chart.setMeasurementState(1, WorkflowKind::PrinterQA);
  EXPECT_EQ(chart.getTargetCalibration(), 2);
  chart.setSecondMeasurementState(-1);
  EXPECT_EQ(chart.getCalibrationStandard(), 1);
  EXPECT_EQ(chart.getTargetCalibration(), -1);
}

TEST(TestChartInfo, ExtraInkTextFormRoundTrips) {
  TestChartInfo chart;
  // The fifth and sixth parts decide separationsRange: 1 and 1 give 1, 1 and -4 give 2, 0 and 9
  // give 3. The ninth part is the channel. A text of eight parts, or an empty one, is not read.
  const struct {
    const char* text;
    bool read;  // nine parts
    int range;
  } cases[] = {{"Violet|40|30|-60|1|1|20|70|2", true, 1},
               {"Violet|40|30|-60|1|-4|20|70|2", true, 2},
               {"Violet|40|30|-60|0|9|20|70|2", true, 3},
               {"Violet|40|30|-60|1|1|20|70", false, 0},
               {"", false, 0}};
  for (const auto& c : cases) {
    const PlusNColor ink = chart.plusNColorFromText(QString::fromLatin1(c.text));
    // A text that could not be read shows in the empty name of the ink it returns.
    EXPECT_EQ(!ink.getName().isEmpty(), c.read) << c.text;
    if (!c.read) continue;
    EXPECT_EQ(ink.getChannelNumber(), 2);
    EXPECT_EQ(ink.separationsRange, c.range) << c.text;
    // Writing the ink out and reading it again must not change the range.
    EXPECT_EQ(chart.plusNColorFromText(chart.getPlusNColorText(ink)).separationsRange, c.range);
  }
  const PlusNColor ink(3, QStringLiteral("Orange"), 70.123456789, 40, -0.5);
  // Numbers are written with up to six significant digits: 70.123456789 becomes 70.1235, while 40
  // and -0.5 stay as they are.
  EXPECT_TRUE(chart.getPlusNColorText(ink).startsWith(QStringLiteral("Orange|70.1235|40|-0.5|")));
}

TEST(TestChartInfo, NamesToCodes) {
  TestChartInfo chart;
  chart.setDimensionUnitByName("in");
  EXPECT_EQ(chart.getDimensionUnit(), 0);
  chart.setDimensionUnitByName("mm");
  EXPECT_EQ(chart.getDimensionUnit(), 2);
  // Set after mm, so the 0 shows that a name the record does not know resets the unit instead of
  // keeping 2.
  chart.setDimensionUnitByName("cm");
  EXPECT_EQ(chart.getDimensionUnit(), 0);
  chart.setMediaTypeByName("Textile Media");
  EXPECT_EQ(chart.getMediaType(), 2);
  chart.setMediaTypeByName("Not Specified (default)");
  EXPECT_EQ(chart.getMediaType(), -1);
  // An unknown medium gives 0, which differs from the -1 of the text for an unspecified one.
  chart.setMediaTypeByName("Cardboard");
  EXPECT_EQ(chart.getMediaType(), 0);
}

// The record answers with the texts and shows nothing: the importer
// presents them.
TEST(TestChartInfo, ImportChecksAnswerWithTheirTexts) {
  int shown = 0;
  // The lambda refers to the local counter, so the presenter is cleared at the end of the test.
  MessagePresenter::setPresenter([&](MessagePresenter::Kind, QWidget*, const QString&, const QString&) { ++shown; });
  TestChartInfo chart;
  QString error;
  chart.colorSpace = 3;
  EXPECT_TRUE(chart.isColorSpaceSupported(&error));
  EXPECT_TRUE(error.isEmpty());
  chart.colorSpace = -1;
  EXPECT_FALSE(chart.isColorSpaceSupported(&error));
  EXPECT_EQ(error, "Cannot import this file.\n\nColorspace setting not found or not supported.");
  // The string is optional; without it the answer is the same.
  EXPECT_FALSE(chart.isColorSpaceSupported());

  QString notice;
  chart.setPatchSizeWidthValue(6);
  chart.setPatchSizeHeightValue(6);
  EXPECT_TRUE(chart.checkPatchSize(&notice));
  EXPECT_TRUE(notice.isEmpty());
  // A height of 0.005 counts as no size, even with a width of 6. The check still returns true, so
  // the missing size is a notice and not a refusal.
  chart.setPatchSizeHeightValue(0.005);
  EXPECT_TRUE(chart.checkPatchSize(&notice));
  EXPECT_TRUE(notice.startsWith("This file does not contain patch size information.\n\n"));
  EXPECT_TRUE(chart.checkPatchSize());
  EXPECT_EQ(shown, 0);
  MessagePresenter::setPresenter({});
}
