// The first- and second-generation handheld pages over a scripted
// controller found through the registry: their step, mode and direction
// tables, the rows they file from hand-made readings (dual passes, orders,
// the short last row of a Tessvane chart), and the registry's codes.
#include "app/ProgramRegistration.h"
#include "measurement/tests/HandheldTestSupport.h"
#include "measurement/tests/HandheldViewTestSupport.h"
#include "measurement/tests/ScriptedHandheld.h"
#include "measurement/tests/UnfinishableModel.h"

#include "core/tests/PatchMakers.h"

#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "core/LabColorValue.h"
#include "measurement/MeasureReferenceChartWorkflow.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewRegistry.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchGridScene.h"
#include "widgets/TitleWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "measurement/ZaDavGen2MeasurementView.h"
#include "measurement/ZaDavMeasurementView.h"
#include "instruments/MeasurementColorValues.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace olderhandheldtest {

using KorvelDevice::Measurement;
using ControllerStep = KorvelDevice::DeviceControllerStep;

// The scripted handheld with the strip attributes recorded as well.
class ScriptedOlder : public handheldtest::ScriptedGen2 {
 public:
  // The setters note their calls in `sent` as a name, a space and the value. The tests compare the
  // joined text exactly, so both this wording and the order of the calls are part of what they
  // check.
  void setRecognition(const std::string& value) override { sent.push_back("Recognition " + value); }
  void setPatchesPerLine(int count) override { sent.push_back("PatchesPerLine " + std::to_string(count)); }
  // Besides noting the call, the value is kept, so a test can check what was sent as well as the
  // direction the instrument is left in.
  void setScanningDirection(int value) override {
    sent.push_back("Direction " + std::to_string(value));
    direction = value;
  }
  int scanningDirection() override { return direction; }
  std::string lastScanningDirection() override { return lastDirection; }
  void startPrecisionCalibration() override { sent.push_back("PrecisionCalibration"); }
  void simulateLampRestore() override { sent.push_back("LampRestore"); }
  bool hasUVCutFilter() override { return uvCut; }
  bool lowResolutionScan() override { return lowResolutionOn; }

  // Puts the instrument back to second-generation hardware with a UV light, in dual scan, facing
  // forward, at step 0 and with no calls noted. Tests that need other hardware or another step
  // must set them after this call, or it wipes them out.
  void reset() {
    sent.clear();
    leds.clear();
    next.clear();
    proceeds = 0;
    direction = 1;
    lastDirection = KorvelDevice::kKvDeviceZaDavLastScanningDirectionUndefined();
    uvCut = lowResolutionOn = lowResolution = false;
    secondGeneration = uvLed = true;
    calibration = 1;
    currentMode = KorvelDevice::kKvDeviceModeScanningReflectanceDual();
    supported.push_back(KorvelDevice::kKvDeviceModeScanningReflectanceDual());
    supported.push_back(KorvelDevice::kKvDeviceModeSpotReflectanceDual());
    setStep(0, false);
  }
  // Joins the noted calls with semicolons in the order they came, for example "Direction
  // 1;PatchesPerLine 3". No calls give an empty string.
  QString calls() const {
    QStringList list;
    for (const std::string& s : sent) list << QString::fromStdString(s);
    return list.join(';');
  }

  int direction = 1;
  std::string lastDirection;
  bool uvCut = false;
  bool lowResolutionOn = false;
};

// Stands in for the program's own maker: the handheld's identifier gives a new scripted
// controller, any other identifier goes on to the known controllers.
KorvelDevice::DeviceController* makeOlder(const std::string& identifier) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav()) return new ScriptedOlder;
  return KorvelDevice::DeviceController::createKnownController(identifier);
}

// The L*a*b* of a place: distinct along every row and between rows.
std::vector<double> targetLab(int page, int row, int column) {
  // Row 1, column 2 has L* 25 + 6 + 2 = 33. The page enters a* alone, so a comparison of L* tells
  // neighbouring rows and columns apart but not pages.
  return {25.0 + 3 * column + 2 * row, 25.0 * std::sin(column + 2.0 * row + page), 30.0 * std::cos(column * 0.7 + row)};
}

// One reading of the L*a*b* under each condition ("M0", "M1", "M2").
Measurement labReading(const std::vector<double>& lab, const std::vector<std::string>& conditions) {
  // The same colour is entered once per condition, so a reading for M0, M1 and M2 carries three
  // equal representations.
  std::vector<patchtest::RepresentationFields> reps;
  for (const std::string& condition : conditions) reps.push_back({"Lab", lab, condition, {}});
  return patchtest::makeMeasurement("Reflective", reps);
}

// A reading far from every target (they are darker than L* 70).
Measurement whiteReading(const std::vector<std::string>& conditions) { return labReading({100, 0, 0}, conditions); }

// Expects three numbers; they are taken by index without a check of the length.
KvCT::LabColorValue labValue(const std::vector<double>& lab) {
  return KvCT::LabColorValue(lab[0], lab[1], lab[2], KvCT::KvIlluminantType(1), KvCT::KvObserverType(0));
}

// Pages of rows × columns places, `patches` filled row by row, spectral targets.
void fillLabChart(TestChartInfo& chart, int device, const QList<int>& rowsPerPage, int columns, int patches) {
  // The length of the row list gives the number of pages. Rows {2} with 3 columns and 6 patches
  // make one full page; rows {2} with 12 columns and 17 patches leave five in the second row.
  chart.setMeasurementDevice(device);
  chart.setNumberPatchPages(rowsPerPage.size());
  handheldtest::fillChart(chart, rowsPerPage, columns, patches,
                          [](KvCT::Patch& patch, int, int page, int row, int column) {
                            patch.addTargetColor(labValue(targetLab(page, row, column)));
                          });
  // Written into the kinds: the full list is taken again, as after a reading.
  chart.refreshFullList();
}

const std::vector<std::string> kM0{"M0"};
const std::vector<std::string> kDual{"M0", "M1", "M2"};

// The readings of `count` places of a row from `first` on, left to right or
// reversed, with an extra reading in front when asked.
std::vector<Measurement> rowReadings(int page, int row, int count, bool reversed,
                                     const std::vector<std::string>& conditions, int first = 0,
                                     bool extraInFront = false) {
  // The extra reading comes on top of `count`, so the set then holds count + 1 readings with the
  // white one first.
  std::vector<Measurement> set;
  if (extraInFront) set.push_back(whiteReading(conditions));
  for (int i = 0; i < count; ++i) {
    // The column runs from `first` upwards or from the far end back. With first 3 and count 3, a
    // reversed row gives columns 5, 4, 3.
    const int column = first + (reversed ? count - 1 - i : i);
    set.push_back(labReading(targetLab(page, row, column), conditions));
  }
  return set;
}

// The L* of the patch's reading under the condition; -1 without one.
double storedL(TestChartInfo& chart, int page, int row, int column, int condition = 0) {
  // Looping over the list as const keeps Qt from detaching it, so looking up a reading does not
  // copy the chart's patches.
  for (const KvCT::Patch& patch : static_cast<const QList<KvCT::Patch>&>(chart.getCorePatches())) {
    const KvCT::PatchLocation& at = patch.location();
    // The page counts from 1, the row and column from 0, as they are stored in the patch.
    if (at.page() != page || at.row() != row || at.column() != column) continue;
    KvCT::MeasuredColorValue* value = nullptr;
    KvCT::LabColorValue lab;
    // A patch without a reading, a reading that cannot be converted and a place without a patch
    // all end in -1. The targets start at L* 25, so -1 cannot be taken for a stored colour.
    if (!patch.measuredColor(eIlluminationMode(condition), value) || !value || !value->convertToDefaultLab(lab))
      return -1;
    return lab.coordinates()[0];
  }
  return -1;
}

