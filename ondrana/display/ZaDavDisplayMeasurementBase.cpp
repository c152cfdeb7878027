/*
 * Drives a ZaDav instrument through connection, calibration and measurement and shows the matching
 * page of the panel. The controller reports each step to deviceControllerStepChanged(), which
 * compares the instrument's mode with the one the panel wants and then shows a page, proceeds or
 * restarts the steps. Readings go through handleReading(), which completes the colour values and
 * asks the delegate for acceptance. The derived panels supply the mode, pages and pictures; the
 * display page panels leave the measuring to their page, the others show a single reading.
 */
#include "display/ZaDavDisplayMeasurementBase.h"
#include "common/Pictures.h"

#include "widgets/ChromaticityWidget.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "display/DisplayPatchMeasureDelegate.h"
#include "widgets/KvDReconnectWidget.h"
#include "widgets/WaitingSpinnerWidget.h"
#include "core/Logger.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/SpectralColorValue.h"
#include "widgets/TitleWidget.h"
#include "settings/Utilities.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "instruments/ZaDavDeviceStatusControls.h"
#include "instruments/MeasurementColorValues.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using KorvelDevice::DeviceController;
using KorvelDevice::ZaDav3DeviceController;
using KorvelDevice::ZaDavDeviceController;
using KorvelDevice::ZaDavGen2DeviceController;

namespace {

// The placeholder takes the number given to logReadingError(); each of the four reading failures
// has its own, so a log line tells which check stopped the reading.
const char* const kReadingLocation = "Sources/Display/DeviceMeasurement/ZaDavDisplayMeasurementBase:%1";


// A free function because its result is an argument of the base constructor, when no member of the
// panel may be used yet. Any identifier other than that of the third generation gets the common
// status control.
QWidget* statusFor(const std::string& identifier, QWidget* parent) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav3())
    return new ZaDav3DeviceStatusControl(nullptr, parent);
  return new ZaDavDeviceStatusControl(parent);
}

QLabel* namedLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// Looks texts up under the base class's translation context, so that free functions and derived
// panels find the same translations. The context string must stay equal to the one in the
// translation files.
QString baseText(const char* source) { return QCoreApplication::translate("ZaDavDisplayMeasurementBase", source); }

// A null controller, or one of another family, fails the cast and answers false, so callers need
// no check of their own.
bool isSecondGeneration(DeviceController* controller) {
  auto* h = dynamic_cast<ZaDavDeviceController*>(controller);
  return h && h->isSecondGenerationHardware(h->device());
}

void logReadingError(int line, const char* text) {
  logDisplayError(QString::fromLatin1(kReadingLocation).arg(line), QString::fromLatin1(text));
}

}  // namespace

// The base constructor is not given the parent, so the panel is attached to it afterwards. The
// status control is created first, as an argument of the base.
ZaDavDisplayMeasurementBase::ZaDavDisplayMeasurementBase(bool saveButtonHidden, bool isWhite,
                                                         const std::string& identifier, QWidget* parent)
    : DeviceDisplayMeasurementBase(saveButtonHidden, isWhite, statusFor(identifier, parent), identifier),
      listenerPart_(*this) {
  if (parent)
    setParent(parent);
}

ZaDavDisplayMeasurementBase::ZaDavDisplayMeasurementBase(QWidget* parent)
    : DeviceDisplayMeasurementBase(false, false, new ZaDavDeviceStatusControl(nullptr),
                                   KorvelDevice::kKvDeviceIdentifierZaDav()),
      listenerPart_(*this) {
  if (parent)
    setParent(parent);
}

ZaDavDisplayMeasurementBase::~ZaDavDisplayMeasurementBase() {
  // The listener part goes before the base's destructor would unregister it.
  ZaDavDisplayMeasurementBase::disconnectSignals();
}

// Null when no controller is present or when it belongs to another instrument family; the callers
// test for both with one check.
ZaDavDeviceController* ZaDavDisplayMeasurementBase::handheld() const {
  return dynamic_cast<ZaDavDeviceController*>(controller());
}

// Decided by the panel's identifier, not by the controller, so the answer also holds while no
// instrument is connected.
bool ZaDavDisplayMeasurementBase::isThirdGeneration() const {
  return deviceIdentifier == KorvelDevice::kKvDeviceIdentifierZaDav3();
}

// The guard keeps a second call from connecting the buttons twice, which would run each slot twice
// per click. The flag is not set here, so the base call must follow the button connections.
void ZaDavDisplayMeasurementBase::connectSignals() {
  if (signalsConnected)
    return;
  connect(calibrateButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onCalibrateDevice);
  connect(reconnectButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onReconnectDevice);
  connect(cancelButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onCancelMeasure);
  DeviceDisplayMeasurementBase::connectSignals();
}

