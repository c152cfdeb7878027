/*
 * Turns charts, printer QA data and REZ data into CxF text through CxfWrapper, reads the text back
 * and compares patches, attributes and calibration standards. Failures are checked from both
 * sides: writing gives an empty string, and reading returns false and leaves the caller's objects
 * as they were. Some tests also talk to the engine directly, through numeric handles that this
 * code opens and releases itself. Each test calls useBundledEngine first, and messages are checked
 * through the log or a recording presenter.
 */
#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "settings/MessagePresenter.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfserialtest;

namespace {

// The tests share the object that instance() gives out, so whatever a test needs is passed in as
// arguments and not set on the wrapper.
CxfWrapper& chartWrapper() { return *CxfWrapper::instance(); }

void fillChart(TestChartInfo& chart, const QList<KvCT::Patch>& patches) {
  chart.colorSpace = 1;
  chart.setTitle(QStringLiteral("Press proof 7"));
  chart.setInkLimit(280);
  chart.setPrinterName(QStringLiteral("Proofer"));
  chart.setPaper(QStringLiteral("Gloss 250"));
  chart.setCorePatches(patches);
}

// The calibration standard a text carries on a colour group ("" when none).
QString standardOnGroup(const QString& cxf, const QString& group) {
  // Asks the engine directly instead of the wrapper, so that a mistake made by the wrapper in both
  // writing and reading could not hide itself.
  int64_t err = 0;
  const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
  engine().call(VDT_FN(KvCxf3ReadStream), stream, cxf.toUtf8().constData(), &err);
  const int64_t groupString = makeString(group);
  int64_t name = 0;
  engine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream, groupString,
                &name, &err);
  // The error code must be looked at and the text taken out here: the name is released next, and
  // closing the stream writes to the same error variable.
  const QString standard = err == 0 ? stringText(name) : QString();
  releaseString(name);
  releaseString(groupString);
  engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
  return standard;
}

// Collects the texts of critical boxes while it exists. The presenter keeps a pointer to this
// object, so the destructor has to take the presenter away again; other kinds of message are
// dropped.
struct RecordedCriticals {
  RecordedCriticals() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
      if (kind == MessagePresenter::Kind::Critical)
        texts << text;
    });
  }
  ~RecordedCriticals() { MessagePresenter::setPresenter({}); }
  QStringList texts;
};

}  // namespace

TEST(CxfCharts, TestChartRoundTripKeepsAttributesAndTargets) {
  useBundledEngine();
  TestChartInfo chart;
  fillChart(chart, cmykPatches(7, false, false));
  // Content kind 2 writes target colours without measurements, which suits these unmeasured
  // patches.
  const QString cxf = chartWrapper().serializeTestChartInfoToCxf(chart, 2);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "chart.cxf"), "");

  TestChartInfo back;
  UniStringHolder text(cxf);
  ASSERT_TRUE(chartWrapper().deSerializeFromCxf(text, back, WorkflowKind::Unknown, Step::PatchSet));
  // Every pair travels; the chart then reads those its step reads.
  const QMap<QString, QString> wanted = chart.getAttributes();
  for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
    EXPECT_EQ(chartWrapper().patchSetCustomAttribute(cxf, it.key()), it.value()) << it.key().toStdString();
  // A chart takes over only the attributes that belong to its workflow and step, so the result
  // cannot be compared with the full set. A second chart is given the same attributes under the
  // same step and serves as the reference.
  TestChartInfo expected;
  expected.setAttributes(wanted, WorkflowKind::Unknown, Step::PatchSet);
  expected.setPatches(chart.getAllPatches(), QStringLiteral("All"));
  const QMap<QString, QString> readBack = back.getAttributes();
  const QMap<QString, QString> applied = expected.getAttributes();
  // Comparing the key lists first catches attributes that are missing or extra; the loop then
  // names the one whose value differs.
  EXPECT_EQ(readBack.keys(), applied.keys());
  for (auto it = applied.cbegin(); it != applied.cend(); ++it)
    EXPECT_EQ(readBack.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  EXPECT_EQ(back.getTitle(), "Press proof 7");
  QList<KvCT::Patch> written = chart.getAllPatches();
  QList<KvCT::Patch> read = back.getAllPatches();
  ASSERT_EQ(read.size(), written.size());
  for (int i = 0; i < read.size(); ++i)
    EXPECT_TRUE(near(targetOf(read[i]), targetOf(written[i]))) << i;
}

