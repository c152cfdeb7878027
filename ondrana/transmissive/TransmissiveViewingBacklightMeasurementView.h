#pragma once
// The film workflows' page of the light the finished film is viewed under:
// either the light box it was measured on ("Same as the measurement light
// box", its spectrum shown), or a viewing light box measured with the PLUS
// handheld: its surface with the light off, then its light; for textile
// media one ambient reading with the ambient head instead, with its white
// point and luminance. The readings live in the chart record's viewing
// lists; the light-on or ambient spectrum becomes the lighting model's
// measured lighting. The page imports and exports ".lb2xf" files and takes
// light-box data out of film profiles.

#include "core/MeasuredColorValue.h"
#include "core/WorkflowKind.h"
#include "transmissive/TransmissiveMeasurementViewBase.h"

#include <QPixmap>

#include <memory>
#include <vector>

class SpectralCurvePlot;
class TransmissiveMeasurementsStatusWidget;
class KvDReconnectWidget;

namespace Ui {
class TransmissiveViewingBacklightMeasurementForm;
}

class TransmissiveViewingBacklightMeasurementView : public TransmissiveMeasurementViewBase {
  Q_OBJECT
 public:
  // The measuring pages by their codes.
  enum MeasuringPage { LightOffPage = 2, LightOnPage = 3, AmbientPage = 4 };

  TransmissiveViewingBacklightMeasurementView(DeviceStatusControlBase* statusPanel,
                                              LightingParametersModel* lightingModel, QWidget* parent = nullptr);
  ~TransmissiveViewingBacklightMeasurementView() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  void connectSignals(QShowEvent* event) override;
  void disconnectSignals(QHideEvent* event) override;
  void deviceBecameUnavailable() override;
  void deviceBecameAvailable(DeviceController* controller) override;

  // ---- The ambient reading of textile media
  virtual void showAmbientLuminance(DeviceController* controller, const Measurements& measurements);
  virtual void storeAmbientReading(DeviceController* controller, const Measurements& measurements);

  // Y = max(80, 0.13 x lux + 40), cd/m2.
  static double ambientLuminance(double lux);
  // Only spectra of 36 values; negatives below the running maximum drawn as 0.
  void plotSpectrum(const std::vector<double>& values, const QString& name);
  void showMeasurementPage(int code);
  // One reading into the first patch of the viewing list of the current kind.
  bool createPatchList(const Measurements& measurements);

  Ui::TransmissiveViewingBacklightMeasurementForm& form() const { return *ui_; }
  SpectralCurvePlot* plot() const { return plot_; }
  double plotMaximum() const { return plotMaximum_; }
  bool isHandheld() const { return handheld_; }
  bool showsInstructions() const { return showInstructions_; }
  const KvCT::MeasuredColorValue& storedReading() const { return storedReading_; }

 public slots:
  void onUpdateView();
  void onLoadInViewingLightboxPage(QString fullFileName);
  void onTransmissiveMeasurementsDropped(QString measurementsPath);
  void on_importMeasureDataBtn_clicked();
  void on_exportMeasureDataBtn_clicked();
  void on_rbSameAsMeasurementLightBox_clicked();
  void on_rbMeasureViewingLightBox_clicked();
  void on_instructionContinueBtn_clicked();
  void on_measureLightOffBtn_clicked();
  void on_measureLightOnBtn_clicked();
  void on_measureAmbientBtn_clicked();
  void oncalibrateButtonCicked();
  void on_calibrateAgainLightOffPageBtn_clicked();
  void on_calibrateAgainLightOnPageBtn_clicked();
  void on_calibrateAgainBacklightAmbientBtn_clicked();
  void onReMeasureAmbient();
  void onReMeasureSingleReflective();
  void onReMeasureSingleEmissive();
  void onDeviceCalibrationChanged(bool isCalibrated);
  void on_reconnectButton_clicked();
  void on_checkBoxShowDeviceStatus_clicked();
  void onCancel();

 signals:
  void sgSavedMeasurements(QString fileName, bool flag);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgUpdateGreenCheckMarks();
  void sgUpdateView();
  // A light-box file written or read: it holds the whole record, the
  // viewing light box's readings as they now stand among them.
  void sgReadingsKept();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool isTextile() const { return mediaType_ == 2; }
  bool isMeasuringViewingBox() const;
  bool isCalibrated();
  // The result page, or the calibration page while details are shown and
  // the instrument still needs its calibration.
  void showResultPage();
  // The result banner: the instrument's state while the viewing box is
  // measured; with the measurement light box chosen, whether that box was
  // measured (no instrument is used then).
  void updateIlluminantBanner(bool calibrated);
  void updateIlluminantBanner() { updateIlluminantBanner(isCalibrated()); }
  // The spectrum of the measurement light box; null when it was not measured.
  const KvCT::SpectralColorValue* measurementLightBoxSpectrum();
  void plotMeasurementLightBox();
  // The first viewing emissive reading becomes the stored reading and is
  // plotted.
  void plotViewingReading();
  void enterCalibrationStep();
  // A done step measured again: its kind and mode, its row current, its page.
  void reMeasure(int kind, const std::string& mode, TransmissiveMeasurementsStatusWidget* row, int code);
  // A plain third generation (no ambient head): the page keeps it as not
  // connected and never takes it to its calibration.
  static bool refuses(KorvelDevice::ZaDav3DeviceController* handheld);
  void restartControllerSteps();
  // The reading's spectrum as the lighting model's measured lighting.
  void setCustomIlluminant(const Measurements& measurements);
  QString measurementsFolder() const;
  // Loading failed: the record is kept as it was before the file.
  void loadFailed(const QString& message);

  SpectralCurvePlot* plot_ = nullptr;
  double plotMaximum_ = 0;
  bool handheld_ = true;
  bool showInstructions_ = false;
  std::unique_ptr<Ui::TransmissiveViewingBacklightMeasurementForm> ui_;
  int mediaType_ = 1;
  KvCT::MeasuredColorValue storedReading_;
  QPixmap removePicture_;
  QPixmap attachPicture_;
  bool connected_ = false;
};