// Mirrors connectSignals(): the buttons are released while the flag still reads connected, and the
// base finishes afterwards.
void ZaDavDisplayMeasurementBase::disconnectSignals() {
  if (!signalsConnected)
    return;
  disconnect(calibrateButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onCalibrateDevice);
  disconnect(reconnectButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onReconnectDevice);
  disconnect(cancelButton, &QPushButton::clicked, this, &ZaDavDisplayMeasurementBase::onCancelMeasure);
  DeviceDisplayMeasurementBase::disconnectSignals();
}

void ZaDavDisplayMeasurementBase::clearCalibration() {
  if (ZaDavDeviceController* h = handheld())
    h->clearCalibration(true);
}

void ZaDavDisplayMeasurementBase::restartDevice() {
  if (ZaDavDeviceController* h = handheld())
    h->restartSteps();
}

// Asks the connected instrument for its own list of modes, as not every one need offer ambient
// light; without a controller the answer is no.
bool ZaDavDisplayMeasurementBase::isAmbientModeAvailable() {
  DeviceController* c = controller();
  if (!c)
    return false;
  const std::vector<std::string> modes = c->modes();
  return std::find(modes.begin(), modes.end(), KorvelDevice::kKvDeviceModeSpotAmbientLight()) != modes.end();
}

QString ZaDavDisplayMeasurementBase::measurementsFolder() {
  return WorkspaceUtilities::spectroAmbientMeasurementsPath();
}

// Earlier generations have a fixed name, while the third reports its model. The result is empty
// when a third-generation panel gets no controller of that class, which the calibration failure
// text covers with a fallback.
QString ZaDavDisplayMeasurementBase::instrumentName(DeviceController* controller) const {
  if (!isThirdGeneration())
    return QStringLiteral("ZaDav 2");
  auto* third = dynamic_cast<ZaDav3DeviceController*>(controller);
  return third ? QString::fromStdString(third->modelName()) : QString();
}

// Prepares both banners at once, so that the later page changes need not set them again. The
// derived panels call this first and then add their pictures.
void ZaDavDisplayMeasurementBase::deviceConnected(DeviceController* controller) {
  if (auto* s = statusPanel())
    s->deviceAvailable(controller);
  const QString name = instrumentName(controller);
  // Each banner with its picture and its look (yellow: calibrate first,
  // blue: ready), not the text alone on the form's bare banner.
  calibrationTitleWidget->showCalibrationNeeded(name);
  measurementTitleWidget->showReadyToMeasure(name);
  emit sgDeviceOnline(true);
  emit sgAmbientModeAvailable(isAmbientModeAvailable());
}

// Each step either moves the controller on, shows a page or restarts the sequence. Example: the
// panel wants spot emission and the instrument stands in ambient mode. Step 2 finds the mismatch
// and restarts instead of calibrating for the wrong mode; step 200 selects the wanted mode, and a
// later step 2 with matching modes shows the calibration page.
void ZaDavDisplayMeasurementBase::deviceControllerStepChanged(DeviceController* controller,
                                                              KorvelDevice::DeviceControllerStep step) {
  auto* h = dynamic_cast<ZaDavDeviceController*>(controller);
  if (!h)
    return;
  // True for a spot instrument whose hardware is not of the second generation; step 1 treats it as
  // if nothing were connected.
  const bool reduced =
      Utilities::isSpotInstrumentName(QByteArray::fromStdString(deviceIdentifier)) && !isSecondGeneration(h);
  const std::string wanted = measurementModeName();
  // Shared by step 0 and by the unsupported hardware of step 1. The page differs by generation,
  // and a wait cursor left from an interrupted calibration is taken back.
  auto notConnected = [this] {
    if (auto* s = statusPanel())
      s->showDeviceNotFound();
    deviceStackedWidget->setCurrentWidget(isThirdGeneration() ? reconnectPage : connectionPage);
    emit sgDeviceCalibrationChanged(false);
    emit sgDeviceOnline(false);
    restoreCursor();
  };
  // Read once before the switch because step 201 resets the setting and still has to pass the
  // former value to clearCalibration().
  const bool needToClear = WorkflowSettings::instance()->needToClearCalibration();
  switch (step) {
    case 0:
      notConnected();
      break;
    case 1:
      if (reduced) {
        notConnected();
      } else {
        // The panel and its listeners learn of the instrument before the controller moves on, so
        // pages of later steps find their banners filled.
        deviceConnected(controller);
        controller->proceed();
      }
      break;
    case 2:
      if (h->mode() != wanted) {
        h->restartSteps();
      } else {
        if (auto* s = statusPanel())
          s->deviceAvailable(controller);
        showCalibrationPage(controller);
      }
      break;
    case 3:
      // A pending clearing sends the instrument back even when its mode is right; otherwise a
      // calibration from an earlier workflow would open the measurement page.
      if (needToClear || h->mode() != wanted) {
        h->restartSteps();
      } else {
        if (auto* s = statusPanel())
          s->deviceAvailable(controller);
        showMeasurementPage();
      }
      break;
    case 4:
      h->restartSteps();
      break;
    case 6:
      // The missing mode is tested first: restarting could not help an instrument that lacks it.
      // When the mode fits and no clearing is pending, nothing happens here and
      // deviceControllerDidBeginMeasurement() moves the step on.
      if (!h->hasMode(wanted))
        deviceStackedWidget->setCurrentWidget(errorPage);
      else if (h->mode() != wanted || needToClear)
        h->restartSteps();
      break;
    case 200:
      // Selecting is needed just for a different mode; with the right one already set, the
      // controller is told to go on directly.
      if (h->mode() != wanted)
        h->selectMode(wanted);
      else
        h->proceed();
      break;
    case 201:
      // Reset before the clearing, so that steps arriving afterwards no longer see it as pending
      // and restart again. The copy in needToClear still says whether this run asked for it.
      WorkflowSettings::instance()->setNeedToClearCalibration(false);
      h->clearCalibration(needToClear);
      break;
    default:
      break;
  }
}

