// The instruction page's model: the device-on-screen test over its black and
// white readings, the readings it refuses, the display's adjustment choices
// in its device record, the display of a QA run, and the earlier profile put
// back when a display or projector run is left from the page.
#include "displayprofile/DisplayInstructionPageModel.h"
#include "displayprofile/DisplayMaxContrastPageModel.h"

#include "settings/DeviceProfileRecordManager.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "workflow/tests/LogLines.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/SpectralColorValue.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Wraps one colour value as an emissive reading, the kind a display gives. The caller decides
// whether it is XYZ, Lab or a spectrum, and the refusal tests vary just that.
KvCT::MeasuredColorValue readingOf(KvCT::ColorValue* value) {
  KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
  reading.addColorValue(value);
  return reading;
}

// X and Z keep a fixed ratio to Y, so readings differ in luminance and not in colour: Y = 100
// gives 95, 100, 108.
KvCT::MeasuredColorValue xyzReading(double Y) { return readingOf(new KvCT::XYZColorValue(0.95 * Y, Y, 1.08 * Y)); }

}  // namespace

TEST(DisplayInstructionPageModel, TheTestPatchesAreBlackThenWhite) {
  DisplayProfileOptionsInfo options;
  DisplayInstructionPageModel model(&options, nullptr);
  EXPECT_EQ(model.currentPatchColor(), QColor(Qt::black)) << "no patches yet";
  // The return value means "another patch is to be read". It is false before the patches exist,
  // after the last one and for a refused reading, so false alone does not tell a finished test
  // from a failed one.
  EXPECT_FALSE(model.addMeasurement(xyzReading(100))) << "the test was not prepared";
  model.preparePatches();
  ASSERT_EQ(model.patches().size(), 2);
  EXPECT_EQ(model.currentPatchColor(), QColor(0, 0, 0));
  // The black reading moves the index on to the white patch and asks for more; the white reading
  // ends the test and sets the index back to 0.
  EXPECT_TRUE(model.addMeasurement(xyzReading(0.3)));
  EXPECT_EQ(model.currentPatch(), 1);
  EXPECT_EQ(model.currentPatchColor(), QColor(255, 255, 255));
  EXPECT_FALSE(model.addMeasurement(xyzReading(120)));
  EXPECT_EQ(model.currentPatch(), 0) << "the next Next starts with black again";
  // The index is already back at 0, but the old readings go when the patches are prepared again.
  model.preparePatches();
  EXPECT_EQ(model.patches()[0].measuredColorCount(), 0) << "a repeated test reads both patches afresh";
}

