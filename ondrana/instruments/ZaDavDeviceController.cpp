/*
 * Runs a connected measuring instrument as a step machine: from ready (1) the run clears the
 * calibration (201), sets the mode (200), calibrates if needed (2), measures a spot (3) or a scan
 * (4) and returns to 1; 0 means no device and 6 a failure. Callers start the work with commands,
 * and the did... callbacks take the answers, tell the listeners and call proceed() where the run
 * has to move on. The wanted mode is shared state: it decides which calibration counts, before the
 * device has switched. The two subclasses check for a launch error before the common start-up and
 * add their own LED, aperture and failure handling.
 */
#include "instruments/ZaDavDeviceController.h"

#include "instruments/ControllerSupport.h"
#include "core/CoreHooks.h"

#include <QCoreApplication>

#include <cstdlib>

namespace KorvelDevice {

// Goes by the first letter of the hardware revision: "E1" or "K" gives true, "D4" gives false. An
// empty revision, a digit or a lower-case letter in front, and a null device also give false.
bool isSecondGenerationHardware(Device* device) {
  if (!device)
    return false;
  const std::string revision = device->stringAttributeForKey(KorvelDevice::kKvDeviceHardwareRevision());
  return !revision.empty() && revision[0] >= 'E' && revision[0] <= 'Z';
}

// The wanted mode starts as spot reflectance, so the calibration queries have a mode to judge by
// before selectMode is first called.
ZaDavDeviceController::ZaDavDeviceController(const std::string& identifier)
    : DeviceController(identifier), wantedMode_(KorvelDevice::kKvDeviceModeSpotReflectance()) {}

ZaDavDeviceController::~ZaDavDeviceController() = default;

// ---- Helpers

bool ZaDavDeviceController::byButton(const Command& command) const {
  // A command started at the instrument itself names the hardware as its source. The calibration
  // and measurement notices pass this on, so listeners can tell a button press from a command of
  // the program.
  return command.argumentForKey(KorvelDevice::kKvDeviceCommandArgSource()) == KorvelDevice::kKvDeviceCommandArgHardware();
}

// This list decides between steps 3 and 4 in nextStep: a mode that is not named here is treated as
// a scan. A new spot mode has to be added here, or its run would go to step 4.
bool ZaDavDeviceController::isSpotMode(const std::string& mode) const {
  return mode == KorvelDevice::kKvDeviceModeSpotEmission() || mode == KorvelDevice::kKvDeviceModeSpotReflectance() ||
         mode == KorvelDevice::kKvDeviceModeSpotReflectanceDual() || mode == KorvelDevice::kKvDeviceModeSpotAmbientLight() ||
         mode == KorvelDevice::kKvDeviceModeSpotM3Reflectance();
}

// Without a device the change is dropped, not kept for later, so a setting made too early has to
// be made again once the device is there.
void ZaDavDeviceController::sendAttribute(const std::string& key, const std::string& value) {
  Device* dev = device();
  if (!dev)
    return;
  Command command = detail::setAttributeCommand(key, value);
  dev->sendCommand(command);
}

// The callers test measuresLightAgainstEither first, so spot emission has already been dealt with
// there and in practice this test picks out ambient light, which accepts the black calibration
// only.
static bool emissionOrAmbient(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeSpotEmission() || mode == KorvelDevice::kKvDeviceModeSpotAmbientLight();
}

// A light is measured against either calibration; an emission scan is
// calibrated as a light spot is (its "Calibrate" is the black one).
static bool measuresLightAgainstEither(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeSpotEmission() || mode == KorvelDevice::kKvDeviceModeScanningEmission();
}

// ---- Queries

int ZaDavDeviceController::calibrationStatus() {
  // Judges by the wanted mode, not by the one the device reports, so the answer already fits a
  // mode that has been chosen but not yet set.
  Device* dev = device();
  if (!dev)
    return 0;
  if (measuresLightAgainstEither(wantedMode_))
    return isEmissionCalibrated() ? 1 : 0;
  if (emissionOrAmbient(wantedMode_))
    return isBlackCalibrated() ? 1 : 0;
  // The device's status is passed on only from -1 to 1; a value such as 2 is returned as 0, so
  // callers have just three cases to handle.
  const auto status = dev->calibrationStatus();
  return status >= -1 && status <= 1 ? static_cast<int>(status) : 0;
}

int ZaDavDeviceController::illuminationMode() {
  Device* dev = device();
  if (!dev)
    return -1;
  // The device counts differently from the callers: its 1 is returned as 0 and its 0 as 2. An
  // unknown value gives -1, the same answer as with no device.
  switch (dev->intAttributeForKey(KorvelDevice::kKvDeviceAttributeIlluminationMode())) {
    case 1:
      return 0;
    case 0:
      return 2;
    default:
      return -1;
  }
}

// Has to test the modes in the same order as calibrationStatus, or the two would disagree about
// one mode. Without a device it answers false, as there is nothing to calibrate.
bool ZaDavDeviceController::needsCalibration() {
  Device* dev = device();
  if (!dev)
    return false;
  if (measuresLightAgainstEither(wantedMode_))
    return !isEmissionCalibrated();
  if (emissionOrAmbient(wantedMode_))
    return !isBlackCalibrated();
  // Only 1 counts as calibrated, so both 0 and -1 lead to step 2.
  return dev->calibrationStatus() != 1;
}

bool ZaDavDeviceController::isEmissionCalibrated() {
  // A display is measured against the white calibration ("Calibrate") as well
  // as against the black one; the first two generations know only the white,
  // so asking them for the black would keep them waiting for ever.
  Device* dev = device();
  return isBlackCalibrated() || (dev && dev->calibrationStatus() == 1);
}

bool ZaDavDeviceController::isSecondGenerationHardware(Device* dev) {
  // The namespace has to be written out: inside the class the bare name finds this member first,
  // and the call would recurse without end.
  return KorvelDevice::isSecondGenerationHardware(dev);
}

void ZaDavDeviceController::useBasicRecognition() { setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionBasic()); }
// Does nothing at this level; the subclasses send the state on through sendIndicatorLed.
void ZaDavDeviceController::setIndicatorLed(int) {}
bool ZaDavDeviceController::hasUVCutFilter() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasUVCutFilter()); }
bool ZaDavDeviceController::hasZebraRulerSensor() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasZebraRulerSensor()); }
bool ZaDavDeviceController::hasIndicatorLed() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasIndicatorLed()); }
bool ZaDavDeviceController::hasAmbientLight() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasAmbientLight()); }
bool ZaDavDeviceController::hasLowResolution() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasLowResolution()); }
bool ZaDavDeviceController::hasUVLed() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasUVLed()); }
bool ZaDavDeviceController::hasWavelengthLed() { return hasFeature(KorvelDevice::kKvDeviceZaDavFeatureHasWavelengthLed()); }
bool ZaDavDeviceController::isUVCapable() { return hasUVLed(); }

