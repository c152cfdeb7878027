#pragma once
// The base of every instrument controller. A controller serves one
// instrument kind (a device identifier): it follows the framework device of
// that kind, sends it commands, waits for the answer to one tracked command,
// turns device events and responses into calls of its hooks, keeps a
// numbered step that its subclass advances, and tells its listeners.
//
// Controllers are shared, one per identifier, through controllerForDevice;
// they live to the end of the process and do not own their listeners, which
// leave them when destroyed.
// Nothing here is locked: the framework's callbacks arrive on the thread that
// pumps its run loop, the user-interface thread.

#include "instruments/DeviceCenter.h"
#include "instruments/KorvelDeviceObjects.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KorvelDevice {

using DeviceControllerStep = uint32_t;

class DeviceController;

// A listener leaves every controller it joined when it is destroyed, so a
// controller, which outlives its listeners, never calls one that is gone.
class IDeviceControllerListener {
 public:
  IDeviceControllerListener();
  // A copy is a listener of its own that has joined no controller.
  IDeviceControllerListener(const IDeviceControllerListener&);
  IDeviceControllerListener& operator=(const IDeviceControllerListener&);
  virtual ~IDeviceControllerListener();
  virtual void deviceControllerStepChanged(DeviceController* controller, DeviceControllerStep step) = 0;
  virtual void deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                     const std::vector<Measurement>& measurements) = 0;
  virtual void deviceControllerDidBeginCalibration(DeviceController* controller) = 0;
  virtual void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) = 0;
  virtual void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) = 0;
  virtual void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) = 0;
  virtual void deviceControllerError(DeviceController* controller, int code) = 0;
  virtual void deviceControllerAttributesChanged(DeviceController* controller,
                                                 const std::map<std::string, std::string>& changes) = 0;
  virtual void deviceControllerDidUpdate(DeviceController* controller) = 0;

 private:
  friend class DeviceController;
  friend class ListenerSnapshot;
  // Taken from a process-wide count at construction: a listener made where
  // a destroyed one was is never taken for it.
  uint64_t serial_;
  std::vector<DeviceController*> joined_;
};

// The listeners of a controller as they were when a notification started: a
// listener may add or remove listeners from inside its callback, and one it
// removes still hears the notification under way, but one destroyed
// meanwhile is passed over.
class ListenerSnapshot {
 public:
  explicit ListenerSnapshot(const std::vector<IDeviceControllerListener*>& listeners);

  class iterator {
   public:
    iterator(const ListenerSnapshot* snapshot, size_t index) : snapshot_(snapshot), index_(index) { skipGone(); }
    IDeviceControllerListener* operator*() const { return snapshot_->entries_[index_].first; }
    iterator& operator++() {
      ++index_;
      skipGone();
      return *this;
    }
    bool operator!=(const iterator& other) const { return index_ != other.index_; }

   private:
    void skipGone();
    const ListenerSnapshot* snapshot_;
    size_t index_;
  };

  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, entries_.size()); }
  // How many listeners there were when it was taken.
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<IDeviceControllerListener*, uint64_t>> entries_;
};

class DeviceController : public IDeviceObserver, public ICommandResponseObserver {
 public:
  void deviceUpdated(const Device& device, int event) override;
  virtual ~DeviceController();

  // Commands and queries; without a device the commands send nothing and
  // the queries give their defaults. A reading is refused while another
  // tracked command (a mode change, a calibration) is awaited.
  virtual void measure();
  virtual void enable();
  virtual bool isEnabled();
  virtual void disable();
  virtual void calibrate();
  virtual void calibrateBlack();
  virtual int calibrationStatus();
  virtual bool isBlackCalibrated();
  virtual int sensorPosition();
  virtual std::string mode();
  virtual void setMode(const std::string& mode);
  virtual bool hasMode(const std::string& mode);
  virtual std::vector<std::string> modes();
  virtual int illuminationMode();
  virtual void setRecognition(const std::string& value);
  virtual int deviceError();
  virtual std::string serialNumber();
  virtual std::string calibrationMatrix();
  virtual void setReady(bool ready);
  virtual bool isReady();
  virtual bool isImplemented();
  virtual bool isLAVariant();
  virtual bool hasLAVariantMounted();
  virtual bool hasAmbientHead();