// Runs for the button and for the automatic retry in deviceControllerDidCalibrate(). The buttons
// are disabled before the instrument is asked, so a second click cannot start another calibration;
// the final result enables them again.
void ZaDavDisplayMeasurementBase::onCalibrateDevice() {
  calibrateButton->setEnabled(false);
  cancelCalibrationButton->setEnabled(false);
  ZaDavDeviceController* h = handheld();
  if (!h)
    return;
  // The third generation measures a display against its white calibration;
  // the room's light, like every reading of the earlier generations, against
  // the black one.
  if (isThirdGeneration() && measurementModeName() != KorvelDevice::kKvDeviceModeSpotAmbientLight())
    h->calibrate();
  else
    h->calibrateBlack();
}

// Repeats the disabling of onCalibrateDevice() because a calibration can also be started with the
// button on the device. While calibrating is set, deviceControllerError() keeps errors off the
// status panel and a status change does not proceed.
void ZaDavDisplayMeasurementBase::deviceControllerDidBeginCalibration(DeviceController*) {
  pushWaitCursor();
  calibrateButton->setEnabled(false);
  cancelCalibrationButton->setEnabled(false);
  calibrating = true;
}

// A failure is repeated once by itself if the controller allows a retry. First failure: retried_
// becomes true, the calibration starts again and the method returns with the buttons still
// disabled. Second failure: retried_ is true, so the error is shown and the flag is reset, which
// gives the next calibration a retry of its own.
void ZaDavDisplayMeasurementBase::deviceControllerDidCalibrate(DeviceController* controller, bool retry, int result) {
  restoreCursor();
  restoreCursor();
  if (result != 0 && retry && !retried_) {
    retried_ = true;
    onCalibrateDevice();
    return;
  }
  retried_ = false;
  if (result != 0) {
    const QString name = instrumentName(controller);
    // The name can be empty when the controller is not of the third-generation class, and the
    // sentence would then begin with a gap.
    calibrationTitleWidget->setText(
        tr("%1 connected. Calibration failed. Please retry.").arg(name.isEmpty() ? QStringLiteral("ZaDav 3") : name));
    calibrating = false;
    if (auto* s = statusPanel())
      s->deviceError(controller, result);
  } else {
    // Lowered before proceed(), because an error raised by the following step would otherwise
    // count as one of the calibration and stay unshown.
    calibrating = false;
    // A calibration made now is the fresh one a new workflow asks for: the
    // clearing still pending would throw it away at the measurement check.
    WorkflowSettings::instance()->setNeedToClearCalibration(false);
    if (controller)
      controller->proceed();
    if (auto* s = statusPanel())
      s->calibrationFinished(controller, 0);
  }
  // Reached after success and after a final failure, but not after the automatic retry, whose
  // calibration is still running.
  calibrateButton->setEnabled(true);
  cancelCalibrationButton->setEnabled(true);
}

// State 0 brings the calibration page back. State 1 moves the controller on only from step 2 and
// only when no calibration is running, since deviceControllerDidCalibrate() does that itself and a
// second proceed() would come on top.
void ZaDavDisplayMeasurementBase::deviceControllerCalibrationStatusChanged(DeviceController* controller, int state) {
  if (auto* s = statusPanel())
    s->calibrationStatusChanged(controller, state);
  if (state == 0)
    deviceStackedWidget->setCurrentWidget(calibrationPage);
  // The instrument may report itself calibrated only after the calibration's
  // answer, when the step machine has already looked and stayed at step 2.
  if (state == 1 && !calibrating && controller && controller->currentStep() == 2)
    controller->proceed();
}

// Completes step 6, for which deviceControllerStepChanged() does nothing when mode and calibration
// are in order.
void ZaDavDisplayMeasurementBase::deviceControllerDidBeginMeasurement(DeviceController* controller, bool) {
  if (controller && controller->currentStep() == 6)
    controller->proceed();
}

// Errors during a calibration are left to deviceControllerDidCalibrate(), which may still retry;
// showing them here would report a failure that the second attempt can mend. The cursor is
// restored in both cases.
void ZaDavDisplayMeasurementBase::deviceControllerError(DeviceController* controller, int code) {
  const bool duringCalibration = calibrating || (controller && controller->currentStep() == 2);
  if (!duringCalibration)
    if (auto* s = statusPanel())
      s->deviceError(controller, code);
  restoreCursor();
}