TEST(CxfCharts, MeasuredChartWritesTheReadingsTheFirstPatchHolds) {
  useBundledEngine();
  // With kind 3 the readings present decide the groups: M0 and M2 together put the standard on
  // "UVMeasurement", M2 alone on "Measurement", and no readings leave the targets only. The last
  // two rows have both readings but kinds 2 and 1, which leave the measurements out.
  const struct {
    bool m0;
    bool m2;
    int contentKind;
    const char* groupWithStandard;  // null: targets only
  } cases[] = {
      {true, true, 3, "UVMeasurement"},
      {false, true, 3, "Measurement"},
      {false, false, 3, nullptr},
      {true, true, 2, nullptr},
      {true, true, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m0 << c.m2 << c.contentKind);
    TestChartInfo chart;
    fillChart(chart, cmykPatches(4, c.m0, c.m2, 3));
    chart.setCalibrationStandard(kCalibrationStandardFmDI, WorkflowKind::Unknown);
    const QString cxf = chartWrapper().serializeTestChartInfoToCxf(chart, c.contentKind);
    ASSERT_FALSE(cxf.isEmpty());
    EXPECT_EQ(validate(cxf, "measured.cxf"), "");
    if (c.groupWithStandard) {
      EXPECT_EQ(standardOnGroup(cxf, c.groupWithStandard), "FmDI");
    } else {
      EXPECT_FALSE(cxf.contains("UVMeasurement"));
      EXPECT_FALSE(cxf.contains("VISMeasurement"));
    }
  }
}

TEST(CxfCharts, ChartsThatCannotBeWrittenGiveNoText) {
  useBundledEngine();
  TestChartInfo empty;
  // The colour space is set so that the lack of patches is what stops the writer.
  empty.colorSpace = 1;
  EXPECT_EQ(chartWrapper().serializeTestChartInfoToCxf(empty, 2), "");
  EXPECT_TRUE(logHas("-> no target patches available"));

  // The first patch is measured, a later one is not: the writer fails.
  QList<KvCT::Patch> patches = cmykPatches(3, true, true);
  patches.append(cmykPatches(1, false, false, 9));
  TestChartInfo partial;
  fillChart(partial, patches);
  EXPECT_EQ(chartWrapper().serializeTestChartInfoToCxf(partial, 3), "");
  EXPECT_TRUE(logHas("CxfWrapper::writeUVinclUVexclMeasurementsToCxf(): Error extracting M0 measurements."));
}

TEST(CxfCharts, DamagedTextLeavesTheChartAsItWas) {
  useBundledEngine();
  TestChartInfo source;
  fillChart(source, cmykPatches(5, false, false));
  const QString cxf = chartWrapper().serializeTestChartInfoToCxf(source, 2);
  ASSERT_FALSE(cxf.isEmpty());

  TestChartInfo chart;
  // Two patches and a title of its own make this chart differ from the source with its five, so
  // even a partly applied text would be seen.
  fillChart(chart, cmykPatches(2, false, false, 4));
  chart.setTitle(QStringLiteral("Mine"));
  const QMap<QString, QString> before = chart.getAttributes();
  // The cases run from no text, through a bare opening tag and cuts at a third and 40 characters
  // before the end, to a complete text in which the word "Target" is misspelt. The last one is not
  // truncated, so it fails on content and not on length.
  for (const QString& damaged :
       {QString(), QStringLiteral("<cc:CxF"), cxf.left(cxf.size() / 3), cxf.left(cxf.size() - 40),
        QString(cxf).replace("Target", "Tarjet")}) {
    UniStringHolder text(damaged);
    EXPECT_FALSE(chartWrapper().deSerializeFromCxf(text, chart, WorkflowKind::Unknown, Step::PatchSet));
    EXPECT_EQ(chart.getNumberOfPatches(), 2);
    EXPECT_EQ(chart.getAttributes(), before);
  }
  EXPECT_TRUE(logHas("-> Error unmarshalling Patch Set info from Cxf. Error:"));
}

