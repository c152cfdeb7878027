/*
 * Leads a chart through the reader by a table of steps: wait for the chart (301), send its
 * geometry (302), prescan (300), set the mode (303), read the rows (4), finish (305). Some moves
 * are made here on the instrument's answers; after the prescan and the mode change the listeners
 * are told and no step is set. The geometry is shared by the whole run: setChartGeometry fills it,
 * didPrescan completes it for a barcode chart, and measure and didMeasure need its row count.
 */
#include "instruments/QeSortaDeviceController.h"

#include "instruments/ControllerSupport.h"

#include <sstream>

void SortaChartGeometry::setLayout(const float numbers[11]) {
  // The two counts come as floats and are cut to whole numbers, 29.0 to 29. The array bound in the
  // parameter is not checked by the compiler, so the caller must pass at least eleven numbers.
  rowCount = static_cast<int32_t>(numbers[0]);
  columnCount = static_cast<int32_t>(numbers[1]);
  chartWidth = numbers[2];
  largeBarWidth = numbers[3];
  largeBarHeight = numbers[4];
  distanceToLargeBar = numbers[5];
  distanceToFirstLineY = numbers[6];
  markerDistance = numbers[7];
  patchWidth = numbers[8];
  patchHeight = numbers[9];
  distanceToFirstField = numbers[10];
}

namespace KorvelDevice {

std::string streamNumberText(double value) {
  std::ostringstream out;
  // 1234567 becomes "1.23457e+06" here, and 210.5 stays "210.5" where std::to_string would write
  // "210.500000".
  out << value;
  return out.str();
}

QeSortaDeviceController::QeSortaDeviceController() : DeviceController(KorvelDevice::kKvDeviceIdentifierQeSorta()) {}

QeSortaDeviceController::~QeSortaDeviceController() = default;

// The nine lengths in the order the reader takes them, with their attributes.
static std::vector<std::pair<std::string, float SortaChartGeometry::*>> sortaLengths() {
  // One table serves both directions: setChartGeometry writes the fields out through it and
  // didPrescan reads them back, so a length added here is covered in both.
  return {{KorvelDevice::kKvDeviceQeSortaAttributeChartWidth(), &SortaChartGeometry::chartWidth},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartLargeBarWidth(), &SortaChartGeometry::largeBarWidth},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartLargeBarHeight(), &SortaChartGeometry::largeBarHeight},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartDistanceToLargeBar(), &SortaChartGeometry::distanceToLargeBar},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartDistanceToFirstLineY(), &SortaChartGeometry::distanceToFirstLineY},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartMarkerDistance(), &SortaChartGeometry::markerDistance},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartPatchWidth(), &SortaChartGeometry::patchWidth},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartPatchHeight(), &SortaChartGeometry::patchHeight},
          {KorvelDevice::kKvDeviceQeSortaAttributeChartDistanceToFirstField(), &SortaChartGeometry::distanceToFirstField}};
}

void QeSortaDeviceController::setChartGeometry(const SortaChartGeometry& geometry) {
  geometry_ = geometry;
  const std::string chartType =
      geometry.barcodeChart ? KorvelDevice::kKvDeviceQeSortaChartTypeBarcodeChartInfo() : KorvelDevice::kKvDeviceQeSortaChartTypeNative();
  const std::string illumination = geometry.dualScan ? "0" : "1";
  // Keys and values are two comma-separated lists matched by position, so whatever is appended to
  // one must be appended to the other in the same order. A native chart sends 13 pairs: two here,
  // two counts and nine lengths; a barcode chart sends the first two only, and its numbers come
  // with the prescan.
  std::string keys = KorvelDevice::kKvDeviceQeSortaAttributeChartType() + "," + KorvelDevice::kKvDeviceAttributeIlluminationMode();
  std::string values = chartType + "," + illumination;
  if (!geometry.barcodeChart) {
    keys += "," + KorvelDevice::kKvDeviceQeSortaAttributeChartNumberOfRows() + "," + KorvelDevice::kKvDeviceQeSortaAttributeChartNumberOfColumns();
    values += "," + std::to_string(geometry.rowCount) + "," + std::to_string(geometry.columnCount);
    for (const auto& [key, field] : sortaLengths()) {
      keys += "," + key;
      values += "," + streamNumberText(geometry.*field);
    }
  }
  Command command = Command::create(KorvelDevice::kKvDeviceCommandSetAttributes());
  command.setArgumentForKey(keys, "keys");
  command.setArgumentForKey(values, "values");
  submitCommand(command);
}

void QeSortaDeviceController::prescan() {
  Command command = Command::create(KorvelDevice::kKvDeviceQeSortaCommandPrescan());
  submitCommand(command);
}

void QeSortaDeviceController::measure() {
  // A barcode chart may have its row count only after didPrescan. With none, no row could be the
  // last one in didMeasure and the pass would not end.
  if (geometry_.rowCount < 1) {
    failWith(-1);
    return;
  }
  Command command = Command::create(KorvelDevice::kKvDeviceCommandMeasure());
  submitCommand(command);
}

void QeSortaDeviceController::cancelMeasurement() {
  // The step changes before the command goes out, so rows still arriving are ignored by
  // didMeasure, which listens in step 4 only. didCancelMeasurement then sets 304.
  setStep(5, true);
  Command command = Command::create(KorvelDevice::kKvDeviceCommandCancelMeasure());
  submitCommand(command);
}

void QeSortaDeviceController::markReady() { setStep(1, false); }

bool QeSortaDeviceController::isChartInDevice() {
  Device* dev = device();
  return dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeIsChartInDevice()) == "YES";
}

bool QeSortaDeviceController::isXL() {
  Device* dev = device();
  return dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeIsXl()) == "YES";
}

