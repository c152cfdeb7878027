#pragma once
// The instrument step pages on the simulated instruments: the handheld's
// calibration page and the scanning table's set-up wizard, each opened with a
// host that answers its activity question and records its events, the
// desktop's message box and beep recorded, everything on one thread driven by
// pumping the simulator.

#include "CanvasFixture.h"
#include "QeCalibration.h"
#include "TarvoConfiguration.h"

#include <memory>
#include <vector>

namespace wizardtest {

class WizardTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh calibration page, opened, its host active.
  QeCalibration& openCalibration();
  // A fresh wizard, opened, its host active; not yet started.
  TarvoConfiguration& openWizard();
  // The simulated table, calibrated or not, with its handheld mounted.
  std::shared_ptr<KvDeviceRef> attachTable();
  // A click on a skinned button, as the user makes it (nothing for a disabled one).
  static void click(kvCanvas* button);
  // The simulated user puts the table's crosshairs over a patch of the page
  // on the table and presses the instrument's button; returns the position
  // as the table reports it.
  std::pair<QString, QString> pressAtPatch(int64_t row, int64_t column);

  std::unique_ptr<QeCalibration> calibration;
  std::unique_ptr<TarvoConfiguration> wizard;
  bool hostActive = true;
  std::vector<bool> results;  // QeCalibration::Result
  int cancels = 0;            // cancelled / cancelSetupCalled
  int ready = 0;              // MeasurementReady
};

} // namespace wizardtest