void ZaDavDisplayMeasurementBase::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (auto* s = statusPanel())
    s->deviceModeChanged(controller, mode);
}

// Returns false when the reading could not be evaluated, and true once it was, even if the
// delegate rejected it. Callers that work on with the values must therefore not take true for
// acceptance. A controller of another family also ends in true, without new values.
bool ZaDavDisplayMeasurementBase::handleReading(DeviceController* controller,
                                                const std::vector<KorvelDevice::Measurement>& measurements) {
  measurementStackedWidget->setCurrentIndex(ShoeSolePage);
  if (!controller)
    return false;
  if (dynamic_cast<ZaDavDeviceController*>(controller)) {
    // Clears the previous reading so that its values cannot mix with the new ones. Of several
    // measurements only the last is used, and the test for an empty list must precede back(),
    // which is undefined there.
    resetLastMeasurement();
    // Every stop below ends the reading: the wait cursor goes with it.
    if (measurements.empty() || !KorvelDevice::addColorValues(lastMeasurement, measurements.back())) {
      logReadingError(338, "ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement(): addColorValue() "
                           "failed.");
      restoreCursor();
      return false;
    }
    // The spectrum is required even if the instrument delivers XYZ as well, because it is the
    // source for the conversion below and for the lux value of the ambient panel.
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (!lastMeasurement.colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectrum)) {
      logReadingError(351, "ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Spectral "
                           "values could not be found for measurement");
      restoreCursor();
      return false;
    }
    // The instrument's own XYZ has priority and the emissive conversion of the spectrum is the
    // fallback. The value is copied, since the pointer refers to a colour held by lastMeasurement,
    // which is replaced further down.
    KvCT::XYZColorValue xyz;
    KvCT::XYZColorValue* ownXyz = nullptr;
    if (lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) && value->toXYZ(ownXyz)) {
      xyz = *ownXyz;
    } else if (!spectrum->convertEmissiveTo(xyz)) {
      logReadingError(359, "ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Error "
                           "converting spectral to XYZ");
      restoreCursor();
      return false;
    }
    // Same order for Yxy: the delivered value first, else a conversion from the XYZ just found. A
    // reading with a spectrum alone thus goes from spectrum to XYZ to Yxy.
    KvCT::YxyColorValue yxy;
    KvCT::YxyColorValue* ownYxy = nullptr;
    if (lastMeasurement.colorValue(KvCT::KvCS_Yxy, value) && value->toYxy(ownYxy)) {
      yxy = *ownYxy;
    } else if (!xyz.convertTo(yxy)) {
      logReadingError(368, "ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement() --> Error "
                           "converting XYZ to Yxy");
      restoreCursor();
      return false;
    }
    // Shown before the delegate decides, so the user also sees the values of a rejected reading.
    chromaticityWidget->setLuminance(yxy.Y());
    chromaticityWidget->setWhitePoint(yxy.x(), yxy.y(), Qt::black);
    double luminance = 0;
    // A panel without a delegate (the display page's) takes what it reads.
    if (!measureDelegate || measureDelegate->acceptsMeasurement(yxy, luminance)) {
      // Stores both values even if they were converted here, so later users such as
      // applyAmbientReading() find them whatever the instrument delivered.
      lastMeasurement.color().setColorValue(new KvCT::XYZColorValue(xyz));
      lastMeasurement.color().setColorValue(new KvCT::YxyColorValue(yxy));
      measurementAccepted = true;
    } else {
      // A rejected reading is dropped, so that it cannot be saved or kept.
      resetLastMeasurement();
      measurementAccepted = false;
    }
  }
  // Error hint and buttons follow the same flag: saving and keeping are possible exactly when the
  // hint is hidden. The signal below goes out for rejected readings too.
  errMeasureWidget->setVisible(!measurementAccepted);
  saveButton->setEnabled(measurementAccepted);
  keepMeasurementButton->setEnabled(measurementAccepted);
  emit sgMeasurementReceived();
  restoreCursor();
  return true;
}

void ZaDavDisplayMeasurementBase::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  handleReading(controller, measurements);
}

// Common part for the single-reading panels, which call it and then choose the inner page;
// ZaDavDisplayPagePanel replaces it altogether.
void ZaDavDisplayMeasurementBase::showMeasurementPage() {
  deviceStackedWidget->setCurrentWidget(measurementPage);
  measurementStackedWidget->show();
}

void ZaDavDisplayMeasurementBase::onReconnectDevice() {
  auto* reconnect = new KvDReconnectWidget(&deviceStatus, reconnectButton);
  if (reconnectLayout) {
    reconnectLayout->addWidget(reconnect);
    reconnect->show();
  }
}

void ZaDavDisplayMeasurementBase::onCancelMeasure() { emit sgCancelled(true); }

