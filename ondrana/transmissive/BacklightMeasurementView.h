#pragma once
// The film workflow's light-box page: the user tapes the template to the
// light box under the film and measures, with the PLUS handheld, one spot of
// its surface with the light off, one with the light on, and then its light
// row by row along the template. One step at a time shows in the stacked
// area; three status rows mark the steps; the instrument's controller is
// followed while the page is shown. What a reading becomes is the light-box
// processing; the files are at the end of this class.

#include "core/WorkflowKind.h"
#include "widgets/DeviceStatus.h"
#include "transmissive/LightBoxProcessing.h"
#include "instruments/ZaDavDeviceController.h"

#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct NamedConnection;
class DeviceStatusControlBase;
class PatchGridScene;
class SpectralCurvePlot;
class TitleWidget;
class TransmissiveMeasurementModel;
class ZaDavCalibration;

namespace KorvelDevice {
class ZaDav3DeviceController;
}
namespace Ui {
class BacklightMeasurementForm;
}

class BacklightMeasurementView : public QWidget, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT
 public:
  using DeviceController = KorvelDevice::DeviceController;
  using Measurements = std::vector<KorvelDevice::Measurement>;

  // The status panel (taken over, never shown) is kept informed; the model
  // is the film workflow's one measurement model (not owned).
  BacklightMeasurementView(DeviceStatusControlBase* statusPanel, TransmissiveMeasurementModel* model,
                           QWidget* parent = nullptr);
  ~BacklightMeasurementView() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  // An emission scan's sample positions ("EmissionScanPositions").
  void deviceControllerAttributesChanged(DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  void deviceControllerDidUpdate(DeviceController*) override {}

  // The handheld of the registry when it is the third generation; null
  // otherwise, and every action that needs it is skipped.
  static KorvelDevice::ZaDav3DeviceController* currentDeviceController();
  static bool isSpotMode(const std::string& mode);
  static bool isScanMode(const std::string& mode);
  static QString columnLabel(int columnIndex) { return LightBoxProcessing::columnLabel(columnIndex); }

  // The instrument mode of a step kind: 2 spot emission, 3 scanning
  // emission, any other spot reflectance.
  static std::string modeOfStepKind(int stepKind);

  // The process-wide "Show Device Status Details" choice of the film pages.
  static bool showDeviceStatusDetails();
  static void setShowDeviceStatusDetails(bool on);

  // The row-scan text of an instrument error, %1 the row.
  static QString rowScanErrorText(int code, int row);
  // The text of a hardware error; empty for any other code.
  static QString hardwareErrorText(int code);

  void enterLightOnSpotStep();
  void enterLightScanStep();

  int stepKind() const { return stepKind_; }
  const QString& pendingMessage() const { return pendingMessage_; }
  const QString& currentCollectionKey() const { return currentCollectionKey_; }
  bool isInstrumentConnected() const { return instrumentConnected_; }
  bool hardwareErrorShown() const { return hardwareErrorShown_; }
  bool isCalibrating() const { return calibrating_; }
  PatchGridScene* scene() const { return scene_; }
  SpectralCurvePlot* spectralPlot() const { return plot_; }
  DeviceStatus& deviceStatus() { return deviceStatus_; }

 signals:
  void sgDeviceCalibrationChanged(bool calStatus);
  void sgMeasurementInProgress(bool inProgress);
  void sgRebuildAssetView(WorkflowKind workflowType);
  // A light-box file (or a profile) keeps the record's readings as they
  // stand: written to it, or read from it.
  void sgReadingsKept();

 public slots:
  void onDrawPatchesAndUpdateUI(const QString& groupID);
  void onUpdateView();
  void on_importMeasureDataBtn_clicked();
  void on_exportMeasureDataBtn_clicked();
  void onLoadInBackLightMeasurementPage(const QString& fullFileName);
  void onProfileDropped(const QString& profileName);
  void onTransmissiveMeasurementsDropped(const QString& measurementsPath);

 protected slots:
  void on__pageForwardButton_clicked();
  void on__pageBackButton_clicked();
  void on_calibrateButton_clicked();
  void on_calibratePage1Btn_clicked();
  void on_tapeTemplateContinueBtn_clicked();
  void on_reconnectButton_clicked();
  void on_measureLightOffBtn_clicked();
  void on_measureLightOnBtn_clicked();
  void on_calibrateAgainLightOffPageBtn_clicked();
  void on_calibrateAgainLightOnPageBtn_clicked();
  void on_continueScanLightSourceBtn_clicked();
  void on_checkBoxShowDeviceStatus_clicked();
  void onStackedWidgetPageChanged(int nPage);
  void onReMeasureSpotLightOff();
  void onReMeasureSpotLightOn();
  void onReMeasureScanLight();
  void onCalibrateDevice();

 private slots:
  void onColorPatchSelected(int rowIndex, int columnIndex);
  void onDeviceCalibrationChanged(bool isCalibrated);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TestChartInfo* chart() const;
  // The model's two signals (from the first show to the next hide) and the
  // connections that exist only while the page is shown.
  std::vector<NamedConnection> modelConnections() const;
  std::vector<NamedConnection> shownConnections() const;
  void connectSignals();
  void disconnectSignals();
  void deviceBecameUnavailable();
  void deviceBecameAvailable(DeviceController* controller);
  void showStepPage(bool calibrated);
  void showPage(QWidget* page);
  // The template or the scan instructions when the instrument is calibrated
  // (the second step of the refresh).
  void showScanInstructionsIfDue();
  void updateTitleBanner(TitleWidget* banner, bool connected, bool calibrated);
  void selectMeasurementMode(const std::string& mode);
  void continueDeviceSteps();
  void restartDeviceSteps();
  void updateModeButtons(const std::string& mode);
  void prepareEmissionScan();
  void prepareReflectanceScan();
  void drawPatches(const QString& collection);
  QRectF sceneArea() const;
  void setPageButtons();
  void showPlainMeasurementPage();
  void handleHardwareError(int code, const QString& text);
  int absoluteRow() const;
  bool isCalibrated() const;

  // ---- Readings (the light-box processing's glue)
  using Place = LightBoxProcessing::Place;
  // The page and the scene's selection now.
  Place selectedPlace() const;
  // True when the reading was stored.
  bool processMeasurements(DeviceController* controller, const Measurements& measurements);
  // Scans held for their positions that cannot be placed: told, and none
  // of them stored.
  void refuseScansUnplaced();
  bool processMeasurement(DeviceController* controller, const Measurements& measurements, const Place& place);
  bool processMeasurementReceivedPerRow(const Measurements& measurements, const Place& place);
  bool processMeasurementReceivedPerSpot(const Measurements& measurements, const Place& place);
  void applyOutcome(const LightBoxProcessing::Outcome& outcome);
  void indicate(int state);
  bool isMeasurementComplete(const std::string& mode);
  // The page asks for a row of the template: its scan step is current, and
  // the template is not read whole or the user asked to measure it again.
  // A row scan at any other time is not the page's own.
  bool asksForTemplateRow() const;
  void refuseScanNotAsked();
  // The template read whole shown as such: its readings, no row asked.
  void showTemplateReadWhole();
  void completeMeasurement(DeviceController* controller);
  void logCollection(const QString& collection, const QString& fileName);

  SpectralCurvePlot* plot_ = nullptr;
  QString currentCollectionKey_;
  int stepKind_ = 0;
  std::vector<double> scanPositions_;
  // The cells of the template as the film chart printed it: the row scan's
  // positions are read against them (0: the chart's patch width).
  double templateCellMm_ = 0;
  // Emission scans waiting for their positions, oldest first.
  std::deque<Measurements> heldScans_;
  // The place selected when the instrument said that its scan began: the
  // scan's reading belongs there, whatever the user selects while the hand
  // draws the instrument along the row. None between scans.
  std::optional<Place> scanBegunAt_;
  // "Measure Again" on the template's row scan, until the scan completes.
  bool measuringAgain_ = false;
  QString numberOfMeasurementsText_;
  Ui::BacklightMeasurementForm* ui_ = nullptr;
  TransmissiveMeasurementModel* model_ = nullptr;
  DeviceStatusControlBase* statusPanel_ = nullptr;
  ZaDavCalibration* calibration_ = nullptr;
  PatchGridScene* scene_ = nullptr;
  int currentPage_ = 1;
  bool instrumentConnected_ = false;
  DeviceStatus deviceStatus_;
  bool calibrating_ = false;
  bool hardwareErrorShown_ = false;
  bool signalsConnected_ = false;
  QString pendingMessage_;
  bool listening_ = false;
};
