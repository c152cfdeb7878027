#include "instruments/DeviceController.h"

#include "instruments/ControllerSupport.h"
#include "instruments/DeviceIdentifiers.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace KorvelDevice {

namespace {

// The listeners alive, by address, with their serials. Listeners are made
// and destroyed on more than one thread (a page's worker may own one).
struct LiveListeners {
  std::mutex lock;
  uint64_t lastSerial = 0;
  std::unordered_map<const IDeviceControllerListener*, uint64_t> serials;
};

LiveListeners& liveListeners() {
  // Never destroyed: listeners of static lifetime go at exit in any order.
  static auto* const live = new LiveListeners;
  return *live;
}

// The process's hold on screen readings, and the controllers whose reading
// waits for its end. Controllers live to the end of the process.
struct ReadingHold {
  bool held = false;
  uint64_t holds = 0;
  // Holds ended without their readings (the run is over).
  uint64_t forgotten = 0;
  std::vector<DeviceController*> waiting;
};

ReadingHold& readingHold() {
  static auto* const hold = new ReadingHold;
  return *hold;
}

uint64_t enterLive(const IDeviceControllerListener* listener) {
  LiveListeners& live = liveListeners();
  std::lock_guard<std::mutex> guard(live.lock);
  const uint64_t serial = ++live.lastSerial;
  live.serials[listener] = serial;
  return serial;
}

} // namespace

IDeviceControllerListener::IDeviceControllerListener() : serial_(enterLive(this)) {}

IDeviceControllerListener::IDeviceControllerListener(const IDeviceControllerListener&)
    : serial_(enterLive(this)) {}

IDeviceControllerListener& IDeviceControllerListener::operator=(const IDeviceControllerListener&) { return *this; }

IDeviceControllerListener::~IDeviceControllerListener() {
  {
    LiveListeners& live = liveListeners();
    std::lock_guard<std::mutex> guard(live.lock);
    live.serials.erase(this);
  }
  // removeListener takes the controller off joined_.
  while (!joined_.empty())
    joined_.back()->removeListener(this);
}

ListenerSnapshot::ListenerSnapshot(const std::vector<IDeviceControllerListener*>& listeners) {
  entries_.reserve(listeners.size());
  for (IDeviceControllerListener* listener : listeners)
    entries_.emplace_back(listener, listener->serial_);
}

void ListenerSnapshot::iterator::skipGone() {
  LiveListeners& live = liveListeners();
  std::lock_guard<std::mutex> guard(live.lock);
  for (; index_ < snapshot_->entries_.size(); ++index_) {
    const auto& [listener, serial] = snapshot_->entries_[index_];
    const auto found = live.serials.find(listener);
    if (found != live.serials.end() && found->second == serial)
      return;
  }
}

DeviceController::DeviceController(const std::string& identifier)
    : identifier_(identifier), receipt_(Receipt::create(std::string())) {}

DeviceController::~DeviceController() {
  auto& waiting = readingHold().waiting;
  waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
  for (IDeviceControllerListener* listener : listeners_) {
    auto& joined = listener->joined_;
    joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
  }
  listeners_.clear();
  if (registered_) {
    DeviceCenter* centre = DeviceCenter::sharedInstance();
    try {
      centre->unregisterDeviceObserver(this, identifier_);
    } catch (const DeviceException&) {
    }
    try {
      centre->unregisterCommandResponseObserver(this, identifier_);
    } catch (const DeviceException&) {
    }
    registered_ = false;
  }
  identifier_.clear();
  devicePath_.clear();
  available_ = false;
  try {
    receipt_.deallocate();
  } catch (...) {
  }
  attributes_.clear();
}

// ---- Queries and commands --------------------------------------------------

Device* DeviceController::device() const {
  if (devicePath_.empty())
    return nullptr;
  return DeviceCenter::sharedInstance()->deviceByPath(devicePath_);
}

