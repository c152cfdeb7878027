/*
 * Fits the instruction and uniformity pages to two instruments, a colorimeter with a turnable
 * diffuser and a handheld. Both colorimeter pages read the controller's mode when they are set up
 * and hear of later changes, and both ways lead into diffuserCheck(), which shows either the
 * normal instructions or the request to turn the diffuser away. The handheld instruction page
 * opens Next by the device mode, and the handheld uniformity page takes the instrument's button as
 * a click on Next. Device pictures are chosen by projector or monitor and by instrument.
 */
#include "display/InstructionPageVariants.h"

#include "widgets/ConfirmationMessage.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "settings/DisplaySelector.h"
#include "display/InstructionPageParts.h"
#include "display/InstructionPagesResources.h"
#include "core/Logger.h"
#include "display/QeD3DisplayPageViews.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "instruments/QeD3DeviceController.h"
#include "core/RunningWorkflow.h"
#include "instruments/ZaDavDeviceController.h"

#include <QLabel>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;
using KorvelDevice::ZaDavDeviceController;

namespace {

QString colorimeterFolder() { return Product::colorimeterImagePrefix(); }

DeviceController* colorimeterController() {
  return DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
}

const QString& diffuserRearText() {
  static const QString text =
      QObject::tr("Ambient diffuser is covering the lens. Please rotate to the rear position.");
  return text;
}

ConfirmationMessage* restingFlatReminder(QWidget* parent) {
  auto* message = new ConfirmationMessage(
      QMessageBox::Information, Product::applicationName(),
      QObject::tr("For best results, please be sure the measurement device is resting flat on the display. Then "
                  "click \"OK\" to continue."),
      QObject::tr("Don't show me this message again."), QMessageBox::Ok, parent);
  message->setIconPixmap(QPixmap(colorimeterFolder() + "QeD3-MeasureResting01_sm.png"));
  return message;
}

// The colorimeter's first reading on the selected display's calibration:
// when the instrument holds another, it changes to that one, sets the
// display's screen mode and then measures by itself.
void colorimeterFirstReading(BaseDeviceView& page) {
  // With no controller, or one of another kind, the function leaves before the page is touched: it
  // keeps its ready state and nothing is measured.
  auto* qed3 = dynamic_cast<QeD3DeviceController*>(DeviceController::controllerForDevice(page.deviceIdentifier()));
  if (!qed3) {
    logDisplayInfo("BaseDeviceView:: Could not find Device Controller");
    return;
  }
  const std::string wanted = DisplaySelector::instance()->selectedTechnologyKey().toStdString();
  // Cleared ahead of the branch, because a calibration change keeps the instrument busy just as a
  // reading does.
  page.setReady(false);
  // Without a technology for the display the instrument keeps the
  // calibration it holds: an empty key is no calibration to select.
  if (!wanted.empty() && qed3->calibrationInternalKey() != wanted) {
    qed3->selectCalibration(wanted, true);
    return;
  }
  qed3->measure();
}

}  // namespace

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

// Turning the diffuser shows up as a change of the controller's mode, so this is where the page
// learns that the user has followed the request, or has turned the diffuser back.
void QeD3DisplayInstructionPageView::deviceControllerModeChanged(DeviceController* controller,
                                                                 const std::string& mode) {
  // A mode change of the test's own readings is no diffuser turn.
  if (isChecking() && !isMeasuring())
    diffuserCheck(controller, mode);
}

// Picks the page's state from the mode alone: ambient light mode means the diffuser covers the
// lens, and any other mode counts as turned away. Both buttons go off first, so no click gets
// through while texts and panels change.
void QeD3DisplayInstructionPageView::diffuserCheck(DeviceController* controller, const std::string& mode) {
  InstructionPageParts::setNavigationEnabled(indicatorWindow(), false);
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight();
  // Turned away, the diffuser leaves the lens to the screen: placed right.
  signalColorimeterPlacement(controller, !overLens);
  if (!overLens) {
    // The base class version has to be named: this class's own setupPage() calls diffuserCheck(),
    // so a plain call would come straight back here without end.
    DisplayInstructionPageView::setupPage();
    // Undoes what the branch for a covered lens may have done earlier, when it hid both panels and
    // lowered the window's minimum height to 100.
    if (offersAdjustmentChoices()) {
      stepsPanel()->show();
      adjustmentPanel()->show();
      indicatorWindow()->setMinimumHeight(390);
    }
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
    // The minimum has to come down before the resize: with 390 still in force the window could not
    // shrink to 250.
    indicatorWindow()->setMinimumHeight(100);
    indicatorWindow()->resize(indicatorWindow()->width(), 250);
    showPicture(colorimeterFolder() + "QeD3-DisplayMeasure01_sm.png");
  }
  // The user may still go back, but Next waits until the diffuser is turned and the mode change
  // runs this check again.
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
  showTitleAndImage();
  // Without a controller there is no mode to check, and the page stays at its title and picture.
  if (DeviceController* controller = colorimeterController())
    diffuserCheck(controller, controller->mode());
}

ConfirmationMessage* QeD3DisplayInstructionPageView::confirmationMessage(QWidget* parent) {
  return restingFlatReminder(parent);
}

void QeD3DisplayInstructionPageView::onPreviousPageClicked() {
  // Pulse mode is set before the base class handles the click; when no colorimeter controller is
  // found, the click is handled all the same.
  if (auto* qed3 = dynamic_cast<QeD3DeviceController*>(colorimeterController()))
    qed3->setPulseMode();
  DisplayInstructionPageView::onPreviousPageClicked();
}

// ---- handheld instruction page --------------------------------------------

