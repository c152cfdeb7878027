/*
 * Controls a measuring table: three corners of the chart are taught, can be checked against its
 * layout, and then its rows are read, with the foil on from the first corner to the end. Two step
 * tables lead the run, one for scanning and one for spot readings, chosen by spotMode_; answers of
 * the table move it on through didMeasure and didFinishCommand. Layout and corners must be in
 * place before measure, which sends them with each command. The third generation reuses this logic
 * with its own attribute names, values and instrument queries, and treats a table with the wrong
 * instrument as absent.
 */
#include "instruments/QeTarvoDeviceController.h"

#include "instruments/ControllerSupport.h"
#include "core/CoreHooks.h"
#include "core/WorkflowKind.h"

#include <QApplication>
#include <QCoreApplication>

#include <cmath>

namespace KorvelDevice {

QeTarvoDeviceController::QeTarvoDeviceController(const std::string& identifier) : DeviceController(identifier) {}

QeTarvoDeviceController::~QeTarvoDeviceController() = default;

// ---- Chart layout and readings

void QeTarvoDeviceController::setScanMode(bool spot) { spotMode_ = spot; }

void QeTarvoDeviceController::setChartLayout(int rows, int columns, bool lowResolution, int measurementsPerSpot,
                                             int lastRowColumns) {
  rowCount_ = rows;
  columnCount_ = columns;
  measurementsPerSpot_ = measurementsPerSpot;
  lastRowColumnCount_ = lastRowColumns;
  // The confirmation of this attribute is what calls proceed in didFinishCommand, so setting a
  // layout also moves the run on by a step.
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceAttributeLowResolutionScan(), lowResolution ? "true" : "false");
  submitCommand(command);
}

void QeTarvoDeviceController::setCorners(float topLeftX, float topLeftY, float bottomLeftX, float bottomLeftY,
                                         float bottomRightX, float bottomRightY) {
  topLeftX_ = topLeftX;
  topLeftY_ = topLeftY;
  bottomLeftX_ = bottomLeftX;
  bottomLeftY_ = bottomLeftY;
  bottomRightX_ = bottomRightX;
  bottomRightY_ = bottomRightY;
}

void QeTarvoDeviceController::measure() {
  // The count goes back to 0 on entering step 4 of a scan; until then a finished chart, or one
  // without rows, sends nothing.
  if (rowsMeasured_ >= rowCount_)
    return;
  Command command = Command::create(KorvelDevice::kKvDeviceCommandMeasure());
  command.setFloatArgumentForKey(topLeftX_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartTopLeftX());
  command.setFloatArgumentForKey(topLeftY_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartTopLeftY());
  command.setFloatArgumentForKey(bottomLeftX_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartBotLeftX());
  command.setFloatArgumentForKey(bottomLeftY_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartBotLeftY());
  command.setFloatArgumentForKey(bottomRightX_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartBotRightX());
  command.setFloatArgumentForKey(bottomRightY_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartBotRightY());
  command.setIntArgumentForKey(rowCount_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartNumberOfRows());
  command.setIntArgumentForKey(columnCount_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartNumberOfColumns());
  command.setIntArgumentForKey(lastRowColumnCount_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartNumberOfColumnsInLastRow());
  // In this mode each command reads one row: the first carries 0, and didMeasure, having counted
  // the answer, calls measure again for row 1. In the other cases no row is named and didMeasure
  // sends no further command.
  if (measurementsPerSpot_ > 0 && mode() == KorvelDevice::kKvDeviceModeSpotReflectanceDual())
    command.setIntArgumentForKey(rowsMeasured_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartRowToScan());
  command.setIntArgumentForKey(measurementsPerSpot_, KorvelDevice::kKvDeviceQeTarvoCmdArgChartNumberOfMeasurementsPerSpot());
  submitCommand(command);
}

// Takes effect at the next row's answer: didMeasure still delivers that row and then cancels.
// Entering step 4 and a confirmed cancellation clear the request.
void QeTarvoDeviceController::requestStop() { stopRequested_ = true; }

