/*
 * Runs the base of the film measurement pages against a simulated instrument and a real status
 * panel. Controller steps reach a recording page, which notes them and passes them on to the base;
 * the tests then read the page's connection state, the panel's texts or the chart's patches.
 * Events are delivered through the event loop, so a test lets it run until idle before it checks
 * their effect.
 */
#include "transmissive/TransmissiveMeasurementViewBase.h"

#include "instruments/DeviceCenter.h"
#include "instruments/DeviceIdentifiers.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/TestChartInfo.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QLabel>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

using KorvelDevice::ZaDav3DeviceController;
using namespace filmtest;

namespace {

// The base page, recording the steps it hears.
struct RecordingPage : TransmissiveMeasurementViewBase {
  using TransmissiveMeasurementViewBase::TransmissiveMeasurementViewBase;
  // Notes the connection state before the base handles the step, so the value shows what earlier
  // steps left behind. Step 1 is left out because the base sets the state while handling it.
  void deviceControllerStepChanged(DeviceController* c, KorvelDevice::DeviceControllerStep step) override {
    steps.push_back(int(step));
    if (step > 1) seenConnected.push_back(isInstrumentConnected());
    TransmissiveMeasurementViewBase::deviceControllerStepChanged(c, step);
  }
  std::vector<int> steps;
  std::vector<bool> seenConnected;
};

class FilmPageBase : public ::testing::Test {
 protected:
  // The simulator is chosen before the device center is first asked for, and the page is built
  // once the center has settled. A failed ASSERT in here leaves this helper, not the test that
  // called it.
  void start(const char* models) {
    loadFilmEngines();
    instrtest::useSimulator(models);
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::runUntilIdle();
    lighting = std::make_unique<LightingParametersModel>(&chart);
    page = std::make_unique<RecordingPage>(&panel, lighting.get());
    controller = TransmissiveMeasurementViewBase::getDeviceController();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    // The page goes first, so that it does not hear the instrument being detached.
    page.reset();
    instrtest::detachAndSettle();
  }
  // How often the page hears one restart of the controller's steps.
  int listenings() {
    // Steps heard earlier are dropped, so the count covers one restart: 0 when the page does not
    // listen, 1 for one connection, 2 if a second show had connected again.
    page->steps.clear();
    controller->restartSteps();
    instrtest::runUntilIdle();
    // A restart is counted by its first step, which is 1 with an instrument available and 0
    // without one.
    return int(std::count(page->steps.begin(), page->steps.end(), controller->isAvailable() ? 1 : 0));
  }
  QString panelMessage() const { return panel.findChild<QLabel*>(QStringLiteral("lblStatusMessage"))->text(); }

  // Members are destroyed in reverse order, so the chart and the panel must stay declared before
  // the lighting model and the page that hold pointers to them.
  TestChartInfo chart;
  ZaDav3DeviceStatusControl panel{nullptr};
  std::unique_ptr<LightingParametersModel> lighting;
  std::unique_ptr<RecordingPage> page;
  ZaDav3DeviceController* controller = nullptr;
};

const QString kCalibrationInstruction = QStringLiteral(
    "Open the protective slider for the white reference tile and place the ZaDav 3 PLUS device over it. Press "
    "\"Calibrate\" to begin calibration");

}  // namespace

// Shown twice it listens once; hidden it follows nothing.
TEST_F(FilmPageBase, ListensOnlyWhileShown) {
  start("Za Dav 3 LA");
  page->show();
  page->hide();
  page->show();
  // The page is already visible here, which together with the hide and show before it covers both
  // ways of connecting twice.
  page->show();
  instrtest::runUntilIdle();
  EXPECT_EQ(listenings(), 1);
  EXPECT_TRUE(page->isInstrumentConnected());
  page->hide();
  EXPECT_EQ(listenings(), 0);
  // Detached while the page is hidden: the page misses it and still calls itself connected until
  // the next show catches up.
  instrtest::detachAll();
  instrtest::runUntilIdle();
  EXPECT_TRUE(page->isInstrumentConnected());
  page->show();
  instrtest::runUntilIdle();
  EXPECT_FALSE(page->isInstrumentConnected());
  EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), panel.notFoundTitle());
}