void DeviceController::submitCommand(const Command& command) {
  Device* d = device();
  if (!d)
    return;
  commandPending_ = true;
  awaited_ = command.name();
  receipt_ = d->sendCommand(command);
}

void DeviceController::submitNamedCommand(const char* name) {
  if (!device())
    return;
  submitCommand(Command::create(name));
}

void DeviceController::measure() {
  if (!device())
    return;
  // A reading asked for while another command is awaited (a mode change, a
  // calibration) would take the place of that command, whose answer the
  // steps wait on and would then never hear: it is refused, and the page
  // asks again once the instrument is ready.
  if (commandPending_ && awaited_ != KorvelDevice::kKvDeviceCommandMeasure())
    return;
  measureOut_ = true;
  sendMeasure();
}

void DeviceController::sendMeasure() {
  ReadingHold& hold = readingHold();
  if (hold.held) {
    // Nothing else of this instrument counts until the reading is sent.
    commandPending_ = true;
    awaited_ = KorvelDevice::kKvDeviceCommandMeasure();
    receipt_ = Receipt::create(std::string());
    if (std::find(hold.waiting.begin(), hold.waiting.end(), this) == hold.waiting.end())
      hold.waiting.push_back(this);
    return;
  }
  measureHolds_ = hold.holds;
  measureForgotten_ = hold.forgotten;
  submitNamedCommand("Measure");
}

void DeviceController::holdReadings(bool held, bool resend) {
  ReadingHold& hold = readingHold();
  if (held) {
    if (!hold.held) {
      hold.held = true;
      ++hold.holds;
    }
    return;
  }
  if (hold.held && !resend)
    ++hold.forgotten;
  hold.held = false;
  std::vector<DeviceController*> waiting;
  waiting.swap(hold.waiting);
  for (DeviceController* controller : waiting) {
    if (resend && controller->measureOut_) {
      controller->sendMeasure();
    } else {
      controller->measureOut_ = false;
      controller->commandPending_ = false;
    }
  }
}

bool DeviceController::readingsHeld() { return readingHold().held; }

bool DeviceController::isReadingVoid(const std::string& name) const {
  if (name != KorvelDevice::kKvDeviceCommandMeasure() && name != KorvelDevice::kKvDeviceCommandBeginMeasure())
    return false;
  const ReadingHold& hold = readingHold();
  // A reading started by the instrument's own button while a window covers
  // the screen is no reading of the run's patch either.
  return hold.held || (measureOut_ && measureHolds_ != hold.holds);
}
void DeviceController::enable() { submitNamedCommand("Enable"); }
void DeviceController::disable() { submitNamedCommand("Disable"); }
void DeviceController::calibrate() { submitNamedCommand("Calibrate"); }
void DeviceController::calibrateBlack() { submitNamedCommand("CalibrateBlack"); }

bool DeviceController::isEnabled() {
  Device* d = device();
  return d ? d->enabled() : false;
}

int DeviceController::calibrationStatus() {
  Device* d = device();
  if (!d)
    return 0;
  const KvCalibrationStatus status = d->calibrationStatus();
  return status >= -1 && status <= 1 ? int(status) : 0;
}

bool DeviceController::isBlackCalibrated() {
  Device* d = device();
  return d ? d->stringAttributeForKey("IsBlackCalibrated") == "true" : false;
}

int DeviceController::sensorPosition() {
  Device* d = device();
  if (!d)
    return -1;
  const std::string position = d->stringAttributeForKey("SensorPosition");
  if (position == "WhiteTile")
    return 0;
  if (position == "Substrate")
    return 1;
  if (position == "Projector")
    return 2;
  if (position == "Ambient")
    return 3;
  return -1;
}

std::string DeviceController::mode() {
  Device* d = device();
  return d ? d->mode() : std::string();
}

void DeviceController::setMode(const std::string& mode) {
  if (!device())
    return;
  Command command = Command::create("SetMode");
  command.setArgumentForKey(mode, "Mode");
  submitCommand(command);
}