  // Response hooks.
  virtual void didBeginCalibration(const Command& command);
  virtual void didCalibrate(const Command& command, int code) = 0;
  virtual void didBeginMeasurement(const Command& command);
  virtual void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) = 0;
  virtual void didSetMode(const Command& command, int code);
  virtual void didFinishCommand(const Command& command, int code);
  virtual void didCancelMeasurement(const Command& command);
  virtual void didPrescan(const Command& command, int code);

  // Availability and change hooks.
  virtual void deviceBecameAvailable() = 0;
  virtual void notifyListenerAvailable(IDeviceControllerListener* listener) = 0;
  virtual void deviceBecameUnavailable() = 0;
  virtual void notifyListenerUnavailable(IDeviceControllerListener* listener) = 0;
  virtual void calibrationStatusChanged(int status);
  virtual void modeChanged(const std::string& mode);
  virtual void modesChanged(const std::vector<std::string>& modes);
  virtual void softwareMeasurementAvailabilityChanged(bool available);
  virtual void attributesChanged(const std::map<std::string, std::string>& changes);

  void commandResponseReceived(const CommandResponse& response) override;

  // Step machine hooks of the subclasses. nextStep raises a DeviceException
  // "nextStep undefined" for a step it has no rule for.
  virtual void willPerformStep() = 0;
  virtual DeviceControllerStep nextStep() = 0;
  virtual void performStep() = 0;
  // A response of another command than the dispatched ones; false lets
  // didFinishCommand handle it.
  virtual bool handleResponse(const CommandResponse& response);

  // The registry's: the shared controller of an instrument kind, made and
  // registered on first request; none for a kind this program does not
  // offer.
  static DeviceController* controllerForDevice(const std::string& identifier);
  static bool isDeviceSupported(const std::string& identifier);
  static DeviceController* createController(const std::string& identifier);
  // What createController makes: the table of the instrument kinds' own
  // controllers, unless a maker was put in its place (tests; null restores).
  using ControllerMaker = DeviceController* (*)(const std::string& identifier);
  static DeviceController* createKnownController(const std::string& identifier);
  static void setControllerMaker(ControllerMaker maker);

  std::string identifier() const { return identifier_; }
  void registerObservers();
  bool isRegistered() const { return registered_; }

  void addListener(IDeviceControllerListener* listener);
  void removeListener(IDeviceControllerListener* listener);

  void setStep(DeviceControllerStep step, bool perform);
  DeviceControllerStep currentStep() const { return step_; }
  void proceed();
  void notifyError(int code);

  void submitCommand(const Command& command);

  // While readings are held (a window covers the patch a run shows) no
  // screen is read: a reading asked for is sent once the hold ends, and one
  // asked for before or during a hold is dropped unheard and asked for
  // again when the hold ends, so that its patch is read again. Ending a hold
  // with `resend` false forgets the readings waiting (the run has ended).
  static void holdReadings(bool held, bool resend = true);
  static bool readingsHeld();
  // The device followed, from the shared device centre's cache; null.
  Device* device() const;
  bool findDevices(std::vector<Device>& list);
  bool selectDevice(const std::string& path);
  bool hasFeature(const std::string& feature);

  bool isAvailable() const { return available_; }
  bool isCommandPending() const { return commandPending_; }
  std::string devicePath() const { return devicePath_; }
  const std::map<std::string, std::string>& lastAttributes() const { return attributes_; }

  // The changes from old to new: keys gone (empty text), changed and new;
  // "DeviceTypeKey" is listed whenever it is in both.
  static std::map<std::string, std::string> attributeChanges(const std::map<std::string, std::string>& oldAttributes,
                                                             const std::map<std::string, std::string>& newAttributes);

 protected:
  explicit DeviceController(const std::string& identifier);

  // The listener list as a notification starts (see ListenerSnapshot).
  ListenerSnapshot listeners() const { return ListenerSnapshot(listeners_); }

  bool matchesDevice(const Device& device);
  void updateAvailability();
  void processChanges(KvDeviceChangeFlags flags);
  void notifyDeviceUpdated();
  // The listeners hear of the error and the controller stops at step 6.
  void failWith(int code);
  void notifyCalibrationBegun();
  // A failed calibration also stops the controller; the listeners hear of
  // the outcome either way.
  void notifyCalibrated(bool byButton, int code);
  // Tells the listeners of the instrument's own kind that a reading began.
  template <class OwnListener>
  void notifyMeasurementBegun(bool byButton) {
    for (IDeviceControllerListener* l : listeners())
      if (auto* own = dynamic_cast<OwnListener*>(l))
        own->deviceControllerDidBeginMeasurement(this, byButton);
  }
  // False, after failWith, for a failed or empty answer.
  bool acceptMeasurements(const std::vector<Measurement>& measurements, int code);
  void notifyMeasurements(const std::vector<Measurement>& measurements);
  // A listener that joins while the instrument is away starts at step 0.
  void notifyListenerAtStepZero(IDeviceControllerListener* listener);

 private:
  // A tracked command of that name without arguments.
  void submitNamedCommand(const char* name);
  // Sends a reading, or keeps it back while readings are held.
  void sendMeasure();
  // Whether an answer to a reading is of a screen that a hold covered.
  bool isReadingVoid(const std::string& name) const;

  DeviceControllerStep step_ = 0;
  bool available_ = false;
  bool registered_ = false;
  std::vector<IDeviceControllerListener*> listeners_;
  std::string devicePath_;
  std::string identifier_;
  std::map<std::string, std::string> attributes_;
  bool commandPending_ = false;
  // The name of the tracked command awaited while commandPending_.
  std::string awaited_;
  Receipt receipt_;
  bool ready_ = false;
  // A reading of ours is out (or waits for a hold's end), and the count of
  // holds begun when it was sent.
  bool measureOut_ = false;
  uint64_t measureHolds_ = 0;
  uint64_t measureForgotten_ = 0;
};

} // namespace KorvelDevice
