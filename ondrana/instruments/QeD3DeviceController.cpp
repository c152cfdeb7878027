/*
 * Runs a display colorimeter as a chain of commands in which each confirmation, taken by
 * handleResponse, sends the next: selectCalibration, then setScreenMeasureMode, then an indicator
 * flash, then the reading itself, whose result didMeasure passes on in step 3. Three flags carry
 * the chain from one confirmation to the next, so no other attribute should be set while it runs.
 * A finished command with an error leads to step 6, from which nextStep goes back to 1.
 */
#include "instruments/QeD3DeviceController.h"

#include "instruments/ControllerSupport.h"
#include "core/Product.h"
#include "core/CoreHooks.h"
#include "instruments/DisplayTechnologyInfo.h"
#include "core/Logger.h"

#include <QFileInfo>

namespace KorvelDevice {

QeD3DeviceController::QeD3DeviceController() : DeviceController("Qed3") {}

QeD3DeviceController::~QeD3DeviceController() = default;

bool QeD3DeviceController::isSupportedProduct() { return device() != nullptr; }

void QeD3DeviceController::restartSteps() {
  setStep(isAvailable() && isSupportedProduct() ? 1 : 0, true);
}

void QeD3DeviceController::requestCalibrations() {
  if (!isAvailable() || !isSupportedProduct())
    return;
  // The file goes to the instrument before the list is asked for, so that the list can already
  // contain its matrix.
  addCalibrationFile();
  Command command = Command::create(KorvelDevice::kKvDeviceQeDisplay3CommandGetCalibrations());
  submitCommand(command);
}

void QeD3DeviceController::addCalibrationFile() {
  const QString path = Product::extraColorimeterCalibrationFile();
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    // Most editions add no file of their own: only a file named and missing
    // is a fault.
    if (path.isEmpty())
      logInfo(QStringLiteral("No extra calibration file for the colorimeter."));
    else
      logError(LOG_LOCATION, QStringLiteral("EDR file does not exists in the path %1.").arg(path));
    return;
  }
  Device* dev = device();
  if (!dev)
    return;
  Command command = Command::create("AddCalibrationFromFile");
  command.setArgumentForKey(path.toStdString(), "filename");
  dev->sendCommand(command);  // not awaited
}

std::string QeD3DeviceController::calibrationInternalKey() {
  Device* dev = device();
  if (!dev || !isAvailable())
    return std::string();
  return dev->stringAttributeForKey("Calibration_InternalKey");
}

bool QeD3DeviceController::selectCalibration(const std::string& key, bool withScreenMode) {
  // False means that nothing was sent and no confirmation will follow: the key is selected
  // already, or there is no instrument. A caller counting on the chain to reach the reading has to
  // go on by itself then.
  if (!isAvailable() || key == calibrationInternalKey())
    return false;
  Command command = detail::setAttributeCommand("Calibration_InternalKey", key);
  submitCommand(command);
  screenModeAfterCalibration_ = withScreenMode;
  return true;
}

void QeD3DeviceController::setScreenMeasureMode(const std::string& key) {
  if (!isAvailable())
    return;
  std::string value;
  if (supportsAIOMode()) {
    value = "AIO";
  } else {
    // Index 2 gives the CRT mode and 17 the burst mode; every other index, also that of a
    // technology without a mode of its own, falls to LCD.
    switch (DisplayTechnologyInfo::genericTypeIndex(QString::fromStdString(key))) {
      case 2:
        value = KorvelDevice::kKvDeviceQeDisplay3ScreenMeasureModeCRT();
        break;
      case 17:
        value = KorvelDevice::kKvDeviceQeDisplay3ScreenMeasureModeBurst();
        break;
      default:
        value = KorvelDevice::kKvDeviceQeDisplay3ScreenMeasureModeLCD();
        break;
    }
  }
  Command command = detail::setAttributeCommand(KorvelDevice::kKvDeviceQeDisplay3AttributeScreenMeasureMode(), value);
  submitCommand(command);
}

bool QeD3DeviceController::supportsAIOMode() {
  Device* dev = device();
  if (!dev)
    return false;
  // Only an instrument that says it has the all-in-one mode gets it: the
  // plain third generation and the earlier colorimeter refuse "AIO".
  int ignored = -1;
  // Two queries: the result of the first tells whether the attribute is there at all, and its
  // number is not used; only then is the flag itself read.
  if (!dev->intAttributeForKey(KorvelDevice::kKvDeviceQeDisplay3AIOModeSupported(), ignored))
    return false;
  return dev->boolAttributeForKey(KorvelDevice::kKvDeviceQeDisplay3AIOModeSupported());
}

void QeD3DeviceController::setLed(const std::string& config, const std::string& offTime, const std::string& onTime,
                                  const std::string& repetition) {
  if (!isAvailable())
    return;
  Command command = Command::create(KorvelDevice::kKvDeviceQeDisplay3CommandSetLed());
  command.setArgumentForKey(config, "LEDConfig");
  command.setArgumentForKey(offTime, "LEDOffTime");
  command.setArgumentForKey(onTime, "LEDOnTime");
  command.setArgumentForKey(repetition, "LEDRepetition");
  submitCommand(command);
}