bool DeviceController::hasMode(const std::string& mode) {
  const std::vector<std::string> all = modes();
  return std::find(all.begin(), all.end(), mode) != all.end();
}

std::vector<std::string> DeviceController::modes() {
  Device* d = device();
  return d ? d->modes() : std::vector<std::string>();
}

int DeviceController::illuminationMode() { return -1; }

void DeviceController::setRecognition(const std::string& value) {
  Device* d = device();
  if (!available_ || !d)
    return;
  const std::string& key = KorvelDevice::kKvDeviceZaDavAttributeRecognition();
  if (d->stringAttributeForKey(key) == value)
    return;
  // Untracked: the awaited command and its receipt stay as they are.
  Command command = Command::create(KorvelDevice::kKvDeviceCommandSetAttribute());
  command.setArgumentForKey(key, "key");
  command.setArgumentForKey(value, "value");
  d->sendCommand(command);
}

int DeviceController::deviceError() {
  Device* d = device();
  if (!d)
    return 0;
  int code = -1;
  if (!d->intAttributeForKey(KorvelDevice::kKvDeviceLastLaunchErrorCode(), code))
    return 0;
  return code;
}

std::string DeviceController::serialNumber() {
  Device* d = device();
  return d ? d->serialNumber() : std::string();
}

std::string DeviceController::calibrationMatrix() {
  Device* d = device();
  return d ? d->calibrationMatrix() : std::string();
}

void DeviceController::setReady(bool ready) { ready_ = ready; }
bool DeviceController::isReady() { return ready_; }
bool DeviceController::isImplemented() { return true; }
bool DeviceController::isLAVariant() { return false; }
bool DeviceController::hasLAVariantMounted() { return false; }
bool DeviceController::hasAmbientHead() { return true; }

bool DeviceController::hasFeature(const std::string& feature) {
  Device* d = device();
  if (!d)
    return false;
  const std::map<std::string, bool> features = d->features();
  const auto it = features.find(feature);
  return it != features.end() && it->second;
}

// ---- Hooks with a default ----------------------------------------------------

void DeviceController::didBeginCalibration(const Command&) {}
void DeviceController::didBeginMeasurement(const Command&) {}
void DeviceController::didSetMode(const Command&, int) {}
void DeviceController::didFinishCommand(const Command&, int) {}
void DeviceController::didCancelMeasurement(const Command&) {}
void DeviceController::didPrescan(const Command&, int) {}
void DeviceController::calibrationStatusChanged(int) {}
void DeviceController::modeChanged(const std::string&) {}
void DeviceController::modesChanged(const std::vector<std::string>&) {}
void DeviceController::softwareMeasurementAvailabilityChanged(bool) {}
void DeviceController::attributesChanged(const std::map<std::string, std::string>&) {}
bool DeviceController::handleResponse(const CommandResponse&) { return false; }

// ---- Device events -----------------------------------------------------------

bool DeviceController::matchesDevice(const Device& device) {
  const std::string path = device.path();
  if (devicePath_.empty())
    devicePath_ = path;
  return path == devicePath_;
}

void DeviceController::deviceUpdated(const Device& device, int event) {
  if (matchesDevice(device)) {
    updateAvailability();
    if (event == 3)
      processChanges(device.changesSinceLastUpdate());
    if (event != 2) {
      notifyDeviceUpdated();
      return;
    }
  } else if (event != 2) {
    notifyDeviceUpdated();
    return;
  }
  // The device is gone: follow another usable one of the kind, if any.
  // The framework gives no list at all when no device of the kind is left;
  // the path is forgotten then too, or a device of the kind attached later
  // would never be followed.
  if (device.path() == devicePath_) {
    std::vector<Device> list;
    findDevices(list);
    const auto other =
        std::find_if(list.begin(), list.end(), [this](const Device& d) { return d.path() != devicePath_; });
    if (other != list.end())
      selectDevice(other->path());
    else
      devicePath_.clear();
  }
  notifyDeviceUpdated();
}