void QeTarvoDeviceController::cancelScan() {
  // Step 5 comes first so that rows still under way find no branch in didMeasure;
  // didCancelMeasurement then brings 107.
  setStep(5, true);
  Command command = Command::create(KorvelDevice::kKvDeviceCommandCancelMeasure());
  submitCommand(command);
}

void QeTarvoDeviceController::resetToReady() { setStep(1, true); }
void QeTarvoDeviceController::markCancelled() { setStep(107, false); }
int QeTarvoDeviceController::rowsMeasured() { return rowsMeasured_; }
int QeTarvoDeviceController::rowCount() { return rowCount_; }

void QeTarvoDeviceController::widenChartArea(double width) {
  // Only x moves, outwards on both sides: with corners at 10 and 200 a width of 5 gives 5 and 205,
  // so the area grows by twice the width. Repeated calls add up.
  topLeftX_ = static_cast<float>(topLeftX_ - width);
  bottomLeftX_ = static_cast<float>(bottomLeftX_ - width);
  bottomRightX_ = static_cast<float>(bottomRightX_ + width);
}

// ---- Instrument queries

int QeTarvoDeviceController::illuminationMode() {
  Device* dev = device();
  if (!dev)
    return -1;
  switch (dev->intAttributeForKey(KorvelDevice::kKvDeviceAttributeIlluminationMode())) {
    case 1:
      return 0;
    case 0:
      return 2;
    default:
      return -1;
  }
}

bool QeTarvoDeviceController::hasUVLed() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasUVLed()); }
bool QeTarvoDeviceController::isUVCapable() { return hasUVLed(); }

bool QeTarvoDeviceController::illuminationModeContainsZero() {
  Device* dev = device();
  if (!dev)
    return false;
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceAttributeIlluminationMode()).find('0') != std::string::npos;
}

bool QeTarvoDeviceController::isSecondGenerationHardware(Device* dev) {
  // The namespace has to be spelled out: the bare name would find this method itself and recurse
  // without end.
  return KorvelDevice::isSecondGenerationHardware(dev);
}

double QeTarvoDeviceController::patchGap() { return 1.0; }

// ---- Foil, head and firmware

std::string QeTarvoDeviceController::foilButtonAttributeName() const {
  // The foil, firmware and parking methods below ask these small functions for names and values,
  // so the third generation changes those by overriding and keeps the order of commands.
  return KorvelDevice::kKvDeviceQeTarvoAttributeEnableElectrostaticFoilButton();
}
std::string QeTarvoDeviceController::foilAttributeName() const {
  return KorvelDevice::kKvDeviceQeTarvoAttributeEnableElectrostaticFoil();
}
std::string QeTarvoDeviceController::foilValue(bool on) const { return on ? "yes" : "no"; }
std::string QeTarvoDeviceController::firmwareOptionKey() const { return "QET_FirmwareVersion"; }
std::string QeTarvoDeviceController::parkX() const { return "283.299988"; }
std::string QeTarvoDeviceController::parkY() const { return "137.199997"; }

void QeTarvoDeviceController::setElectrostaticFoil(bool on) {
  if (!on) {
    setFoilAttribute(foilValue(false));
    return;
  }
  Device* dev = device();
  if (!dev)
    return;
  // Switching on takes two commands when the button is off: the button first, and the foil itself
  // once didFinishCommand sees the button confirmed. With the button on already the foil is set
  // directly. Switching off needs the foil attribute alone.
  if (dev->stringAttributeForKey(foilButtonAttributeName()) != foilValue(true))
    setFoilButtonAttribute(foilValue(true));
  else
    setFoilAttribute(foilValue(true));
}

void QeTarvoDeviceController::setFoilButtonAttribute(const std::string& value) {
  Command command = detail::setAttributeCommand(foilButtonAttributeName(), value);
  submitCommand(command);
}

void QeTarvoDeviceController::setFoilAttribute(const std::string& value) {
  Command command = detail::setAttributeCommand(foilAttributeName(), value);
  submitCommand(command);
}