bool ZaDavDeviceController::lowResolutionScan() {
  Device* dev = device();
  return dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceAttributeLowResolutionScan()) == KorvelDevice::kKvDeviceTrue();
}

// ---- Commands

void ZaDavDeviceController::enableCalibrationOnButtonPress() {
  Device* dev = device();
  // Sends only when the device reports a plain false. An empty answer, as from a device that does
  // not give this attribute, leaves it alone.
  if (dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceAttributeCalibratesOnButtonPress()) == KorvelDevice::kKvDeviceFalse())
    sendAttribute(KorvelDevice::kKvDeviceAttributeCalibratesOnButtonPress(), KorvelDevice::kKvDeviceTrue());
}

void ZaDavDeviceController::enableExtraAttribute() {
  Device* dev = device();
  // Both conditions must hold: hardware that is not second generation, and no low resolution
  // feature. The attribute is left out for other devices.
  if (dev && !isSecondGenerationHardware(dev) && !hasLowResolution())
    sendAttribute("K71846Q", KorvelDevice::kKvDeviceTrue());
}

void ZaDavDeviceController::selectMode(const std::string& mode) {
  // The mode is stored and step 200 entered before the command goes out, because didSetMode calls
  // proceed(), which must leave from 200. While no device is available the mode is only
  // remembered.
  wantedMode_ = mode;
  setStep(200, false);
  if (isAvailable())
    setMode(mode);
}

