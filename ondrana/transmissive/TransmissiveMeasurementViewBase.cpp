/*
 * Ties a measuring page to the handheld's controller for as long as the page is on screen. Showing
 * the page connects its signals and adds it as a listener; hiding it takes both back. While it
 * listens, step 0 marks the instrument as gone, step 1 marks it as connected and lets the
 * controller go on, and step 2 shows the calibration prompt once the modes agree. The other
 * callbacks are empty hooks for derived pages. A reading is stored by the kind set beforehand,
 * which picks the list of the chart record to search.
 */
#include "transmissive/TransmissiveMeasurementViewBase.h"
#include "transmissive/LightBoxProcessing.h"

#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "measurement/ZaDavCalibration.h"

#include <QApplication>
#include <QCoreApplication>

using KorvelDevice::ZaDav3DeviceController;

// The page is not yet a listener here; that waits for showEvent(). The calibration widget and the
// patch scene exist from the start and are used without a null check, unlike the status panel and
// the lighting model.
TransmissiveMeasurementViewBase::TransmissiveMeasurementViewBase(DeviceStatusControlBase* statusPanel,
                                                                 LightingParametersModel* lightingModel,
                                                                 QWidget* parent)
    : QWidget(parent),
      statusPanel_(statusPanel),
      calibration_(std::make_unique<ZaDavCalibration>()),
      lightingModel_(lightingModel),
      patchScene_(std::make_unique<PatchGridScene>()) {}

// A page destroyed while still shown can no longer count on its own hideEvent(), so it is taken
// off the controller here; otherwise the controller would be left with a pointer to a dead page.
TransmissiveMeasurementViewBase::~TransmissiveMeasurementViewBase() {
  // A removal of a page that is not registered is ignored by the controller.
  if (DeviceController* controller = getDeviceController()) controller->removeListener(this);
}

ZaDav3DeviceController* TransmissiveMeasurementViewBase::getDeviceController() { return LightBoxProcessing::handheld(); }

TestChartInfo* TransmissiveMeasurementViewBase::chart() const {
  return lightingModel_ ? lightingModel_->testChartInfo() : nullptr;
}

void TransmissiveMeasurementViewBase::indicateMeasurementResult(int result) {
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->setIndicatorLed(result);
}

// Kinds without a list, such as 7 (ViewingLightOff), give an empty string, which
// updatePatchWithMeasurement() takes as "nothing to store".
QString TransmissiveMeasurementViewBase::collectionNameForKind(int kind) {
  switch (kind) {
    case ReflectiveSpot: return KvCT::kPatchKindReflectiveSpot;
    case EmissiveSpot: return KvCT::kPatchKindEmissiveSpot;
    case LightTable: return KvCT::kPatchKindLightTable;
    case ReflectiveBackspot: return KvCT::kPatchKindReflectiveBackspot;
    case Core: return KvCT::kPatchKindCore;
    case SecondChart: return KvCT::kPatchKindSecondChart;
    default: return {};
  }
}

