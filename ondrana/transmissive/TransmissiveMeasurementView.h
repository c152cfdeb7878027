#pragma once
// The handheld film workflow's chart measurement page: for the first chart
// (step 61) the back of the substrate as a reflective spot without the light
// box (a film that is not clear), then the chart through the light box row
// by row or patch by patch; for the second chart (step 64) the chart alone.
// Every chart reading is taken relative to the first chart's white patch.
// The page follows the PLUS handheld's controller only while it is shown;
// the readings, the instrument's errors and the files are at the end of the
// class (TransmissiveMeasurementProcessing.cpp, TransmissiveMeasurementFiles.cpp).

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "widgets/DeviceStatus.h"
#include "transmissive/LightBoxProcessing.h"
#include "instruments/ZaDavDeviceController.h"

#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DeviceStatusControlBase;
struct NamedConnection;
class PatchGridScene;
class SpectralCurvePlot;
class TestChartInfo;
class TitleWidget;
class TransmissiveMeasurementModel;
class ZaDavCalibration;

namespace KvCT {
class MeasuredColor;
class Patch;
class SpectralColorValue;
}
namespace Ui {
class TransmissiveMeasurement1Form;
}

class TransmissiveMeasurementView : public QWidget, public KorvelDevice::ZaDavDeviceControllerListener {
  Q_OBJECT
 public:
  using DeviceController = KorvelDevice::DeviceController;
  using Measurements = std::vector<KorvelDevice::Measurement>;

  // What the page measures next.
  enum ChartPhase { BackSpot = 0, FirstChart = 1, SecondChart = 2 };

  // The status panel is kept informed and deleted with the page; the model
  // is the film workflow's one measurement model (not owned).
  TransmissiveMeasurementView(DeviceStatusControlBase* statusPanel, TransmissiveMeasurementModel* model,
                              QWidget* parent = nullptr);
  ~TransmissiveMeasurementView() override;