// Step 1 makes the page connected before the controller goes on, so the
// steps after it already find a connected page.
TEST_F(FilmPageBase, ConnectedBeforeTheControllerProceeds) {
  start("Za Dav 3 LA");
  page->show();
  instrtest::runUntilIdle();
  // all_of is true for an empty list, so without this check a page that heard no later step would
  // pass.
  ASSERT_FALSE(page->seenConnected.empty());
  EXPECT_TRUE(std::all_of(page->seenConnected.begin(), page->seenConnected.end(), [](bool b) { return b; }));
  page->hide();
}

// Step 2: with the mode the page asked for, the calibration instruction; with
// another mode the controller starts its steps again, the panel untouched.
TEST_F(FilmPageBase, CalibrationStepByMode) {
  start("Za Dav 3 LA");
  page->show();
  instrtest::runUntilIdle();
  page->deviceControllerStepChanged(controller, 2);
  EXPECT_EQ(panelMessage(), kCalibrationInstruction);

  // A marker text: if it is still there at the end, nothing has written to the panel.
  panel.setStatusMessage(QStringLiteral("before"));
  struct OtherMode : TransmissiveMeasurementViewBase {
    using TransmissiveMeasurementViewBase::TransmissiveMeasurementViewBase;
    std::string currentMode() override { return "NoSuchMode"; }
  };
  // Never shown, so it gets step 2 by a direct call. The recording page is still visible on the
  // same panel and hears the restarted steps, which must leave the marker alone as well.
  OtherMode other(&panel, lighting.get());
  other.deviceControllerStepChanged(controller, 2);
  instrtest::runUntilIdle();
  EXPECT_EQ(panelMessage(), QStringLiteral("before"));
  page->hide();
}

// Only kinds 1 to 6 name a list; the reading goes to the patch at the place.
TEST_F(FilmPageBase, ReadingsGoToThePatchOfTheKindsList) {
  start("");
  chart.setReflectiveSpotPatches(repeated(2, {}));
  // Gives the second patch its own place at row 0, column 1, so a reading for that place belongs
  // at index 1.
  chart.getReflectiveSpotPatches()[1].location().setRow(0);
  chart.getReflectiveSpotPatches()[1].location().setColumn(1);
  KvCT::MeasuredColor measured;
  auto* value = new KvCT::MeasuredColorValue(eIlluminationM0, nullptr);
  value->addColorValue(newValue(KvCT::KvCS_Spectral, flat(0.5)));
  ASSERT_TRUE(measured.setMeasuredColorValue(value));

  struct Case {
    int kind;
    int column;
    int storedAt;  // -1: nowhere
  };
  // Kinds 0, 7 and 9 name no list although the place is right; kind 1 at column 5 names a list
  // without such a place; kind 1 at column 1 fits both and is stored in patch 1.
  for (const Case& k : {Case{0, 1, -1}, Case{7, 1, -1}, Case{9, 1, -1}, Case{1, 5, -1}, Case{1, 1, 1}}) {
    SCOPED_TRACE(k.kind);
    // Without this a reading stored by one case would count in the next.
    chart.clearMeasurements({KvCT::kPatchKindReflectiveSpot});
    page->setMeasurementKind(k.kind);
    // True is expected even where the reading is stored nowhere, so the result does not tell
    // whether a patch was found.
    EXPECT_TRUE(page->updatePatchWithMeasurement(measured, chart.getReflectiveSpotPatches()[1].location().page(), 0,
                                                 k.column));
    EXPECT_EQ(page->collectionName(), TransmissiveMeasurementViewBase::collectionNameForKind(k.kind));
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(chart.getReflectiveSpotPatches()[i].measuredColorCount() > 0, i == k.storedAt) << i;
  }
  // The index is the kind: 0 and 7 to 9 give an empty name.
  const QStringList names{"", "ReflectiveSpot", "EmissiveSpot", "LightTable", "ReflectiveBackspot", "Core",
                          "SecondChart", "", "", ""};
  for (int kind = 0; kind < names.size(); ++kind)
    EXPECT_EQ(TransmissiveMeasurementViewBase::collectionNameForKind(kind), names[kind]) << kind;
}

// Without an instrument the page is not connected and its commands do
// nothing.
TEST_F(FilmPageBase, WithoutAnInstrumentNothingFails) {
  start("");
  page->show();
  instrtest::runUntilIdle();
  EXPECT_FALSE(page->isInstrumentConnected());
  EXPECT_EQ(page->currentMode(), std::string());
  page->switchToMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  page->indicateMeasurementResult(1);
  instrtest::runUntilIdle();
  page->hide();
  // Without an instrument the helper counts step 0, and the hidden page must not hear that one
  // either.
  EXPECT_EQ(listenings(), 0);
}
