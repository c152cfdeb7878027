#pragma once
// The interface through which the display workflow controls a monitor:
// hardware calibration, control over DDC/CI and the brightness of built-in
// displays are each a controller derived from this one. The defaults here do
// nothing and report a fixed result; a controller provides at least
// attachObservers and startCalibration.
//
// A controller is a base device page without a patch surface, so it can
// take readings with the measuring instrument. A controller that calibrates
// in a worker thread hands that thread its measurement lock and
// measurement-ready condition: the worker holds the lock for its run, asks
// the main thread for a reading by a queued signal and waits on the
// condition (waitForMeasurement); the main thread stores the converted
// reading under the lock and wakes all waiters (handOverMeasurement). When
// the instrument goes away, changes its mode or fails, the controller
// reports itself off screen; a worker still waiting is woken and its run
// ended first.

#include "display/BaseDeviceView.h"
#include "core/DisplayProfileOptionsInfo.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <memory>
#include <string>
#include <vector>

class CalibrationCompleteReceiver;
struct _KvColor;

namespace KvCT {
class RgbColorValue;
class YxyColorValue;
}

class BaseDisplayController : public BaseDeviceView {
  Q_OBJECT

 public:
  BaseDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceIdentifier);
  ~BaseDisplayController() override;

  // No controller: nothing. Steps 0 and 6: off screen; step 1: the
  // instrument controller's next step.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;
  void deviceControllerModeChanged(KorvelDevice::DeviceController* controller, const std::string& mode) override;
  void deviceControllerError(KorvelDevice::DeviceController* controller, int code) override;

  // The text shown when a display's connection ends with the status (0 to 3
  // as setCurrentDisplay gives it; another is a plain connection error), in
  // the help on reconnecting the display.
  static QString connectionMessage(int status);

  virtual bool attachObservers() = 0;
  virtual void startCalibration() = 0;
  // The end of a run: a monitor whose settings the run's adjustment changed
  // gets them back (the adjustment stopped first), unless `keepAdjustment`
  // (a run measured to its end keeps what it was measured with, until a
  // profile of it is saved or it is left). Here: nothing to put back.
  virtual void endOfRun(bool keepAdjustment);
  // A profile of the kept runs is saved: their settings stay the monitor's.
  virtual void keepAdjustments();
  // The kept runs are left unsaved: the monitor gets back the settings it
  // had before the first of them (a run under way is stopped first).
  virtual void putBackSettingsOfBefore();
  // status: 0 selected, 1 no monitor found, 2 several found, 3 failed.
  virtual bool setCurrentDisplay(int& status);
  virtual bool closeCurrentDisplay();
  virtual void observerDone();
  // A reading of the controller's own adjustment, as Y, x and y, for the
  // monitor's measuring observer; null is logged.
  virtual void observerDone(const KvCT::YxyColorValue* yxy);
  virtual void startLuminanceCalibration(double target);
  virtual void startWhitePointCalibration();
  virtual void startGammaCalibration();
  virtual bool setCalibrationPath(const QString& folder);
  virtual bool calibrationPath(QString& folder);
  virtual bool profileName(QString& name);
  virtual bool colorSpaceName(QString& name);
  virtual bool whitePointName(QString& name);
  virtual bool whitePoint(double& x, double& y);
  virtual bool redPrimary(double& x, double& y);
  virtual bool greenPrimary(double& x, double& y);
  virtual bool bluePrimary(double& x, double& y);
  virtual bool colorMatrix(std::vector<double>& matrix);
  virtual bool luminanceName(QString& name);
  virtual bool luminance(double& value);
  virtual bool gammaName(QString& name);
  virtual bool gamma(double& value);
  virtual bool isSaveCalibrationSupported() const;
  virtual bool isUsingContrastAdjustment();
  // Stores the monitor's calibration under a name, for the options' serial
  // number.
  virtual bool saveCalibration(const QString& name);
  virtual bool loadCalibration(const QString& name);
  virtual bool isCalibrationLoaded();
  // The ICC profile that belongs to the loaded calibration; false when it has none.
  virtual bool associatedProfilePath(QString& path);
  virtual bool calibrationFiles(const QString& serialNumber, const QString& folder, QStringList& files);
  // The end is reported through onSendCalibrationFinished.
  virtual bool sendCalibration();
  virtual bool cancelSendCalibration();
  virtual bool setHue(DisplayProfileOptionsInfo::eAxisColor axis, float gain);
  virtual bool setSaturation(DisplayProfileOptionsInfo::eAxisColor axis, float gain);
  virtual bool sendCurrentPreset();
  virtual bool getHueSaturation(std::vector<unsigned char>& gains);
  virtual bool firmwareVersion(int& major, int& minor);
  virtual bool isFirmwareVersionSupported();
  virtual bool disableOsdControls();
  virtual bool enableOsdControls();
  virtual bool scan(QString& text, std::vector<unsigned short>& values);
  virtual bool setCurrentDisplayDirect(QString& name, unsigned index);
  virtual void setMessageTarget(QObject* target);
  // How a calibration ended with the status: true ends the run, false lets
  // the measurements go on. Here: logs that nothing handles it and ends it.
  virtual bool handleCalibrationFailure(int status);
  // The page that shows the monitor's pre-calibration steps: the message
  // target under the page's name for it.
  virtual void setPrecalibrationView(QWidget* page);
  // Judges how a dispilot calibration ended, asking the user over the page
  // where a choice is left: 0 lets the measurement go on, 1 ends the run.
  // Status 1 ends it at once; 9 (the target luminance not reached) asks
  // whether to accept the luminance reached; any other status shows its
  // message.
  virtual int handleCalibrationStatus(QWidget* page, int statusCode);
  virtual bool setConstantBrightness(bool on);
  virtual bool resetUniformity();
  virtual bool setDoingUniformity(bool on);
  virtual bool setUniformityPrimaryMeasurements(const QVector<_KvColor*>& targets,
                                                const QVector<_KvColor*>& measurements);
  virtual bool setUniformityGridMeasurements(int rows, int columns, const QVector<_KvColor*>& targets,
                                             const QVector<_KvColor*>& measurements);
  virtual bool applyUniformityCorrection();
  virtual bool testApplyColorSpace();
  virtual bool finalizeCalibration();
  // Ends a registered worker's run (waking it when it waits for a reading)
  // and waits for its thread; then emits sgDeviceOffScreen.
  virtual void reportDeviceOffScreen();

  // The reading's values with XYZ from a spectrum and Yxy from the XYZ;
  // false (logged) when a step fails.
  bool processMeasurements(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value);

  DisplayProfileOptionsInfo* options() const { return options_; }

  // ---- The reading hand-over to a worker thread
  QMutex& measurementLock() { return measurementLock_; }
  QWaitCondition& measurementReady() { return measurementReady_; }
  // The thread of a calibration run, stopped by the controller; a new one
  // starts a new run. The controller does not own it.
  void setWorkerThread(QThread* thread);
  QThread* workerThread() const { return workerThread_; }
  // Worker side, with the lock held: waits until the main thread has
  // stored a reading; false when the run was ended instead or no reading
  // came within the time given.
  bool waitForMeasurement(qint64 timeoutMs = -1);
  // Worker side, with the lock held: Y, x and y of the current reading;
  // false (logged) when it has none.
  bool currentYxy(double& Y, double& x, double& y);
  // Main thread: the reading replaces the current one under the lock and
  // every waiter is woken.
  void handOverMeasurement(std::unique_ptr<KvCT::MeasuredColorValue> value);

  CalibrationCompleteReceiver* calibrationReceiver() const { return calibrationReceiver_; }
  void setCalibrationReceiver(CalibrationCompleteReceiver* receiver) { calibrationReceiver_ = receiver; }

 signals:
  void sgDeviceOffScreen();
  void sgFinished(bool ddcFailed);
  void sgFinished(bool calSuccess, int statusCode);
  void sgDisplayColor(const KvCT::RgbColorValue& targetRgb);
  void sgDisplayPatchForDDC(int red, int green, int blue);
  void sgMeasurementError(int err);
  void sgSendProgress(float percent);
  void sgSendMessage(QString message);
  void sgSendComplete(bool success, QString message);

 public slots:
  virtual void onSendCalibrationFinished(int statusCode);
  virtual void updateProgress(int progress);
  virtual void updateMessage(int message);

 protected:
  // Takes the readings of the controller's instrument (by its identifier)
  // directly, for the span of a run of the controller's own.
  void listenToInstrument(bool on);
  // The worker's run ended: a worker waiting for a reading is woken, and
  // the thread is waited for.
  void endWorkerRun();

 private:
  bool listening_ = false;

  DisplayProfileOptionsInfo* options_ = nullptr;
  QMutex measurementLock_;
  QWaitCondition measurementReady_;
  QThread* workerThread_ = nullptr;
  CalibrationCompleteReceiver* calibrationReceiver_ = nullptr;
  // Guarded by the lock: readings stored so far, and whether the run ended.
  quint64 readingsStored_ = 0;
  bool runEnded_ = false;
};
