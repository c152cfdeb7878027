#pragma once
// The scanning tables: the table learns three corners of a chart with its
// mounted handheld, then reads the chart row by row, or reads single spots.
// QeTarvoDeviceController drives the first and second generation,
// QeTarvo3DeviceController the third, which also checks the mounted model.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/WorkflowKind.h"

#include <string>
#include <vector>

namespace KorvelDevice {

class QeTarvoDeviceController : public DeviceController {
 public:
  // Steps: 0 no table; 1 ready; 2 calibrate; 4 scanning rows; 5 cancelling;
  // 6 failed; 100 select spot reflectance; 101-103 teach top-left,
  // bottom-left, bottom-right; 104 park the head; 105 corners taught;
  // 106 measuring spots; 107 cancelled; 108 scan finished.
  explicit QeTarvoDeviceController(const std::string& identifier);
  ~QeTarvoDeviceController() override;

  void measure() override;
  int illuminationMode() override;

  virtual bool hasUVLed();
  virtual bool isUVCapable();
  virtual void requestStop();
  virtual void setChartLayout(int rows, int columns, bool lowResolution, int measurementsPerSpot,
                              int lastRowColumns);
  virtual void resetToReady();
  virtual void markCancelled();
  virtual int rowsMeasured();
  virtual int rowCount();
  virtual bool illuminationModeContainsZero();
  virtual void setElectrostaticFoil(bool on);
  // reason: 0 the corners form no rectangle, 1 its size is not the chart's.
  virtual bool checkCornerPositions(WorkflowKind workflow, int& reason, double patchWidth, double patchHeight,
                                    double patchGap);
  virtual double patchGap();
  virtual void requestFirmwareVersion();
  virtual void setFoilButtonAttribute(const std::string& value);
  virtual void setFoilAttribute(const std::string& value);
  virtual void parkHead();
  virtual bool isSecondGenerationHardware(Device* device);

  void setScanMode(bool spot);
  bool isSpotMode() const { return spotMode_; }
  void cancelScan();
  void widenChartArea(double width);
  DeviceControllerStep nextSpotStep();
  DeviceControllerStep nextScanningStep();

  float topLeftX() const { return topLeftX_; }
  float topLeftY() const { return topLeftY_; }
  float bottomLeftX() const { return bottomLeftX_; }
  float bottomLeftY() const { return bottomLeftY_; }
  float bottomRightX() const { return bottomRightX_; }
  float bottomRightY() const { return bottomRightY_; }
  void setCorners(float topLeftX, float topLeftY, float bottomLeftX, float bottomLeftY, float bottomRightX,
                  float bottomRightY);
  int columnCount() const { return columnCount_; }

 protected:
  void didBeginCalibration(const Command& command) override;
  void didCalibrate(const Command& command, int code) override;
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void didSetMode(const Command& command, int code) override;
  void didFinishCommand(const Command& command, int code) override;
  void didCancelMeasurement(const Command& command) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void deviceBecameUnavailable() override;
  void notifyListenerUnavailable(IDeviceControllerListener* listener) override;
  void attributesChanged(const std::map<std::string, std::string>& changes) override;
  void willPerformStep() override;
  DeviceControllerStep nextStep() override;
  void performStep() override;
  bool handleResponse(const CommandResponse& response) override;

  // The generation's names and texts.
  virtual std::string foilButtonAttributeName() const;
  virtual std::string foilAttributeName() const;
  virtual std::string foilValue(bool on) const;
  virtual std::string firmwareOptionKey() const;
  virtual std::string parkX() const;
  virtual std::string parkY() const;


 private:
  bool firmwareCheckPending_ = true;
  bool stopRequested_ = false;
  float topLeftX_ = 0, topLeftY_ = 0, bottomLeftX_ = 0, bottomLeftY_ = 0, bottomRightX_ = 0, bottomRightY_ = 0;
  int rowCount_ = 0;
  int columnCount_ = 0;
  int lastRowColumnCount_ = 0;
  int rowsMeasured_ = -1;
  int measurementsPerSpot_ = 0;
  bool spotMode_ = false;
};

class QeTarvo3DeviceController : public QeTarvoDeviceController {
 public:
  QeTarvo3DeviceController();
  ~QeTarvo3DeviceController() override;

  int illuminationMode() override;
  bool hasLAVariantMounted() override;
  bool hasUVLed() override;
  bool isUVCapable() override;
  double patchGap() override;
  bool isSecondGenerationHardware(Device* device) override;

  // -1 none, 7 the standard model, 8 any other (the "PLUS" table).
  int mountedInstrumentKind();
  bool hasM3Head();
  // 9 with the M3 head, else the mounted kind.
  int instrumentKind();
  std::string tableName();
  virtual void setDesiredInstrumentKind(int kind);
  int desiredInstrumentKind() const { return desiredInstrumentKind_; }
  bool matchesDesiredInstrumentKind();
  virtual int restartSteps();
  virtual void setPatchesPerLine(int count);
  void setSpotMeasureOnClick(const std::string& value);
  virtual void setScanChartGapSize(float size);

 protected:
  void didBeginCalibration(const Command& command) override;
  void attributesChanged(const std::map<std::string, std::string>& changes) override;
  std::string foilButtonAttributeName() const override;
  std::string foilAttributeName() const override;
  std::string foilValue(bool on) const override;
  std::string firmwareOptionKey() const override;
  std::string parkX() const override;
  std::string parkY() const override;

 private:
  int desiredInstrumentKind_ = -1;
};

} // namespace KorvelDevice