void QeD3DeviceController::flashLedOnce() { setLed("FLASH", "0", "0.08", "1"); }
void QeD3DeviceController::flashLedTwice() { setLed("FLASH", "1", "1", "2"); }
void QeD3DeviceController::setPulseMode() { setLed("PULSE", "7.5", "1.4", "128"); }
void QeD3DeviceController::setFlashMode() { setLed("FLASH", "0.1", "0.1", "128"); }
void QeD3DeviceController::setLedOff() { setLed("OFF", "0", "0", "0"); }

void QeD3DeviceController::measure() {
  // Raised before the flash is sent, so that its confirmation finds the flag. The other LED calls
  // do not raise it, and their confirmations alone start no reading.
  measureAfterLed_ = true;
  flashLedOnce();
}

void QeD3DeviceController::didCalibrate(const Command&, int) {}

void QeD3DeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int code) {
  if (!acceptMeasurements(measurements, code))
    return;
  // Step 3 is the only one that waits for a reading; one that arrives in another step, say after
  // the instrument was lost (0), is dropped.
  if (currentStep() != 3)
    return;
  notifyMeasurements(measurements);
}

void QeD3DeviceController::didFinishCommand(const Command&, int code) {
  if (code == 0)
    return;
  notifyError(code);
  setStep(6, true);
}

void QeD3DeviceController::deviceBecameAvailable() {
  if (!isSupportedProduct())
    return;
  DeviceControllerStep step = currentStep();
  // Only 0 and 6 are lifted to ready; a run in step 3 keeps its step and has it set again.
  if (step == 0 || step == 6)
    step = 1;
  setStep(step, true);
}

void QeD3DeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  if (!isSupportedProduct())
    return;
  if (currentStep() == 0 || currentStep() == 6)
    setStep(1, false);
  listener->deviceControllerStepChanged(this, currentStep());
}

void QeD3DeviceController::deviceBecameUnavailable() {
  setStep(0, true);
  for (IDeviceControllerListener* l : listeners())
    if (auto* own = dynamic_cast<QeD3DeviceControllerListener*>(l))
      own->deviceControllerDidDisconnect(this);
}

void QeD3DeviceController::notifyListenerUnavailable(IDeviceControllerListener* listener) {
  notifyListenerAtStepZero(listener);
}

void QeD3DeviceController::modeChanged(const std::string& mode) {
  if (!isSupportedProduct())
    return;
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerModeChanged(this, mode);
}

void QeD3DeviceController::willPerformStep() {}

DeviceControllerStep QeD3DeviceController::nextStep() {
  if (!device())
    return 0;
  switch (currentStep()) {
    case 1:
      return 3;
    case 3:
    case 6:
      return 1;
    default:
      // Reached in step 0 with an instrument present: leaving 0 is the task of
      // deviceBecameAvailable, notifyListenerAvailable or restartSteps, not of this table.
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

void QeD3DeviceController::performStep() {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerStepChanged(this, currentStep());
}

bool QeD3DeviceController::handleResponse(const CommandResponse& response) {
  if (response.errorCode() != 0)
    return false;
  const Command command = response.command();
  const std::string name = command.name();
  if (name == KorvelDevice::kKvDeviceQeDisplay3CommandGetCalibrations()) {
    std::vector<std::map<std::string, std::string>> entries;
    try {
      entries = response.data().arrayFromData();
    } catch (const DeviceException&) {
      // An answer without its list would leave the display picker waiting:
      // it is a failed command like any other.
      notifyError(detail::kNoDataAvailable);
      setStep(6, true);
      return true;
    }
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
      auto type = entry.find("Type");
      auto key = entry.find("InternalKey");
      if (type == entry.end() || key == entry.end())
        continue;
      // A negative type is left out: "-1" is skipped, "0" and "3" are kept. Entries lacking either
      // field were skipped above; an empty list of keys still goes to the listeners.
      if (detail::leadingDecimal(type->second) >= 0)
        keys.push_back(key->second);
    }
    for (IDeviceControllerListener* l : listeners())
      if (auto* own = dynamic_cast<QeD3DeviceControllerListener*>(l))
        own->deviceControllerDidReceiveCalibrations(this, keys);
    return true;
  }
  if (name == KorvelDevice::kKvDeviceCommandSetAttribute()) {
    // Both links answer to the same command name, so the flags tell them apart. This one is tested
    // first because the matrix is confirmed before the screen mode; it returns before the second
    // flag is looked at, so one confirmation moves the chain by one link.
    if (screenModeAfterCalibration_ && isAvailable()) {
      screenModeAfterCalibration_ = false;
      setScreenMeasureMode(
          (CoreHooks::selectedDisplayKey ? CoreHooks::selectedDisplayKey() : QString()).toStdString());
      measureAfterScreenMode_ = true;
      return true;
    }
    if (measureAfterScreenMode_ && isAvailable()) {
      measureAfterScreenMode_ = false;
      measure();
      return true;
    }
    return false;
  }
  if (name == KorvelDevice::kKvDeviceQeDisplay3CommandSetLed()) {
    if (!measureAfterLed_)
      return false;
    measureAfterLed_ = false;
    // The base class's measure is named outright: the override in this class would flash the
    // indicator again, and its confirmation would lead back here without end.
    DeviceController::measure();
    return true;
  }
  return false;
}

} // namespace KorvelDevice