QString ZaDavDisplayInstructionPageView::devicePicture() const {
  // This identifier settles the picture by itself. The other one covers two hardware generations,
  // so there the controller is asked, and without a controller the first generation's pictures are
  // used.
  if (deviceIdentifier() == "Za Dav 3")
    return isProjector() ? ":/Transmissive/ZaDav3_Projector_Measure.png" : ":/Transmissive/ZaDav3_Calibrate_Screen1.png";
  auto* controller = dynamic_cast<ZaDavDeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  const bool second = controller && controller->isSecondGenerationHardware(controller->device());
  if (isProjector())
    return second ? ":/deviceimages/ZaDavGen2/QeP_ProjectorScreen_sm.png" : ":/deviceimages/ProjectorScreen_sm.png";
  return second ? ":/deviceimages/ZaDavGen2/QeP_DisplaySetup_sm.png" : ":/deviceimages/ZaDavMonitorCal_place_sm.png";
}

// Next is open only while the handheld stands in spot emission mode; with no controller to ask it
// is shut. Which controller is asked depends on the page's device identifier.
void ZaDavDisplayInstructionPageView::checkDeviceMode() {
  const std::string& id = deviceIdentifier() == "Za Dav 3" ? KorvelDevice::kKvDeviceIdentifierZaDav3()
                                                           : KorvelDevice::kKvDeviceIdentifierZaDav();
  auto* controller = dynamic_cast<ZaDavDeviceController*>(DeviceController::controllerForDevice(id));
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

// ---- colorimeter uniformity page ------------------------------------------

QeD3DisplayUniformityPageView::QeD3DisplayUniformityPageView(DisplayUniformityPageModel* model,
                                                             ScreenPatchesPainter* painter,
                                                             const std::string& deviceIdentifier, QWidget* parent)
    : DisplayUniformityPageView(model, painter, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

// The page owns the picture that deviceImage() loads. If it was never asked for, the pointer is
// null and deleting it does nothing.
QeD3DisplayUniformityPageView::~QeD3DisplayUniformityPageView() { delete placementImage_; }

// A hidden page can skip a mode change without missing it, because setupInstructions() reads the
// current mode itself.
void QeD3DisplayUniformityPageView::deviceControllerModeChanged(DeviceController* controller,
                                                                const std::string& mode) {
  // Between readings only: a cell being read finishes first.
  if (isVisible() && !isMeasuring())
    diffuserCheck(controller, mode);
}

// Switches both buttons off and turns them on again only when the lens is free and there is no
// reminder to show. With the lens covered both stay off here, whereas the instruction page leaves
// Previous open.
void QeD3DisplayUniformityPageView::diffuserCheck(DeviceController* controller, const std::string& mode) {
  InstructionPageParts::setNavigationEnabled(indicatorWindow(), false);
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight();
  signalColorimeterPlacement(controller, !overLens);
  if (!overLens) {
    // Named as the base class version, because this class's setupInstructions() leads back into
    // this check.
    DisplayUniformityPageView::setupInstructions();
    // Takes back the request to turn the diffuser, which an earlier pass may have left on the page
    // along with its picture.
    setDiffuserShown(false);
    pictureLabel()->hide();
    // A reminder goes out by signal and navigation is not enabled here; without one there is
    // nothing to wait for, so the buttons open at once.
    if (ConfirmationMessage* message = confirmationMessage())
      emit sgShowConfirmationDialog(message);
    else
      enableNavigation();
    return;
  }
  instructionLabel()->setText(diffuserRearText());
  setDiffuserShown(true);
  pictureLabel()->setPixmap(QPixmap(colorimeterFolder() + "QeD3-DisplayMeasure01_sm.png"));
  pictureLabel()->show();
}

void QeD3DisplayUniformityPageView::measureNextPatch() { colorimeterFirstReading(*this); }

void QeD3DisplayUniformityPageView::setupInstructions() {
  showTitle();
  // The check needs a mode to judge. Without a controller the instruction is shown directly, with
  // no word about the diffuser.
  if (DeviceController* controller = colorimeterController())
    diffuserCheck(controller, controller->mode());
  else
    showInstruction();
}

// Loaded on the first call and kept for later ones. The caller only borrows the pointer and must
// not delete it, as the destructor does.
QImage* QeD3DisplayUniformityPageView::deviceImage() {
  if (!placementImage_)
    placementImage_ = new QImage(":/QeD3PositionDevice.png");
  return placementImage_;
}

// Made without a parent, so it does not go away with the page; whoever receives it has to delete
// it.
ConfirmationMessage* QeD3DisplayUniformityPageView::confirmationMessage() { return restingFlatReminder(nullptr); }

// ---- handheld uniformity page ---------------------------------------------

ZaDavDisplayUniformityPageView::ZaDavDisplayUniformityPageView(DisplayUniformityPageModel* model,
                                                               ScreenPatchesPainter* painter,
                                                               const std::string& deviceIdentifier, QWidget* parent)
    : DisplayUniformityPageView(model, painter, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

ZaDavDisplayUniformityPageView::~ZaDavDisplayUniformityPageView() { delete placementImage_; }

// A press of the instrument's own button works like a click on Next. Measurements begun by
// software are left out, since they would otherwise move the page on by themselves, and so is a
// press during a running reading or on a hidden page.
void ZaDavDisplayUniformityPageView::deviceControllerDidBeginMeasurement(DeviceController* controller,
                                                                         bool byButton) {
  if (controller && byButton && isVisible() && !isMeasuring())
    onNextPageClicked();
}

// Like the colorimeter page's picture, this one is loaded once and stays the property of the page.
QImage* ZaDavDisplayUniformityPageView::deviceImage() {
  if (!placementImage_)
    placementImage_ = new QImage(":/CircleTarget.png");
  return placementImage_;
}