// With send the run waits at 201 until didFinishCommand hears that the clearing is done; without
// it the run moves on at once. Both ways lead from 201 to 200, so the step has to be set first.
void ZaDavDeviceController::clearCalibration(bool send) {
  setStep(201, false);
  if (send) {
    Command command = Command::create(KorvelDevice::kKvDeviceCommandClearCalibration());
    submitCommand(command);
  } else {
    proceed();
  }
}

// A device error is returned as it is and the step stays untouched. Otherwise the run starts over
// at 1, or at 0 while the device is unavailable, and 0 is returned.
int ZaDavDeviceController::restartSteps() {
  if (const int error = deviceError())
    return error;
  setStep(isAvailable() ? 1 : 0, true);
  return 0;
}

void ZaDavDeviceController::setLowResolutionScan(bool on) {
  if (isAvailable() && device())
    sendAttribute(KorvelDevice::kKvDeviceAttributeLowResolutionScan(), on ? KorvelDevice::kKvDeviceTrue() : KorvelDevice::kKvDeviceFalse());
}

// ---- Steps

DeviceControllerStep ZaDavDeviceController::nextStep() {
  // A whole round for a calibrated spot mode is 1, 201, 200, 3 and back to 1; without a valid
  // calibration, 2 comes between 200 and 3.
  Device* dev = device();
  if (!dev)
    return 0;
  switch (currentStep()) {
    case 0:
      return 0;
    case 1:
      return 201;
    case 2:
    case 200:
      // Step 2 asks again on leaving, so a calibration that did not succeed keeps the run at 2
      // instead of letting it measure.
      if (needsCalibration())
        return 2;
      // Here the mode the device reports counts, not the wanted one, so the step matches what the
      // instrument will really measure.
      return isSpotMode(dev->mode()) ? 3 : 4;
    case 3:
    case 4:
    case 6:
      return 1;
    case 201:
      return 200;
    default:
      // A step without an entry above, 5 for example, throws instead of moving the run to some
      // default. A new step needs its case here.
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

void ZaDavDeviceController::willPerformStep() {}

// Entering a step only tells the listeners; no command is sent to the device from here.
void ZaDavDeviceController::performStep() {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerStepChanged(this, currentStep());
}

void ZaDavDeviceController::deviceBecameAvailable() {
  const DeviceControllerStep step = currentStep();
  // A device that comes back in the middle of a run repeats its current step and gets no set-up
  // attributes. Only from 0 or 6 does the run begin afresh at 1.
  if (step != 0 && step != 6) {
    setStep(step, true);
    return;
  }
  setStep(1, true);
  enableCalibrationOnButtonPress();
  enableExtraAttribute();
}

void ZaDavDeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  const DeviceControllerStep step = currentStep();
  if (step != 0 && step != 6) {
    listener->deviceControllerStepChanged(this, step);
    return;
  }
  // The step is set with false and the new listener is told directly, so that it hears of step 1
  // without a general announcement.
  setStep(1, false);
  listener->deviceControllerStepChanged(this, 1);
  enableCalibrationOnButtonPress();
  enableExtraAttribute();
}

void ZaDavDeviceController::deviceBecameUnavailable() { setStep(0, true); }

void ZaDavDeviceController::notifyListenerUnavailable(IDeviceControllerListener* listener) {
  notifyListenerAtStepZero(listener);
}

// ---- Responses

void ZaDavDeviceController::didBeginCalibration(const Command&) { notifyCalibrationBegun(); }

void ZaDavDeviceController::didCalibrate(const Command& command, int code) {
  notifyCalibrated(byButton(command), code);
}

void ZaDavDeviceController::didBeginMeasurement(const Command& command) {
  notifyMeasurementBegun<ZaDavDeviceControllerListener>(byButton(command));
}

void ZaDavDeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int code) {
  if (!acceptMeasurements(measurements, code))
    return;
  // A result that arrives outside steps 3 and 4, say from a button press while step 2 asks for a
  // calibration, is not passed to the listeners. acceptMeasurements has seen it by then.
  if (currentStep() != 3 && currentStep() != 4)
    return;
  notifyMeasurements(measurements);
}