// The fixture swaps in the scripted controller and leaves the pages and the model to run as they
// are. Tests set the controller's state, hand the event to the view by a direct call, then look at
// the calls, lights, messages and stored readings.
class OlderHandheldViews : public handheldtest::SimulatedHandheld {
 protected:
  void SetUp() override {
    handheldtest::SimulatedHandheld::SetUp();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    // The maker has to be in place before the controller is asked for. Otherwise the lookup could
    // give a controller of another type, the cast would yield null and the check below would stop
    // the set-up.
    KorvelDevice::DeviceController::setControllerMaker(&makeOlder);
    controller = dynamic_cast<ScriptedOlder*>(
        KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
    ASSERT_NE(controller, nullptr);
    // Gives the tests the same starting hardware and an empty list of calls.
    controller->reset();
    // These scripted readings lie farther from their targets' colours than
    // a print's: a looser tolerance than the shipped one, at which a row of
    // other colours is still told apart. The closed loops on the simulated
    // press run at the shipped tolerance.
    setTolerance(0.5);
  }
  void TearDown() override {
    // The shipped tolerance again for the tests after these.
    {
      // The inner block matters: the editor writes its changes to the file when it goes out of
      // scope, before the rest of the tear-down runs.
      QSettings editor(WorkflowSettings::instance()->store()->fileName(), QSettings::IniFormat);
      editor.remove("MeasurementTolerance");
    }
    // Takes the scripted maker out again, so controllers made after this test do not come from
    // makeOlder.
    KorvelDevice::DeviceController::setControllerMaker(nullptr);
    handheldtest::SimulatedHandheld::TearDown();
  }
  // A hand edit of the settings file, as a user would make it.
  static void setTolerance(double tolerance) {
    // Opens the settings file by its name next to the program's own store and writes it at once
    // with sync, so the new value does not wait for the editor's end.
    QSettings editor(WorkflowSettings::instance()->store()->fileName(), QSettings::IniFormat);
    editor.setValue("MeasurementTolerance", tolerance);
    editor.sync();
  }

  // The second generation's page shown over a chart of that scan mode, its
  // handheld online and the modes to be chosen.
  std::unique_ptr<ZaDavGen2MeasurementView> shownSecondGeneration(int measurementMode) {
    // The chart is filled and its mode set before the page is built over it. The controller is
    // reset before the page is shown, and step 1 comes last, which brings the handheld online and
    // lets the modes be chosen.
    fillLabChart(chart, 4, {2}, 3, 6);
    chart.setMeasurementMode(measurementMode);
    controller->reset();
    auto view = std::make_unique<ZaDavGen2MeasurementView>(&model);
    view->resize(900, 700);
    view->show();
    controller->setStep(1, false);
    view->deviceControllerStepChanged(controller, 1);
    return view;
  }

  // Borrowed from the device registry: the fixture does not delete it.
  ScriptedOlder* controller = nullptr;
  TestChartInfo chart;
  // Declared after the chart it points to, so it is destroyed before the chart. The double can be
  // told to fail the conversion that ends a measurement.
  measurementtest::UnfinishableModel<MeasurementModel> model{nullptr, &chart};
};

}  // namespace olderhandheldtest

using namespace olderhandheldtest;

// ---- Second generation