// Shared by the three single-reading panels, which differ in panelKind and in the container
// passed. Pictures and texts change only for the two known identifiers; another one keeps its
// former pictures, which are merely scaled again.
void ZaDavDisplayMeasurementBase::updateKindPictures(ReflectionContainerWidget* calibrationContainer) {
  const QString instructions = baseText(
      "Please position your device on the white calibration plate and push the measurement button on the device or "
      "the calibrate button below.");
  QString name;
  // Indexed by panelKind, so the entries of both tables must keep the order of its values: ambient
  // light, second display, paper in booth. A new kind needs an entry in each table and a label
  // below.
  static const char* const kKindPictures3[] = {":/Transmissive/AmbientLightCap.png",
                                               ":/deviceimages/ZaDavGen2/QeP_MonitorCal_white_sm.png",
                                               ":/deviceimages/ZaDavGen2/QeP_WhitePaper_sm.png"};
  static const char* const kKindPictures2[] = {":/deviceimages/ZaDavGen2/QeP_AmbientLight_sm.png",
                                               ":/deviceimages/ZaDavGen2/QeP_MonitorCal_white_sm.png",
                                               ":/deviceimages/ZaDavGen2/QeP_WhitePaper_sm.png"};
  const bool third = isThirdGeneration();
  const bool known = third || deviceIdentifier == KorvelDevice::kKvDeviceIdentifierZaDav();
  if (known) {
    name = third ? QStringLiteral("ZaDav 3 PLUS") : QStringLiteral("ZaDav 2");
    calibrationPicture = QPixmap(third ? QStringLiteral(":/Transmissive/Calibrate_Instruction.png")
                                       : QStringLiteral(":/deviceimages/ZaDavGen2/QeP_Calibrating_sm.png"));
    kindPicture = pictures::pixmap(QString::fromLatin1((third ? kKindPictures3 : kKindPictures2)[panelKind]));
    QLabel* target = panelKind == AmbientKind         ? ambientInstructionsLabel
                     : panelKind == SecondDisplayKind ? secondDisplayInstructionsLabel
                                                      : boothInstructionsLabel;
    target->setText(instructions);
    if (panelKind == AmbientKind)
      ambientMeasureInstructionsLabel->setText(
          third ? baseText("Attach the ambient light head to the ZaDav 3 and aim the device at the target light "
                           "source. Click the Measure button when you are ready.")
                : baseText("Remove the ambient light measuring head from the bottom of the tripod holder, attach it "
                           "to the ZaDav 2 device then aim the device at the target light source. Click the Measure "
                           "button when you are ready "));
  }
  if (auto* s = statusPanel())
    s->setStatusMessage(baseText("Place the %1 on the calibration plate and click \"Calibrate\".").arg(name));
  // The calibration container's size serves for both pictures, although the kind picture sits in a
  // different container. Scaling starts from the full pictures, so repeated resizing does not blur
  // them step by step.
  const QSize size = pictureSize(calibrationContainer);
  scaledCalibrationPicture = scaledPicture(calibrationPicture, size);
  scaledKindPicture = scaledPicture(kindPicture, size);
  if (calibrationPictureLabel)
    calibrationPictureLabel->setPixmap(scaledCalibrationPicture);
  if (kindPictureLabel)
    kindPictureLabel->setPixmap(scaledKindPicture);
  // Comes after the new pixmaps are set, as the reflection has to show the current picture.
  calibrationContainer->repaintReflection();
}

// ---- The display panels

namespace {

// The second generation takes precedence over the holder: such a device gets the white tile texts
// even with onHolder set. The third generation differs from the earlier ones only off the holder,
// and there only in the status instruction; the text on the label is the same.
void showDisplayCalibrationTexts(QLabel* label, DeviceStatusControlBase* status, bool secondGeneration, bool onHolder,
                                 bool third) {
  QString text, instruction;
  if (secondGeneration) {
    text = baseText("Open the protective slider for the white reference tile on the calibration plate and place the "
                    "ZaDav 2 over it. Press the measurement button on the device or the calibrate button below.");
    instruction = baseText("Open the protective slider for the white reference tile and place the ZaDav 2 device "
                           "over it. Press \"Calibrate\" to begin calibration");
  } else if (onHolder) {
    text = baseText("Please position your device on the holder and close the dark calibration shutter. Press the "
                    "measurement button on the device or the calibration button below.");
    instruction = baseText("Please place the device on holder and close the dark calibration shutter. Press "
                           "\"Calibrate\" to begin calibration");
  } else {
    text = baseText("Please position your device on the white calibration plate and push the measurement button on "
                    "the device or the calibration button below.");
    instruction = third ? baseText("Place the device on the calibration plate and click Press \"Calibrate\"")
                        : baseText("Please place the device on the white calibration plaque and press \"Calibrate\" "
                                   "to begin calibration");
  }
  label->setText(text);
  if (status)
    status->setStatusMessage(instruction);
}

}  // namespace

