/*
 * Drives the two instrument pages for the tests and plays both their host and their user. The
 * openers wire a page's callbacks to hostActive, results and the counters before Event_Open(), so
 * whatever the page asks or reports while opening already reaches the fixture.
 */
#include "WizardFixture.h"

#include "NavigationBar.h"
#include "Preferences.h"
#include "TarvoCoordinate.h"
#include "ZaDavCalibrationImage.h"

#include <QDir>

namespace wizardtest {

void WizardTest::SetUp() {
  CanvasTest::SetUp();
  // The pages' buttons read the skin defaults.
  Preferences::Initialize("VIZi3");
  KvSimulatorSetAutoScan(false);
  TarvoCoordinate::ClearPositions();
}

void WizardTest::TearDown() {
  // The callbacks hold a pointer to this fixture, so both pages are closed and destroyed while it
  // and the canvas set-up still stand. A page the test did not open is null and is skipped.
  if (calibration)
    calibration->Event_Close();
  calibration.reset();
  if (wizard)
    wizard->Event_Close();
  wizard.reset();
  TarvoCoordinate::ClearPositions();
  CanvasTest::TearDown();
}

QeCalibration& WizardTest::openCalibration() {
  calibration = std::make_unique<QeCalibration>();
  calibration->getIsActive = [this] { return hostActive; };
  calibration->Result = [this](bool calibrated) { results.push_back(calibrated); };
  calibration->cancelled = [this] { ++cancels; };
  calibration->Event_Open();
  return *calibration;
}

TarvoConfiguration& WizardTest::openWizard() {
  wizard = std::make_unique<TarvoConfiguration>();
  wizard->isActive = [this] { return hostActive; };
  wizard->cancelSetupCalled = [this] { ++cancels; };
  wizard->MeasurementReady = [this] { ++ready; };
  wizard->Event_Open();
  return *wizard;
}

std::shared_ptr<KvDeviceRef> WizardTest::attachTable() {
  EXPECT_NE(KvSimulatorAttach("Qe Tarvo"), 0);
  settle();
  auto table = KvDeviceHelper::getQeTarvo();
  EXPECT_NE(table, nullptr);
  return table;
}

void WizardTest::click(kvCanvas* button) {
  // A button that refuses the press gets no release.
  if (button->Event_MouseDown(2, 2))
    button->Event_MouseUp(2, 2);
}

std::pair<QString, QString> WizardTest::pressAtPatch(int64_t row, int64_t column) {
  double x = 0, y = 0;
  KvSimulatorTablePatchPosition(row, column, &x, &y);
  // The head has to be over the patch before the reading is triggered.
  KvSimulatorMoveTableHead(x, y);
  KvSimulatorTriggerReading("Qe Tarvo");
  settle();
  // The table reports its head in millimetres with two decimals.
  return {QString::number(x, 'f', 2), QString::number(y, 'f', 2)};
}

} // namespace wizardtest