TEST(CxfCharts, CalibrationStandardOfAGroupRoundTrips) {
  useBundledEngine();
  // The numbers 1 to 5 come back as the standards they were written as, while 0 and 6 come back as
  // unknown.
  const struct {
    int written;
    eDeviceCalibrationStandard read;
  } cases[] = {
      {0, kCalibrationStandardUnknown},   {1, kCalibrationStandardKvGA}, {2, kCalibrationStandardFmDI},
      {3, kCalibrationStandardKvDI},      {4, kCalibrationStandardNIST}, {5, kCalibrationStandardReference},
      {6, kCalibrationStandardUnknown},
  };
  RecordedCriticals criticals;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    int64_t err = 0;
    const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
    QList<KvCT::Patch> patches = cmykPatches(2, false, true);
    // The group must exist before a standard can be put on it. These patches have M2 only, so
    // their readings go into "Measurement".
    ASSERT_TRUE(chartWrapper().writeMeasurementsToCxf(stream, patches, 0, 0));
    ASSERT_TRUE(chartWrapper().setCalibrationStandard(stream, "Measurement", eDeviceCalibrationStandard(c.written)));
    auto read = eDeviceCalibrationStandard(-1);
    // Reading succeeds for 0 and 6 too: an unknown standard is a valid answer, not an error, and
    // therefore no critical box may appear in this loop.
    EXPECT_TRUE(chartWrapper().readGroupCalibrationStandard(stream, "Measurement", read));
    EXPECT_EQ(read, c.read);
    engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
  }
  EXPECT_TRUE(criticals.texts.isEmpty());

  // A group the text does not hold: the user is told.
  int64_t err = 0;
  const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
  // Starts with a real standard, so the check after the failed call shows that the output is left
  // alone.
  auto untouched = kCalibrationStandardNIST;
  EXPECT_FALSE(chartWrapper().readGroupCalibrationStandard(stream, "Nowhere", untouched));
  EXPECT_EQ(untouched, kCalibrationStandardNIST);
  ASSERT_EQ(criticals.texts.size(), 1);
  EXPECT_TRUE(criticals.texts[0].startsWith("Error reading the calibration standard from the CxF file.\nError: "));
  // The number is not a stream opened here. The setter reports this by returning false and writing
  // to the log.
  EXPECT_FALSE(chartWrapper().setCalibrationStandard(987654, "Measurement", kCalibrationStandardKvGA));
  EXPECT_TRUE(logHas("Error setting calibration 1. Error: "));
  engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
}

TEST(CxfCharts, ProfileParamsOfACxfText) {
  useBundledEngine();
  TestChartInfo chart;
  fillChart(chart, cmykPatches(3, false, false));
  const QString cxf = chartWrapper().serializeTestChartInfoToCxf(chart, 2);
  // Returns an engine handle that the caller must release, or 0 on failure, when there is nothing
  // to release.
  const int64_t params = chartWrapper().profileParamsFromCxf(cxf);
  ASSERT_NE(params, 0);
  int64_t err = 0;
  // This is the number the engine uses, and it is not the 1 that fillChart stores in the chart's
  // colorSpace.
  EXPECT_EQ(engine().call(VDT_FN(KvProfilePrinterParamsGetColorSpace), params, &err), 9);
  engine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
  EXPECT_EQ(chartWrapper().profileParamsFromCxf(QStringLiteral("<nothing/>")), 0);
  EXPECT_TRUE(logHas("Error in KvUnmarshalProfileParamsFromCxf3(): Error code: "));
  EXPECT_EQ(chartWrapper().profileParamsFromProfile(vdt::test::homeFolder() + "/absent.icc"), 0);
}

