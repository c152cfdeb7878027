#pragma once
// The spot step of the film workflow on the scanning table (step 70): two
// single readings taken with the measure button of the table's PLUS
// handheld, the back of an unprinted piece of the film ("ReflectiveBackspot",
// skipped for clear media) and the light box switched off through its
// template ("ReflectiveSpot"). Between them an instruction page for placing
// the light box; when both exist a completion page. The readings live in
// the chart record of the workflow's measurement model, so the page shows
// what the record holds whenever it is entered. They travel as a spot
// measurement file (".smxf"); a film profile can give them back too.
//
// The page follows the table's controller only while it is shown, in spot
// scan mode; hidden it leaves the table in scanning mode for the chart
// pages. The files are in Tarvo3TransmissiveSpotMeasurementFiles.cpp.

#include "transmissive/TransmissiveMeasurementViewBase.h"

#include <QPointer>
#include <QString>

#include <memory>

class PlayVideoWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QStackedWidget;
class QVBoxLayout;
class QeTarvo3DeviceStatusControl;
class Tarvo3TransmissiveMeasurementModel;
class TitleWidget;
class TransmissiveMeasurementsStatusWidget;

namespace KorvelDevice {
class QeTarvo3DeviceController;
}

// The page's controls, built in code under the object names the slots are
// connected by.
struct Tarvo3TransmissiveSpotMeasurementForm {
  void setupUi(QWidget* page);

  QPushButton* importMeasureDataBtn = nullptr;
  QPushButton* instrumentButton = nullptr;
  QWidget* measurementInstrumentWidget = nullptr;
  QWidget* MModeWidget = nullptr;
  QRadioButton* spotModeTransmissive = nullptr;
  QLabel* label_10 = nullptr;
  TransmissiveMeasurementsStatusWidget* reflectiveMediaSpotMeasureStatus = nullptr;
  TransmissiveMeasurementsStatusWidget* reflectiveSpotOffMeasureStatus = nullptr;
  QPushButton* exportMeasureDataBtn = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  // Placing the light box.
  QWidget* instructionsPage = nullptr;
  QVBoxLayout* instructionReflectionLayout = nullptr;
  QLabel* instructionVideoStillLabel = nullptr;
  QPushButton* instructionVideoPlayButton = nullptr;
  QLabel* instructionLabel = nullptr;
  QLabel* secondaryInstructionLabel = nullptr;
  QPushButton* instructionContinueBtn = nullptr;
  // Both readings taken.
  QWidget* measurementsDonePage = nullptr;
  QLabel* instructionLabel2 = nullptr;
  QLabel* secondaryInstructionLabel2 = nullptr;
  // The instrument is offline.
  QWidget* reconnectPage = nullptr;
  TitleWidget* reconnectTitleWidget = nullptr;
  QLabel* label_6 = nullptr;
  QPushButton* reconnectButton = nullptr;
  QVBoxLayout* reconnectLayout = nullptr;
  // The substrate reading.
  QWidget* backSpotMeasurePage = nullptr;
  TitleWidget* backSpotTitleWidget = nullptr;
  QLabel* templateLabel = nullptr;
  QLabel* label = nullptr;
  QLabel* label_5 = nullptr;
  QPushButton* measureBackSideBtn = nullptr;
  // The light-box reading.
  QWidget* measureSpotLightOffPage = nullptr;
  TitleWidget* lightOffTitleWidget = nullptr;
  QLabel* lightOffLabel = nullptr;
  QLabel* spotMeasureLightOffLabel = nullptr;
  QLabel* label1 = nullptr;
  QLabel* label_51 = nullptr;
  QPushButton* measureLightOffBtn = nullptr;
  QCheckBox* checkBoxShowDeviceStatus = nullptr;
};

class Tarvo3TransmissiveSpotMeasurementView : public TransmissiveMeasurementViewBase {
  Q_OBJECT
 public:
  // The model is the workflow's (not owned).
  explicit Tarvo3TransmissiveSpotMeasurementView(Tarvo3TransmissiveMeasurementModel* model,
                                                 QWidget* parent = nullptr);
  ~Tarvo3TransmissiveSpotMeasurementView() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  void deviceControllerError(DeviceController* controller, int code) override;

  // ---- The base's steps over the table's controller
  void registerAsListener() override;
  void unregisterAsListener() override;
  void connectSignals(QShowEvent* event) override;
  void disconnectSignals(QHideEvent* event) override;
  void switchToMode(const std::string& mode) override;
  std::string currentMode() override;
  virtual void onDeviceBecameUnavailable();
  virtual void onDeviceBecameAvailable(DeviceController* controller);