std::string ZaDavDisplayPagePanel::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

// Does not call the base version: instead of turning to a measurement page, the panel tells its
// surroundings that the calibration is done. Step 3 leads here.
void ZaDavDisplayPagePanel::showMeasurementPage() {
  if (auto* s = statusPanel())
    s->setStatusMessage(QString());
  emit sgDeviceCalibrationChanged(true);
}

// The base has to take the new value first, because updatePictures() may choose the picture by it.
void ZaDavDisplayPagePanel::setOnHolder(bool onHolder) {
  ZaDavDisplayMeasurementBase::setOnHolder(onHolder);
  updatePictures();
}

void ZaDavDisplayPagePanel::deviceConnected(DeviceController* controller) {
  ZaDavDisplayMeasurementBase::deviceConnected(controller);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void ZaDavDisplayPagePanel::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  ZaDavDisplayMeasurementBase::deviceControllerModeChanged(controller, mode);
  emit sgDeviceModeChanged(QString::fromStdString(mode));
}

// A failure that the base answers with its own retry is still signalled as not calibrated; the
// result of the retry then brings a further signal.
void ZaDavDisplayPagePanel::deviceControllerDidCalibrate(DeviceController* controller, bool retry, int result) {
  ZaDavDisplayMeasurementBase::deviceControllerDidCalibrate(controller, retry, result);
  emit sgDeviceCalibrationChanged(result == 0);
}

void ZaDavDisplayPagePanel::showEvent(QShowEvent* event) {
  // The page measures by itself; the panel follows no focus changes.
  QWidget::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

// Calls the QWidget handler directly. Events are pumped only for panels that ask for it and only
// while visible, so resizing during the construction of the page does not trigger it.
void ZaDavDisplayPagePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
  if (pumpsWhenResized && isVisible())
    Utilities::pumpDeviceEvents();
}

ZaDav3DisplayMeasurement::ZaDav3DisplayMeasurement(QWidget* parent)
    : ZaDavDisplayPagePanel(false, false, KorvelDevice::kKvDeviceIdentifierZaDav3(), parent) {
  cancelCalibrationButton->hide();
  // The label has to exist before the first updatePictures(), which uses it without a check.
  calibrationPictureLabel = namedLabel(this, "calibrationPictureLabel");
  secondDisplayCalReflWidget->setContentWidget(calibrationPictureLabel);
}

// Uses inner page 1, the second display's calibration page, and therefore writes to that page's
// instruction label. The signal takes back an earlier "calibrated" until showMeasurementPage() is
// reached again.
void ZaDav3DisplayMeasurement::showCalibrationPage(DeviceController*) {
  deviceStackedWidget->setCurrentWidget(calibrationPage);
  calibrationStackedWidget->setCurrentIndex(1);
  calibrationStackedWidget->show();
  showDisplayCalibrationTexts(secondDisplayInstructionsLabel, statusPanel(), false, onHolder_, true);
  emit sgDeviceCalibrationChanged(false);
}

// Without a connected third-generation controller the picture is empty, which also clears one
// shown before.
void ZaDav3DisplayMeasurement::updatePictures() {
  const QSize size = pictureSize(secondDisplayCalReflWidget);
  auto* third = dynamic_cast<ZaDav3DeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
  calibrationPicture = third ? pictures::pixmap(QStringLiteral(":/Transmissive/Calibrate_Instruction.png")) : QPixmap();
  scaledCalibrationPicture = scaledPicture(calibrationPicture, size);
  calibrationPictureLabel->setPixmap(scaledCalibrationPicture);
  secondDisplayCalReflWidget->repaintReflection();
}

ZaDavDisplayMeasurement::ZaDavDisplayMeasurement(QWidget* parent) : ZaDavDisplayPagePanel(parent) {
  pumpsWhenResized = true;
  cancelCalibrationButton->hide();
  displayPictureLabel = namedLabel(this, "displayPictureLabel");
  secondDisplayCalReflWidget->setContentWidget(displayPictureLabel);
}

void ZaDavDisplayMeasurement::showCalibrationPage(DeviceController* controller) {
  deviceStackedWidget->setCurrentWidget(calibrationPage);
  calibrationStackedWidget->setCurrentIndex(1);
  calibrationStackedWidget->show();
  // Both the controller class and the reported hardware must be of the second generation; an
  // earlier device gets the holder or plate texts instead.
  const bool second = dynamic_cast<ZaDavGen2DeviceController*>(controller) && isSecondGeneration(controller);
  showDisplayCalibrationTexts(secondDisplayInstructionsLabel, statusPanel(), second, onHolder_, false);
  emit sgDeviceCalibrationChanged(false);
}

