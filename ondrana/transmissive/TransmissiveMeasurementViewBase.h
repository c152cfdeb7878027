#pragma once
// The common base of the film measuring pages that work with the handheld
// spectrophotometer's PLUS model: the page follows the instrument's
// controller only while it is shown, turns every controller callback into a
// virtual operation with a default reaction to the steps, keeps whether the
// instrument is connected and calibrated and which kind of reading is in
// progress, and stores a reading in the chart record of its lighting model.
// The viewing light-box page of both film workflows is built on it.

#include "widgets/DeviceStatus.h"
#include "instruments/ZaDavDeviceController.h"

#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class DeviceStatusControlBase;
class LightingParametersModel;
class PatchGridScene;
class TestChartInfo;
class ZaDavCalibration;

namespace KvCT {
class MeasuredColor;
}

class TransmissiveMeasurementViewBase : public QWidget, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT
 public:
  using DeviceController = KorvelDevice::DeviceController;
  using Measurements = std::vector<KorvelDevice::Measurement>;

  // Kinds of the reading in progress; 1 to 6 name a list of the chart record.
  enum MeasurementKind {
    NoMeasurement = 0,
    ReflectiveSpot = 1,
    EmissiveSpot = 2,
    LightTable = 3,
    ReflectiveBackspot = 4,
    Core = 5,
    SecondChart = 6,
    ViewingLightOff = 7,
    ViewingLightOn = 8,
    ViewingAmbient = 9,
  };

  // Neither the status panel nor the lighting model is owned; both may be
  // null.
  TransmissiveMeasurementViewBase(DeviceStatusControlBase* statusPanel, LightingParametersModel* lightingModel,
                                  QWidget* parent = nullptr);
  ~TransmissiveMeasurementViewBase() override;

  // ---- The controller's callbacks; the order is the one later pages
  // override them in.
  virtual void deviceControllerStepChanged(DeviceController* controller,
                                           KorvelDevice::DeviceControllerStep step) override;
  virtual void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) override;
  virtual void deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                     const Measurements& measurements) override;
  virtual void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  virtual void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  virtual void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  virtual void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  virtual void deviceControllerError(DeviceController* controller, int code) override;
  virtual void deviceControllerAttributesChanged(DeviceController* controller,
                                                 const std::map<std::string, std::string>& changes) override;
  virtual void deviceControllerDidUpdate(DeviceController* controller) override;

  // ---- The page's own steps
  virtual void registerAsListener();
  virtual void unregisterAsListener();
  virtual void connectSignals(QShowEvent* event);
  virtual void disconnectSignals(QHideEvent* event);
  virtual void deviceBecameUnavailable();
  virtual void deviceBecameAvailable(DeviceController* controller);
  // Asks the controller for a named measurement mode.
  virtual void switchToMode(const std::string& mode);
  // The instrument's current mode; empty without a controller.
  virtual std::string currentMode();
  // The reading into the patch of the kind's list at that place (page from
  // 1, row and column from 0). True also when the kind names no list or no
  // patch is there; false (logged) when the patch does not take it.
  virtual bool updatePatchWithMeasurement(const KvCT::MeasuredColor& measured, int page, int row, int column);

  // The shared controller of the handheld, asked anew on every call; null
  // unless it is the third generation's.
  static KorvelDevice::ZaDav3DeviceController* getDeviceController();
  // 1 success, 2 failure on the instrument's indicator, when there is one.
  void indicateMeasurementResult(int result);
  // The list that goes with a kind; empty for kinds 0 and 7 and above.
  static QString collectionNameForKind(int kind);

  int measurementKind() const { return measurementKind_; }
  void setMeasurementKind(int kind) { measurementKind_ = kind; }
  const QString& collectionName() const { return collectionName_; }
  bool isInstrumentConnected() const { return instrumentConnected_; }
  bool isInstrumentCalibrated() const { return instrumentCalibrated_; }
  int currentPage() const { return currentPage_; }
  DeviceStatusControlBase* statusPanel() const { return statusPanel_; }
  LightingParametersModel* lightingModel() const { return lightingModel_; }
  // The lighting model's chart record; null without a model.
  TestChartInfo* chart() const;
  ZaDavCalibration* calibrationWidget() const { return calibration_.get(); }
  PatchGridScene* patchScene() const { return patchScene_.get(); }
  DeviceStatus& deviceStatus() { return deviceStatus_; }

 signals:
  // Emitted by the pages when the instrument's calibration state changes.
  void sgDeviceCalibrationChanged(bool calStatus);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Restores the application's override cursor when one is set.
  static void restoreCursor();

  QString collectionName_;
  int measurementKind_ = NoMeasurement;
  DeviceStatusControlBase* statusPanel_ = nullptr;
  std::unique_ptr<ZaDavCalibration> calibration_;
  LightingParametersModel* lightingModel_ = nullptr;
  std::unique_ptr<PatchGridScene> patchScene_;
  DeviceStatus deviceStatus_;
  bool instrumentConnected_ = false;
  int currentPage_ = 1;
  bool instrumentCalibrated_ = false;
};