void DeviceController::notifyDeviceUpdated() {
  for (IDeviceControllerListener* listener : listeners())
    listener->deviceControllerDidUpdate(this);
}

void DeviceController::updateAvailability() {
  bool now = deviceError() != 0;
  if (!now) {
    Device* d = device();
    now = d && d->connected() && d->available() && d->enabled();
  }
  if (now == available_)
    return;
  available_ = now;
  commandPending_ = false;
  if (available_)
    deviceBecameAvailable();
  else
    deviceBecameUnavailable();
}

void DeviceController::processChanges(KvDeviceChangeFlags flags) {
  Device* d = device();
  if (!d || !available_)
    return;
  if (flags & 0x1)
    calibrationStatusChanged(int(d->calibrationStatus()));
  if (flags & 0x4)
    modeChanged(d->mode());
  if (flags & 0x8)
    modesChanged(d->modes());
  if (flags & 0x100)
    softwareMeasurementAvailabilityChanged(d->softwareMeasurementAvailable());
  if (flags & 0x400) {
    const std::map<std::string, std::string> changes = attributeChanges(attributes_, d->attributes());
    attributes_ = d->attributes();
    if (!changes.empty())
      attributesChanged(changes);
  }
}

std::map<std::string, std::string> DeviceController::attributeChanges(
    const std::map<std::string, std::string>& oldAttributes, const std::map<std::string, std::string>& newAttributes) {
  std::map<std::string, std::string> changes;
  for (const auto& [key, value] : oldAttributes) {
    const auto now = newAttributes.find(key);
    if (now == newAttributes.end())
      changes[key] = std::string();
    else if (now->second != value || key == "DeviceTypeKey")
      changes[key] = now->second;
  }
  for (const auto& [key, value] : newAttributes)
    if (oldAttributes.find(key) == oldAttributes.end())
      changes[key] = value;
  return changes;
}

bool DeviceController::findDevices(std::vector<Device>& list) {
  list.clear();
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  OwnedReference name(kv::KvStringWithCStringUsingEncoding(identifier_.c_str(), 0));
  OwnedReference devices(kv::KvDeviceCenterCopyDevicesWithName(centre->reference(), name.ref()));
  if (!devices.ref())
    return false;
  const int64_t count = kv::KvArrayGetCount(devices.ref());
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef element = kv::KvDynamicCast(kv::KvArrayGetValueAtIndex(devices.ref(), i), "KvDeviceRef");
    if (!element)
      continue;
    Device candidate(element, true);
    if (candidate.connected() && candidate.available() && candidate.enabled())
      list.push_back(candidate);
  }
  return true;
}

bool DeviceController::selectDevice(const std::string& path) {
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  FrameworkString p(path);
  const KvTypeRef found = kv::KvDeviceCenterGetDeviceByPath(centre->reference(), p.ref());
  if (!found)
    return false;
  available_ = false;
  step_ = 0;
  commandPending_ = false;
  devicePath_ = path;
  deviceUpdated(Device(found, true), 3);
  return true;
}

// ---- Responses ---------------------------------------------------------------