void ZaDavDisplayMeasurement::updatePictures() {
  const QSize size = pictureSize(secondDisplayCalReflWidget);
  DeviceController* c = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav());
  if (dynamic_cast<ZaDavGen2DeviceController*>(c) && isSecondGeneration(c)) {
    // This hardware is calibrated the same way on the holder and off it, so both pictures are
    // equal and setOnHolder() causes no visible change.
    devicePicture = holderPicture = pictures::pixmap(QStringLiteral(":/deviceimages/ZaDavGen2/QeP_Calibrating_sm.png"));
  } else {
    devicePicture = pictures::pixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
    holderPicture = pictures::pixmap(QStringLiteral(":/deviceimages/ProjectorDevicePage_sm.png"));
  }
  // Just the picture in use is scaled; the other follows when onHolder_ changes, since
  // setOnHolder() updates the pictures again.
  if (onHolder_) {
    scaledHolderPicture = scaledPicture(holderPicture, size);
    displayPictureLabel->setPixmap(scaledHolderPicture);
  } else {
    scaledDevicePicture = scaledPicture(devicePicture, size);
    displayPictureLabel->setPixmap(scaledDevicePicture);
  }
  secondDisplayCalReflWidget->repaintReflection();
}

// ---- The single-reading panels

ZaDavAmbient::ZaDavAmbient(bool saveButtonHidden, bool isWhite, const std::string& identifier, QWidget* parent)
    : ZaDavDisplayMeasurementBase(saveButtonHidden, isWhite, identifier, parent) {
  calibrationPictureLabel = namedLabel(this, "calibrationPictureLabel");
  kindPictureLabel = namedLabel(this, "kindPictureLabel");
  reflectionContainerAmbientCalWidget->setContentWidget(calibrationPictureLabel);
  ambMeasureReflWidget->setContentWidget(kindPictureLabel);
  // Selects the ambient pictures, instruction label and measuring text in updateKindPictures(), so
  // it must be set before the first picture update.
  panelKind = AmbientKind;
}

// A linear rise with a floor of 80: 500 lux gives 0.13 * 500 + 40 = 105, while 200 lux would give
// 66 and is raised to 80. The floor applies up to about 307 lux.
double ZaDavAmbient::ambientLuminance(double lux) { return std::max(80.0, 0.13 * lux + 40.0); }

// This mode also makes onCalibrateDevice() use the black calibration on a third-generation
// instrument.
std::string ZaDavAmbient::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotAmbientLight(); }

// The inner calibration pages are fixed by position: 0 for ambient light, 1 for a display, 2 for
// paper in a booth.
void ZaDavAmbient::showCalibrationPage(DeviceController*) {
  deviceStackedWidget->setCurrentWidget(calibrationPage);
  calibrationStackedWidget->setCurrentIndex(0);
  calibrationStackedWidget->show();
}

void ZaDavAmbient::showMeasurementPage() {
  ZaDavDisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  // An XYZ value present means that a reading exists, so its result stays in view when the
  // controller returns to step 3; otherwise the measuring instructions appear.
  measurementStackedWidget->setCurrentIndex(lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) ? ShoeSolePage
                                                                                               : AmbientMeasurePage);
  // An instrument without the ambient mode gets a notice in place of the instructions, and the
  // measure button is disabled.
  const bool available = isAmbientModeAvailable();
  ambientMeasureInstructionsLabel->setVisible(available);
  noAmbientWidget->setVisible(!available);
  measureButton->setEnabled(available);
}

void ZaDavAmbient::updatePictures() { updateKindPictures(reflectionContainerAmbientCalWidget); }

void ZaDavAmbient::deviceConnected(DeviceController* controller) {
  ZaDavDisplayMeasurementBase::deviceConnected(controller);
  updatePictures();
}

// Replaces the luminance of the reading by one derived from the illuminance, keeping its
// chromaticity x and y. At 500 lux a reading keeps x and y and gets Y = 105. Each missing value
// ends the method early and leaves what handleReading() stored and displayed.
void ZaDavAmbient::applyAmbientReading() {
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectrum = nullptr;
  if (!lastMeasurement.colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectrum))
    return;
  lastMeasurement.setLux(spectrum->lux());
  double lux = 0;
  if (!lastMeasurement.lux(lux))
    return;
  KvCT::YxyColorValue* yxy = nullptr;
  if (!lastMeasurement.colorValue(KvCT::KvCS_Yxy, value) || !value->toYxy(yxy))
    return;
  // Works on a copy with the measurement's patch as parent; from the replacement on, only the copy
  // may be used.
  auto* copy = new KvCT::YxyColorValue(*yxy);
  copy->setParentPatch(lastMeasurement.parentPatch());
  copy->setY(ambientLuminance(lux));
  // Replaces the reading's own Yxy value, which yxy pointed at.
  lastMeasurement.color().setColorValue(copy);
  // Overwrites the luminance handleReading() displayed, so the widget agrees with the stored
  // value.
  chromaticityWidget->setIlluminanceAndLuminance(lux, copy->Y());
  chromaticityWidget->setWhitePoint(copy->x(), copy->y(), Qt::black);
}

void ZaDavAmbient::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                         const std::vector<KorvelDevice::Measurement>& measurements) {
  // The cast is repeated because handleReading() also answers true for a controller of another
  // family, whose call brought no new values.
  if (!handleReading(controller, measurements) || !dynamic_cast<ZaDavDeviceController*>(controller))
    return;
  applyAmbientReading();
}