  // ---- The controller's callbacks
  void deviceControllerStepChanged(DeviceController* controller, KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  void deviceControllerDidUpdate(DeviceController*) override {}
  virtual void instrumentUnavailable();

  // The handheld of the registry when it is the third generation; null
  // otherwise, and every action that needs it is skipped.
  static KorvelDevice::ZaDav3DeviceController* currentDeviceController();
  static bool isSpotMode(const std::string& mode);
  static bool isScanMode(const std::string& mode);
  // The instrument tells the film's patches apart by their dark gaps.
  static bool recognisesFilmRows(DeviceController* controller);
  static QString columnLabel(int columnIndex) { return LightBoxProcessing::columnLabel(columnIndex); }
  // The mode the instrument must be in for what is measured next.
  std::string wantedMeasurementMode() const;
  // The scene's area for a page of that many rows and columns.
  static QRectF sceneArea(int rows, int columns);
  // The message of an instrument error while row `row` is due.
  static QString scanErrorMessage(int code, int row);
  // The box text of a hardware error; empty for any other code.
  static QString hardwareErrorText(int code);

  // The white patch's spectrum is forgotten (a new workflow kind).
  Q_INVOKABLE void clearWhiteReference();
  const KvCT::SpectralColorValue* whiteReference() const { return whiteReference_.get(); }

  int chartPhase() const { return chartPhase_; }
  bool scanMode() const { return scanMode_; }
  bool backSpotDone() const { return backSpotDone_; }
  int currentPage() const { return currentPage_; }
  bool isInstrumentConnected() const { return instrumentConnected_; }
  bool hardwareErrorShown() const { return hardwareErrorShown_; }
  const QString& lastErrorText() const { return lastErrorText_; }
  const QString& currentCollectionKey() const { return currentCollectionKey_; }
  PatchGridScene* scene() const { return scene_; }
  DeviceStatus& deviceStatus() { return deviceStatus_; }

 signals:
  void sgDeviceCalibrationChanged(bool calStatus);
  void sgMeasurementInProgress(bool inProgress);
  void sgRebuildAssetView(WorkflowKind workflowType);
  // A chart measurement file (or a profile) keeps the record's readings as
  // they stand: written to it, or read from it.
  void sgReadingsKept();

 public slots:
  void onUpdateView();
  void onDrawPatchesAndUpdateUI(const QString& groupID);
  void onLoadInFirstMeasurementPage(const QString& fullFileName);
  void onLoadInSecondMeasurementPage(const QString& fullFileName);
  void onProfileDropped(const QString& profileName, Step workflowStep);
  void onTransmissiveMeasurementsDropped(const QString& measurementsPath, Step workflowStep);
  void onTransmissiveMeasurement2Dropped(const QString& fileName);
  void on_instrumentButton_clicked(bool checked);
  void on_calibrateButton_clicked();
  void on_calibratePage1Btn_clicked();
  void on__pageBackButton_clicked();
  void on__pageForwardButton_clicked();
  void on_continueScanLightSourceBtn_clicked();
  void on_measureBackSideBtn_clicked();
  void on_importMeasureDataBtn_clicked();
  void on_exportMeasureDataBtn_clicked();
  void on_spotModeTransmissive_clicked();
  void on_scanModeTransmissive_clicked();
  void on_reconnectButton_clicked();
  void on_checkBoxShowDeviceStatus_clicked();
  void onColorPatchSelected(int rowIndex, int columnIndex);
  void onDeviceCalibrationChanged(bool isCalibrated);
  void onReMeasureBackSpot();
  void onReMeasureScanChart();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TestChartInfo* chart() const;
  int mediaType() const;
  // "Core" for the first chart, else "SecondChart".
  QString chartCollection() const;
  bool anyCorePatchMeasured() const;
  bool isCalibrated() const;
  void setUpBanners();
  void setUpStatusRows();
  // The model's two signals (from the first show to the next hide) and the
  // connections that exist only while the page is shown.
  std::vector<NamedConnection> modelConnections() const;
  std::vector<NamedConnection> shownConnections() const;
  void connectPageSignals();
  void disconnectPageSignals();
  void instrumentAvailable(DeviceController* controller);
  void showPageForCalibration(bool calibrated);
  // The film's back can be read now: its page's turn, the instrument in
  // the spot mode for it and ready, no other command of the page awaited
  // (a press then would be dropped).
  bool backSpotReadyToMeasure() const;
  // The back's Measure offered only while it can be read.
  void showWhetherTheBackCanBeRead();
  void showPage(QWidget* page);
  // After a scan refused as of no row asked for, the row the page now asks
  // for is offered to the instrument again.
  void offerTheRowAgainIfRefused();
  // The chart on the measurement page in place of a calibration or
  // reconnect page (details off).
  void showPlainMeasurementPage();
  void updateBanner(TitleWidget* banner, bool connected, bool calibrated);
  void applyMeasurementMode(std::string mode);
  void updateModeButtons(const std::string& mode);
  void configureScan();
  void restartSteps();
  void drawPage(const QString& collection);
  // The chart of the phase drawn and its first row prompted when the
  // instrument is already ready in the wanted mode.
  void drawChartIfReady();
  // The first patch of the collection's shown page without a reading
  // selected (the first when all have one) and asked for.
  void selectFirstToMeasure(const QString& collection);
  // So when the scene selects nothing (a step shown since, the first
  // chart's read whole, cleared it): a chart read in part goes on at its
  // first patch without a reading, never back at its first row.
  void selectFirstToMeasureIfNone(const QString& collection);
  void setPageButtons();
  // What the chart waits for before its sheet takes a scan: the template
  // (the first chart is read over it), or nothing more once read whole
  // (until the user asks to measure it again); empty when its sheet is due.
  QString sheetWaitText() const;
  // The page shows what its sheet waits for, with no row asked; false when
  // the sheet is due.
  bool showSheetWait();
  int absoluteRow() const;
  int chartPageCount() const;

  // ---- Readings
  using Place = LightBoxProcessing::Place;
  // The page and the scene's selection now.
  Place selectedPlace() const;
  void processMeasurements(DeviceController* controller, const Measurements& measurements);
  bool processMeasurement(DeviceController* controller, const Measurements& measurements, const Place& place);
  bool processMeasurementReceivedPerRow(const Measurements& measurements, const Place& place);
  bool processMeasurementReceivedPerSpot(const Measurements& measurements, const Place& place);
  bool processChartSpotMeasurement(const Measurements& measurements, const Place& place);
  // The readings converted; false (logged) when one cannot be or none came.
  bool convertReadings(const Measurements& measurements, QList<KvCT::MeasuredColor>& converted);
  bool checkWhitePatch(const KvCT::MeasuredColor& first, const Place& place);
  // The white becomes the patch's first spectrum; kept when it has none.
  void takeWhiteFrom(KvCT::Patch& source);
  void showWhitePatchText();
  // A scan the page did not set up: told, and nothing of it stored.
  void refuseScanNotSetUp();
  // A scan of a sheet that is not due: told, and nothing of it stored.
  void refuseScanNotDue(const QString& waitText);
  // A chart's scan while no row is asked for: told, the instrument's light
  // says it failed, and nothing of it is stored or counted.
  void refuseScanNotAsked();
  void showRowReadError(int row, int received, int columns);
  bool showHardwareError(int code, DeviceController* controller);
  void applyOutcome(const LightBoxProcessing::Outcome& outcome);
  void indicate(int state);
  bool patchTestHolds(int rowsOnPage) const;
  void takeOverBackSpot();
  // The chart's last row read with patches still unread: the first of them
  // selected and asked for, on its page.
  void selectTheFirstUnread();
  void completeChart(DeviceController* controller);
  // Where the list's first patch lies: the scene's patches point into it.
  const KvCT::Patch* firstPatchOf(const QString& collection) const;
  void logCollection(const QString& collection, const QString& fileName);
  QString collectionOfPhase() const;

  SpectralCurvePlot* plot_ = nullptr;
  bool scanMode_ = true;
  int chartPhase_ = BackSpot;
  bool backSpotDone_ = false;
  Ui::TransmissiveMeasurement1Form* ui_ = nullptr;
  TransmissiveMeasurementModel* model_ = nullptr;
  DeviceStatusControlBase* statusPanel_ = nullptr;
  ZaDavCalibration* calibration_ = nullptr;
  PatchGridScene* scene_ = nullptr;
  int currentPage_ = 1;
  bool instrumentConnected_ = false;
  DeviceStatus deviceStatus_;
  bool signalsConnected_ = false;
  QString lastErrorText_;
  // Added by the readings.
  QString currentCollectionKey_;
  std::unique_ptr<KvCT::SpectralColorValue> whiteReference_;
  bool hardwareErrorShown_ = false;
  bool listening_ = false;
  // The place selected when the instrument said that its scan began: the
  // scan's reading belongs there, whatever the user selects while the hand
  // draws the instrument along the row. None between scans.
  std::optional<Place> scanBegunAt_;
  // The page has told the instrument to tell the film's patches apart by
  // their dark gaps and it has not yet said that it does: a scan until then
  // is read as the instrument was set before (the light box template's
  // places), of no row of the chart.
  bool filmRowsSetUpDue_ = false;
  // A scan was refused as of no row asked for: the page's next row asked is
  // offered to the instrument anew, which the user then scans.
  bool scanNotAskedRefused_ = false;
  // The user asked to measure a chart read whole again ("Measure Again"):
  // it takes scans until it completes once more. Left part-way, it is read
  // on where it had come to when the page shows again, as long as its list
  // holds what the page read into it.
  bool measuringAgain_ = false;
  struct ReadAgainAt {
    QString list;
    Place place;
  };
  std::optional<ReadAgainAt> readAgainAt_;
  // The scene selects the row the read again had come to: true when it
  // goes on there.
  bool selectWhereTheReadAgainGoesOn();
};