void DeviceController::commandResponseReceived(const CommandResponse& response) {
  if (response.devicePath() != devicePath_)
    return;
  const Command command = response.command();
  const std::string name = command.name();
  const int code = response.errorCode();
  // While a tracked command is awaited only its own answer counts; the
  // beginning of a calibration always does (the instrument's button starts
  // one on its own).
  if (commandPending_ && !command.receipt().isEqualTo(receipt_) && name != KorvelDevice::kKvDeviceCommandBeginCalibrate())
    return;
  if (isReadingVoid(name)) {
    // The instrument may have read whatever covered the screen: the answer
    // goes unheard and the patch is read again, after the hold if one is on.
    if (name != KorvelDevice::kKvDeviceCommandMeasure() || !measureOut_)
      return;
    if (measureForgotten_ == readingHold().forgotten) {
      sendMeasure();
    } else {
      measureOut_ = false;
      commandPending_ = false;
    }
    return;
  }
  commandPending_ = false;
  if (name == KorvelDevice::kKvDeviceCommandMeasure())
    measureOut_ = false;

  if (name == KorvelDevice::kKvDeviceCommandBeginCalibrate())
    didBeginCalibration(command);
  else if (name == KorvelDevice::kKvDeviceCommandCalibrate() || name == KorvelDevice::kKvDeviceZaDavCommandCalibrateBlack())
    didCalibrate(command, code);
  else if (name == KorvelDevice::kKvDeviceCommandCancelMeasure())
    didCancelMeasurement(command);
  else if (name == KorvelDevice::kKvDeviceCommandBeginMeasure())
    didBeginMeasurement(command);
  else if (name == KorvelDevice::kKvDeviceCommandMeasure())
    didMeasure(command, response.containsMeasurements() ? response.measurements() : std::vector<Measurement>(), code);
  else if (name == KorvelDevice::kKvDeviceCommandSetMode())
    didSetMode(command, code);
  else if (name == KorvelDevice::kKvDeviceQeSortaCommandPrescan())
    didPrescan(command, code);
  else if (!handleResponse(response))
    didFinishCommand(command, code);
}

// ---- Step machine and listeners ---------------------------------------------

void DeviceController::setStep(DeviceControllerStep step, bool perform) {
  step_ = step;
  if (perform)
    performStep();
}

void DeviceController::proceed() {
  const int error = deviceError();
  if (error != 0) {
    notifyError(error);
    return;
  }
  step_ = nextStep();
  willPerformStep();
  performStep();
}

void DeviceController::notifyError(int code) {
  for (IDeviceControllerListener* listener : listeners())
    listener->deviceControllerError(this, code);
}

void DeviceController::failWith(int code) {
  notifyError(code);
  setStep(6, true);
}

void DeviceController::notifyCalibrationBegun() {
  for (IDeviceControllerListener* listener : listeners())
    listener->deviceControllerDidBeginCalibration(this);
}

void DeviceController::notifyCalibrated(bool byButton, int code) {
  if (code != 0)
    failWith(code);
  for (IDeviceControllerListener* listener : listeners())
    listener->deviceControllerDidCalibrate(this, byButton, code);
}

bool DeviceController::acceptMeasurements(const std::vector<Measurement>& measurements, int code) {
  if (code != 0 || measurements.empty()) {
    // An empty reading that the device reports as no error still has no data:
    // code 0 would reach the user as an error without a message.
    failWith(code != 0 ? code : detail::kNoDataAvailable);
    return false;
  }
  return true;
}

void DeviceController::notifyListenerAtStepZero(IDeviceControllerListener* listener) {
  setStep(0, false);
  listener->deviceControllerStepChanged(this, 0);
}

void DeviceController::notifyMeasurements(const std::vector<Measurement>& measurements) {
  for (IDeviceControllerListener* listener : listeners())
    listener->deviceControllerDidReceiveMeasurement(this, measurements);
}

void DeviceController::addListener(IDeviceControllerListener* listener) {
  if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
    return;
  listeners_.push_back(listener);
  listener->joined_.push_back(this);
  if (available_)
    notifyListenerAvailable(listener);
  else
    notifyListenerUnavailable(listener);
}

void DeviceController::removeListener(IDeviceControllerListener* listener) {
  if (!listener)
    return;
  const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  // One that is not listening may be gone already (it left when destroyed):
  // only the address is compared then.
  if (found == listeners_.end())
    return;
  listeners_.erase(found);
  auto& joined = listener->joined_;
  joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
}

void DeviceController::registerObservers() {
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  centre->registerDeviceObserver(this, identifier_);
  centre->registerCommandResponseObserver(this, identifier_, true);
  registered_ = true;
}

} // namespace KorvelDevice