void ZaDavAmbient::showEvent(QShowEvent* event) {
  ZaDavDisplayMeasurementBase::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void ZaDavAmbient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
}

ZaDavSecondDisplay::ZaDavSecondDisplay(bool saveButtonHidden, bool isWhite, const std::string& identifier,
                                       QWidget* parent)
    : ZaDavDisplayMeasurementBase(saveButtonHidden, isWhite, identifier, parent) {
  calibrationPictureLabel = namedLabel(this, "calibrationPictureLabel");
  kindPictureLabel = namedLabel(this, "kindPictureLabel");
  secondDisplayCalReflWidget->setContentWidget(calibrationPictureLabel);
  secondDisplayMeasureReflWidget->setContentWidget(kindPictureLabel);
  // Leads updateKindPictures() to the display pictures and to the label on calibration page 1.
  panelKind = SecondDisplayKind;
}

std::string ZaDavSecondDisplay::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

void ZaDavSecondDisplay::showCalibrationPage(DeviceController*) {
  deviceStackedWidget->setCurrentWidget(calibrationPage);
  calibrationStackedWidget->setCurrentIndex(1);
  calibrationStackedWidget->show();
}

void ZaDavSecondDisplay::showMeasurementPage() {
  ZaDavDisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  // Tests the spectrum where the other two panels test XYZ; an accepted reading holds both, so the
  // page choice comes out the same.
  measurementStackedWidget->setCurrentIndex(
      lastMeasurement.colorValue(KvCT::KvCS_Spectral, value) ? ShoeSolePage : SecondDisplayMeasurePage);
}

void ZaDavSecondDisplay::updatePictures() { updateKindPictures(secondDisplayCalReflWidget); }

void ZaDavSecondDisplay::deviceConnected(DeviceController* controller) {
  ZaDavDisplayMeasurementBase::deviceConnected(controller);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void ZaDavSecondDisplay::onWhitePatch() { showWhitePatchWindow(); }

// The result code is ignored: however the white patch was closed, the measure button is disabled.
void ZaDavSecondDisplay::onWhitePatchFinished(int) { measureButton->setEnabled(false); }

void ZaDavSecondDisplay::showEvent(QShowEvent* event) {
  ZaDavDisplayMeasurementBase::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

// Takes the white patch window away together with the panel, which would otherwise leave it on the
// screen.
void ZaDavSecondDisplay::hideEvent(QHideEvent* event) {
  hideWhitePatchWindow();
  ZaDavDisplayMeasurementBase::hideEvent(event);
}

void ZaDavSecondDisplay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
}

ZaDavPaperInBooth::ZaDavPaperInBooth(bool saveButtonHidden, bool isWhite, const std::string& identifier,
                                     QWidget* parent)
    : ZaDavDisplayMeasurementBase(saveButtonHidden, isWhite, identifier, parent) {
  calibrationPictureLabel = namedLabel(this, "calibrationPictureLabel");
  kindPictureLabel = namedLabel(this, "kindPictureLabel");
  paperInBoothCalReflWidget->setContentWidget(calibrationPictureLabel);
  paperInBoothMeasureReflWidget->setContentWidget(kindPictureLabel);
  panelKind = PaperInBoothKind;
}

// A booth paper is read as a light source, so a third-generation instrument uses its white
// calibration here as for a display.
std::string ZaDavPaperInBooth::measurementModeName() const { return KorvelDevice::kKvDeviceModeSpotEmission(); }

void ZaDavPaperInBooth::showCalibrationPage(DeviceController*) {
  deviceStackedWidget->setCurrentWidget(calibrationPage);
  calibrationStackedWidget->setCurrentIndex(2);
  calibrationStackedWidget->show();
}

void ZaDavPaperInBooth::showMeasurementPage() {
  ZaDavDisplayMeasurementBase::showMeasurementPage();
  KvCT::ColorValue* value = nullptr;
  // Without a stored reading the booth instructions come up, otherwise its result.
  measurementStackedWidget->setCurrentIndex(lastMeasurement.colorValue(KvCT::KvCS_XYZ, value) ? ShoeSolePage
                                                                                               : PaperInBoothMeasurePage);
}

void ZaDavPaperInBooth::updatePictures() { updateKindPictures(paperInBoothCalReflWidget); }

void ZaDavPaperInBooth::deviceConnected(DeviceController* controller) {
  ZaDavDisplayMeasurementBase::deviceConnected(controller);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

void ZaDavPaperInBooth::showEvent(QShowEvent* event) {
  ZaDavDisplayMeasurementBase::showEvent(event);
  updatePictures();
  Utilities::pumpDeviceEvents();
}

// The pictures depend on the container's size and are therefore scaled anew at every resize;
// unlike showEvent(), this pumps no device events.
void ZaDavPaperInBooth::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePictures();
}