void ZaDavDeviceController::didSetMode(const Command&, int code) {
  if (code != 0) {
    failWith(code);
    return;
  }
  // A late answer, after the step has gone back to 0, must neither tell the listeners of a mode
  // nor move the run.
  if (currentStep() == 0)
    return;
  for (IDeviceControllerListener* l : listeners())
    if (Device* dev = device())
      l->deviceControllerModeChanged(this, dev->mode());
  // Comes after the loop, so listeners know the new mode before they hear of the step that uses
  // it.
  proceed();
}

void ZaDavDeviceController::didFinishCommand(const Command& command, int code) {
  if (code != 0) {
    failWith(code);
    return;
  }
  // Attribute commands end here too and must not move the run, or each setting sent would push it
  // one step on. Only the clearing of the calibration, awaited at 201, does.
  if (command.name() == KorvelDevice::kKvDeviceCommandClearCalibration())
    proceed();
}

void ZaDavDeviceController::calibrationStatusChanged(int status) {
  // A lost calibration sends the run to step 2 from whatever step it is in, before the listeners
  // hear the status. With -1 or 1 the step stays as it is.
  if (status == 0)
    setStep(2, true);
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerCalibrationStatusChanged(this, status);
}

// ---- Shared by the later generations

void ZaDavDeviceController::setPatchesPerLine(int count) {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return;
  // Sends only a changed count, which spares the device a needless command;
  // offerPatchesPerLineAgain is the way to send the same count once more.
  if (dev->intAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine()) != count)
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine(), std::to_string(count));
}

void ZaDavDeviceController::offerPatchesPerLineAgain(int count) {
  if (isAvailable() && device())
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine(), std::to_string(count));
}

void ZaDavDeviceController::setScanningDirection(int direction) {
  if (isAvailable() && device())
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributeScanningDirection(), std::to_string(direction));
}

// Gives 1 for forward and 2 for backward; any other text, like an unavailable device, gives 0.
int ZaDavDeviceController::scanningDirection() {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return 0;
  const std::string direction = dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeScanningDirection());
  if (direction == KorvelDevice::kKvDeviceZaDavScanningDirectionForward())
    return 1;
  if (direction == KorvelDevice::kKvDeviceZaDavScanningDirectionBackward())
    return 2;
  return 0;
}

std::string ZaDavDeviceController::lastScanningDirection() {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return KorvelDevice::kKvDeviceZaDavLastScanningDirectionUndefined();
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeLastScanningDirection());
}

bool ZaDavDeviceController::acceleratedMode() {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return false;
  // The sense is reversed: adaptive "true" means not accelerated. Any other value, an empty one
  // included, counts as accelerated, while an unavailable device counts as not accelerated.
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeAdaptiveMeasurements()) != KorvelDevice::kKvDeviceTrue();
}

void ZaDavDeviceController::setAcceleratedMode(bool on) {
  // Accelerated means the instrument's adaptive measurements are off.
  if (isAvailable() && device())
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributeAdaptiveMeasurements(), on ? KorvelDevice::kKvDeviceFalse() : KorvelDevice::kKvDeviceTrue());
}

void ZaDavDeviceController::setRecognitionPosition() { setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPosition()); }

void ZaDavDeviceController::startPrecisionCalibration() {
  if (isAvailable() && device())
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributePrecisionCalibration(), "yes");
}

void ZaDavDeviceController::simulateLampRestore() {
  if (isAvailable() && device())
    sendAttribute("SimulateLampRestore", "yes");
}