void QeTarvoDeviceController::parkHead() {
  Command command = Command::create(KorvelDevice::kKvDeviceQeTarvoCommandSetDevicePosition());
  command.setArgumentForKey(parkX(), "x");
  command.setArgumentForKey(parkY(), "y");
  submitCommand(command);
}

void QeTarvoDeviceController::requestFirmwareVersion() {
  Device* dev = device();
  if (!dev)
    return;
  Command command = Command::create("GetOption");
  command.setArgumentForKey(firmwareOptionKey(), "key");
  dev->sendCommand(command);  // the answer is taken by handleResponse
}

// ---- Corner check

bool QeTarvoDeviceController::checkCornerPositions(WorkflowKind workflow, int& reason, double patchWidth,
                                                   double patchHeight, double gap) {
  const double left = std::hypot(double(topLeftX_) - bottomLeftX_, double(topLeftY_) - bottomLeftY_);
  const double bottom = std::hypot(double(bottomRightX_) - bottomLeftX_, double(bottomRightY_) - bottomLeftY_);
  const double diagonal = std::hypot(double(topLeftX_) - bottomRightX_, double(topLeftY_) - bottomRightY_);
  bool shape;
  if (rowCount_ == 1) {
    // With one row the two left corners are the same patch: the left side is close to 0 and the
    // diagonal close to the bottom, so an angle between them would mean nothing.
    shape = left <= 20 && std::fabs(diagonal - bottom) <= 20;
  } else {
    // At a right angle the other two angles add up to 90 degrees: sides of 300 and 400 with a
    // diagonal of 500 give 36.9 + 53.1. A diagonal of 520 gives about 85.5 and is refused. The
    // factor turns radians into degrees.
    const double angle = (std::asin(bottom / diagonal) + std::asin(left / diagonal)) * 57.295827908797776;
    shape = std::fabs(90 - angle) <= 2;  // false for the NaN of a degenerate chart
  }
  if (!shape) {
    // 0 stands for a wrong shape and 1 further down for a wrong size; reason is not written on
    // success. From 104 the scanning table leads to 101, so the corners are taught anew.
    reason = 0;
    setStep(104, false);
    return false;
  }
  const WorkflowKind kind = workflow;
  if (kind == WorkflowKind::PrinterQA || kind == WorkflowKind::MeasureChart ||
      kind == WorkflowKind::MeasureReferenceChart)
    return true;
  // A side runs from patch to patch, so it spans one fewer than it has: 10 rows of 8 give 72, and
  // a left side from 52 to 92 passes. Across, the gap counts with each patch.
  if (std::fabs(left - (rowCount_ - 1) * patchHeight) <= 20 &&
      std::fabs(bottom - (columnCount_ - 1) * (patchWidth + gap)) <= 20)
    return true;
  reason = 1;
  setStep(104, false);
  return false;
}

// ---- Steps

DeviceControllerStep QeTarvoDeviceController::nextStep() {
  if (!device())
    return 0;
  return spotMode_ ? nextSpotStep() : nextScanningStep();
}

static DeviceControllerStep tableStepAfterCalibration(DeviceController* controller, bool backToReady) {
  // Shared by both tables. Without status 1 a run in step 1 goes to 2 and one in 2 back to 1; with
  // it both go on to 100, or straight to 104 in spot reflectance mode.
  if (controller->calibrationStatus() != 1)
    return backToReady ? 1 : 2;
  return controller->mode() == KorvelDevice::kKvDeviceModeSpotReflectance() ? 104 : 100;
}