TEST_F(OlderHandheldViews, SecondGenerationStepsFollowTheHardwareAndPrepareStrips) {
  const std::string dual = KorvelDevice::kKvDeviceModeScanningReflectanceDual();
  const std::string single = KorvelDevice::kKvDeviceModeScanningReflectance();
  // What the page sends to get a row ready: recognition by position, then the length of a line,
  // which is 3 because the charts here have three columns.
  const QString prepare =
      QStringLiteral("Recognition %1;PatchesPerLine 3")
          .arg(QString::fromStdString(KorvelDevice::kKvDeviceZaDavRecognitionPosition()));
  struct Case {
    const char* what;
    bool revisionE, uvLed;
    int device, chartMode;
    std::string mode;
    ControllerStep step;
    QString calls;
    int proceeds;
  };
  // The cases change one thing at a time against the first: the scan mode, the chart's device, the
  // UV light or the hardware revision. Where the page ignores the step, both the calls and the
  // proceeds stay empty.
  const Case cases[] = {
      {"dual scan ready: forward, then the row prepared", true, true, 4, 2, dual, 4, "Direction 1;" + prepare, 0},
      {"single scan ready: the row prepared", true, true, 4, 1, single, 4, prepare, 0},
      {"a chart of another instrument: nothing prepared", true, true, 3, 2, dual, 4, "", 0},
      {"no UV light: ignored", true, false, 4, 2, dual, 4, "", 0},
      {"first-generation hardware: ignored", false, true, 4, 2, dual, 4, "", 0},
      {"connected: precision calibration, then on", true, true, 4, 2, dual, 1, "PrecisionCalibration", 1},
      {"connected without the UV light: ignored", true, false, 4, 2, dual, 1, "", 0},
      {"first generation connected: ignored", false, false, 4, 2, dual, 1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own record and model, so a mode or a selected row from one case cannot
    // carry over to the next.
    TestChartInfo record;
    MeasurementModel owner(nullptr, &record);
    fillLabChart(record, c.device, {2}, 3, 6);
    record.setMeasurementMode(c.chartMode);
    ZaDavGen2MeasurementView view(&owner);
    // The reset follows the building of the page, so calls made while it was built do not count.
    // The case's hardware flags come after it, since the reset would put them back to their
    // defaults.
    controller->reset();
    controller->secondGeneration = c.revisionE;
    controller->uvLed = c.uvLed;
    controller->currentMode = c.mode;
    controller->setStep(c.step, false);
    view.deviceControllerStepChanged(controller, c.step);
    EXPECT_EQ(controller->calls(), c.calls);
    EXPECT_EQ(controller->proceeds, c.proceeds);
  }
  // "Not available" reaches the page from any handheld.
  fillLabChart(chart, 4, {2}, 3, 6);
  ZaDavGen2MeasurementView view(&model);
  // Enabled by hand first, so that finding the button disabled afterwards shows that step 0 did
  // it, even with first-generation hardware.
  view.form().calibrateButton->setEnabled(true);
  controller->secondGeneration = false;
  view.deviceControllerStepChanged(controller, 0);
  EXPECT_FALSE(view.form().calibrateButton->isEnabled());
}

TEST_F(OlderHandheldViews, SecondGenerationSettingsSwitchPrecisionCalibrationAndLampRestore) {
  // An empty QVariant leaves the key out of the settings. The first case thus shows the defaults:
  // precision calibration on, lamp restore off.
  const struct {
    QVariant precision, lamp;
    QString calls;
  } cases[] = {{QVariant(), QVariant(), "PrecisionCalibration"},
               {false, QVariant(), ""},
               {true, true, "PrecisionCalibration;LampRestore"},
               {false, true, "LampRestore"}};
  OndranaSettings* settings = OndranaSettings::instance();
  const QString precisionKey = QString::fromStdString(KorvelDevice::kKvDeviceZaDavAttributePrecisionCalibration());
  fillLabChart(chart, 4, {2}, 3, 6);
  for (const auto& c : cases) {
    // Both keys are removed before a case sets its own, as a value written by the case before
    // would still be stored.
    settings->remove(precisionKey);
    settings->remove(QStringLiteral("SimulateLampRestore"));
    if (c.precision.isValid()) settings->setValue(precisionKey, c.precision);
    if (c.lamp.isValid()) settings->setValue(QStringLiteral("SimulateLampRestore"), c.lamp);
    ZaDavGen2MeasurementView view(&model);
    // Clears whatever was noted while the page was built, leaving the calls made on coming online.
    controller->reset();
    view.deviceBecameOnline(controller);
    EXPECT_EQ(controller->calls(), c.calls);
  }
  // The keys are taken out again so that later tests meet the defaults.
  settings->remove(precisionKey);
  settings->remove(QStringLiteral("SimulateLampRestore"));
}

TEST_F(OlderHandheldViews, DesiredModesOfBothGenerations) {
  // Modes 0 and 6 fall to the default scan, dual for the second generation and single for the
  // first. Workflow 29 turns the second generation's spot mode into emission, while the first
  // stays with reflectance.
  const struct {
    int workflow, chartMode;
    std::string second, first;
  } cases[] = {
      {6, 1, KorvelDevice::kKvDeviceModeScanningReflectance(), KorvelDevice::kKvDeviceModeScanningReflectance()},
      {6, 3, KorvelDevice::kKvDeviceModeSpotReflectanceDual(), KorvelDevice::kKvDeviceModeSpotReflectance()},
      {29, 3, KorvelDevice::kKvDeviceModeSpotEmission(), KorvelDevice::kKvDeviceModeSpotReflectance()},
      {6, 2, KorvelDevice::kKvDeviceModeScanningReflectanceDual(), KorvelDevice::kKvDeviceModeScanningReflectance()},
      {6, 0, KorvelDevice::kKvDeviceModeScanningReflectanceDual(), KorvelDevice::kKvDeviceModeScanningReflectance()},
      {6, 6, KorvelDevice::kKvDeviceModeScanningReflectanceDual(), KorvelDevice::kKvDeviceModeScanningReflectance()}};
  // Both pages are built once and asked again after each change of workflow and mode, so the
  // desired mode has to be worked out at the time of the question.
  ZaDavGen2MeasurementView second(&model);
  ZaDavMeasurementView first(&model);
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    chart.setMeasurementMode(c.chartMode);
    EXPECT_EQ(second.desiredMode(), c.second) << c.workflow << " " << c.chartMode;
    EXPECT_EQ(first.desiredMode(), c.first) << c.workflow << " " << c.chartMode;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  EXPECT_TRUE(second.supportsDualScan());
  EXPECT_FALSE(first.supportsDualScan());
  // Channels have 16 bits here: 0xD2D2 is the 8-bit value 0xD2 spread over the wider range. Both
  // colours have alpha 0, so a comparison with an opaque colour of the same shade would fail.
  EXPECT_EQ(second.defaultReferenceColor().rgba64(), QRgba64::fromRgba64(0xD2D2, 0xD2D2, 0xD2D2, 0));
  EXPECT_EQ(first.defaultReferenceColor().rgba64(), QRgba64::fromRgba64(0xFFFF, 0xFFFF, 0xFFFF, 0));
}

// The page shown over a connected, calibrated instrument in dual scan, the
// first row selected.
class DualScanRows : public OlderHandheldViews {
 protected:
  // Brings the page to the point where a row is due: chart, mode, page shown, then step 4, which
  // selects the first row.
  void SetUp() override {
    OlderHandheldViews::SetUp();
    fillLabChart(chart, 4, {2}, 3, 6);
    chart.setMeasurementMode(2);
    view = std::make_unique<ZaDavGen2MeasurementView>(&model);
    view->resize(900, 700);
    view->show();
    controller->setStep(4, false);
    view->deviceControllerStepChanged(controller, 4);
    // The scene counts rows from 1, while patch locations and storedL count from 0: selected row 1
    // is row 0 of the chart.
    ASSERT_EQ(view->scene()->selectedRow(), 1);
    // Drops the calls made while the row was prepared. The reset also goes back to step 0, so step
    // 4 has to be set again right after it.
    controller->reset();
    controller->setStep(4, false);
  }
  void TearDown() override {
    // The page goes first, while the controller and the maker it was built with are still in
    // place. Left to the fixture's destructor, it would outlive the base tear-down.
    view.reset();
    OlderHandheldViews::TearDown();
  }
  // Hands a set to the page as the controller would when a strip has been read.
  void deliver(const std::vector<Measurement>& set) { view->deviceControllerDidReceiveMeasurement(controller, set); }
  QString message() const { return view->form()._messageLabel->text(); }
  std::unique_ptr<ZaDavGen2MeasurementView> view;
};

TEST_F(DualScanRows, ForwardPassIsAcceptedWithoutStoringAndTheBackwardPassIsStored) {
  // A forward pass carries M0 alone. It is checked against the targets and then dropped: the
  // instrument is told to turn round, no light is shown and the row stays selected.
  deliver(rowReadings(1, 0, 3, false, kM0));
  EXPECT_TRUE(view->waitingForBackwardPass());
  EXPECT_EQ(controller->calls(), QStringLiteral("Direction 2"));
  EXPECT_TRUE(controller->leds.empty());
  EXPECT_TRUE(message().startsWith(QStringLiteral("Forward scan complete")));
  for (int column = 0; column < 3; ++column) EXPECT_EQ(storedL(chart, 1, 0, column), -1) << column;
  EXPECT_EQ(view->scene()->selectedRow(), 1);

  // The backward pass, right to left, with the three conditions.
  controller->reset();
  // The reset put the scripted direction back to 1. It is set to 2 here to stand for an instrument
  // that has already been turned for the backward pass.
  controller->direction = 2;
  controller->setStep(4, false);
  // The readings arrive with L* 31, 28, 25 and must be stored as 25, 28, 31 in columns 0 to 2,
  // under all three conditions.
  deliver(rowReadings(1, 0, 3, true, kDual));
  EXPECT_FALSE(view->waitingForBackwardPass());
  // Forward again, and the instrument told the next row.
  EXPECT_EQ(controller->calls(),
            QStringLiteral("Direction 1;Recognition %1;PatchesPerLine 3")
                .arg(QString::fromStdString(KorvelDevice::kKvDeviceZaDavRecognitionPosition())));
  EXPECT_EQ(controller->leds, std::vector<int>{1});
  for (int column = 0; column < 3; ++column)
    for (int condition : {0, 1, 2})
      EXPECT_NEAR(storedL(chart, 1, 0, column, condition), targetLab(1, 0, column)[0], 0.01) << column;
  // A stored row moves the selection on to the next one; an accepted forward pass does not.
  EXPECT_EQ(view->scene()->selectedRow(), 2);
}

// Cancel after the forward pass: nothing of the row was stored, the next
// row starts with a forward pass again, and the backward pass the user still
// makes is not taken.
TEST_F(DualScanRows, CancelBetweenThePassesTurnsTheInstrumentForwardAndTakesNothing) {
  deliver(rowReadings(1, 0, 3, false, kM0));
  ASSERT_TRUE(view->waitingForBackwardPass());
  // Cancel has to be usable between the passes, or the click below would do nothing.
  ASSERT_TRUE(view->form().cancelButton->isEnabled());
  controller->reset();
  // The direction is set to 2 again after the reset, so the "Direction 1" noted below is a real
  // turn back to forward.
  controller->direction = 2;
  controller->setStep(4, false);
  view->form().cancelButton->click();
  EXPECT_FALSE(view->waitingForBackwardPass());
  EXPECT_EQ(controller->calls(), QStringLiteral("Direction 1"));
  EXPECT_EQ(message(), QStringLiteral("Measuring cancelled. No row was measured yet; click a row of the chart to "
                                      "start measuring."));
  controller->reset();
  controller->direction = 2;
  controller->setStep(4, false);
  // The readings are a complete backward pass of the right row. They are refused because the page
  // no longer waits for one, and cancelling also took the selection away.
  deliver(rowReadings(1, 0, 3, true, kDual));
  EXPECT_EQ(controller->leds, std::vector<int>{2});
  for (int column = 0; column < 3; ++column) EXPECT_EQ(storedL(chart, 1, 0, column), -1) << column;
  EXPECT_FALSE(view->scene()->hasSelection());
}

TEST_F(DualScanRows, ABackwardPassWithoutTheDualMeasurementIsRefused) {
  deliver(rowReadings(1, 0, 3, false, kM0));
  controller->reset();
  controller->direction = 2;
  controller->setStep(4, false);
  // The order and colours are right but M1 and M2 are missing, so the refusal rests on the
  // conditions alone.
  deliver(rowReadings(1, 0, 3, true, kM0));
  EXPECT_EQ(message(), QStringLiteral("Error: Incomplete dual measurement. Wait until the blue light on the device is "
                                      "flashing before starting backward scanning. Please scan row 1 again."));
  EXPECT_EQ(controller->leds, std::vector<int>{2});
  // The direction goes back to forward, so the row must be started again from its first pass and
  // not from the backward one.
  EXPECT_EQ(controller->direction, 1);
  EXPECT_EQ(storedL(chart, 1, 0, 0), -1);
  EXPECT_EQ(view->scene()->selectedRow(), 1);
}

TEST_F(DualScanRows, AWrongRowIsRefusedAndTurnsTheDirectionForward) {
  // Grey readings under the first row's name.
  deliver(std::vector<Measurement>(3, whiteReading(kM0)));
  EXPECT_EQ(message(), QStringLiteral("Error: Reference colors do not match measured values. Make sure you are "
                                      "scanning row 1 and try again "));
  EXPECT_EQ(controller->leds, std::vector<int>{3});
  EXPECT_EQ(controller->calls(), QStringLiteral("Direction 1"));
  EXPECT_FALSE(view->waitingForBackwardPass());
}

TEST_F(DualScanRows, TheLastDirectionTellsWhichWayToScanNext) {
  using Map = std::map<std::string, std::string>;
  // A change can name either attribute. The last direction carries the answer itself; a change of
  // the next direction makes the page ask the controller which way it read last.
  const std::string last = KorvelDevice::kKvDeviceZaDavAttributeLastScanningDirection();
  const std::string next = KorvelDevice::kKvDeviceZaDavAttributeScanningDirection();
  const std::string leftToRight = KorvelDevice::kKvDeviceZaDavLastScanningDirectionLeftToRight();
  const std::string rightToLeft = KorvelDevice::kKvDeviceZaDavLastScanningDirectionRightToLeft();
  // `changes` is what the instrument reports and `deviceLast` what it answers when asked. Light 4
  // means scan to the left, 5 to the right. An unknown last direction gives 5 when reported but no
  // light when it was asked for; both end the waiting, while an unrelated attribute does not.
  const struct {
    const char* what;
    Map changes;
    std::string deviceLast;
    std::vector<int> leds;
    bool stillWaiting;
  } cases[] = {
      {"reported left to right: scan to the left", {{last, leftToRight}}, "", {4}, false},
      {"reported right to left: scan to the right", {{last, rightToLeft}}, "", {5}, false},
      {"reported undefined: to the right", {{last, "x"}}, "", {5}, false},
      {"direction changed, the device read left to right", {{next, "2"}}, leftToRight, {4}, false},
      {"direction changed, the device read right to left", {{next, "2"}}, rightToLeft, {5}, false},
      {"direction changed, the device undefined", {{next, "2"}}, "", {}, false},
      {"other attributes", {{"Other", "1"}}, "", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller->reset();
    controller->setStep(4, false);
    // A row has to be selected for the forward pass that follows, so each case starts from the
    // first one.
    view->scene()->selectFirst();
    deliver(rowReadings(1, 0, 3, false, kM0));
    ASSERT_TRUE(view->waitingForBackwardPass());
    controller->leds.clear();
    // Set after the reset and the forward pass, because the reset puts its own undefined value in
    // this place.
    controller->lastDirection = c.deviceLast;
    view->deviceControllerAttributesChanged(controller, c.changes);
    EXPECT_EQ(controller->leds, c.leds);
    EXPECT_EQ(view->waitingForBackwardPass(), c.stillWaiting);
  }
  // Not waiting: nothing.
  view->deviceControllerError(controller, 20);
  EXPECT_FALSE(view->waitingForBackwardPass());
  controller->leds.clear();
  // The same report that gave light 4 in the first case gives none once no backward pass is due.
  view->deviceControllerAttributesChanged(controller, {{last, leftToRight}});
  EXPECT_TRUE(controller->leds.empty());
}

TEST_F(OlderHandheldViews, ModeChangesThatLoseDataAskFirst) {
  holdChartInAWorkflow(model);
  // With readings present, going between single and dual scan or from spot to single scan asks
  // first. Going between dual scan and spot, or to the mode already set, does not. When the user
  // keeps the data, `modeAfter` is the old mode.
  const struct {
    int current, next;
    bool measured, yes, asked;
    int modeAfter;
    bool dataAfter;
  } cases[] = {
      {1, 2, true, false, true, 1, true},   {1, 2, true, true, true, 2, false}, {2, 1, true, false, true, 2, true},
      {3, 1, true, true, true, 1, false},   {2, 3, true, false, false, 3, true}, {3, 2, true, false, false, 2, true},
      {1, 2, false, false, false, 2, false}, {2, 2, true, false, false, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.next << " measured " << c.measured);
    // Filling the chart anew also drops the reading that an earlier case left in it.
    fillLabChart(chart, 4, {2}, 3, 6);
    chart.setMeasurementMode(c.current);
    if (c.measured)
      chart.getCorePatches()[0].addMeasuredColor(
          eIlluminationM0, patchtest::makeValue(KvCT::KvCS_Spectral, patchtest::flatSpectrum(0.5)));
    // The reading was written straight into the core patch, so the full list has to be taken again
    // before the chart is asked whether it holds measurements.
    chart.refreshFullList();
    ASSERT_EQ(chart.hasMeasuredCorePatches(WorkflowModel::session()), c.measured);
    ZaDavGen2MeasurementView view(&model);
    ASSERT_NE(view.gen2Controller(), nullptr);
    questions.clear();
    // `yes` lets the readings go: the one question's No.
    answer = !c.yes;
    view.handleDeviceMeasurementMode(c.next);
    // Compares the count and not just the presence, so a question asked twice fails too.
    ASSERT_EQ(questions.size(), size_t(c.asked));
    if (c.asked)
      EXPECT_TRUE(questions.front().endsWith(QLatin1Char('|') + settingQuestion())) << questions.front().toStdString();
    EXPECT_EQ(chart.getMeasurementMode(), c.modeAfter);
    EXPECT_EQ(chart.hasMeasuredCorePatches(WorkflowModel::session()), c.dataAfter);
    // The box stays hidden unless the question was asked and the user chose to keep the readings.
    EXPECT_EQ(view.form().WidgetChkBox->isHidden(), !(c.asked && !c.yes));
  }
}

// A click on another mode's radio over measured data: while the question
// stands the radio still shows the measured mode; it moves on yes only.
TEST_F(OlderHandheldViews, ModeRadioMovesOnlyWhenTheLossIsConfirmed) {
  holdChartInAWorkflow(model);
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    fillLabChart(chart, 4, {2}, 3, 6);
    chart.setMeasurementMode(1);
    controller->reset();
    controller->uvLed = true;
    controller->calibration = 1;
    ZaDavGen2MeasurementView view(&model);
    ASSERT_NE(view.gen2Controller(), nullptr);
    view.resize(900, 700);
    view.show();
    // The instrument comes online: the modes can be chosen.
    controller->setStep(1, false);
    // The step is handed to the page directly. Without the instrument online the mode radios could
    // not be relied on to be enabled, and the click below needs one that is.
    view.deviceControllerStepChanged(controller, 1);
    MeasurementForm& ui = view.form();
    ASSERT_TRUE(ui.dualScan->isEnabled());
    ASSERT_EQ(chart.getMeasurementMode(), 1);
    ASSERT_TRUE(ui.singleScan->isChecked());
    ASSERT_TRUE(ui.dualScan->isVisible());
    chart.getCorePatches()[0].addMeasuredColor(
        eIlluminationM0, patchtest::makeValue(KvCT::KvCS_Spectral, patchtest::flatSpectrum(0.5)));
    chart.refreshFullList();
    ASSERT_TRUE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
    // Filled from inside the question, because once the click returns, the radios already show the
    // outcome. Had the click moved the radio first, this would read "dualScan".
    QString checkedWhileAsked;
    // `yes` lets the readings go: the one question's No.
    MessagePresenter::setAsker([&](QWidget*, const QString& title, const QString& text) {
      questions.push_back(title + QStringLiteral("|") + text);
      for (QRadioButton* radio : {ui.singleScan, ui.dualScan, ui.spotMode})
        if (radio->isChecked()) checkedWhileAsked = radio->objectName();
      return !yes;
    });
    questions.clear();
    // The click runs the whole exchange, question and answer included, before it returns, so the
    // results can be checked straight away.
    ui.dualScan->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(checkedWhileAsked, QStringLiteral("singleScan"));
    EXPECT_EQ(ui.dualScan->isChecked(), yes);
    EXPECT_EQ(ui.singleScan->isChecked(), !yes);
    // Mode 2 is the dual scan that was clicked and 1 the single scan the chart was measured in.
    EXPECT_EQ(chart.getMeasurementMode(), yes ? 2 : 1);
    EXPECT_EQ(chart.hasMeasuredCorePatches(WorkflowModel::session()), !yes);
  }
}

// The single-scan radio clicked over a dual scan waiting for its backward
// pass: while the data-loss question stands, and on no, the instrument keeps
// its direction and mode; on yes the next row starts forward.
TEST_F(OlderHandheldViews, ScanModeClickChangesNothingUntilTheLossIsConfirmed) {
  holdChartInAWorkflow(model);
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    const std::unique_ptr<ZaDavGen2MeasurementView> view = shownSecondGeneration(2);
    MeasurementForm& ui = view->form();
    ASSERT_TRUE(ui.singleScan->isVisible());
    ASSERT_TRUE(ui.singleScan->isEnabled());
    ASSERT_TRUE(ui.dualScan->isChecked());
    chart.getCorePatches()[0].addMeasuredColor(
        eIlluminationM0, patchtest::makeValue(KvCT::KvCS_Spectral, patchtest::flatSpectrum(0.5)));
    chart.refreshFullList();
    ASSERT_TRUE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
    // Set by hand after the page is shown, since the helper's reset leaves the direction at 1.
    controller->direction = 2;  // the forward pass is read
    // Emptied so that anything found in the list later was sent because of the click.
    controller->sent.clear();
    int directionWhileAsked = 0;
    QString sentWhileAsked;
    MessagePresenter::setAsker([&](QWidget*, const QString& title, const QString& text) {
      questions.push_back(title + QStringLiteral("|") + text);
      // Direction and calls are copied while the question stands. Looking after the click could
      // not tell a change made too early from one made after the answer.
      directionWhileAsked = controller->direction;
      sentWhileAsked = controller->calls();
      // `yes` lets the readings go: the one question's No.
      return !yes;
    });
    questions.clear();
    ui.singleScan->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(directionWhileAsked, 2);
    EXPECT_EQ(sentWhileAsked, QString());
    // Once the readings may go, the instrument is turned from 2 to 1, ready for a forward pass.
    // Otherwise it still waits for the backward pass it was in.
    EXPECT_EQ(controller->direction, yes ? 1 : 2);
    EXPECT_EQ(chart.getMeasurementMode(), yes ? 1 : 2);
    EXPECT_EQ(ui.dualScan->isChecked(), !yes);
    EXPECT_EQ(chart.hasMeasuredCorePatches(WorkflowModel::session()), !yes);
    // When the readings are kept, nothing is sent after the answer either.
    if (!yes) EXPECT_EQ(controller->calls(), QString());
  }
}