  // The table's controller of the registry; null unless it is the third
  // generation's.
  static KorvelDevice::QeTarvo3DeviceController* tableController();
  // "QeTarvo 3 PLUS" for a chart of device 8, else "QeTarvo 3".
  QString instrumentName() const;
  // The banner text of a device error while the instrument is online.
  static QString errorText(int code);
  // The box text of a hardware error (28, 62, 65); empty for any other.
  static QString hardwareErrorText(int code);

  Tarvo3TransmissiveSpotMeasurementForm& form() { return form_; }
  Tarvo3TransmissiveMeasurementModel* model() const { return model_; }
  QeTarvo3DeviceStatusControl* tableStatusPanel() const { return tablePanel_.get(); }
  bool showInstructions() const { return showInstructions_; }
  bool skipSubstrate() const { return skipSubstrate_; }
  bool forceCalibration() const { return forceCalibration_; }
  bool hardwareErrorShown() const { return hardwareErrorShown_; }
  const QString& lastErrorText() const { return lastErrorText_; }
  bool calibrationFailed() const { return calibrationFailed_; }
  TitleWidget* currentTitle() const { return currentTitle_; }
  PlayVideoWidget* videoWidget() const { return videoWidget_.get(); }

  static const QString& readyStyle();
  static const QString& warningStyle();
  // The filter of both file dialogs: "Spot Measurement Files (*.smxf)".
  static QString spotFileFilter();
  // The folder of the table's measurement assets, ending in a separator.
  static QString spotFileFolder();

 signals:
  void sgMeasurementInProgress(bool inProgress);
  void sgUpdateMetaInfo(const QString& text);
  void sgUpdatePageNumInfo(const QString& text);
  void sgUpdateGreenCheckMarks();
  void sgUpdateView();
  // A file or profile keeps the readings held: read from it, or written.
  void sgReadingsKept();

 public slots:
  void onUpdateView();
  void on_importMeasureDataBtn_clicked();
  void on_exportMeasureDataBtn_clicked();
  void onLoadInSpotMeasurementViewPage(const QString& fullFileName);
  void onProfileDropped(const QString& profileName);
  void onTransmissiveMeasurementsDropped(const QString& measurementsPath);

 protected slots:
  virtual void on_reconnectButton_clicked();
  virtual void onCalibrateDevice();
  void onReMeasureMediaSubstrate();
  void onReMeasureSpotLightOff();
  void startCalibration();
  void onStartSubstrateMeasurement();
  void onStartLightBoxMeasurement();
  void on_checkBoxShowDeviceStatus_clicked();

 private slots:
  void on_instructionVideoPlayButton_clicked();
  void finishedPlayingVideo();
  void on_instrumentButton_clicked(bool checked);
  void on_instructionContinueBtn_clicked();
  void on_spotModeTransmissive_clicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  using TransmissiveMeasurementViewBase::updatePatchWithMeasurement;

  TestChartInfo* record() const;
  void showSubstratePage();
  void showLightBoxPage();
  void showInstructionsPage();
  void showDonePage();
  void showReconnectPage();
  void updateTitle();
  void setTitleText(const QString& text);
  void ensureSpotReflectanceMode();
  bool isCalibrated() const;
  bool isSubstrateMeasured() const;
  bool isLightBoxMeasured() const;
  void processMeasurements(DeviceController* controller, const Measurements& measurements);
  bool processMeasurementReceivedPerSpot(const Measurements& measurements);
  // Into the first patch of the collection the page shows; false (logged)
  // when it has none or the patch refuses the reading.
  bool updatePatchWithMeasurement(const KvCT::MeasuredColor& measured);
  bool handleHardwareError(int code, DeviceController* controller);
  // A Measure Again: the shared steps of both rows.
  bool prepareMeasureAgain();
  void setBeginButtonsEnabled(bool enabled);

  QString beginText_;
  bool showInstructions_ = false;
  TitleWidget* currentTitle_ = nullptr;
  bool skipSubstrate_ = false;
  std::unique_ptr<PlayVideoWidget> videoWidget_;
  bool forceCalibration_ = false;
  Tarvo3TransmissiveSpotMeasurementForm form_;
  Tarvo3TransmissiveMeasurementModel* model_ = nullptr;
  std::unique_ptr<QeTarvo3DeviceStatusControl> tablePanel_;
  int chartPage_ = 1;
  bool hardwareErrorShown_ = false;
  QString lastErrorText_;
  // The last calibration ended with an error; its banner stays until the
  // next calibration starts.
  bool calibrationFailed_ = false;
  bool listening_ = false;
  bool signalsConnected_ = false;
};