TEST(CxfCharts, PrinterQAWorkflowRoundTrip) {
  useBundledEngine();
  PrinterQAInfo qa;
  // The two lists have different lengths, 4 and 6, so a mix-up between wedge and reference would
  // fail the size checks.
  qa.controlWedgePatches = cmykPatches(4, false, true, 1);
  qa.referencePatches = cmykPatches(6, false, true, 2);
  const QMap<QString, QString> attributes{{"ReferenceFileName", "ref.mxf"}, {"Operator", "Ana"}};
  const QString cxf = chartWrapper().serializePrinterQAWorkflowToCxf(qa, attributes);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "qa.cxf"), "");

  PrinterQAInfo back;
  // The old entry must be gone afterwards: the map is replaced by what the text holds, not merged
  // with it.
  QMap<QString, QString> read{{"Stale", "x"}};
  ASSERT_TRUE(chartWrapper().deSerializePrinterQAWorkflowFromCxf(cxf, back, read));
  EXPECT_EQ(read, attributes);
  // The reference file name was not set on the object that was written; it comes back from the
  // "ReferenceFileName" attribute.
  EXPECT_EQ(back.referenceFileName, "ref.mxf");
  ASSERT_EQ(back.controlWedgePatches.size(), 4);
  ASSERT_EQ(back.referencePatches.size(), 6);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(near(targetOf(back.controlWedgePatches[i]), targetOf(qa.controlWedgePatches[i])));
    EXPECT_TRUE(near(measuredOf(back.controlWedgePatches[i], eIlluminationM2),
                     measuredOf(qa.controlWedgePatches[i], eIlluminationM2)));
  }
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(near(measuredOf(back.referencePatches[i], eIlluminationM2),
                     measuredOf(qa.referencePatches[i], eIlluminationM2)));
}

TEST(CxfCharts, PrinterQAWorkflowWithoutWedgeOrWithDamage) {
  useBundledEngine();
  PrinterQAInfo qa;
  qa.referencePatches = cmykPatches(3, false, true);
  // A missing wedge, and below it a missing reference as well, is only noted in the log, and text
  // is still produced.
  const QString referenceOnly = chartWrapper().serializePrinterQAWorkflowToCxf(qa, {});
  EXPECT_FALSE(referenceOnly.isEmpty());
  EXPECT_TRUE(logHas("No control wedge patches available"));

  PrinterQAInfo neither;
  EXPECT_FALSE(chartWrapper().serializePrinterQAWorkflowToCxf(neither, {}).isEmpty());
  EXPECT_TRUE(logHas("No reference chart patches."));

  // Unmeasured wedge: nothing written.
  PrinterQAInfo unmeasured;
  // A wedge that is present but has no readings is different from no wedge at all: here the writer
  // gives up and returns an empty string.
  unmeasured.controlWedgePatches = cmykPatches(2, false, false);
  EXPECT_EQ(chartWrapper().serializePrinterQAWorkflowToCxf(unmeasured, {}), "");
  EXPECT_TRUE(logHas("Error getting control wedge measurements."));

  PrinterQAInfo kept;
  kept.controlWedgePatches = cmykPatches(2, false, true);
  kept.referenceFileName = QStringLiteral("keep.mxf");
  QMap<QString, QString> attributes{{"Mine", "1"}};
  // The damaged texts are offered to objects that already hold two wedge patches, a file name and
  // an attribute, so anything cleared before the parse has succeeded would be noticed.
  for (const QString& damaged : {QString(), QStringLiteral("<x"), referenceOnly.left(referenceOnly.size() / 2)}) {
    EXPECT_FALSE(chartWrapper().deSerializePrinterQAWorkflowFromCxf(damaged, kept, attributes));
    EXPECT_EQ(kept.controlWedgePatches.size(), 2);
    EXPECT_EQ(kept.referenceFileName, "keep.mxf");
    EXPECT_EQ(attributes.value("Mine"), "1");
  }
  EXPECT_TRUE(logHas("Error unmarshaling patch data from cxf."));
}