std::string QeSortaDeviceController::barcodeText() {
  Device* dev = device();
  return dev ? dev->stringAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeBarCodeText()) : std::string();
}

bool QeSortaDeviceController::hasIllumination() {
  Device* dev = device();
  if (!dev)
    return false;
  for (const std::string& illumination : detail::listAttribute(*dev, KorvelDevice::kKvDeviceAttributeAvailableIlluminations()))
    if (illumination.find("M1") != std::string::npos)
      return true;
  return false;
}

void QeSortaDeviceController::reportErrorThroughDevice(int code) {
  passCount_ = 0;
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceQeSortaAttributeChartType(),
                                                KorvelDevice::kKvDeviceQeSortaChartTypeBarcodeChartInfo());
  command.setArgumentForKey(detail::fixedText(code), "ErrorCode");
  submitCommand(command);
}

DeviceControllerStep QeSortaDeviceController::nextStep() {
  switch (currentStep()) {
    case 1:
      // A chart already inserted skips the wait in 301, which ends on a change of the attribute,
      // not on its present value.
      return isChartInDevice() ? 302 : 301;
    case 301:
      return 302;
    case 302:
      return 300;
    case 300:
      return 303;
    case 303:
      return 4;
    case 4:
      return 305;
    case 5:
      return 304;
    case 6:
    case 304:
    case 305:
      return 1;
    default:
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

void QeSortaDeviceController::willPerformStep() {
  if (currentStep() == 4)
    currentRow_ = 0;
}

void QeSortaDeviceController::performStep() {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerStepChanged(this, currentStep());
}

void QeSortaDeviceController::deviceBecameAvailable() { setStep(1, true); }

void QeSortaDeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  setStep(1, false);
  listener->deviceControllerStepChanged(this, 1);
}

void QeSortaDeviceController::deviceBecameUnavailable() { setStep(0, true); }

void QeSortaDeviceController::notifyListenerUnavailable(IDeviceControllerListener* listener) {
  notifyListenerAtStepZero(listener);
}

void QeSortaDeviceController::attributesChanged(const std::map<std::string, std::string>& changes) {
  if (currentStep() != 301)
    return;
  auto inserted = changes.find(KorvelDevice::kKvDeviceQeSortaAttributeIsChartInDevice());
  if (inserted != changes.end() && inserted->second == "YES")
    proceed();
}

void QeSortaDeviceController::didCalibrate(const Command&, int) {}

void QeSortaDeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int code) {
  // The answer to a measure the pass no longer waits for (it was cancelled)
  // is none of the pass's: its failure is no error of the next.
  if (currentStep() != 4)
    return;
  if (code != 0 || measurements.empty()) {
    // An empty answer with code 0 would travel the detour as "no error" and
    // the page would wait for rows that never come.
    reportErrorThroughDevice(code != 0 ? code : detail::kNoDataAvailable);
    return;
  }
  notifyMeasurements(measurements);
  try {
    // Rows count from 0: in a chart of 10 rows the last reading carries 9, and 9 + 1 equals the
    // row count. The last measurement of the answer decides.
    currentRow_ = measurements.back().representationAtIndex(0).intAttributeForKey("Row");
  } catch (const DeviceException&) {
    failWith(detail::kNoDataAvailable);  // a reading without its colour has no row
    return;
  }
  if (currentRow_ + 1 != geometry_.rowCount)
    return;
  if (!geometry_.dualScan) {
    passCount_ = 0;
    proceed();
    return;
  }
  ++passCount_;
  // Each pass runs over the rows again, so the last row is met once a pass. With M1 on offer the
  // chart is done at the third meeting, without it at the second; until then the step stays 4.
  if (passCount_ == (hasIllumination() ? 3 : 2)) {
    passCount_ = 0;
    proceed();
  }
}

void QeSortaDeviceController::didFinishCommand(const Command& command, int code) {
  // The carried code comes before the command's own result. Were it the other way round, a failed
  // confirmation would start a new detour with each answer instead of ending in failWith.
  const double carried = command.floatAttributeForKey("ErrorCode");
  if (!(carried == 0)) {
    failWith(static_cast<int>(carried));
    return;
  }
  if (code != 0) {
    reportErrorThroughDevice(code);
    return;
  }
  // In this class only the geometry goes out under this name; its confirmation leads from 302 to
  // the prescan.
  if (command.name() == KorvelDevice::kKvDeviceCommandSetAttributes())
    proceed();
}

void QeSortaDeviceController::didPrescan(const Command&, int code) {
  if (code != 0) {
    reportErrorThroughDevice(code);
    return;
  }
  Device* dev = device();
  if (!dev)
    return;
  if (geometry_.barcodeChart) {
    // Read back before the listeners hear of the prescan, so that they can ask for rows and sizes
    // and start measuring at once.
    geometry_.rowCount = dev->intAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeChartNumberOfRows());
    geometry_.columnCount = dev->intAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeChartNumberOfColumns());
    for (const auto& [key, field] : sortaLengths())
      geometry_.*field = dev->floatAttributeForKey(key);
  }
  for (IDeviceControllerListener* l : listeners())
    if (auto* own = dynamic_cast<SortaDeviceControllerListener*>(l))
      own->deviceControllerDidPrescan(this);
}

void QeSortaDeviceController::didSetMode(const Command&, int code) {
  if (code != 0) {
    failWith(code);
    return;
  }
  for (IDeviceControllerListener* l : listeners())
    if (Device* dev = device())
      l->deviceControllerModeChanged(this, dev->mode());
}

void QeSortaDeviceController::didCancelMeasurement(const Command&) { setStep(304, true); }

} // namespace KorvelDevice