void ZaDavDeviceController::takeLedControl() {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return;
  const std::string key = KorvelDevice::kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication();
  // Asks the instrument to stop lighting the LED by itself, and only if it reports that it still
  // does. sendIndicatorLed depends on this attribute being true and otherwise sends nothing.
  if (dev->stringAttributeForKey(key) == KorvelDevice::kKvDeviceFalse())
    sendAttribute(key, KorvelDevice::kKvDeviceTrue());
}

void ZaDavDeviceController::sendIndicatorLed(int state) {
  if (!isAvailable())
    return;
  std::string led;
  switch (state) {
    case 2:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedMeasureFailed();
      break;
    case 3:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedMeasureWrongRow();
      break;
    case 4:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedWaitForScanLeft();
      break;
    case 5:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedWaitForScanRight();
      break;
    case 6:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedWaitForScan();
      break;
    case 7:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedOff();
      break;
    // State 1 and any number without a case, 9 for example, show the success signal, so turning
    // the LED off needs an explicit 7.
    default:
      led = KorvelDevice::kKvDeviceZaDavIndicatorLedMeasureSucceeded();
      break;
  }
  Device* dev = device();
  // Only once the instrument no longer lights the LED by itself.
  if (dev && dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication()) == KorvelDevice::kKvDeviceTrue())
    sendAttribute(KorvelDevice::kKvDeviceZaDavAttributeIndicatorLed(), led);
}

// The calibration is cleared first and the reset follows. Without send the device gets neither
// command and the run just moves on to step 200.
void ZaDavDeviceController::resetWithClearCalibration(bool send) {
  clearCalibration(send);
  if (isAvailable() && send && device())
    sendAttribute("Reset", "All");
}

bool ZaDavDeviceController::handleLampRestore(const CommandResponse& response) {
  // Claims only a successful "LampRestore" answer; a failed one, or the answer to another command,
  // returns false and is left to the caller.
  if (response.errorCode() != 0 || response.command().name() != "LampRestore")
    return false;
  const QString title = QCoreApplication::translate("QObject", "Precision Calibration");
  const QString text =
      QCoreApplication::translate("QObject", "A precision calibration is necessary.\n This process can take several minutes.");
  for (size_t i = 0, n = listeners().size(); i < n; ++i)
    CoreHooks::inform(title, text);
  return true;
}

// A null listener means that all listeners are told, otherwise only the given one. True tells the
// caller to stop, before any set-up attribute goes to a device that failed to start.
bool ZaDavDeviceController::reportLaunchErrorTo(IDeviceControllerListener* listener) {
  const int error = deviceError();
  if (error == 0)
    return false;
  // Step 6 is set before the error is told, so a listener that asks for the step meanwhile sees
  // the failure. It also lets the next successful start begin at 1.
  setStep(6, false);
  if (listener)
    listener->deviceControllerError(this, error);
  else
    notifyError(error);
  return true;
}

void ZaDavDeviceController::tellAttributeChanges(const std::map<std::string, std::string>& changes) {
  for (IDeviceControllerListener* l : listeners())
    if (dynamic_cast<ZaDavDeviceControllerListener*>(l))
      l->deviceControllerAttributesChanged(this, changes);
}

// ---- First and second generation

ZaDavGen2DeviceController::ZaDavGen2DeviceController() : ZaDavDeviceController(KorvelDevice::kKvDeviceIdentifierZaDav()) {}

ZaDavGen2DeviceController::ZaDavGen2DeviceController(const std::string& identifier)
    : ZaDavDeviceController(identifier) {}

ZaDavGen2DeviceController::~ZaDavGen2DeviceController() = default;

// First generation hardware is left out here and in setIndicatorLed, so its LED is never switched
// by the program.
void ZaDavGen2DeviceController::takeLedControl() {
  if (isSecondGenerationHardware(device()))
    ZaDavDeviceController::takeLedControl();
}

void ZaDavGen2DeviceController::setIndicatorLed(int state) {
  if (isSecondGenerationHardware(device()))
    sendIndicatorLed(state);
}