TEST(DisplayInstructionPageModel, TheInstrumentIsOnTheScreenWhenWhiteExceedsBlackByMoreThanTen) {
  struct Case {
    const char* name;
    double blackY;
    double whiteY;
    bool storeNative;
    bool onScreen;
    int nativeLuminance;
  };
  // The limit is strict: 10.5 − 0.5 is exactly 10 in binary and fails. What is stored is the
  // white's Y cut to an integer, not the difference and not rounded: 119.9 against a black of 0.2
  // gives 119. A luminance of −1 means it was left alone.
  const Case cases[] = {
      {"exactly 10 fails", 0.5, 10.5, true, false, -1},
      {"10.01 passes, truncated", 0.0, 10.01, true, true, 10},
      {"119.9 is stored as 119", 0.2, 119.9, true, true, 119},
      {"the uniformity run keeps the native white", 0.2, 119.9, false, true, -1},
      {"off the screen", 0.4, 0.6, true, false, -1},
      {"black brighter than white", 50.0, 20.0, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayProfileOptionsInfo options;
    options.nativeLuminance = -1;
    DisplayInstructionPageModel model(&options, nullptr);
    model.setStoreNativeLuminance(c.storeNative);
    QSignalSpy result(&model, &DisplayInstructionPageModel::sgDeviceOnScreen);
    // The display white is shared by the whole program. An odd value goes in first, so the check
    // below cannot pass on what an earlier case left behind.
    KvCT::XYZColorValue::setWhitePoint(KvCT::XYZColorValue(1, 2, 3), KvCT::ColorValue::currentDisplay());
    // The log grows from test to test, so its length is noted and just the text added afterwards
    // is searched.
    const int before = logFileText("DisplayLogger.txt").size();
    model.preparePatches();
    // Fatal, because if the black were refused the next reading would be taken as the black one.
    ASSERT_TRUE(model.addMeasurement(xyzReading(c.blackY)));
    EXPECT_FALSE(model.addMeasurement(xyzReading(c.whiteY)));
    ASSERT_EQ(result.count(), 1);
    EXPECT_EQ(result.at(0).at(0).toBool(), c.onScreen);
    EXPECT_EQ(options.nativeLuminance, c.nativeLuminance);
    // The white reading is the display's white, passed or not.
    EXPECT_DOUBLE_EQ(KvCT::XYZColorValue::whitePoint(KvCT::ColorValue::currentDisplay()).Y(), c.whiteY);
    const QString log = logFileText("DisplayLogger.txt").mid(before);
    // Formatted with 'g' and its default of six significant digits, so 119.9 − 0.2 reads 119.7
    // without the tail of the binary fraction.
    EXPECT_TRUE(log.contains(QStringLiteral("Puck on screen test: Black Y = %1, White Y = %2, Delta = %3")
                                 .arg(c.blackY, 0, 'g')
                                 .arg(c.whiteY, 0, 'g')
                                 .arg(c.whiteY - c.blackY, 0, 'g')))
        << log.toStdString();
  }
}

TEST(DisplayInstructionPageModel, AReadingWithoutXyzOrSpectrumIsDroppedWithoutAResult) {
  DisplayProfileOptionsInfo options;
  DisplayInstructionPageModel model(&options, nullptr);
  QSignalSpy result(&model, &DisplayInstructionPageModel::sgDeviceOnScreen);
  model.preparePatches();
  const int before = logFileText("DisplayLogger.txt").size();
  // The refused reading leaves the index and the patch untouched, so black can be measured again,
  // and no verdict is sent.
  EXPECT_FALSE(model.addMeasurement(readingOf(new KvCT::LabColorValue())));
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(before).contains(
      "Data measurement data not contain any XYZ or spectral data"));
  EXPECT_EQ(model.currentPatch(), 0);
  EXPECT_EQ(model.patches()[0].measuredColorCount(), 0);
  EXPECT_TRUE(result.isEmpty());
}

TEST(DisplayInstructionPageModel, ReadingsWithoutAnEmissiveXyzFailTheTest) {
  DisplayProfileOptionsInfo options;
  // A value to recognise: a failed test must not overwrite the native luminance.
  options.nativeLuminance = 80;
  DisplayInstructionPageModel model(&options, nullptr);
  QSignalSpy result(&model, &DisplayInstructionPageModel::sgDeviceOnScreen);
  model.preparePatches();
  // A spectrum counts as a display reading, but holds no XYZ here.
  ASSERT_TRUE(model.addMeasurement(readingOf(new KvCT::SpectralColorValue())));
  const int before = logFileText("DisplayLogger.txt").size();
  // A white of 120 would be bright enough, but without a black Y there is no difference to judge.
  // The result is still sent, as false, so a listener is not left waiting.
  EXPECT_FALSE(model.addMeasurement(xyzReading(120)));
  ASSERT_EQ(result.count(), 1);
  EXPECT_FALSE(result.at(0).at(0).toBool());
  EXPECT_EQ(options.nativeLuminance, 80);
  EXPECT_TRUE(logFileText("DisplayLogger.txt").mid(before).contains(
      "DisplayInstructionPageModel::checkDeviceOnScreen(): Failed to get emissive XYZ measurement to calculate "
      "device on the screen"));
}

TEST(DisplayInstructionPageModel, TheAdjustmentChoicesGoToTheDisplaysRecordAndBack) {
  struct Case {
    bool apple;
    bool brightness, contrast, rgb;
    bool storedBrightness;
  };
  const Case cases[] = {
      {false, false, true, true, false},
      {false, true, false, false, true},
      {true, false, false, true, true},  // an Apple display always has a brightness control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apple);
    DisplayProfileOptionsInfo options;
    // The first two cases share one display id and have opposite choices, so the second also shows
    // that saving replaces an earlier record.
    options.displayId = QStringLiteral("InstructionTest-%1").arg(int(c.apple));
    options.isAppleDisplay = c.apple;
    DisplayInstructionPageModel model(&options, nullptr);
    model.setAdjustBrightness(c.brightness);
    model.setAdjustContrast(c.contrast);
    model.setAdjustRgbGains(c.rgb);
    EXPECT_EQ(model.adjustBrightness(), c.storedBrightness);
    model.saveDisplayAdjustments();
    const DeviceProfileRecord record = DeviceProfileRecordManager::instance()->record(0, options.displayId);
    EXPECT_EQ(record.brightness, c.storedBrightness);
    EXPECT_EQ(record.contrast, c.contrast);
    EXPECT_EQ(record.rgbGains, c.rgb);
    // Fresh options with nothing but the id in common: what is read back must come from the
    // record. The Apple flag is not set here, so a true brightness in the last case was really
    // stored.
    DisplayProfileOptionsInfo again;
    again.displayId = options.displayId;
    DisplayInstructionPageModel reread(&again, nullptr);
    reread.loadDisplayAdjustments();
    EXPECT_EQ(reread.adjustBrightness(), c.storedBrightness);
    EXPECT_EQ(reread.adjustContrast(), c.contrast);
    EXPECT_EQ(reread.adjustRgbGains(), c.rgb);
  }
}

