#pragma once
// The DDC library's calibrator: a worker object (moved to a thread of the
// controller's) that answers the library's measurement requests. A request
// goes to the controller on the user-interface thread by a queued signal;
// the worker waits, under the controller's measurement lock, until the
// reading is handed over, at most a bounded time. Of the library's 49
// calibrator operations only the measurement does anything; the others give
// fixed answers.

#include "QuillonDDC.h"

#include <QObject>

#include <atomic>

class BaseDisplayController;
class DisplayProfileOptionsInfo;

class DorraDDCCalibratorThread : public QObject, public CGenericCalibrator {
  Q_OBJECT

 public:
  // Neither is owned; the controller's lock and condition carry the readings.
  DorraDDCCalibratorThread(DisplayProfileOptionsInfo* options, BaseDisplayController* controller,
                           QObject* parent = nullptr);

  // Y, x and y of the reading the controller hands over, into record[0..2];
  // false when no reading with Yxy came or the run is being stopped.
  bool measure(double* record) override;

  // Ends the run at the next request; the library then gives up.
  void requestStop() { stopRequested_ = true; }
  bool isStopRequested() const { return stopRequested_; }
  // A reading failed during the run (none came in time, or it held no Yxy).
  bool readingFailed() const { return readingFailed_; }
  int resultCode() const { return resultCode_; }
  int discoveryCode() const { return discoveryCode_; }

  bool open() override { return true; }
  bool initialise() override { return true; }
  bool isConnected() override { return true; }
  bool prepareMeasurement() override { return true; }
  void close() override {}
  const char* driverVersion() override { return "V0.0"; }
  const char* firmwareVersion() override { return "v0.0"; }
  bool isBusy() override { return false; }
  bool isCalibrated() override { return true; }
  bool supportsSpectral() override { return false; }
  bool supportsAmbient() override { return false; }
  bool supportsFlash() override { return false; }
  bool supportsRefreshSync() override { return false; }
  bool supportsIntegrationTime() override { return false; }
  bool supportsHighResolution() override { return false; }
  bool supportsContactMode() override { return false; }
  bool supportsProjectorMode() override { return false; }
  bool supportsCrtMode() override { return false; }
  bool supportsAdaptiveMode() override { return false; }
  bool supportsLed() override { return false; }
  bool supportsTemperature() override { return false; }
  bool supportsAperture() override { return false; }
  bool supportsFilter() override { return false; }
  bool supportsUsbPower() override { return false; }
  bool isEmissive() override { return true; }
  bool needsDarkCalibration() override { return false; }
  bool needsWhiteCalibration() override { return false; }
  int32_t maximumReadings() override { return 9999; }
  bool hasError() override { return false; }
  void setIntegrationTime(double) override {}
  void setRefreshRate(double) override {}
  void setAveraging(int32_t) override {}
  void setDisplayType(int32_t) override {}
  void setPosition(int32_t, int32_t) override {}
  void setLed(bool) override {}
  void resetStatistics() override {}
  bool calibrateDark() override { return false; }
  bool calibrateWhite() override { return false; }
  void cancel() override {}
  bool readAmbient(double*) override { return false; }
  void beginSession() override {}
  void endSession() override {}
  bool readSpectrum(double*, int32_t) override { return false; }
  void setObserver(int32_t) override {}
  bool lastErrorText(char*, int32_t) override { return false; }
  bool serialNumber(char*, int32_t) override { return false; }
  bool selfTest() override { return false; }
  bool isRemoved() override { return false; }

 signals:
  // The adjustment ended; true when it failed.
  void sgFinished(bool ddcFailed);
  void sgTakeMeasurement();

 protected:
  DisplayProfileOptionsInfo* options_;
  int resultCode_ = 0;
  int discoveryCode_ = 0;
  bool monitorInterfaceUsed_ = false;
  BaseDisplayController* controller_;
  std::atomic<bool> stopRequested_{false};
  bool readingFailed_ = false;
};
