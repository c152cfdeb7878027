/*
 * Tests the string map in which a chart stores its settings. getAttributes turns codes, margins
 * and flags into texts, and setAttributes turns them back, with the workflow and step deciding
 * which keys it reads. Most tests fill or build a map, hand it to a fresh chart and compare the
 * getters, while signal spies check what a read announces. A read that skips a key leaves the
 * chart's value as it was, so the tests choose starting values that differ from those in the map.
 */
#include "core/TestChartInfo.h"

#include "core/BaseSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// The keys a chart writes, in the order its readers list them.
const QStringList kChartKeys{"TitleString",
                             "PaperFormat",
                             "SelectedMeasurementCondition",
                             "PaperOrientation",
                             "MeasurementDevice",
                             "MeasurementDeviceSerialNumber",
                             "MeasurementPerPatch",
                             "MeasurementMode",
                             "LowTestChartResolution",
                             "OptimizeProfile",
                             "ImagePath",
                             "TestChartType",
                             "DimensionUnit",
                             "ColorSpace",
                             "InkLimit",
                             "numberCorePatches",
                             "numberImagePatches",
                             "numberSpotPatches",
                             "NumberLightTablePatches",
                             "NumberReflectiveSpotPatches",
                             "NumberEmissiveSpotPatches",
                             "NumberReflectiveMediaSpotPatches",
                             "NumberSecondChartPatches",
                             "NumberOfSecondaryPatchesToGenerate",
                             "NumberViewingReflectiveSpotPatches",
                             "NumberViewingEmissiveSpotPatches",
                             "ColorCorrectionPatchCount",
                             "PrintMarginTop",
                             "PrintMarginBottom",
                             "PrintMarginLeft",
                             "PrintMarginRight",
                             "HeaderEdgeSizePercent",
                             "PatchSizeWidthPercent",
                             "PatchSizeHeightPercent",
                             "PatchSizeWidthValue",
                             "PatchSizeHeightValue",
                             "UsePatchSettingDefaults",
                             "UseLegacyTestChart",
                             "DarkLightRatio",
                             "PageWidth",
                             "PageHeight",
                             "NumberPatchPages",
                             "NumberPatchRows",
                             "NumberPatchColumns",
                             "LockWriteProtection",
                             "WriteProtected",
                             "BarCodeEnabled",
                             "TightMarginsEnabled",
                             "ScramblePatches",
                             "numLinearSteps",
                             "linearMeasurements",
                             "PLUS_1_COLOR",
                             "PLUS_2_COLOR",
                             "PLUS_3_COLOR",
                             "PLUS_4_COLOR",
                             "PrinterType",
                             "PaperType",
                             "PrinterName",
                             "Paper",
                             "Media_Type",
                             "ViewingLightgboxMeasurementsUsed"};

// QMap::keys() returns keys in ascending order, so an expected list must be sorted before it can
// equal one. The list is taken by value, which leaves the caller's order alone.
QStringList sorted(QStringList keys) {
  keys.sort();
  return keys;
}