TEST(DisplayInstructionPageModel, AQARunMeasuresTheQARecordsDisplay) {
  DisplayProfileOptionsInfo options;
  // The two records name different displays, 1 and 2, so the returned index shows which was asked.
  // Kinds 10 and 12 take the QA record's; 1, 3 and 11 take the options'.
  options.displayIndex = 1;
  options.displayName = QStringLiteral("DDC Panel");
  DisplayQAReferenceInfo qa;
  qa.displayNumber = 2;
  DisplayInstructionPageModel model(&options, &qa);
  for (const auto& [workflow, display] : {std::pair{1, 1}, {3, 1}, {10, 2}, {12, 2}, {11, 1}}) {
    SCOPED_TRACE(workflow);
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), 0);
    EXPECT_EQ(model.displayIndex(), display);
  }
  EXPECT_EQ(model.displayName(), QStringLiteral("DDC Panel"));
  // The workflow kind is shared state, so it is put back for the tests that follow.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, 0);
}

TEST(DisplayInstructionPageModel, RestoresTheEarlierProfileOfDisplayAndProjectorRunsOnly) {
  struct Case {
    int workflow;
    const char* profile;
    bool restored;
    bool logged;
  };
  // The result and the log together tell three outcomes apart: true without a log line when the
  // path is empty, false with one when an installation was tried and failed, and false without one
  // when the kind is not handled at all.
  const Case cases[] = {
      {1, "", true, false},                            // nothing was active: nothing to put back
      {4, "", true, false},
      {1, "/nonexistent/Earlier.icc", false, true},    // the earlier profile is gone
      {3, "/nonexistent/Earlier.icc", false, true},
      {0, "/nonexistent/Earlier.icc", false, false},   // not a display run
      {5, "/nonexistent/Earlier.icc", false, false},
      {10, "/nonexistent/Earlier.icc", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.workflow) + " " + c.profile);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 0);
    DisplayProfileOptionsInfo options;
    options.currentProfilePath = c.profile;
    DisplayInstructionPageModel model(&options, nullptr);
    const int before = logFileText("DisplayLogger.txt").size();
    EXPECT_EQ(model.restoreDisplayProfile(), c.restored);
    const QString log = logFileText("DisplayLogger.txt").mid(before);
    EXPECT_EQ(log.contains("restoreDisplayProfile(): Error trying to install profile /nonexistent/Earlier.icc"),
              c.logged)
        << log.toStdString();
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, 0);
}

TEST(DisplayMaxContrastPageModel, TheContrastStepIsNeededOnlyForAManualPreCalibrationWithAContrastControl) {
  struct Case {
    const char* name;
    bool manual, ddcFailed, clipResult, contrast;
    bool needed;
  };
  // Needed when either of the first two flags is set, the clip test has not passed and there is a
  // contrast control. The last row sets both triggers, so the absent control alone decides it.
  const Case cases[] = {
      {"manual pre-calibration", true, false, false, true, true},
      {"after a failed DDC adjustment", false, true, false, true, true},
      {"neither", false, false, false, true, false},
      {"the clip test passed", true, false, true, true, false},
      {"no contrast control", true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayProfileOptionsInfo options;
    // The case's manual flag goes into pageFlagB, which the model reads together with the three
    // options below.
    options.pageFlagB = c.manual;
    options.ddcFailed = c.ddcFailed;
    options.contrastClipResult = c.clipResult;
    options.adjustContrast = c.contrast;
    options.displayIndex = 2;
    DisplayMaxContrastPageModel model(&options);
    EXPECT_EQ(model.isNeeded(), c.needed);
    EXPECT_EQ(model.displayIndex(), 2);
  }
}
