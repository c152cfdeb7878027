/*
 * Lets the run continue once the colorimeter reports its diffuser over the lens. Reports arrive in
 * diffuserCheck, which sets text, picture and the Next button; a click on Next then asks for the
 * page change and hides the page.
 */
#include "QeD3DisplayInstructionAmbientView.h"

#include "Customization.h"
#include "DeviceController.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "QeD3DisplayPageViews.h"
#include "WorkflowSettings.h"

bool QeD3DisplayInstructionAmbientView::offersAdjustmentChoices() const { return false; }

void QeD3DisplayInstructionAmbientView::diffuserCheck(KorvelDevice::DeviceController* controller,
                                                      const std::string& mode) {
  MonitorCalibrationIndicatorWindow* window = indicatorWindow();
  window->setPreviousEnabled(false);
  window->setMinimumHeight(100);
  // On an automation rig the diffuser counts as in place whatever the mode says. The controller is
  // still checked, so without a colorimeter Next stays off even then.
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight() || WorkflowSettings::isAutomationRig();
  const bool colorimeter = signalColorimeterPlacement(controller, overLens) != nullptr;
  if (overLens) {
    setInstructionText(tr("Ambient diffuser is in the correct position. Click Next to proceed."));
    showPicture(colorimeterAmbientModePicture());
  } else {
    setInstructionText(Customization::isSuiteEdition()
                           ? tr("Ambient diffuser is not covering the lens. Please rotate it to cover the lens.")
                           : tr("Ambient diffuser is not covering the lens. Please rotate to the ambient monitoring "
                                "position."));
    showPicture(colorimeterCoverLensPicture());
  }
  // A report of no controller or another instrument's never lets the run
  // go on: the ambient monitoring needs the colorimeter.
  window->setNextEnabled(overLens && colorimeter);
}

// Clicks that arrive while the page is not checking are dropped, so the run cannot be moved on
// from a page that is no longer active.
void QeD3DisplayInstructionAmbientView::onNextPageClicked() {
  if (!isChecking())
    return;
  // Forward in a display profiling run.
  emit sgChangePage(PageActionNext, 1);
  hidePage();
}