TEST(CxfCharts, REZDataIsWrittenWithBothReadingsAndTheGreyPatches) {
  useBundledEngine();
  TestChartInfo chart;
  fillChart(chart, cmykPatches(5, true, true));
  chart.setCalibrationStandard(kCalibrationStandardKvDI, WorkflowKind::Unknown);
  // Four grey patches against five chart patches keep the two counts distinguishable when the text
  // is read back.
  const QList<KvCT::Patch> gray = cmykPatches(4, true, true, 8);
  const QString cxf = chartWrapper().serializeREZDataToCxf(chart, nullptr, gray, {{"GlossLevel", "1"}});
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "rez.cxf"), "");
  // The chart has both M0 and M2 readings, so its standard belongs on the "UVMeasurement" group.
  EXPECT_EQ(standardOnGroup(cxf, "UVMeasurement"), "KvDI");

  // The engine reads back what was written.
  int64_t err = 0;
  const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
  const int64_t text = makeString(cxf);
  // The map goes in empty and the engine fills it with the attributes, which mapPairs then reads.
  const int64_t map = makeMap({});
  int32_t count = 0, grayCount = 0;
  const int64_t *targets = nullptr, *m0 = nullptr, *m2 = nullptr, *grayTargets = nullptr, *grayM0 = nullptr,
                *grayM2 = nullptr;
  int64_t message = 0;
  // The engine returns two counts and six arrays of colour handles, three for the chart and three
  // for the grey patches. A result of 1 means success, and the arrays are used only after that.
  ASSERT_EQ((engine().call(VDT_FN(KvREZDataUnMarshalFromCxf3), stream, text, &count, &targets, &m0, &m2,
                           &grayCount, &grayTargets, &grayM0, &grayM2, map, &message, &err)),
            1);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(grayCount, 4);
  EXPECT_EQ(mapPairs(map).value("GlossLevel"), "1");
  QList<KvCT::Patch> patches = chart.getAllPatches();
  std::vector<int64_t> m2Copy(m2, m2 + count);
  for (int i = 0; i < count; ++i)
    EXPECT_TRUE(near(coordinates(m2Copy[size_t(i)], 36), measuredOf(patches[i], eIlluminationM2))) << i;
  // The chart arrays hold 5 colours and the grey arrays 4, so each group must be released with its
  // own count. This happens before the stream is closed.
  for (const int64_t* colors : {targets, m0, m2})
    releaseColors(colors, count);
  for (const int64_t* colors : {grayTargets, grayM0, grayM2})
    releaseColors(colors, grayCount);
  releaseMap(map);
  releaseString(text);
  engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
}

// Each case takes away one thing the writer needs: first the grey patches, then the M2 readings of
// the chart, then the chart's patches. The log message tells which lack was found, since the empty
// result looks the same for all three.
TEST(CxfCharts, REZDataThatCannotBeWritten) {
  useBundledEngine();
  TestChartInfo chart;
  fillChart(chart, cmykPatches(3, true, true));
  EXPECT_EQ(chartWrapper().serializeREZDataToCxf(chart, nullptr, {}, {}), "");
  EXPECT_TRUE(logHas("No REZ gray colors."));

  TestChartInfo withoutM2;
  // Only M0 is present here, and the grey patches are complete, so the failure must come from
  // converting the chart's M2 readings.
  fillChart(withoutM2, cmykPatches(3, true, false));
  EXPECT_EQ(chartWrapper().serializeREZDataToCxf(withoutM2, nullptr, cmykPatches(2, true, true), {}), "");
  EXPECT_TRUE(logHas("Error converting M2 Patch Info to KvColor Array"));

  TestChartInfo empty;
  empty.colorSpace = 1;
  EXPECT_EQ(chartWrapper().serializeREZDataToCxf(empty, nullptr, cmykPatches(2, true, true), {}), "");
  EXPECT_TRUE(logHas("No measured colors."));
}