// Leaves the dimension unit, the tight margins flag and the colour correction count untouched, so
// tests see those as a new chart has them. The linear steps are set to 21 because a new chart
// already reports 28, and a lost value would otherwise go unnoticed.
void fillChart(TestChartInfo& chart) {
  chart.setTitle("Glossy proof");
  // The lowest wedge code in the table. Setting it adds the ControlWedgeType key to the written
  // map, so the round trip covers that key too.
  chart.setControlWedgeType(BaseSettings::controlWedgeNames().firstKey());
  chart.setPaperFormat(2);
  chart.setPaperOrientation(0);
  chart.setMeasurementDevice(eQeTarvo3Plus);
  chart.setMeasurementDeviceSerialNumber(4711);
  chart.setMeasurementPerPatch(3);
  chart.setMeasurementMode(2);
  chart.setLowTestChartResolution(true);
  chart.setOptimizeProfile("/profiles/old.icc");
  chart.setImagePath("/images/a.tif");
  chart.setTestChartType(6);
  chart.colorSpace = 1;
  chart.setInkLimit(280);
  chart.setPrintMarginTop(12.7);
  chart.setPrintMarginBottom(3);
  chart.setPrintMarginLeft(4.25);
  chart.setPrintMarginRight(5);
  chart.setHeaderEdgeSizePercent(40);
  chart.setPatchSizeWidthPercent(33.25);
  chart.setPatchSizeHeightPercent(12.5);
  chart.setPatchSizeWidthValue(8.5);
  chart.setPatchSizeHeightValue(7.75);
  chart.setUsePatchSettingDefaults(false);
  chart.setUseLegacyTestChart(true);
  chart.setDarkLightRatio(40);
  chart.setPageWidth(210);
  chart.setPageHeight(297);
  chart.setNumberPatchPages(2);
  chart.setNumberPatchRows(12);
  chart.setNumberPatchColumns(9);
  chart.setLockWriteProtection(true);
  chart.setWriteProtected(true);
  chart.setBarCodeEnabled(true);
  chart.setScramblePatches(true);
  chart.setNumLinearSteps(21);
  chart.setLinearMeasurements("0;1;2");
  chart.setPrinterType(2);
  chart.setPaperType(5);
  chart.setPrinterName("Proofer");
  chart.setPaper("Semimatte 250");
  chart.setMediaType(0);
  chart.setSelectedMeasurementCondition(2);
  chart.setNumberOfSecondaryPatchesToGenerate(80);
}
} // namespace

// Compares complete key lists, so both a missing key and an extra one fail.
TEST(TestChartAttributes, WritesEveryListedKey) {
  TestChartInfo chart;
  // Without a wedge the wedge key is left out.
  EXPECT_EQ(chart.getAttributes().keys(), sorted(kChartKeys));
  chart.setControlWedgeType(BaseSettings::controlWedgeNames().firstKey());
  QStringList withWedge = kChartKeys;
  // The position has no effect on the result, since the list is sorted before the comparison.
  withWedge.insert(1, "ControlWedgeType");
  EXPECT_EQ(chart.getAttributes().keys(), sorted(withWedge));
}

TEST(TestChartAttributes, WrittenForms) {
  TestChartInfo chart;
  fillChart(chart);
  // Must come after fillChart: its 12.7 was taken as millimetres and is written as 12.70, while
  // margins set from here on are taken as inches.
  chart.setDimensionUnit(0);
  // A snapshot by value; later setters do not change it, which is why the bottom margin below
  // needs a second getAttributes call.
  const QMap<QString, QString> m = chart.getAttributes();
  // Millimetres with two decimals whatever unit is shown.
  EXPECT_EQ(m.value("PrintMarginTop"), "12.70");
  // One inch is 25.4 mm, so the entered 1 is written as 25.40.
  chart.setPrintMarginBottom(1);
  EXPECT_EQ(chart.getAttributes().value("PrintMarginBottom"), "25.40");
  // Percentages carry fifteen decimals. 33.25 has an exact binary form, so the digits after it are
  // all zeros.
  EXPECT_EQ(m.value("PatchSizeWidthPercent"), "33.250000000000000");
  // Codes are written as names: orientation 0 becomes Portrait, chart type 6 becomes CMYK 530
  // patches and printer type 2 becomes Solvent inkjet.
  EXPECT_EQ(m.value("PaperOrientation"), "Portrait");
  EXPECT_EQ(m.value("MeasurementDevice"), "QeTarvo 3 PLUS");
  EXPECT_EQ(m.value("TestChartType"), "CMYK 530 patches");
  EXPECT_EQ(m.value("ColorSpace"), "CMYK");
  EXPECT_EQ(m.value("BarCodeEnabled"), "True");
  EXPECT_EQ(m.value("TightMarginsEnabled"), "False");
  EXPECT_EQ(m.value("PrinterType"), "Solvent inkjet");
  EXPECT_EQ(m.value("Media_Type"), "Clear Media");
  EXPECT_EQ(m.value("ColorCorrectionPatchCount"), "None");
  EXPECT_EQ(m.value("TitleString"), "Glossy proof");
}