// The second generation's mode radios stand one under the other, none over
// another: as the page first shows and while the data-loss question of a
// click on another mode stands over it.
TEST_F(OlderHandheldViews, SecondGenerationModeRadiosDoNotOverlap) {
  holdChartInAWorkflow(model);
  const std::unique_ptr<ZaDavGen2MeasurementView> view = shownSecondGeneration(1);
  MeasurementForm& ui = view->form();
  // Checks the radios as they stand at the moment of the call, so it can be used before, during
  // and after the question. A failed ASSERT inside leaves this lambda and not the test.
  const auto expectApart = [&ui](const char* when) {
    SCOPED_TRACE(when);
    QList<QRadioButton*> shown;
    for (QRadioButton* radio : {ui.spotMode, ui.singleScan, ui.dualSpotMode, ui.dualScan, ui.spotModeM3, ui.scanModeM3})
      if (radio->isVisible()) shown << radio;
    // Of the six radios on the form, three are expected to be visible for this workflow and
    // hardware.
    ASSERT_EQ(shown.size(), 3);
    for (int i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(shown[i]->objectName().toStdString());
      // A radio squeezed below its natural height could pass the overlap check while its caption
      // is cut off.
      EXPECT_GE(shown[i]->height(), shown[i]->sizeHint().height());
      // Starting at i + 1 compares each pair once: three radios give the pairs 0-1, 0-2 and 1-2.
      // The rectangles are relative to the parent widget, so they can be compared for radios with
      // the same parent.
      for (int j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry())) << shown[j]->objectName().toStdString();
    }
  };
  expectApart("shown");
  chart.getCorePatches()[0].addMeasuredColor(
      eIlluminationM0, patchtest::makeValue(KvCT::KvCS_Spectral, patchtest::flatSpectrum(0.5)));
  chart.refreshFullList();
  // Runs the layout check from inside the question, the one moment when the click has been made
  // and the answer is still open.
  MessagePresenter::setAsker([&](QWidget*, const QString& title, const QString& text) {
    questions.push_back(title + QStringLiteral("|") + text);
    expectApart("asked");
    return true;  // Yes: the readings and the mode stay
  });
  questions.clear();
  ui.dualScan->click();
  ASSERT_EQ(questions.size(), 1u);
  expectApart("answered");
}