DeviceControllerStep QeTarvoDeviceController::nextScanningStep() {
  // A full run goes 1, 100, 104, then the corners in 101 to 103, then 105, the rows in 4 and the
  // end in 108. A cancelled one goes 5, 107, and both return to 1.
  switch (currentStep()) {
    case 1:
      return tableStepAfterCalibration(this, false);
    case 2:
      return tableStepAfterCalibration(this, true);
    case 4:
      return 108;
    case 5:
      return 107;
    case 6:
    case 107:
    case 108:
      return 1;
    case 100:
      return 104;
    case 101:
      return 102;
    case 102:
      return 103;
    case 103:
      return 105;
    case 104:
      return 101;
    case 105:
      return 4;
    default:
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

DeviceControllerStep QeTarvoDeviceController::nextSpotStep() {
  switch (currentStep()) {
    case 1:
      return tableStepAfterCalibration(this, false);
    case 2:
      return tableStepAfterCalibration(this, true);
    case 100:
      return 104;
    case 104:
    case 106:
      // 106 follows itself, so spot readings go on for as long as they arrive.
      return 106;
    default:
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

void QeTarvoDeviceController::willPerformStep() {
  const DeviceControllerStep step = currentStep();
  if (spotMode_) {
    if (step == 104)
      parkHead();
    return;
  }
  switch (step) {
    case 4:
      // Without this a second chart would find its rows counted already, and measure would return
      // at once.
      rowsMeasured_ = 0;
      stopRequested_ = false;
      break;
    case 101:
      // On with the first corner, off at both ends of a run, 107 and 108; a path that skips
      // willPerformStep for these would leave the foil on.
      setElectrostaticFoil(true);
      break;
    case 104:
      parkHead();
      break;
    case 107:
    case 108:
      setElectrostaticFoil(false);
      break;
    default:
      break;
  }
}

void QeTarvoDeviceController::performStep() {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerStepChanged(this, currentStep());
}

void QeTarvoDeviceController::deviceBecameAvailable() {
  setStep(1, true);
  requestFirmwareVersion();
}

void QeTarvoDeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  // A listener added while the corners of a run are being taught hears where
  // the run is; the run goes on rather than starting over at "ready". The
  // states a finished run rests in still go back to ready for the next page.
  const int step = int(currentStep());
  if (step >= 100 && step <= 105) {
    listener->deviceControllerStepChanged(this, currentStep());
    return;
  }
  setStep(1, false);
  listener->deviceControllerStepChanged(this, 1);
  requestFirmwareVersion();
}

void QeTarvoDeviceController::deviceBecameUnavailable() { setStep(0, true); }

void QeTarvoDeviceController::notifyListenerUnavailable(IDeviceControllerListener* listener) {
  notifyListenerAtStepZero(listener);
}

// ---- Responses

void QeTarvoDeviceController::didBeginCalibration(const Command&) { notifyCalibrationBegun(); }

void QeTarvoDeviceController::didCalibrate(const Command&, int code) {
  if (code != 0) {
    notifyError(code);
    return;
  }
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerDidCalibrate(this, true, 0);
}

void QeTarvoDeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int code) {
  // Further down front() and begin() + 1 are taken, which need at least one measurement; an empty
  // answer must not get past this check.
  if (!acceptMeasurements(measurements, code))
    return;
  const DeviceControllerStep step = currentStep();
  if (step == 4) {
    ++rowsMeasured_;
    notifyMeasurements(measurements);
    // The order matters: a stop asked for during the last row ends as a cancellation, not as a
    // finished chart.
    if (stopRequested_)
      cancelScan();
    else if (rowsMeasured_ == rowCount_)
      proceed();
    else if (measurementsPerSpot_ > 0 && mode() == KorvelDevice::kKvDeviceModeSpotReflectanceDual())
      measure();
    return;
  }
  if (step >= 101 && step <= 103) {
    float x, y;
    try {
      const MeasurementRep& rep = measurements.front().representationAtIndex(0);
      // Both coordinates are read before a corner is stored, so a reading with only one of them
      // leaves the old corner whole.
      x = static_cast<float>(detail::decimalValue(rep.attributeForKey("x")));
      y = static_cast<float>(detail::decimalValue(rep.attributeForKey("y")));
    } catch (const DeviceException&) {
      // A corner reading without its colour has no position: without this
      // the page would wait for the corner for ever.
      failWith(detail::kNoDataAvailable);
      return;
    }
    if (step == 101) {
      topLeftX_ = x;
      topLeftY_ = y;
    } else if (step == 102) {
      bottomLeftX_ = x;
      bottomLeftY_ = y;
    } else {
      bottomRightX_ = x;
      bottomRightY_ = y;
    }
    proceed();
    return;
  }
  if (step == 106) {
    // The first measurement of the answer is left out: of four the listeners get the last three,
    // of a single one an empty list.
    const std::vector<Measurement> rest(measurements.begin() + 1, measurements.end());
    for (IDeviceControllerListener* l : listeners())
      l->deviceControllerDidReceiveMeasurement(this, rest);
    proceed();
  }
}

void QeTarvoDeviceController::didSetMode(const Command&, int code) {
  if (code != 0) {
    failWith(code);
    return;
  }
  for (IDeviceControllerListener* l : listeners())
    if (Device* dev = device())
      l->deviceControllerModeChanged(this, dev->mode());
}

void QeTarvoDeviceController::didCancelMeasurement(const Command&) {
  stopRequested_ = false;
  // The step is set with false, and the two calls below do its work directly: in a scan the foil
  // goes off, then the listeners hear of 107.
  setStep(107, false);
  willPerformStep();
  performStep();
}

void QeTarvoDeviceController::didFinishCommand(const Command& command, int code) {
  if (code != 0) {
    failWith(code);
    return;
  }
  if (command.name() != KorvelDevice::kKvDeviceCommandSetAttribute())
    return;
  const std::string key = command.argumentForKey("key");
  // The foil follows its button attribute, in each generation's own names.
  if (key == foilButtonAttributeName() && command.argumentForKey("value") == foilValue(true))
    setFoilAttribute(foilValue(true));
  else if (key == KorvelDevice::kKvDeviceAttributeLowResolutionScan())
    proceed();
}

void QeTarvoDeviceController::attributesChanged(const std::map<std::string, std::string>& changes) {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerAttributesChanged(this, changes);
}

bool QeTarvoDeviceController::handleResponse(const CommandResponse& response) {
  if (response.errorCode() != 0 || response.command().name() != "GetOption")
    return false;
  std::string bytes;
  try {
    bytes = detail::dataBytes(response.data());
  } catch (const DeviceException&) {
    return false;  // no data: an ordinary confirmation
  }
  if (firmwareCheckPending_ && bytes.size() >= 3 && bytes.size() <= 127) {
    const long version = detail::leadingDecimal(bytes);
    // The version is one number, major times 256 plus minor: 262 is 1 * 256 + 6, shown as 1.06,
    // and the last one that brings the notice; 263 is 1.07.
    if (version <= 262) {
      firmwareCheckPending_ = false;
      if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
      const QString title =
          QCoreApplication::translate("QObject", "Your Tarvo table runs firmware version %1.%2\n")
              .arg(version / 256)
              .arg(version % 256, 2, 10, QLatin1Char('0'));
      const QString text = QCoreApplication::translate(
          "QObject",
          "M1 measurements with the ZaDav 2 on this table need table firmware 1.07 or later. "
          "Please upgrade the table's firmware; the Korvel support page describes how: "
          "https://support.korvel.example/tarvo-firmware");
      CoreHooks::inform(title, text);
    }
  }
  return true;
}

// ---- The third generation

QeTarvo3DeviceController::QeTarvo3DeviceController() : QeTarvoDeviceController(KorvelDevice::kKvDeviceIdentifierQeTarvo3()) {}

QeTarvo3DeviceController::~QeTarvo3DeviceController() = default;

int QeTarvo3DeviceController::illuminationMode() {
  Device* dev = device();
  if (dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceAttributeIllumination()) == KorvelDevice::kKvDeviceIlluminationM3())
    return 3;
  return 0;
}

bool QeTarvo3DeviceController::hasLAVariantMounted() { return mountedInstrumentKind() == 8; }
bool QeTarvo3DeviceController::hasUVLed() { return true; }
// The base class answers this with hasUVLed(), which is true here, so the two have to be
// overridden separately.
bool QeTarvo3DeviceController::isUVCapable() { return false; }
double QeTarvo3DeviceController::patchGap() { return 0.0; }
bool QeTarvo3DeviceController::isSecondGenerationHardware(Device*) { return false; }

std::string QeTarvo3DeviceController::foilButtonAttributeName() const {
  return "ZADAV3T_EnableElectrostaticFoilButton";
}
std::string QeTarvo3DeviceController::foilAttributeName() const { return "ZADAV3T_EnableElectrostaticFoil"; }
std::string QeTarvo3DeviceController::foilValue(bool on) const { return on ? "true" : "false"; }
std::string QeTarvo3DeviceController::firmwareOptionKey() const { return "ZADAV3T_FirmwareVersion"; }
std::string QeTarvo3DeviceController::parkX() const { return "240.000000"; }
std::string QeTarvo3DeviceController::parkY() const { return "150.000000"; }

int QeTarvo3DeviceController::mountedInstrumentKind() {
  Device* dev = device();
  if (!dev)
    return -1;
  const std::string type = dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavDeviceTypeKey());
  if (type.empty())
    return -1;
  // Any type that is neither empty nor the SA counts as 8, also one added later. -1 says only that
  // nothing is known.
  return type == KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3SA() ? 7 : 8;
}