void ZaDavGen2DeviceController::resetCalibration(bool send) { resetWithClearCalibration(send); }

void ZaDavGen2DeviceController::deviceBecameAvailable() {
  if (reportLaunchErrorTo(nullptr))
    return;
  // The LED request goes out before the base class announces a step, and also when a run resumes
  // in the middle.
  takeLedControl();
  ZaDavDeviceController::deviceBecameAvailable();
}

void ZaDavGen2DeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  if (reportLaunchErrorTo(listener))
    return;
  ZaDavDeviceController::notifyListenerAvailable(listener);
}

void ZaDavGen2DeviceController::didMeasure(const Command& command, const std::vector<Measurement>& measurements,
                                           int code) {
  if (code != 0 || measurements.empty()) {
    // In dual scanning mode the direction goes back to 1 before the failure is told, so the next
    // attempt does not start with the direction left from the failed one.
    if (mode() == KorvelDevice::kKvDeviceModeScanningReflectanceDual())
      setScanningDirection(1);
    failWith(code);
    return;
  }
  ZaDavDeviceController::didMeasure(command, measurements, code);
}

void ZaDavGen2DeviceController::attributesChanged(const std::map<std::string, std::string>& changes) {
  tellAttributeChanges(changes);
}

bool ZaDavGen2DeviceController::handleResponse(const CommandResponse& response) { return handleLampRestore(response); }

// ---- Third generation

const char* const ZaDav3DeviceController::kEmissionScanMode = "EmissionScan";
const char* const ZaDav3DeviceController::kEmissionScanPositions = "EmissionScanPositions";

ZaDav3DeviceController::ZaDav3DeviceController() : ZaDavDeviceController(KorvelDevice::kKvDeviceIdentifierZaDav3()) {}

ZaDav3DeviceController::~ZaDav3DeviceController() = default;

// Reads the illumination as text, not as the number the base class uses, and knows only two
// results: 3 for M3 and 0 for everything else. No device gives -1.
int ZaDav3DeviceController::illuminationMode() {
  Device* dev = device();
  if (!dev)
    return -1;
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceAttributeIllumination()) == KorvelDevice::kKvDeviceIlluminationM3() ? 3 : 0;
}

int ZaDav3DeviceController::deviceTypeKind() {
  Device* dev = device();
  if (!dev)
    return 0;
  const std::string type = dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavDeviceTypeKey());
  if (type.empty())
    return 0;
  // 0 means the type is not known, 1 the SA type and 2 any other text. Callers have to keep 0
  // apart, as attributesChanged does, since a missing type says nothing about the model.
  return type == KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3SA() ? 1 : 2;
}

bool ZaDav3DeviceController::isLAVariant() { return deviceTypeKind() == 2; }

// An unknown type gets the plain name, so the text can change once the device has reported its
// type.
std::string ZaDav3DeviceController::modelName() { return deviceTypeKind() == 2 ? "ZaDav 3 PLUS" : "ZaDav 3"; }

bool ZaDav3DeviceController::hasM3Head() {
  Device* dev = device();
  if (!dev)
    return false;
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey()).find_first_of("M3") != std::string::npos;
}

// The head is asked before the type, so a device with the M3 head gives 2 whatever its type. These
// numbers differ from those of deviceTypeKind, whose 2 becomes 1 here.
int ZaDav3DeviceController::modelKind() {
  if (hasM3Head())
    return 2;
  return deviceTypeKind() == 2 ? 1 : 0;
}

bool ZaDav3DeviceController::hasAmbientHead() {
  Device* dev = device();
  if (!dev)
    return false;
  return dev->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey()).find(KorvelDevice::kKvDeviceZaDavDeviceAmientHead()) !=
         std::string::npos;
}

// Answers without looking at the revision, even one that begins with E to Z. The LED methods of
// this class therefore do not depend on it.
bool ZaDav3DeviceController::isSecondGenerationHardware(Device*) { return false; }

void ZaDav3DeviceController::setIndicatorLed(int state) { sendIndicatorLed(state); }