TEST_F(OlderHandheldViews, SecondGenerationPageShowsByWorkflowAndHardware) {
  fillLabChart(chart, 4, {2}, 3, 6);
  // Workflow 6 keeps the chart's mode. Workflow 8 offers dual scan alone and turns mode 1 into 2;
  // workflow 9 offers single scan alone and turns 2 into 1.
  const struct {
    int workflow, chartMode;
    bool gen2;
    QString spotCaption;
    int mode;
    bool singleVisible, dualVisible;
  } cases[] = {{6, 1, true, "Spot (M0,M1,M2 and REZ)", 1, true, true},
               {6, 2, true, "Spot (M0,M1,M2 and REZ)", 2, true, true},
               {8, 1, true, "Spot (M0,M1,M2 and REZ)", 2, false, true},
               {9, 2, true, "Spot (M0,M1,M2 and REZ)", 1, true, false},
               {6, 2, false, "Spot (M0)", 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "workflow " << c.workflow << " gen2 " << c.gen2);
    // Workflow, chart mode and UV light are all set before the page is built and shown, as the
    // page takes its captions and radios from them.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    chart.setMeasurementMode(c.chartMode);
    controller->reset();
    controller->uvLed = c.gen2;
    ZaDavGen2MeasurementView view(&model);
    view.resize(900, 700);
    view.show();
    EXPECT_EQ(view.form().spotMode->text(), c.spotCaption);
    EXPECT_EQ(chart.getMeasurementMode(), c.mode);
    // The visibility of the radios is compared for the cases with the UV light; the last case
    // looks at the caption and the mode.
    if (c.gen2) {
      EXPECT_EQ(view.form().singleScan->isVisible(), c.singleVisible);
      EXPECT_EQ(view.form().dualScan->isVisible(), c.dualVisible);
      EXPECT_FALSE(view.form().dualSpotMode->isVisible());
    }
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
}

// The second generation's page shows the handheld's own controls: the
// banner of the calibration page with its picture in the not-ready look
// until the calibration succeeds, Cancel in place of Measure (the
// instrument's button measures), no averaging.
TEST_F(OlderHandheldViews, SecondGenerationPageShowsTheHandheldsOwnControls) {
  fillLabChart(chart, 4, {2}, 3, 6);
  // Mode 2 with the controller as the set-up left it, and no step handed in yet: the banner has to
  // show its not-ready look from the start.
  chart.setMeasurementMode(2);
  ZaDavGen2MeasurementView view(&model);
  view.resize(900, 700);
  view.show();
  MeasurementForm& ui = view.form();
  TitleWidget& banner = *ui.calibrationTitleWidget;
  EXPECT_FALSE(banner.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
  EXPECT_TRUE(banner.pictureLabel()->text().isEmpty());
  EXPECT_EQ(banner.styleSheet(), TitleWidget::notReadyStyleSheet());
  EXPECT_TRUE(ui.measureButton->isHidden());
  EXPECT_TRUE(ui.measureBtn->isHidden());
  EXPECT_FALSE(ui.cancelButton->isHidden());
  // The casts give the three different widget classes one common type, which the list in the loop
  // needs.
  for (QWidget* averaging : {static_cast<QWidget*>(ui.averagingButton), static_cast<QWidget*>(ui.lblMpp),
                             static_cast<QWidget*>(ui.numberOfMeasurementPerPatch)})
    EXPECT_TRUE(averaging->isHidden()) << averaging->objectName().toStdString();

  // The page shown over an instrument that waits for its calibration: the
  // status panel shows the instrument there, not calibrated, and the whole
  // instruction on its wrapped line.
  controller->calibration = 0;
  controller->setStep(2, false);
  view.deviceControllerStepChanged(controller, 2);
  EXPECT_EQ(banner.text(), QStringLiteral("ZaDav 2 device connected. Calibration needed."));
  EXPECT_EQ(banner.styleSheet(), TitleWidget::notReadyStyleSheet());
  EXPECT_EQ(view.statusPanel()->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
            QStringLiteral("Device not calibrated"));
  EXPECT_EQ(view.statusPanel()->findChild<QLabel*>(QStringLiteral("lblStatusMessage"))->text(),
            QStringLiteral("Place the ZaDav 2 device on the calibration plate and click \"Calibrate\""));
  // The last argument is the result: 0 turns the banner to ready, while the 5 sent below turns it
  // back to not ready even after a success.
  view.deviceControllerDidCalibrate(controller, false, 0);
  EXPECT_EQ(banner.text(), QStringLiteral("ZaDav device connected. Ready to measure."));
  EXPECT_EQ(banner.styleSheet(), TitleWidget::readyStyleSheet());
  view.deviceControllerDidCalibrate(controller, false, 5);
  EXPECT_EQ(banner.styleSheet(), TitleWidget::notReadyStyleSheet());
}

// ---- First generation

TEST_F(OlderHandheldViews, FirstGenerationStepsAndTheRezRefusal) {
  // The text expected wherever the page switches to basic recognition. In the table this takes
  // revision E hardware in scanning mode; spot mode and older hardware get no such call.
  const std::string basic = "Recognition " + KorvelDevice::kKvDeviceZaDavRecognitionBasic();
  // Step 1 lets the controller go on even in workflow 8. Its refusal comes at step 2, where the
  // proceeds stay at 0 and the status line names the reason.
  const struct {
    const char* what;
    int workflow;
    bool revisionE, uvLed;
    std::string mode;
    ControllerStep step;
    QString calls;
    int proceeds;
    bool refused;
  } cases[] = {
      {"connected: basic recognition for revision E, then on", 6, true, false,
       KorvelDevice::kKvDeviceModeScanningReflectance(), 1, QString::fromStdString(basic), 1, false},
      {"connected first generation: on", 6, false, false, KorvelDevice::kKvDeviceModeScanningReflectance(), 1, "", 1,
       false},
      {"spot mode keeps the recognition", 6, true, false, KorvelDevice::kKvDeviceModeSpotReflectance(), 1, "", 1,
       false},
      {"changing mode, already in it: on, then basic recognition", 6, true, false,
       KorvelDevice::kKvDeviceModeScanningReflectance(), 200, QString::fromStdString(basic), 1, false},
      {"REZ: connected still reaches the page", 8, false, false, KorvelDevice::kKvDeviceModeScanningReflectance(), 1,
       "", 1, false},
      {"REZ: calibration needed is refused", 8, false, false, KorvelDevice::kKvDeviceModeScanningReflectance(), 2, "",
       0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    TestChartInfo record;
    MeasurementModel owner(nullptr, &record);
    fillLabChart(record, 3, {2}, 3, 6);
    record.setMeasurementMode(1);
    ZaDavMeasurementView view(&owner);
    controller->reset();
    controller->secondGeneration = c.revisionE;
    controller->uvLed = c.uvLed;
    controller->currentMode = c.mode;
    controller->setStep(c.step, false);
    view.deviceControllerStepChanged(controller, c.step);
    EXPECT_EQ(controller->calls(), c.calls);
    EXPECT_EQ(controller->proceeds, c.proceeds);
    auto* status = view.statusPanel()->findChild<QLabel*>(QStringLiteral("lblStatusMessage"));
    ASSERT_NE(status, nullptr);
    // Comparing the match with `refused` works both ways: the text must be there when refused and
    // must be absent in the other cases.
    EXPECT_EQ(status->text() == QStringLiteral("Device not supported for REZ scanning"), c.refused);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
}

TEST_F(OlderHandheldViews, FirstGenerationLowResolutionControlsAndCaptions) {
  fillLabChart(chart, 3, {2}, 3, 6);
  // Set once before the loop, so the first case is the one that turns the saved dual scan into
  // mode 1.
  chart.setMeasurementMode(2);
  // The box is enabled when the instrument offers low resolution, whatever its present setting: in
  // the second case it is switched on but not offered, and the box is disabled and unchecked. The
  // UV cut filter changes M0 to M2 in both captions.
  const struct {
    bool lowResolution, on, uvCut;
    bool enabled, checked;
    QString spot, single;
  } cases[] = {{false, false, false, false, false, "Spot (M0)", "Single scan (M0)"},
               {false, true, true, false, false, "Spot (M2)", "Single scan (M2)"},
               {true, false, false, true, false, "Spot (M0)", "Single scan (M0)"},
               {true, true, false, true, true, "Spot (M0)", "Single scan (M0)"}};
  for (const auto& c : cases) {
    controller->reset();
    controller->lowResolution = c.lowResolution;
    controller->lowResolutionOn = c.on;
    controller->uvCut = c.uvCut;
    // The reset left the controller in dual scan, so the single-scan mode has to be set after it.
    controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
    ZaDavMeasurementView view(&model);
    view.resize(900, 700);
    view.show();
    controller->stepTo(1);
    // A chart saved in dual scan is measured in single scan.
    EXPECT_EQ(chart.getMeasurementMode(), 1);
    EXPECT_FALSE(view.form().dualScan->isVisible());
    EXPECT_FALSE(view.form().scanModeM3->isVisible());
    EXPECT_EQ(view.form().lowResolutionTestChartCheckBox->isEnabled(), c.enabled);
    EXPECT_EQ(view.form().lowResolutionTestChartCheckBox->isChecked(), c.checked);
    EXPECT_EQ(view.form().spotMode->text(), c.spot);
    EXPECT_EQ(view.form().singleScan->text(), c.single);
    // Still so after a calibration.
    view.deviceControllerDidCalibrate(controller, false, 0);
    EXPECT_EQ(view.form().lowResolutionTestChartCheckBox->isEnabled(), c.enabled);
    // Spot hides the strip option.
    view.handleDeviceMeasurementMode(3);
    EXPECT_FALSE(view.form().lowResolutionTestChartCheckBox->isVisible());
    view.handleDeviceMeasurementMode(1);
    EXPECT_TRUE(view.form().lowResolutionTestChartCheckBox->isVisible());
  }
}

// The first-generation page over a connected instrument in single scan, the
// first row selected.
class SingleScanRows : public OlderHandheldViews {
 protected:
  // The chart is filled before the page is opened, because the page selects its first row from the
  // chart it finds.
  void start(const QList<int>& rows, int columns, int patches) {
    fillLabChart(chart, 3, rows, columns, patches);
    open();
  }
  // Sets the mode on both the chart and the controller, shows the page and hands it step 4, which
  // selects the first row. The lights are cleared at the end so that a test sees those of its own
  // deliveries.
  void open() {
    chart.setMeasurementMode(1);
    controller->currentMode = KorvelDevice::kKvDeviceModeScanningReflectance();
    view = std::make_unique<ZaDavMeasurementView>(&model);
    view->resize(900, 700);
    view->show();
    controller->setStep(4, false);
    view->deviceControllerStepChanged(controller, 4);
    ASSERT_EQ(view->scene()->selectedRow(), 1);
    controller->leds.clear();
  }
  void TearDown() override {
    // The page is destroyed before the base takes the scripted maker away.
    view.reset();
    OlderHandheldViews::TearDown();
  }
  void deliver(const std::vector<Measurement>& set) { view->deviceControllerDidReceiveMeasurement(controller, set); }
  QString message() const { return view->form()._messageLabel->text(); }
  std::unique_ptr<ZaDavMeasurementView> view;
};

TEST_F(SingleScanRows, RowsScannedEitherWayAreStoredInTheirColumnsAndCompleteTheChart) {
  start({3}, 4, 12);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // The test does not select rows itself: a stored row has to have moved the selection on.
    ASSERT_EQ(view->scene()->selectedRow(), row + 1);
    controller->leds.clear();
    // The middle row is read from right to left and the other two from left to right. The page has
    // to find the direction from the colours, as the readings do not tell it.
    deliver(rowReadings(1, row, 4, row == 1, kM0));
    EXPECT_EQ(controller->leds, std::vector<int>{1});
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(storedL(chart, 1, row, column), targetLab(1, row, column)[0], 0.01) << column;
  }
  EXPECT_EQ(message(), QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_EQ(chart.getMeasurementDeviceSerialNumber(), 1234567);
  // Counted after all three rows, so a step reported as done after the first or second row would
  // show up as a higher count.
  ASSERT_EQ(green.count(), 1);
  EXPECT_EQ(green.at(0).at(0).value<Step>(), Step::Measurement);
}

TEST_F(SingleScanRows, AChartThatCannotBeFinishedIsReportedAndItsStepStaysOpen) {
  start({2}, 4, 8);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  QSignalSpy confirmation(view.get(), &MeasurementViewBase::sgLaunchConfirmationDialog);
  // Set after the page is open. The rows are still delivered as usual and the failure comes when
  // the chart should be finished.
  model.conversionFails = true;
  for (int row = 0; row < 2; ++row) deliver(rowReadings(1, row, 4, false, kM0));
  EXPECT_EQ(message(), MeasurementCompletion::failedText());
  // A chart that fails at its end must not turn the step green or offer the confirmation. The user
  // gets one box, with the same text as the page's message.
  EXPECT_EQ(green.count(), 0);
  EXPECT_EQ(confirmation.count(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().endsWith(MeasurementCompletion::failedText()));
}

// The row filing of both generations, with the readings in hand.
class RowFiling : public ZaDavMeasurementView {
 public:
  using ZaDavMeasurementView::ZaDavMeasurementView;
  using ZaDavBaseMeasurementView::storeRowReadings;
};

TEST_F(OlderHandheldViews, EveryOrderOfTheCheckStoresTheRowInItsColumns) {
  // The order code has two parts: 1 stands for a reversed row, 2 for an extra reading in front and
  // 3 for both together.
  const struct {
    const char* what;
    int order;
    bool reversed, extra;
    int firstColumn;
  } cases[] = {{"same order", 0, false, false, 0},
               {"reversed", 1, true, false, 0},
               {"one extra reading in front", 2, false, true, 0},
               {"reversed with one in front", 3, true, true, 0},
               {"from the fourth column", 0, false, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fillLabChart(chart, 3, {1}, 6, 6);
    RowFiling view(&model);
    // The number of places to store: 6 for a whole row, or 6 - 3 = 3 when the row starts at the
    // fourth column.
    const int count = 6 - c.firstColumn;
    QList<KvCT::MeasuredColor> colours;
    // With an extra reading the list holds 7 colours while `count` stays 6, so the order code has
    // to make the filing skip the first one.
    for (const Measurement& m : rowReadings(1, 0, count, c.reversed, kM0, c.firstColumn, c.extra)) {
      colours.append(KvCT::MeasuredColor());
      ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(colours.last(), m));
    }
    // The row is given as 0, counted as in the patch locations. The column offset says where the
    // first reading belongs.
    ASSERT_TRUE(view.storeRowReadings(colours, c.order, count, 0, c.firstColumn));
    // For the last case columns 0 to 2 must still be empty, and columns 3 to 5 hold L* 34, 37 and
    // 40.
    for (int column = 0; column < 6; ++column)
      if (column < c.firstColumn)
        EXPECT_EQ(storedL(chart, 1, 0, column), -1) << column;
      else
        EXPECT_NEAR(storedL(chart, 1, 0, column), targetLab(1, 0, column)[0], 0.01) << column;
  }
}

TEST_F(SingleScanRows, WrongRowsAndCountsAreRefusedAndTheRowStays) {
  start({3}, 4, 12);
  QSignalSpy green(view.get(), &MeasurementViewBase::sgWorkflowStepSetGreen);
  // Four readings for four columns: the number is right, so the colours are what refuses the row,
  // with light 3.
  deliver(std::vector<Measurement>(4, whiteReading(kM0)));
  EXPECT_EQ(message(), QStringLiteral("Error: Reference colors do not match measured values. Make sure you are "
                                      "scanning row 1 and try again "));
  EXPECT_EQ(controller->leds, std::vector<int>{3});
  controller->leds.clear();
  // Here the colours fit but one place is missing. A wrong count has its own message and light 2,
  // and neither refusal stores anything.
  deliver(rowReadings(1, 0, 3, false, kM0));
  EXPECT_EQ(message(), QStringLiteral("Error: Expected to find 4 patches but got 3. Please try scanning row number 1 "
                                      "at a slower speed."));
  EXPECT_EQ(controller->leds, std::vector<int>{2});
  EXPECT_EQ(storedL(chart, 1, 0, 0), -1);
  EXPECT_EQ(view->scene()->selectedRow(), 1);
  EXPECT_EQ(green.count(), 0);
}

TEST_F(OlderHandheldViews, ATessvaneChartsShortLastRowIsStoredIntoItsLastColumns) {
  // Twelve columns, 17 patches: the second and last row holds five, which
  // the Tessvane reader places in the last five columns.
  fillLabChart(chart, 3, {2}, 12, 17);
  QList<KvCT::Patch>& core = chart.getCorePatches();
  // Patches 12 to 16 were filled into columns 0 to 4 of the second row. They move to columns 7 to
  // 11 and get the targets of their new places, so a reading filed without the offset would not
  // match.
  for (int i = 12; i < 17; ++i) {
    core[i].location().setColumn(7 + (i - 12));
    KvCT::LabColorValue target = labValue(targetLab(1, 1, 7 + (i - 12)));
    core[i].setTargetColor(&target);
  }
  chart.refreshFullList();
  RowFiling view(&model);
  // Only for a reference chart read from a Tessvane file.
  EXPECT_EQ(view.lastRowColumnOffset(2), 0);

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  // The workflow has to exist before it is asked for below; the import then marks it as read from
  // a Tessvane file.
  WorkFlow::createInstance(WorkflowKind::MeasureReferenceChart);
  MeasureReferenceChartWorkflow* workflow = MeasureReferenceChartWorkflow::getInstance();
  ASSERT_NE(workflow, nullptr);
  // A small chart of 2 rows by 3 columns serves the import alone. The page goes on working with
  // the fixture's chart of 12 columns, so the offset below comes from that one.
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<root colorSpace=\"CMYK\" targetName=\"Tessvane\">\n"
      "<patchSpec patchHeight=\"7\" patchWidth=\"7\" intendedInstrument=\"Qe\"/>\n<pages>\n"
      "<targetPage totalPatches=\"6\" Priority=\"Row\" Rows=\"2\" Columns=\"3\" index=\"1\">\n";
  for (int i = 0; i < 6; ++i)
    text += "<patchSpec Patch_ID=\"" + QByteArray::number(i + 1) + "\" deviceValues=\"1 2 3 4\"/>\n";
  text += "</targetPage>\n</pages>\n</root>\n";
  QFile file(folder.filePath(QStringLiteral("chart.xml")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  // 0 means the file was taken; the next check depends on it.
  ASSERT_EQ(workflow->importReferenceFile(file.fileName()), 0);
  ASSERT_TRUE(workflow->importedFromTessvaneXml());

  // The argument is a row counted from 1. The first row is full and so starts at its first column.
  EXPECT_EQ(view.lastRowColumnOffset(1), 0);
  EXPECT_EQ(view.lastRowColumnOffset(2), 7);  // 12 × 2 − 17
  // Another page than the last: none.
  chart.setLayoutValues({1, 1});
  EXPECT_EQ(view.lastRowColumnOffset(2), 0);
  chart.setLayoutValues({2});

  // The five readings go into columns 7 to 11, compared with the targets
  // there.
  QList<KvCT::MeasuredColor> colours;
  // Row 1, five readings, starting at column 7: the places the moved patches now have.
  for (const Measurement& m : rowReadings(1, 1, 5, false, kM0, 7)) {
    colours.append(KvCT::MeasuredColor());
    ASSERT_TRUE(KorvelDevice::setMeasuredColorValues(colours.last(), m));
  }
  QList<QColor> references, measured;
  // The offset picks the targets to compare with. Equal lists show that each reading met the
  // target of its own column.
  ASSERT_TRUE(view.getReferenceAndMeasuredQColors(colours, 1, references, measured, 7));
  EXPECT_EQ(references, measured);
  ASSERT_TRUE(view.storeRowReadings(colours, 0, references.size(), 1, view.lastRowColumnOffset(2)));
  for (int column = 7; column < 12; ++column)
    EXPECT_NEAR(storedL(chart, 1, 1, column), targetLab(1, 1, column)[0], 0.01) << column;
  // The workflow would otherwise stay current after this test, still marked as imported from a
  // Tessvane file.
  delete WorkFlow::getInstance();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
}

// ---- The registry files both pages

TEST_F(OlderHandheldViews, TheRegistryFilesBothGenerationsAndFallsBackToTheFirst) {
  MeasurementViewRegistry registry(&model);
  // Code 3 is the first generation's page and 4 the second's. The pointers are kept to check later
  // that the registry hands out these same pages again.
  auto* first = dynamic_cast<ZaDavMeasurementView*>(registry.viewForCode(3));
  auto* second = dynamic_cast<ZaDavGen2MeasurementView*>(registry.viewForCode(4));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // For a chart of device 4 the second page is the rule. A connected revision E instrument gives
  // the first page when it lacks the UV light or when the chart is a legacy one; at step 0 the
  // missing light does not count yet.
  const struct {
    ControllerStep step;
    bool revisionE, uvLed, legacy;
    MeasurementViewBase* view;
  } cases[] = {{0, true, false, false, second}, {1, false, false, false, second}, {1, true, true, false, second},
               {1, true, false, false, first},  {1, true, true, true, first}};
  chart.setMeasurementDevice(4);
  for (const auto& c : cases) {
    controller->setStep(c.step, false);
    controller->secondGeneration = c.revisionE;
    controller->uvLed = c.uvLed;
    chart.setUseLegacyTestChart(c.legacy);
    EXPECT_EQ(registry.viewForCurrentChart(&model), c.view) << c.step << c.revisionE << c.uvLed << c.legacy;
  }
  // A chart of device 3 gets the first page directly. The controller still has the state of the
  // last case.
  chart.setMeasurementDevice(3);
  EXPECT_EQ(registry.viewForCurrentChart(&model), first);
}
