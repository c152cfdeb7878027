#pragma once
// The handheld spectrophotometers. ZaDavDeviceController carries what all
// three generations share (step sequence, mode selection, calibration
// handling, feature queries); ZaDavGen2DeviceController drives the first and
// second generation, ZaDav3DeviceController the third with its heads and
// apertures.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace KorvelDevice {

// True when the device's hardware revision starts with a letter from E to Z.
bool isSecondGenerationHardware(Device* device);

class ZaDavDeviceControllerListener : public IDeviceControllerListener {
 public:
  virtual void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) = 0;
};

class ZaDavDeviceController : public DeviceController {
 public:
  // Steps: 0 no instrument; 1 connected; 2 calibration needed; 3 spot
  // measuring; 4 scanning; 6 error; 200 mode selected; 201 calibration
  // cleared.
  explicit ZaDavDeviceController(const std::string& identifier);
  ~ZaDavDeviceController() override;

  int calibrationStatus() override;
  int illuminationMode() override;

  virtual bool isSecondGenerationHardware(Device* device);
  virtual void useBasicRecognition();
  virtual void setIndicatorLed(int state);
  virtual bool hasUVCutFilter();
  virtual bool hasZebraRulerSensor();
  virtual bool hasIndicatorLed();
  virtual bool hasAmbientLight();
  virtual bool hasLowResolution();
  virtual bool hasUVLed();
  virtual bool hasWavelengthLed();
  virtual bool isUVCapable();
  virtual void enableCalibrationOnButtonPress();
  virtual void enableExtraAttribute();

  void selectMode(const std::string& mode);
  const std::string& wantedMode() const { return wantedMode_; }
  void clearCalibration(bool send);
  int restartSteps();
  void setLowResolutionScan(bool on);
  virtual bool lowResolutionScan();
  bool needsCalibration();

 protected:
  // Whether an emission reading may start: the white or the black
  // calibration.
  bool isEmissionCalibrated();

  void didBeginCalibration(const Command& command) override;
  void didCalibrate(const Command& command, int code) override;
  void didBeginMeasurement(const Command& command) override;
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void didSetMode(const Command& command, int code) override;
  void didFinishCommand(const Command& command, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void deviceBecameUnavailable() override;
  void notifyListenerUnavailable(IDeviceControllerListener* listener) override;
  void calibrationStatusChanged(int status) override;
  void willPerformStep() override;
  DeviceControllerStep nextStep() override;
  void performStep() override;

  // Shared by the later generations (each makes them public). Virtual, so
  // that the pages' reactions can be told apart from a device's.
  virtual void setPatchesPerLine(int count);
  // The same count sent even when the instrument holds it already: the row
  // is offered again (after Cancel the user picks where to go on).
  virtual void offerPatchesPerLineAgain(int count);
  virtual void setScanningDirection(int direction);
  virtual int scanningDirection();
  virtual std::string lastScanningDirection();
  bool acceleratedMode();
  void setAcceleratedMode(bool on);
  void setRecognitionPosition();
  virtual void startPrecisionCalibration();
  virtual void simulateLampRestore();
  void takeLedControl();
  void sendIndicatorLed(int state);
  void resetWithClearCalibration(bool send);
  // The "LampRestore" box, once per listener.
  bool handleLampRestore(const CommandResponse& response);
  // The later generations' start: an error first, then the LED.
  bool reportLaunchErrorTo(IDeviceControllerListener* listener);

  // Attribute changes go only to the handheld's own listeners.
  void tellAttributeChanges(const std::map<std::string, std::string>& changes);
  bool byButton(const Command& command) const;
  bool isSpotMode(const std::string& mode) const;
  // Sends a set-attribute command straight to the device (not awaited).
  void sendAttribute(const std::string& key, const std::string& value);

 private:
  std::string wantedMode_;
};

class ZaDavGen2DeviceController : public ZaDavDeviceController {
 public:
  ZaDavGen2DeviceController();
  explicit ZaDavGen2DeviceController(const std::string& identifier);
  ~ZaDavGen2DeviceController() override;

  using ZaDavDeviceController::acceleratedMode;
  using ZaDavDeviceController::lastScanningDirection;
  using ZaDavDeviceController::scanningDirection;
  using ZaDavDeviceController::setAcceleratedMode;
  using ZaDavDeviceController::setPatchesPerLine;
  using ZaDavDeviceController::offerPatchesPerLineAgain;
  using ZaDavDeviceController::setRecognitionPosition;
  using ZaDavDeviceController::setScanningDirection;
  using ZaDavDeviceController::simulateLampRestore;
  using ZaDavDeviceController::startPrecisionCalibration;
  // Only second-generation hardware hands its LED to the program.
  void takeLedControl();
  void setIndicatorLed(int state) override;
  virtual void resetCalibration(bool send);

 protected:
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void attributesChanged(const std::map<std::string, std::string>& changes) override;
  bool handleResponse(const CommandResponse& response) override;
};

class ZaDav3DeviceController : public ZaDavDeviceController {
 public:
  // The emission-scan mode and the attribute with its positions.
  static const char* const kEmissionScanMode;
  static const char* const kEmissionScanPositions;

  ZaDav3DeviceController();
  ~ZaDav3DeviceController() override;

  int illuminationMode() override;
  bool isLAVariant() override;
  bool hasAmbientHead() override;
  bool isSecondGenerationHardware(Device* device) override;
  void setIndicatorLed(int state) override;
  virtual void resetCalibration(bool send);

  using ZaDavDeviceController::acceleratedMode;
  using ZaDavDeviceController::lastScanningDirection;
  using ZaDavDeviceController::scanningDirection;
  using ZaDavDeviceController::setAcceleratedMode;
  using ZaDavDeviceController::setPatchesPerLine;
  using ZaDavDeviceController::offerPatchesPerLineAgain;
  using ZaDavDeviceController::setRecognitionPosition;
  using ZaDavDeviceController::setScanningDirection;
  using ZaDavDeviceController::simulateLampRestore;
  using ZaDavDeviceController::startPrecisionCalibration;
  using ZaDavDeviceController::takeLedControl;

  void setRecognitionPositionDark();

  // 0 no device or type, 1 the standard type, 2 the large-aperture type.
  int deviceTypeKind();
  std::string modelName();
  bool hasM3Head();
  int modelKind();
  // -1 any, 0 standard, 1 large; 2 counts as 1.
  void setAperture(int value);
  int aperture() const { return aperture_; }
  std::string emissionScanIntegrationTime();
  void setEmissionScanIntegrationTime(const std::string& text);
  void setEmissionBacklight(const std::string& text);
  void emissionScanPositions(std::vector<double>& positions);

 protected:
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void attributesChanged(const std::map<std::string, std::string>& changes) override;
  bool handleResponse(const CommandResponse& response) override;

 private:
  int32_t aperture_ = -1;
};

} // namespace KorvelDevice
