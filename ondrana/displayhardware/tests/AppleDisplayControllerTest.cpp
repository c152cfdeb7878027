// Displays brought to their luminance by the backlight: whole dispilot runs
// on the virtual built-in panel, whose backlight the system's provider sets,
// the colorimeter reading the white the page paints.
#include "displayhardware/AppleDisplayController.h"

#include "displayhardware/tests/DispilotRunSupport.h"

namespace {

// The two overrides tell the shared run fixture which virtual panel to use and that the display is
// to be treated as an Apple one.
class DispilotByBacklight : public dispilottest::DispilotRun {
 protected:
  const char* panelModel() const override { return "Built-in Panel"; }
  bool appleDisplay() const override { return true; }
};

struct BacklightCase {
  const char* name;
  double target;
  int whitePointKind;
  eCalibrationResult result;
};

// The rows share one controller and one page, so each run also starts from the backlight the row
// before it left behind.
TEST_F(DispilotByBacklight, TheBacklightSearchReachesTheTargetOrFailsOutOfReach) {
  const BacklightCase cases[] = {
      {"native white, one search", 120.0, DisplayProfileOptionsInfo::Native, CalibrationAdjusted},
      {"D65, searched again for the corrected white", 120.0, DisplayProfileOptionsInfo::Illuminant,
       CalibrationAdjusted},
      {"below the lowest brightness", 5.0, DisplayProfileOptionsInfo::Native, CalibrationAdjustmentFailed},
      {"above full brightness", 600.0, DisplayProfileOptionsInfo::Native, CalibrationAdjustmentFailed},
  };
  auto* controller = qobject_cast<AppleDisplayController*>(controllerOfDisplay());
  ASSERT_NE(controller, nullptr) << "a built-in display with the brightness arithmetic at hand";
  // Cleared for each row, so the counts below belong to a single run.
  QSignalSpy patches(model, &DisplayDDCPageModel::sgDisplayPatchForDDC);
  for (const BacklightCase& c : cases) {
    SCOPED_TRACE(c.name);
    options->luminance = c.target;
    options->whitePointKind = c.whitePointKind;
    done->clear();
    patches.clear();
    ASSERT_TRUE(runPage(controller));
    ASSERT_EQ(done->size(), 1);
    EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), c.result);
    // The flag in the options has to agree with the signalled result in both directions.
    EXPECT_EQ(options->ddcFailed, c.result != CalibrationAdjusted);
    // A failed row has no reached luminance to compare.
    if (c.result != CalibrationAdjusted)
      continue;
    const double reached = modelWhite()[0];
    if (c.whitePointKind == DisplayProfileOptionsInfo::Native) {
      EXPECT_NEAR(reached, c.target, 2.0);
      EXPECT_EQ(patches.size(), 1) << "only the page's white";
    } else {
      // Two steps: the panel must be within 2 cd/m2 of the target the controller computed, and
      // that target within 5 % of the one asked for, so 114 to 126 for 120.
      EXPECT_NEAR(reached, controller->computedTarget(), 2.0);
      EXPECT_NEAR(controller->computedTarget(), c.target, 0.05 * c.target);
      // The white, then red, green, blue and white measured for the target.
      ASSERT_EQ(patches.size(), 5);
      // Each entry holds red, green and blue in that order; entry 0 is the page's own white, so
      // the measured red is entry 1.
      EXPECT_EQ(patches.at(1).at(0).toInt(), 255);
      EXPECT_EQ(patches.at(1).at(1).toInt(), 0);
      EXPECT_EQ(patches.at(4).at(2).toInt(), 255);
    }
  }
}

TEST_F(DispilotByBacklight, ADisplayWithoutBacklightIsNotPossible) {
  // The panel changes but appleDisplay() still answers true, so the same kind of controller is
  // created and has to find out for itself that there is no backlight.
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  auto* controller = qobject_cast<AppleDisplayController*>(controllerOfDisplay());
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(runPage(controller));
  ASSERT_EQ(done->size(), 1);
  EXPECT_EQ(done->front().at(0).value<eCalibrationResult>(), CalibrationNotPossible);
  // The refused run leaves no phase under way.
  EXPECT_EQ(controller->phase(), AppleDisplayController::NoRun);
}

}  // namespace
