#pragma once
// The controller of monitors that calibrate themselves in hardware: the
// monitor-calibration library computes the monitor's own tables and writes
// them into one of its presets, while the program shows the library's test
// colours full screen and measures them. Every operation asks the library
// for its one calibrator at the moment of the call.

#include "display/BaseDisplayController.h"

#include <memory>
#include <vector>

class ColorCalibratorMeasureObserver;
class LoadCalibrationMeasureObserver;
class LoadCalibrationMessageObserver;
class PrecalMessageObserver;

class DisplayController : public BaseDisplayController {
  Q_OBJECT

 public:
  // The options are not owned; the instrument is found by its identifier.
  DisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceIdentifier);
  ~DisplayController() override;

  bool attachObservers() override;
  void startCalibration() override;
  // Selects the options' monitor in the library; status 0 connected, 1 no
  // monitor found, 2 several found, 3 the library refused it.
  bool setCurrentDisplay(int& status) override;
  bool closeCurrentDisplay() override;
  void observerDone(const KvCT::YxyColorValue* yxy) override;
  void startLuminanceCalibration(double target) override;

  // ---- The stored calibration and its values
  bool setCalibrationPath(const QString& folder) override;
  bool calibrationPath(QString& folder) override;
  bool profileName(QString& name) override;
  bool colorSpaceName(QString& name) override;
  bool whitePointName(QString& name) override;
  bool whitePoint(double& x, double& y) override;
  bool redPrimary(double& x, double& y) override;
  bool greenPrimary(double& x, double& y) override;
  bool bluePrimary(double& x, double& y) override;
  bool colorMatrix(std::vector<double>& matrix) override;
  bool luminanceName(QString& name) override;
  bool luminance(double& value) override;
  bool gammaName(QString& name) override;
  bool gamma(double& value) override;
  bool isSaveCalibrationSupported() const override;
  bool isUsingContrastAdjustment() override;
  bool saveCalibration(const QString& path) override;
  bool loadCalibration(const QString& path) override;
  bool isCalibrationLoaded() override;
  // Appends the "*.xml" calibrations of the folder whose header names the
  // serial number; true when the list is not empty afterwards.
  bool calibrationFiles(const QString& serialNumber, const QString& folder, QStringList& files) override;
  bool sendCalibration() override;
  bool cancelSendCalibration() override;

  // ---- Presets, gains, on-screen controls, firmware, monitors
  // An axis of 6 or more raises Exception.
  bool setHue(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override;
  bool setSaturation(DisplayProfileOptionsInfo::eAxisColor axis, float gain) override;
  bool sendCurrentPreset() override;
  bool getHueSaturation(std::vector<unsigned char>& gains) override;
  bool firmwareVersion(int& major, int& minor) override;
  bool isFirmwareVersionSupported() override;
  bool disableOsdControls() override;
  bool enableOsdControls() override;
  bool scan(QString& key, std::vector<unsigned short>& displays) override;
  bool setCurrentDisplayDirect(QString& key, unsigned display) override;
  // The dispilot page that shows the pre-calibration's steps.
  void setMessageTarget(QObject* target) override;
  bool handleCalibrationFailure(int status) override;
  // The measurement page's question, answered by handleCalibrationFailure:
  // 0 goes on measuring, 1 ends the run.
  int handleCalibrationStatus(QWidget* page, int statusCode) override;

  // ---- Uniformity
  bool setConstantBrightness(bool on) override;
  bool resetUniformity() override;
  bool setDoingUniformity(bool on) override;
  bool setUniformityPrimaryMeasurements(const QVector<_KvColor*>& targets,
                                        const QVector<_KvColor*>& measurements) override;
  bool setUniformityGridMeasurements(int rows, int columns, const QVector<_KvColor*>& targets,
                                     const QVector<_KvColor*>& measurements) override;
  bool applyUniformityCorrection() override;
  bool testApplyColorSpace() override;
  bool finalizeCalibration() override;

  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController* controller,
                                             const std::vector<KorvelDevice::Measurement>& measurements) override;

  // The completion text of a run's status, as the failure box shows it.
  static QString completionMessage(int status);
  // The calibrator's preset code of the calibration preset (1 to 3); an
  // unset or unknown preset is the first, with a warning in the display log.
  static int calibrationPresetCode(int preset);
  static void appendColors(const QVector<_KvColor*>& from, std::vector<_KvColor*>& to);

  float sendProgress() const { return sendProgress_; }
  bool constantBrightness() const { return constantBrightness_; }
  bool doingUniformity() const { return doingUniformity_; }
  ColorCalibratorMeasureObserver* measureObserver() const { return measureObserver_.get(); }
  PrecalMessageObserver* precalObserver() const { return precalObserver_.get(); }
  LoadCalibrationMeasureObserver* loadMeasureObserver() const { return loadMeasureObserver_.get(); }
  LoadCalibrationMessageObserver* loadMessageObserver() const { return loadMessageObserver_.get(); }

 public slots:
  void onSendCalibrationFinished(int statusCode) override;
  void updateProgress(int status) override;
  void updateMessage(int status) override;

 private slots:
  void onCalibrationComplete(int statusCode);
  void onTakeMeasurement();

 private:
  std::unique_ptr<ColorCalibratorMeasureObserver> measureObserver_;
  std::unique_ptr<PrecalMessageObserver> precalObserver_;
  bool sendCompleteConnected_ = false;
  std::unique_ptr<LoadCalibrationMessageObserver> loadMessageObserver_;
  std::unique_ptr<LoadCalibrationMeasureObserver> loadMeasureObserver_;
  float sendProgress_ = 0.0f;
  bool constantBrightness_ = false;
  bool doingUniformity_ = false;
  // The instrument whose readings this controller hears; not owned.
};
