/*
 * Runs the page on which the diffuser has to cover the lens, the reverse of what its base class
 * waits for. The inherited setupPage and mode reports arrive in the diffuserCheck override, which
 * sets text, picture and the Next button from the mode. Next and Cancel act only while isChecking
 * holds, and both leave by emitting sgChangePage and then hiding the page.
 */
#include "displayprofile/QeD3DisplayInstructionAmbientView.h"

#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QeD3DisplayPageViews.h"
#include "instruments/QeD3DeviceController.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QPushButton>

QeD3DisplayInstructionAmbientView::QeD3DisplayInstructionAmbientView(DisplayInstructionPageModel* model,
                                                                     int deviceKind,
                                                                     const std::string& deviceIdentifier,
                                                                     QWidget* parent)
    : QeD3DisplayInstructionPageView(model, deviceKind, deviceIdentifier, parent) {
  cancel_ = new QPushButton(tr("Cancel"));
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  // Esc is the button's own key while the page is shown.
  cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
  indicatorWindow()->addIndicatorWidget(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &QeD3DisplayInstructionAmbientView::onCancelClicked);
}

bool QeD3DisplayInstructionAmbientView::offersAdjustmentChoices() const { return false; }

void QeD3DisplayInstructionAmbientView::diffuserCheck(KorvelDevice::DeviceController* controller,
                                                      const std::string& mode) {
  // The base version is not called, because it turns Next off for exactly the position this page
  // waits for.
  MonitorCalibrationIndicatorWindow* window = indicatorWindow();
  window->setPreviousEnabled(false);
  window->setMinimumHeight(100);
  // On an automation rig the diffuser counts as in place in any mode, but Next still needs the
  // colorimeter test below.
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight() || WorkflowSettings::isAutomationRig();
  // The flag means placed right. Here that is the covered lens, so overLens goes in as it is,
  // where the base class passes its negation.
  const bool colorimeter = signalColorimeterPlacement(controller, overLens) != nullptr;
  if (overLens) {
    setInstructionText(tr("Ambient diffuser is in the correct position. Click Next to proceed."));
    showPicture(colorimeterAmbientModePicture());
  } else {
    setInstructionText(Product::isSuiteEdition()
                           ? tr("Ambient diffuser is not covering the lens. Please rotate it to cover the lens.")
                           : tr("Ambient diffuser is not covering the lens. Please rotate to the ambient monitoring "
                                "position."));
    showPicture(colorimeterCoverLensPicture());
  }
  // A report of no controller or another instrument's never lets the run
  // go on: the ambient monitoring needs the colorimeter.
  window->setNextEnabled(overLens && colorimeter);
}

void QeD3DisplayInstructionAmbientView::onNextPageClicked() {
  if (!isChecking())
    return;
  // Forward in a display profiling run.
  emit sgChangePage(PageActionNext, WorkflowKind::DisplayProfile);
  hidePage();
}

void QeD3DisplayInstructionAmbientView::onCancelClicked() {
  if (!isChecking())
    return;
  // The indicator stops asking for the turn.
  if (auto* qed3 = dynamic_cast<KorvelDevice::QeD3DeviceController*>(
          KorvelDevice::DeviceController::controllerForDevice(deviceIdentifier())))
    qed3->setPulseMode();
  emit sgChangePage(PageActionBack, RunningWorkflow::kind());
  hidePage();
}