bool QeTarvo3DeviceController::hasM3Head() {
  Device* dev = device();
  if (!dev)
    return false;
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey()).find_first_of("M3") != std::string::npos;
}

int QeTarvo3DeviceController::instrumentKind() { return hasM3Head() ? 9 : mountedInstrumentKind(); }

std::string QeTarvo3DeviceController::tableName() {
  return mountedInstrumentKind() == 8 ? "QeTarvo 3 PLUS" : "QeTarvo 3";
}

void QeTarvo3DeviceController::setDesiredInstrumentKind(int kind) {
  // mountedInstrumentKind gives only -1, 7 or 8, so a wish for 9 is kept as 8; stored as 9 it
  // could never match. Other numbers leave the earlier wish in place.
  if (kind == -1 || kind == 7 || kind == 8)
    desiredInstrumentKind_ = kind;
  else if (kind == 9)
    desiredInstrumentKind_ = 8;
}

bool QeTarvo3DeviceController::matchesDesiredInstrumentKind() {
  const int mounted = mountedInstrumentKind();
  // Unknown on either side counts as a match, so a missing wish or an instrument not yet reported
  // stops nothing.
  return mounted == -1 || desiredInstrumentKind_ == -1 || mounted == desiredInstrumentKind_;
}

int QeTarvo3DeviceController::restartSteps() {
  if (const int error = deviceError())
    return error;
  setStep(isAvailable() ? 1 : 0, true);
  return 0;
}

