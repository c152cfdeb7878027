#pragma once
// The chart reader: waits for the chart, sends its geometry, prescans it
// (reading a barcode chart's geometry back), reads it row by row in one or,
// for dual scans, several passes, and routes instrument errors back through
// the reader before reporting them.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"

#include <cstdint>
#include <string>
#include <vector>

struct SortaChartGeometry {
  bool barcodeChart = false;
  bool dualScan = false;
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  float chartWidth = 0;
  float largeBarWidth = 0;
  float largeBarHeight = 0;
  float distanceToLargeBar = 0;
  float distanceToFirstLineY = 0;
  float markerDistance = 0;
  float patchWidth = 0;
  float patchHeight = 0;
  float distanceToFirstField = 0;

  // Takes the eleven numbers of a chart layout (rows to the distance to the
  // first field, in this order); the two flags stay.
  void setLayout(const float numbers[11]);
};

namespace KorvelDevice {

class SortaDeviceControllerListener : public IDeviceControllerListener {
 public:
  // After a successful prescan, once a barcode chart's geometry is read back.
  virtual void deviceControllerDidPrescan(DeviceController* controller) = 0;
};

class QeSortaDeviceController : public DeviceController {
 public:
  // Steps: 0 no reader; 1 ready; 4 reading rows; 5 cancelling; 6 failed;
  // 300 prescan; 301 waiting for the chart; 302 geometry to be sent;
  // 303 scanning mode to be set; 304 cancelled; 305 finished.
  QeSortaDeviceController();
  ~QeSortaDeviceController() override;

  virtual void setChartGeometry(const SortaChartGeometry& geometry);
  const SortaChartGeometry& chartGeometry() const { return geometry_; }
  virtual void prescan();
  void measure() override;
  virtual void cancelMeasurement();
  void markReady();
  int currentRow() const { return currentRow_; }
  int rowCount() const { return geometry_.rowCount; }
  int passCount() const { return passCount_; }
  bool isChartInDevice();
  bool isXL();
  virtual std::string barcodeText();
  // Whether the reader offers M1 among its illuminations.
  bool hasIllumination();
  // Resets the chart type and carries the code in "ErrorCode"; the error is
  // reported when the reader confirms.
  void reportErrorThroughDevice(int code);

 protected:
  void didCalibrate(const Command& command, int code) override;
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void didSetMode(const Command& command, int code) override;
  void didFinishCommand(const Command& command, int code) override;
  void didCancelMeasurement(const Command& command) override;
  void didPrescan(const Command& command, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void deviceBecameUnavailable() override;
  void notifyListenerUnavailable(IDeviceControllerListener* listener) override;
  void attributesChanged(const std::map<std::string, std::string>& changes) override;
  void willPerformStep() override;
  DeviceControllerStep nextStep() override;
  void performStep() override;

 private:

  int32_t currentRow_ = -1;
  int32_t passCount_ = 0;
  SortaChartGeometry geometry_;
};

// The number as a default-formatted text stream writes it: up to six
// significant digits, no trailing zeros (100 gives "100", 210.5 "210.5").
std::string streamNumberText(double value);

} // namespace KorvelDevice
