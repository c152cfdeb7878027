/*
 * Adapts the shared instruction page to a colorimeter and to a handheld instrument. For the
 * colorimeter the controller's mode tells where the diffuser is: setupPage and the mode reports
 * lead to diffuserCheck, which either builds the normal page through the base class or asks for
 * the diffuser to be turned and keeps Next off. For the handheld one the page chooses its picture
 * by model and display type, and checkDeviceMode holds Next back until the controller is in spot
 * emission mode.
 */
#include "displayprofile/InstructionPageVariants.h"

#include "displayprofile/DisplayInstructionPageModel.h"
#include "core/Logger.h"
#include "core/Product.h"
#include "core/RunningWorkflow.h"
#include "display/InstructionPageParts.h"
#include "display/InstructionPagesResources.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QeD3DisplayPageViews.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/ZaDavDeviceController.h"
#include "settings/DisplaySelector.h"
#include "widgets/ConfirmationMessage.h"

#include <QLabel>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;
using KorvelDevice::ZaDavDeviceController;
using namespace InstructionPageParts;

// ---- colorimeter instruction page -----------------------------------------

QeD3DisplayInstructionPageView::QeD3DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                                               const std::string& deviceIdentifier, QWidget* parent)
    : DisplayInstructionPageView(model, deviceKind, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

ZaDavDisplayInstructionPageView::ZaDavDisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                                                 const std::string& deviceIdentifier, QWidget* parent)
    : DisplayInstructionPageView(model, deviceKind, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

void QeD3DisplayInstructionPageView::deviceControllerModeChanged(DeviceController* controller,
                                                                 const std::string& mode) {
  // A mode change of the test's own readings is no diffuser turn.
  if (isChecking() && !isMeasuring())
    diffuserCheck(controller, mode);
}

void QeD3DisplayInstructionPageView::diffuserCheck(DeviceController* controller, const std::string& mode) {
  InstructionPageParts::setNavigationEnabled(indicatorWindow(), false);
  // Only the spot ambient mode counts as covered. Any other mode string takes the branch for a
  // free lens.
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight();
  // Turned away, the diffuser leaves the lens to the screen: placed right.
  signalColorimeterPlacement(controller, !overLens);
  if (!overLens) {
    // The call must name the base class: the virtual setupPage of this class calls diffuserCheck
    // again and would recurse without end while the lens is free.
    DisplayInstructionPageView::setupPage();
    if (offersAdjustmentChoices()) {
      // Undoes what the covered branch did to a display page, which hid both panels and lowered
      // the minimum height to 100.
      stepsPanel()->show();
      adjustmentPanel()->show();
      indicatorWindow()->setMinimumHeight(390);
    }
    // The virtual confirmationMessage may give null, which means no dialog. It is asked on each
    // pass through this branch, so a page rebuilt with the lens free requests the dialog again.
    if (ConfirmationMessage* message = confirmationMessage(this))
      emit sgShowConfirmationDialog(message);
    return;
  }
  if (isProjector()) {
    setInstructionText(tr("Ambient diffuser is covering the lens. Please rotate to projector measurement position."));
    showPicture(":/deviceimages/QeD3/QeD3-ProjectorMeasure01_sm.png");
  } else {
    setInstructionText(diffuserRearText());
    stepsPanel()->hide();
    adjustmentPanel()->hide();
    // The minimum has to drop before the resize, because Qt never makes a widget smaller than its
    // minimum: with 390 still set, the requested height of 250 would end up as 390.
    indicatorWindow()->setMinimumHeight(100);
    indicatorWindow()->resize(indicatorWindow()->width(), 250);
    showPicture(colorimeterFolder() + "QeD3-DisplayMeasure01_sm.png");
  }
  // Going back stays possible while the lens is covered. Next waits for a mode report that leads
  // to the other branch.
  indicatorWindow()->setPreviousEnabled(true);
  indicatorWindow()->setNextEnabled(false);
}

void QeD3DisplayInstructionPageView::measureNextPatch() {
  logDisplayInfo("FullScreenStackedWidget::measureNextPatch()");
  colorimeterFirstReading(*this);
}

QString QeD3DisplayInstructionPageView::devicePicture() const {
  return colorimeterFolder() + (isProjector() ? "QeD3-ProjectorScreen_sm.png" : "QeD3-MonitorCal_place_sm.png");
}

void QeD3DisplayInstructionPageView::setupPage() {
  // Title and image come first, since diffuserCheck may replace the picture with the one for
  // turning the diffuser. Without a controller the page stops after this step.
  showTitleAndImage();
  if (DeviceController* controller = colorimeterController())
    diffuserCheck(controller, controller->mode());
}

ConfirmationMessage* QeD3DisplayInstructionPageView::confirmationMessage(QWidget* parent) {
  return restingFlatReminder(parent);
}

void QeD3DisplayInstructionPageView::onPreviousPageClicked() {
  // The cast gives null both for no controller and for one of another type, and the pulse mode is
  // then skipped. The base class handles the page change in either case.
  if (auto* qed3 = dynamic_cast<QeD3DeviceController*>(colorimeterController()))
    qed3->setPulseMode();
  DisplayInstructionPageView::onPreviousPageClicked();
}

// ---- handheld instruction page --------------------------------------------

QString ZaDavDisplayInstructionPageView::devicePicture() const {
  // The identifier decides first, so this model needs no controller lookup. For the others the
  // hardware generation is asked of the controller, and without a controller the pictures for
  // hardware that is not second generation are used.
  if (deviceIdentifier() == "Za Dav 3")
    return isProjector() ? ":/Transmissive/ZaDav3_Projector_Measure.png" : ":/Transmissive/ZaDav3_Calibrate_Screen1.png";
  auto* controller = dynamic_cast<ZaDavDeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  const bool second = controller && controller->isSecondGenerationHardware(controller->device());
  if (isProjector())
    return second ? ":/deviceimages/ZaDavGen2/QeP_ProjectorScreen_sm.png" : ":/deviceimages/ProjectorScreen_sm.png";
  return second ? ":/deviceimages/ZaDavGen2/QeP_DisplaySetup_sm.png" : ":/deviceimages/ZaDavMonitorCal_place_sm.png";
}

void ZaDavDisplayInstructionPageView::checkDeviceMode() {
  const std::string& id = deviceIdentifier() == "Za Dav 3" ? KorvelDevice::kKvDeviceIdentifierZaDav3()
                                                           : KorvelDevice::kKvDeviceIdentifierZaDav();
  auto* controller = dynamic_cast<ZaDavDeviceController*>(DeviceController::controllerForDevice(id));
  // Without a controller of this type there is nothing to switch to emission mode, so Next stays
  // off.
  if (!controller) {
    indicatorWindow()->setNextEnabled(false);
    return;
  }
  if (controller->mode() != KorvelDevice::kKvDeviceModeSpotEmission()) {
    // The mode change comes back here and enables Next.
    controller->selectMode(KorvelDevice::kKvDeviceModeSpotEmission());
    indicatorWindow()->setNextEnabled(false);
    return;
  }
  indicatorWindow()->setNextEnabled(true);
}