// Step 65 enters the first group and so reads every key.
TEST(TestChartAttributes, RoundTripThroughEveryGroupGivesTheSameMap) {
  TestChartInfo chart;
  fillChart(chart);
  const QMap<QString, QString> written = chart.getAttributes();
  TestChartInfo back;
  // Both spies are attached before the read so that they count just what setAttributes emits.
  QSignalSpy inkLimit(&back, &TestChartInfo::sgInkLimitUpdated);
  QSignalSpy grayChart(&back, &TestChartInfo::sgGrayChartTypeUpdated);
  back.setAttributes(written, WorkflowKind::PrinterProfilePro, Step::TransmissiveBacklight);
  // The limit of 280 arrives from the map without the signal that the setter sends.
  EXPECT_EQ(inkLimit.count(), 0);
  // A hard stop, because first() on an empty spy has no element to return.
  ASSERT_EQ(grayChart.count(), 1);
  EXPECT_EQ(grayChart.first().first().toInt(), 1);
  // Writing the reopened chart again compares both charts in text form, which covers keys that
  // have no getter check here.
  const QMap<QString, QString> read = back.getAttributes();
  for (const QString& key : written.keys())
    EXPECT_EQ(read.value(key), written.value(key)) << key.toStdString();
  // value() gives an empty string for a missing key, so the loop alone would accept a lost key
  // whose text is empty. This also catches keys that appear only after the read.
  EXPECT_EQ(read.keys(), written.keys());
  EXPECT_EQ(back.getMeasurementDevice(), eQeTarvo3Plus);
  EXPECT_DOUBLE_EQ(back.getPrintMarginTop(), 12.7);
  // The filled chart has paper format 2, and reading a format other than 0 switches the use of
  // paper formats on.
  EXPECT_TRUE(back.getUsePaperFormat());
}

// Values of an untouched chart must survive the text form. The unset colour space comes back as
// -1, whereas the chart type comes back as 0.
TEST(TestChartAttributes, NewRecordRoundTripsExceptTheEmptyChartType) {
  TestChartInfo chart;
  TestChartInfo back;
  back.setAttributes(chart.getAttributes(), WorkflowKind::PrinterProfilePro, Step::PatchSet);
  EXPECT_EQ(back.getTestChartType(), 0);
  // No wedge key is written for a chart without a wedge, so the reader leaves the type at its
  // unset value of -1.
  EXPECT_EQ(back.getControlWedgeType(), -1);
  EXPECT_EQ(back.getInkLimit(), 300);
  EXPECT_EQ(back.colorSpace, -1);
}

// The limit has a floor of 120 on both paths: 80 from a map and 100 from the setter both end as
// 120. Only the setter emits the signal, and it carries the raised value, not the requested one.
TEST(TestChartAttributes, LowInkLimitIsRaisedWithoutSignal) {
  TestChartInfo chart;
  QSignalSpy spy(&chart, &TestChartInfo::sgInkLimitUpdated);
  chart.setAttributes({{"InkLimit", "80"}}, WorkflowKind::PrinterProfilePro, Step::PatchSet);
  EXPECT_EQ(chart.getInkLimit(), 120);
  EXPECT_EQ(spy.count(), 0);
  chart.setInkLimit(100);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.first().first().toInt(), 120);
}

// A step number, whether the map holds the scanning key, and the mode code expected after the
// read.
struct ModeCase {
  int step;
  bool scanningKey;
  int mode;
};

class TestChartModeForms : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TestChartModeForms, ReadsTheFormOfTheStep) {
  TestChartInfo chart;
  // Mode 2 is the marker for "nothing read", as the reading cases end in 1 or 3.
  chart.setMeasurementMode(2);
  QMap<QString, QString> map{{"MeasurementMode", "Spot measurement"}};
  if (GetParam().scanningKey)
    map.insert("MeasurementScanningMode", "anything");
  chart.setAttributes(map, WorkflowKind::PrinterProfilePro, toStep(GetParam().step));
  EXPECT_EQ(chart.getMeasurementMode(), GetParam().mode);
}

// With the scanning key present, step 8 gives mode 3 but step 6 still gives 1. Without it step 8
// falls back to the text "Spot measurement", which is 1. Step 99 reads nothing, so the initial 2
// stays.
INSTANTIATE_TEST_SUITE_P(Steps, TestChartModeForms,
                         ::testing::Values(ModeCase{8, true, 3}, ModeCase{6, true, 1}, ModeCase{8, false, 1},
                                           ModeCase{99, true, 2}));

// The written instrument name, the device code it should give and the value the gray chart signal
// should carry.
struct DeviceCase {
  const char* name;
  int device;
  int grayChart;
};

