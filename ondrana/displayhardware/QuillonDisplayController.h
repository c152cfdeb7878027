#pragma once
// The monitor controller of displays adjusted over DDC/CI: the DDC library
// sets the monitor's controls itself, on a worker thread of this
// controller's, while the page shows the patches it asks for and this
// controller measures them with the display instrument and hands each
// reading across under the base's measurement lock.

#include "display/BaseDisplayController.h"

#include "displayhardware/QuillonDDCWrapper.h"

#include <QPoint>

#include <memory>

class CalTargetDisplayDorra;
class Cncs_EizoIF_base;
class QuillonDDCCalibratorThread;
class QuillonDDCWrapper;
class QThread;

class QuillonDisplayController : public BaseDisplayController {
  Q_OBJECT

 public:
  QuillonDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceIdentifier);
  ~QuillonDisplayController() override;

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  // Whether the monitor of the options' screen can be adjusted: the library
  // is asked once whether it is ready, the monitor each time.
  bool attachObservers() override;
  void startCalibration() override;
  // Stops an adjustment under way and, unless the run keeps it, sets the
  // luminance and gains the monitor had before the run's first adjustment.
  void endOfRun(bool keepAdjustment) override;
  void keepAdjustments() override;
  void putBackSettingsOfBefore() override;

  QuillonDDCCalibratorThread* calibrator() const { return calibrator_.get(); }
  QThread* worker() const { return worker_; }
  int monitorCheckCode() const { return monitorCheck_; }
  bool isDdcReady() const { return ddcReady_; }
  bool isCalibratorConnected() const { return connected_; }

 private slots:
  void onFinished(bool ddcFailed);
  void onTakeMeasurement();

 private:
  void connectCalibrator();
  void disconnectCalibrator();
  bool isReady() const;

  std::unique_ptr<QuillonDDCWrapper> wrapper_;
  std::unique_ptr<CalTargetDisplayDorra> target_;
  std::unique_ptr<QuillonDDCCalibratorThread> calibrator_;
  QThread* worker_ = nullptr;
  Cncs_EizoIF_base* monitorInterface_ = nullptr;
  int monitorCheck_ = 0;
  bool initialised_ = false;
  bool ddcReady_ = false;
  bool interfaceMonitor_ = false;
  bool connected_ = false;
  // The monitor's settings, and where: before the run's first adjustment,
  // and before the first run that no saved profile keeps (what the
  // profile of before was made at).
  struct KeptSettings {
    bool kept = false;
    QPoint point;
    QuillonDDCWrapper::Settings values{};
  };
  void putBack(KeptSettings& settings, const char* which);
  KeptSettings beforeRun_;
  KeptSettings beforeUnsavedRuns_;
  // The run under way took the settings before the unsaved runs.
  bool firstUnsavedRun_ = false;
};