// Qt stacks override cursors, so one call takes off only the topmost; a cursor set twice needs two
// calls.
void TransmissiveMeasurementViewBase::restoreCursor() {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- The controller's callbacks

void TransmissiveMeasurementViewBase::deviceControllerStepChanged(DeviceController* controller,
                                                                  KorvelDevice::DeviceControllerStep step) {
  // A null controller or one of another type fails the cast, and its steps leave the page
  // unchanged.
  auto* handheld = dynamic_cast<ZaDav3DeviceController*>(controller);
  if (!handheld) return;
  switch (static_cast<int>(step)) {
    case 0:
      deviceBecameUnavailable();
      break;
    case 1:
      deviceBecameAvailable(handheld);
      // Comes after the page has noted the connection, so a step change raised during proceed()
      // already finds instrumentConnected_ true.
      handheld->proceed();
      break;
    case 2:
      // The base currentMode() reads the shared controller, so for that controller the two differ
      // only when a derived page overrides it to answer with another mode. The steps then start
      // again and the prompt below is not shown.
      if (currentMode() != handheld->mode()) {
        handheld->restartSteps();
        break;
      }
      patchScene_->clearSelection();
      if (statusPanel_)
        statusPanel_->setStatusMessage(QCoreApplication::translate(
            "TransmissiveMeasurementViewBase",
            "Open the protective slider for the white reference tile and place the ZaDav 3 PLUS device over it. "
            "Press \"Calibrate\" to begin calibration"));
      break;
    case 201:
      handheld->clearCalibration(false);
      break;
    default:
      break;
  }
}

// These defaults do nothing, so a derived page overrides just the callbacks it needs and loses
// nothing by not calling the base version.
void TransmissiveMeasurementViewBase::deviceControllerDidBeginMeasurement(DeviceController*, bool) {}
void TransmissiveMeasurementViewBase::deviceControllerDidReceiveMeasurement(DeviceController*, const Measurements&) {}
void TransmissiveMeasurementViewBase::deviceControllerDidBeginCalibration(DeviceController*) {}
void TransmissiveMeasurementViewBase::deviceControllerDidCalibrate(DeviceController*, bool, int) {}
void TransmissiveMeasurementViewBase::deviceControllerCalibrationStatusChanged(DeviceController*, int) {}
void TransmissiveMeasurementViewBase::deviceControllerModeChanged(DeviceController*, const std::string&) {}
void TransmissiveMeasurementViewBase::deviceControllerError(DeviceController*, int) {}
void TransmissiveMeasurementViewBase::deviceControllerAttributesChanged(DeviceController*,
                                                                        const std::map<std::string, std::string>&) {}
void TransmissiveMeasurementViewBase::deviceControllerDidUpdate(DeviceController*) {}

// ---- The page's own steps

void TransmissiveMeasurementViewBase::registerAsListener() {
  if (DeviceController* controller = getDeviceController()) controller->addListener(this);
}

void TransmissiveMeasurementViewBase::unregisterAsListener() {
  if (DeviceController* controller = getDeviceController()) controller->removeListener(this);
}

void TransmissiveMeasurementViewBase::connectSignals(QShowEvent*) {}
void TransmissiveMeasurementViewBase::disconnectSignals(QHideEvent*) {}

// Resets what a lost instrument leaves behind. Without restoreCursor(), an override cursor set
// before the loss would stay over the whole application.
void TransmissiveMeasurementViewBase::deviceBecameUnavailable() {
  deviceStatus_.setDeviceOnline(false);
  if (statusPanel_) statusPanel_->showDeviceNotFound();
  instrumentConnected_ = false;
  patchScene_->clearSelection();
  restoreCursor();
}

void TransmissiveMeasurementViewBase::deviceBecameAvailable(DeviceController*) {
  instrumentConnected_ = true;
  calibration_->refreshCalibration();
}

void TransmissiveMeasurementViewBase::switchToMode(const std::string& mode) {
  if (ZaDav3DeviceController* controller = getDeviceController()) controller->selectMode(mode);
}

std::string TransmissiveMeasurementViewBase::currentMode() {
  ZaDav3DeviceController* controller = getDeviceController();
  return controller ? controller->mode() : std::string();
}

// Looks up the list from measurementKind_ at the time of the call, so the kind must be set first.
// With kind 5, page 1, row 0 and column 3, the Core list is searched in order and the first patch
// at that place takes the colour. collectionName_ is refreshed even when nothing is stored, so
// after kind 7 it is empty.
bool TransmissiveMeasurementViewBase::updatePatchWithMeasurement(const KvCT::MeasuredColor& measured, int page,
                                                                 int row, int column) {
  collectionName_ = collectionNameForKind(measurementKind_);
  TestChartInfo* record = chart();
  if (collectionName_.isEmpty() || !record) return true;
  // Bound by reference, so the colour goes into the list's own element and not into a copy made by
  // the loop.
  for (KvCT::Patch& patch : record->getCollectionPatches(collectionName_)) {
    const KvCT::PatchLocation& at = patch.location();
    if (at.page() != page || at.row() != row || at.column() != column) continue;
    if (!patch.setMeasuredColor(measured)) {
      logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::updatePatchWithMeasurement(): "
                                                       "Failed to set MeasuredColor."));
      return false;
    }
    // The full list holds copies: taken again so the grid sees the reading.
    record->refreshFullList();
    break;
  }
  return true;
}

// Signals are connected before the page becomes a listener, so a callback that arrives right after
// registration finds them in place.
void TransmissiveMeasurementViewBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  connectSignals(event);
  registerAsListener();
}

// The page is still a listener while disconnectSignals() runs, so an override must leave it able
// to take a callback.
void TransmissiveMeasurementViewBase::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  disconnectSignals(event);
  unregisterAsListener();
}