class TestChartDeviceNames : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(TestChartDeviceNames, ReadsOldAndCurrentNames) {
  TestChartInfo chart;
  // Code 12 is the result of none of the cases, so an expected 0 proves that the reader stored it
  // for an unknown name and did not just leave the old device.
  chart.setMeasurementDevice(12);
  // Attached after the setter above, so the single signal expected below comes from the read.
  QSignalSpy spy(&chart, &TestChartInfo::sgGrayChartTypeUpdated);
  chart.setAttributes({{"MeasurementDevice", GetParam().name}}, WorkflowKind::PrinterProfilePro, Step::TestChart);
  EXPECT_EQ(chart.measurementDeviceCode(), GetParam().device);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.first().first().toInt(), GetParam().grayChart);
}

// Unrecognised names give device 0 with gray chart 1, and a known name with an added suffix counts
// as unrecognised: "QeTarvo" is 5, but "QeTarvo (Compatibility Mode)" is 0.
INSTANTIATE_TEST_SUITE_P(Names, TestChartDeviceNames,
                         ::testing::Values(DeviceCase{"ZaDav", 3, 0}, DeviceCase{"ZaDav 2nd Generation", 4, 1},
                                           DeviceCase{"QeTarvo", 5, 0}, DeviceCase{"QeTarvo 3 PLUS M3", 9, 0},
                                           DeviceCase{"No such instrument", 0, 1},
                                           DeviceCase{"QeTarvo (Compatibility Mode)", 0, 1}));

// One chart is reused for the reads below, so each block starts from the state the previous one
// left.
TEST(TestChartAttributes, StepRulesAndFallbacks) {
  TestChartInfo chart;
  chart.setLockWriteProtection(true);
  chart.setWriteProtected(true);
  chart.setInkLimit(250);
  // A step outside every group reads nothing but still clears protection.
  chart.setAttributes({{"InkLimit", "330"}}, WorkflowKind::PrinterProfilePro, Step::PrinterQAReference);
  EXPECT_EQ(chart.getInkLimit(), 250);
  EXPECT_FALSE(chart.getLockWriteProtection());
  EXPECT_FALSE(chart.getWriteProtected());

  // Format 0 is stored and also switches the use of paper formats off; format 16 further down
  // switches it on again.
  chart.setAttributes({{"PaperFormat", "0"}, {"SelectedMeasurementCondition", "M2 (UV Excluded)"}},
                      WorkflowKind::PrinterProfilePro, Step::Measurement);
  EXPECT_EQ(chart.getPaperFormat(), 0);
  EXPECT_FALSE(chart.getUsePaperFormat());
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 2);
  // The condition was 2 after the previous read, so -1 here shows that the text replaces a stored
  // value.
  chart.setAttributes({{"PaperFormat", "16"}, {"SelectedMeasurementCondition", "-1"}}, WorkflowKind::PrinterProfilePro,
                      Step::Measurement);
  EXPECT_TRUE(chart.getUsePaperFormat());
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);

  // The handheld film workflow takes the core count only from its layout
  // pages.
  chart.setAttributes({{"numberCorePatches", "12"}}, WorkflowKind::PrinterTransmissiveProfile, Step::PatchSet);
  // The key is in the map, yet the count stays 0 because this workflow skips it at this step. The
  // same map at the layout page then stores 12.
  EXPECT_EQ(chart.collection().getStoredPatchCount("Core"), 0);
  chart.setAttributes({{"numberCorePatches", "12"}}, WorkflowKind::PrinterTransmissiveProfile,
                      Step::TransmissiveTestChart1);
  EXPECT_EQ(chart.collection().getStoredPatchCount("Core"), 12);
}

// A title equal to a wedge name selects that wedge, but only while the type is unset. A chart that
// already has a type keeps it.
TEST(TestChartAttributes, WedgeFromTitleOnlyWhenNoneIsSet) {
  const int wedge = BaseSettings::controlWedgeNames().firstKey();
  const QString name = BaseSettings::controlWedgeNames().first();
  TestChartInfo chart;
  chart.setAttributes({{"TitleString", name}}, WorkflowKind::PrinterProfilePro, Step::PatchSet);
  EXPECT_EQ(chart.getControlWedgeType(), wedge);
  TestChartInfo other;
  // Any code other than the one the title names would do; it must be set before the read.
  other.setControlWedgeType(wedge + 1);
  other.setAttributes({{"TitleString", name}}, WorkflowKind::PrinterProfilePro, Step::PatchSet);
  EXPECT_EQ(other.getControlWedgeType(), wedge + 1);
}

