/*
 * Fits the common uniformity page to two instruments. On the colorimeter's page both the
 * instructions and a mode change between readings lead to diffuserCheck(), which turns navigation
 * off and lets the page go on only when the diffuser is away from the lens. The handheld's page
 * takes a press of the instrument's button as a click on Next. Both load their placement picture
 * at the first request and keep it until the page is destroyed.
 */
#include "uniformity/UniformityPageVariants.h"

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
#include "settings/MessagePresenter.h"
#include "widgets/ConfirmationMessage.h"

#include <QLabel>

using KorvelDevice::DeviceController;
using KorvelDevice::QeD3DeviceController;
using KorvelDevice::ZaDavDeviceController;
using namespace InstructionPageParts;

// ---- colorimeter uniformity page ------------------------------------------

QeD3DisplayUniformityPageView::QeD3DisplayUniformityPageView(DisplayUniformityPageModel* model,
                                                             ScreenPatchesPainter* painter,
                                                             const std::string& deviceIdentifier, QWidget* parent)
    : DisplayUniformityPageView(model, painter, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

QeD3DisplayUniformityPageView::~QeD3DisplayUniformityPageView() { delete placementImage_; }

void QeD3DisplayUniformityPageView::deviceControllerModeChanged(DeviceController* controller,
                                                                const std::string& mode) {
  // Between readings only: a cell being read finishes first.
  if (isVisible() && !isMeasuring())
    diffuserCheck(controller, mode);
}

void QeD3DisplayUniformityPageView::diffuserCheck(DeviceController* controller, const std::string& mode) {
  // Off first on both branches, so the user cannot move on while the diffuser's place is being
  // dealt with.
  InstructionPageParts::setNavigationEnabled(indicatorWindow(), false);
  const bool overLens = mode == KorvelDevice::kKvDeviceModeSpotAmbientLight();
  signalColorimeterPlacement(controller, !overLens);
  if (!overLens) {
    // The base version is named outright: the override of setupInstructions() calls
    // diffuserCheck(), so a virtual call here would recurse without end.
    DisplayUniformityPageView::setupInstructions();
    setDiffuserShown(false);
    pictureLabel()->hide();
    // With a reminder to show, navigation is left off here and the message goes out by signal.
    // Without one, this is the place that has to turn it on again.
    if (ConfirmationMessage* message = confirmationMessage())
      emit sgShowConfirmationDialog(message);
    else
      enableNavigation();
    return;
  }
  // This branch ends with navigation still off; the next mode change runs the check again and can
  // release the page.
  instructionLabel()->setText(diffuserRearText());
  setDiffuserShown(true);
  pictureLabel()->setPixmap(QPixmap(colorimeterFolder() + "QeD3-DisplayMeasure01_sm.png"));
  pictureLabel()->show();
}

void QeD3DisplayUniformityPageView::measureNextPatch() { colorimeterFirstReading(*this); }

void QeD3DisplayUniformityPageView::setupInstructions() {
  showTitle();
  // Asks for the present mode, because a diffuser already over the lens when the page opens causes
  // no mode change. Without a controller there is no mode to ask for, and the plain instruction is
  // shown.
  if (DeviceController* controller = colorimeterController())
    diffuserCheck(controller, controller->mode());
  else
    showInstruction();
}

QImage* QeD3DisplayUniformityPageView::deviceImage() {
  // The caller gets a borrowed pointer: the page deletes the picture in its destructor.
  if (!placementImage_)
    placementImage_ = new QImage(":/QeD3PositionDevice.png");
  return placementImage_;
}

ConfirmationMessage* QeD3DisplayUniformityPageView::confirmationMessage() {
  return restingFlatReminder(MessagePresenter::ownerWindow());
}

// ---- handheld uniformity page ---------------------------------------------

ZaDavDisplayUniformityPageView::ZaDavDisplayUniformityPageView(DisplayUniformityPageModel* model,
                                                               ScreenPatchesPainter* painter,
                                                               const std::string& deviceIdentifier, QWidget* parent)
    : DisplayUniformityPageView(model, painter, deviceIdentifier, parent) {
  registerInstructionPageImages();
}

ZaDavDisplayUniformityPageView::~ZaDavDisplayUniformityPageView() { delete placementImage_; }

void ZaDavDisplayUniformityPageView::deviceControllerDidBeginMeasurement(DeviceController* controller,
                                                                         bool byButton) {
  // A measurement the program started itself arrives with byButton false and must not count as
  // Next; a press during a reading or on a hidden page is ignored too.
  if (controller && byButton && isVisible() && !isMeasuring())
    onNextPageClicked();
}

QImage* ZaDavDisplayUniformityPageView::deviceImage() {
  // Loaded once and lent out, as on the colorimeter's page.
  if (!placementImage_)
    placementImage_ = new QImage(":/CircleTarget.png");
  return placementImage_;
}