void QeTarvo3DeviceController::setPatchesPerLine(int count) {
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine(), std::to_string(count));
  submitCommand(command);
}

void QeTarvo3DeviceController::setSpotMeasureOnClick(const std::string& value) {
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceZaDavSpotMeasureOnClick(), value);
  submitCommand(command);
}

void QeTarvo3DeviceController::setScanChartGapSize(float size) {
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceQeTarvo3AttributeScanChartGapSize(), detail::fixedText(size));
  submitCommand(command);
}

void QeTarvo3DeviceController::didBeginCalibration(const Command& command) {
  // Set before the listeners are told: they find the run in step 1, and from there nextStep asks
  // for the calibration status afresh.
  setStep(1, false);
  QeTarvoDeviceController::didBeginCalibration(command);
}

void QeTarvo3DeviceController::attributesChanged(const std::map<std::string, std::string>& changes) {
  const int mounted = mountedInstrumentKind();
  if (mounted != -1 && desiredInstrumentKind_ != -1 && mounted != desiredInstrumentKind_) {
    // Not the model the workflow needs: as if the table had gone.
    deviceBecameUnavailable();
    // The changes themselves are not passed on: with 7 wanted and 8 mounted, the step becomes 0
    // and the base class's notice is skipped.
    return;
  }
  QeTarvoDeviceController::attributesChanged(changes);
}

} // namespace KorvelDevice