// One key of each group; a step reads the keys of its group and of every
// later group in the chain viewing > second chart > measurement > layout >
// chart. The film-file steps 62, 66, 74 and 75 (profile settings and
// lighting files) are in no group: their files carry no chart, so their list
// counts must not replace those of the chart being measured.
TEST(TestChartAttributes, EachStepReadsItsGroupAndTheLaterOnes) {
  // The flags follow the order of the chain, so within a row they change from false to true at
  // most once: step 7 starts at layout and therefore reads chart as well.
  struct Case {
    int step;
    bool secondChart, measurement, layout, chart;
  };
  const Case cases[] = {
      {65, true, true, true, true},     {67, true, true, true, true},     {73, true, true, true, true},
      {76, true, true, true, true},     {63, true, true, true, true},     {64, true, true, true, true},
      {8, false, true, true, true},     {61, false, true, true, true},    {7, false, false, true, true},
      {59, false, false, true, true},   {60, false, false, true, true},   {68, false, false, true, true},
      {69, false, false, true, true},   {70, false, false, true, true},   {71, false, false, true, true},
      {72, false, false, true, true},   {6, false, false, false, true},   {62, false, false, false, false},
      {66, false, false, false, false}, {74, false, false, false, false}, {75, false, false, false, false},
      {9, false, false, false, false},  {0, false, false, false, false},
  };
  // The values differ from what a new chart reports, 0 for the counts and 28 for the linear steps,
  // so a skipped key can be told from a read one.
  const QMap<QString, QString> map{{"NumberSecondChartPatches", "7"},       {"MeasurementPerPatch", "3"},
                                   {"NumberPatchRows", "11"},               {"numLinearSteps", "40"},
                                   {"NumberViewingReflectiveSpotPatches", "5"}, {"NumberLightTablePatches", "9"}};
  for (const Case& c : cases) {
    // A new chart for each step, as values read by one step would otherwise remain for the next.
    TestChartInfo chart;
    chart.setAttributes(map, WorkflowKind::PrinterProfilePro, toStep(c.step));
    // Adds the step number to failure messages, since all rows share the same checks.
    SCOPED_TRACE(c.step);
    EXPECT_EQ(chart.collection().getStoredPatchCount("SecondChart"), c.secondChart ? 7 : 0);
    EXPECT_EQ(chart.getMeasurementPerPatch(), c.measurement ? 3 : 0);
    EXPECT_EQ(chart.getNumberPatchRows(), c.layout ? 11 : 0);
    EXPECT_EQ(chart.collection().getStoredPatchCount("LightTable"), c.layout ? 9 : 0);
    // Read by the viewing group or the layout group.
    EXPECT_EQ(chart.collection().getStoredPatchCount("ViewingReflectiveSpot"),
              c.layout || c.secondChart ? 5 : 0);
    // 28 is the new chart's own number of linear steps, left in place when the chart group is not
    // read.
    EXPECT_EQ(chart.getNumLinearSteps(), c.chart ? 40 : 28);
  }
}

// A chart read by a discontinued instrument names it in its attributes, so
// the reopened chart still tells which one read it.
TEST(TestChartAttributes, DiscontinuedInstrumentsKeepTheirNames) {
  // Codes 3 and 5 are checked in both directions: code to name when writing, name to code in a
  // fresh chart.
  for (const auto& [device, name] : std::vector<std::pair<int, QString>>{{3, "ZaDav"}, {5, "QeTarvo"}}) {
    TestChartInfo chart;
    chart.setMeasurementDevice(device);
    const QMap<QString, QString> written = chart.getAttributes();
    EXPECT_EQ(written.value("MeasurementDevice"), name);
    TestChartInfo back;
    back.setAttributes(written, WorkflowKind::PrinterProfilePro, Step::TestChart);
    EXPECT_EQ(back.measurementDeviceCode(), device);
  }
}