void ZaDav3DeviceController::resetCalibration(bool send) { resetWithClearCalibration(send); }

void ZaDav3DeviceController::setRecognitionPositionDark() { setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPositionDark()); }

// -1 switches off the check in attributesChanged. 2 is stored as 1, and a value outside -1 to 2,
// such as 5, leaves the earlier choice in place.
void ZaDav3DeviceController::setAperture(int value) {
  if (value >= -1 && value <= 1)
    aperture_ = value;
  else if (value == 2)
    aperture_ = 1;
}

std::string ZaDav3DeviceController::emissionScanIntegrationTime() {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return "0";
  return dev->stringAttributeForKey("EmissionScanIntegrationTime");
}

void ZaDav3DeviceController::setEmissionScanIntegrationTime(const std::string& text) {
  Device* dev = device();
  if (isAvailable() && dev)
    dev->sendSetAttributeCommand("EmissionScanIntegrationTime", text);
}

void ZaDav3DeviceController::setEmissionBacklight(const std::string& text) {
  Device* dev = device();
  if (isAvailable() && dev)
    dev->sendSetAttributeCommand("EmissionBacklight", text);
}

// Appends to the caller's list without emptying it. "12.5;30" adds 12.5 and 30; an empty text
// still adds one 0, and so does a semicolon at the end.
void ZaDav3DeviceController::emissionScanPositions(std::vector<double>& positions) {
  Device* dev = device();
  if (!isAvailable() || !dev)
    return;
  const std::string text = dev->stringAttributeForKey(kEmissionScanPositions);
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    // For the last part end is npos, so the length is far too large, and substr cuts it at the end
    // of the text.
    positions.push_back(std::strtod(text.substr(start, end - start).c_str(), nullptr));
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
}

void ZaDav3DeviceController::deviceBecameAvailable() {
  if (reportLaunchErrorTo(nullptr))
    return;
  takeLedControl();
  ZaDavDeviceController::deviceBecameAvailable();
}

void ZaDav3DeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  if (reportLaunchErrorTo(listener))
    return;
  // A listener that joins mid-run hears where the run is; the run goes on
  // rather than starting over at "ready".
  const DeviceControllerStep step = currentStep();
  // The launch error has been ruled out above, so a 6 found here is left from an earlier failure
  // and the run may start again at 1.
  if (step != 0 && step != 6) {
    listener->deviceControllerStepChanged(this, step);
    return;
  }
  setStep(1, false);
  listener->deviceControllerStepChanged(this, 1);
  enableCalibrationOnButtonPress();
}

void ZaDav3DeviceController::didMeasure(const Command& command, const std::vector<Measurement>& measurements,
                                        int code) {
  if (code != 0 || measurements.empty()) {
    if (mode() == KorvelDevice::kKvDeviceModeScanningReflectanceDual())
      setScanningDirection(1);
    // An empty result with code 0 is reported as missing data, since a 0 would tell the listeners
    // of an error without a cause.
    notifyError(code != 0 ? code : detail::kNoDataAvailable);
    // Code 80: the ambient head is missing; the user mounts it and measures
    // again.
    setStep(code == 80 ? 3 : 6, true);
    return;
  }
  ZaDavDeviceController::didMeasure(command, measurements, code);
}

void ZaDav3DeviceController::attributesChanged(const std::map<std::string, std::string>& changes) {
  const int kind = deviceTypeKind();
  // Type 1 belongs to aperture 0 and type 2 to aperture 1. With aperture_ at 1 and a device of
  // type 1 the check fails; an unknown type or an aperture_ of -1 skips it.
  if (kind != 0 && aperture_ != -1 && ((kind == 1 && aperture_ != 0) || (kind == 2 && aperture_ != 1))) {
    // A device with the wrong aperture is treated as absent: the run goes to step 0 and the
    // listeners do not get these attribute changes.
    deviceBecameUnavailable();
    return;
  }
  tellAttributeChanges(changes);
}

bool ZaDav3DeviceController::handleResponse(const CommandResponse& response) { return handleLampRestore(response); }

} // namespace KorvelDevice
