#pragma once
// The chart measuring page of the scanning table over a light box: the
// table's arm carries the PLUS handheld; the user teaches three corners of
// the chart lying on the box with the arm's crosshair and the instrument's
// button, then the table scans the page row by row in emission, and each
// row is filed into the patches of the page's collection of the workflow's
// chart record through the shared measurement model.
//
// The page is abstract: the light-box page (kind 0, "LightTable") and the
// chart page (kind 1, "Core") derive from it and supply the instruction page
// and the import, export and drop of their measurement files. The page's
// form, refresh, banner, navigation, grid, profile drop and instructions are
// in Tarvo3TransmissiveMeasurementView.cpp; how it drives the table (the
// listener callbacks, the step machine, corners, rows, errors, calibration
// and availability) is in Tarvo3TransmissiveMeasurementSequence.cpp.
//
// The form's slots are connected by their names once, by this class:
// subclasses override the virtual slots without declaring them slots again
// and without connecting them by name a second time.

#include "instruments/DeviceController.h"
#include "measurement/TableRows.h"
#include "widgets/DeviceStatus.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class ColorChartView;
class PlayVideoWidget;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
class QeTarvoPatchGridScene;
class Tarvo3TransmissiveMeasurementModel;
class TestChartInfo;
class TitleWidget;
class TransmissiveMeasurementsStatusWidget;

namespace KvCT {
class Patch;
}

namespace KorvelDevice {
class QeTarvo3DeviceController;
class QeTarvoDeviceController;
}  // namespace KorvelDevice

// The page's controls, by the object names its slots are connected by.
struct Tarvo3TransmissiveMeasurementForm {
  // Instrument area.
  QPushButton* importMeasureDataBtn = nullptr;
  QPushButton* exportMeasureDataBtn = nullptr;
  QWidget* deviceInfoWidget = nullptr;
  QPushButton* instrumentButton = nullptr;  // the "MEASUREMENT MODE" heading
  QWidget* MModeWidget = nullptr;
  QRadioButton* spotMode = nullptr;
  QWidget* measurementCondWidget = nullptr;
  QFrame* _averageMeasurementLineFrame = nullptr;
  QWidget* averagingButtonWidget = nullptr;
  TransmissiveMeasurementsStatusWidget* emissiveSpotMeasureStatus = nullptr;
  QCheckBox* checkBoxShowDeviceStatus = nullptr;
  QLabel* measurementsNeededLabel = nullptr;  // "MEASUREMENTS NEEDED"

  // Banner and the page stack: 0 measurementPage, 1 cropMarkTemplatePage,
  // 2 instructionsPage, 3 reconnectPage.
  TitleWidget* measurementTitleWidget = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* measurementPage = nullptr;
  QWidget* cropMarkTemplatePage = nullptr;
  QWidget* instructionsPage = nullptr;
  QWidget* reconnectPage = nullptr;

  // Measuring page.
  QPushButton* _pageBackButton = nullptr;
  QPushButton* _pageForwardButton = nullptr;
  QLabel* _pageLabel = nullptr;
  QLabel* _messageLabel = nullptr;
  ColorChartView* _colorChartView = nullptr;
  QPushButton* measureButton = nullptr;
  QPushButton* cancelButton = nullptr;

  // Crop-mark template page (the light-box page's corner pictures).
  QLabel* cropMarkImageLabel = nullptr;
  QPushButton* cropMarkMeasureBtn = nullptr;
  QPushButton* cropMarkCancelBtn = nullptr;
  QLabel* cropMarkPageLabel = nullptr;  // "Page 1 of 1"

  // Instruction page.
  QLabel* instructionVideoStillLabel = nullptr;
  QHBoxLayout* instructionReflectionLayout = nullptr;
  QPushButton* instructionVideoPlayButton = nullptr;
  QLabel* instructionLabel = nullptr;
  QLabel* secondaryInstructionLabel = nullptr;
  QPushButton* instructionContinueBtn = nullptr;

  // Reconnect page.
  QLabel* label_6 = nullptr;
  QPushButton* reconnectButton = nullptr;
  QVBoxLayout* reconnectLayout = nullptr;
  QLabel* warningLabel = nullptr;

  void setupUi(QWidget* page);
  void retranslateUi(QWidget* page);
};

class Tarvo3TransmissiveMeasurementView : public QWidget, public KorvelDevice::IDeviceControllerListener {
  Q_OBJECT
 public:
  using DeviceController = KorvelDevice::DeviceController;
  using DeviceControllerStep = KorvelDevice::DeviceControllerStep;
  using Measurements = std::vector<KorvelDevice::Measurement>;

  // The model is not owned. Kind 0 is the light-box page ("LightTable"),
  // any other the chart page ("Core").
  Tarvo3TransmissiveMeasurementView(Tarvo3TransmissiveMeasurementModel* model, int pageKind,
                                    QWidget* parent = nullptr);
  ~Tarvo3TransmissiveMeasurementView() override;

  // ---- The table controller's callbacks, in the interface's order
  // (Tarvo3TransmissiveMeasurementSequence.cpp). Only the scanning table's
  // controllers are heard; callbacks may arrive inside the corner and
  // hardware boxes, whose modal loops pump the instrument run loop.
  void deviceControllerStepChanged(DeviceController* controller, DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(DeviceController* controller, const Measurements& measurements) override;
  void deviceControllerDidBeginCalibration(DeviceController* controller) override;
  void deviceControllerDidCalibrate(DeviceController* controller, bool byButton, int code) override;
  void deviceControllerModeChanged(DeviceController* controller, const std::string& mode) override;
  void deviceControllerCalibrationStatusChanged(DeviceController* controller, int status) override;
  void deviceControllerError(DeviceController* controller, int code) override;
  void deviceControllerAttributesChanged(DeviceController* controller,
                                         const std::map<std::string, std::string>& changes) override;
  void deviceControllerDidUpdate(DeviceController* controller) override;

  // ---- Hooks of the pages
  // The connected banner: picture, "QeTarvo 3 Connected and Ready to
  // Measure." and the ready style.
  virtual void showReadyBanner();
  // Runs first on every show: the subclass sets the instruction picture
  // (setInstructionPicture), shows it in instructionVideoStillLabel, fills
  // instructionLabel and secondaryInstructionLabel and names the video.
  virtual void setupInstructions() = 0;
  // Mode 3 (spot) keeps at least one measurement per patch and shows the
  // averaging controls; any other mode sets none and hides them.
  virtual void setMeasurementMode(int mode);
  virtual void onDeviceBecameUnavailable();
  virtual void onDeviceBecameAvailable(DeviceController* controller);
  // The taught corners checked against the chart and confirmed by the user:
  // 0 the rows are being read (also without a controller), 1 the teaching
  // starts again, 2 back to the ready state.
  virtual int onCornerPositionsSet(KorvelDevice::QeTarvo3DeviceController* controller);
  virtual void startMeasurement(const std::string& deviceIdentifier);

  // ---- For the subclasses
  void setInstructionVideoName(const QString& name) { instructionVideoName_ = name; }
  QString instructionVideoName() const { return instructionVideoName_; }
  void setInstructionPicture(const QPixmap& picture) { instructionPicture_ = picture; }
  const QPixmap& instructionPicture() const { return instructionPicture_; }

  // ---- The sequence's steps
  // The shared controller of the scanning table, asked anew each time; null
  // when there is none or it is not the third generation's.
  static KorvelDevice::QeTarvo3DeviceController* tableController();
  // One scanned row into the page's collection: 0 filed, 1 failed (logged;
  // only a missing white reference has a text on the page). The row is
  // tried on copies of its patches: only 0 files it.
  int processMeasurementsReceived(const Measurements& measurements);
  // ΔE*ab of the patch's first reading against the L*a*b* its target would
  // give; 0 for more than four target values; -1 on failure (logged).
  double getTarget2MeasurementDeltaE(KvCT::Patch& patch);
  void showReadyToMeasure(DeviceController* controller);
  // Paging and Measure on, Cancel off, no measurement in progress.
  void showIdleControls();
  // The corners refused or not confirmed: the table back to ready, the
  // page ready to measure again.
  void restartAtReady(KorvelDevice::QeTarvo3DeviceController* controller);
  void showMeasuringRow();
  void finishPage(DeviceController* controller);
  // True when the code is one of the instrument's diagnostic failures (28,
  // 62, 65); their box is shown once per connection.
  bool handleHardwareError(int code);

  // ---- The page's refresh
  void showMeasuringPage();
  void updateStatusBanner();
  // %1 becomes the chart's table name ("QeTarvo 3 PLUS" for instrument
  // kind 8, else "QeTarvo 3").
  void setStatusText(const QString& text);
  // The collection's patches of the current page in a scene of at least
  // 1300 × 1200 units (100 a patch, 200 margin).
  void drawPatchGrid(const QString& collection);
  bool canGoForward() const;

  // ---- State
  Tarvo3TransmissiveMeasurementForm& form() { return ui_; }
  Tarvo3TransmissiveMeasurementModel* model() const { return model_; }
  // The model's chart record; null without a model.
  TestChartInfo* chart() const;
  int pageKind() const { return pageKind_; }
  const QString& collectionName() const { return collectionName_; }
  int currentPage() const { return currentPage_; }
  bool isDeviceConnected() const { return deviceConnected_; }
  DeviceStatus& deviceStatus() { return deviceStatus_; }
  QeTarvoPatchGridScene* patchScene() const { return patchScene_; }
  bool hardwareErrorShown() const { return hardwareErrorShown_; }
  const QString& lastErrorText() const { return lastErrorText_; }
  bool stopRequested() const { return stopRequested_; }
  bool calibrationPending() const { return calibrationPending_; }
  bool instructionsPending() const { return instructionsPending_; }
  PlayVideoWidget* videoWidget() const { return videoWidget_; }
  static const QString& readyStyleSheet();
  static const QString& warningStyleSheet();

 signals:
  // True when a measurement starts; false whenever measuring stops, fails,
  // ends a page, or the instrument changes mode.
  void sgMeasurementInProgress(bool inProgress);
  // At the end of every refresh: the workflow's green check marks follow.
  void sgUpdateGreenCheckMarks();
  // After a profile was dropped (and by the subclasses after a file load).
  void sgUpdateView();
  // A file or profile keeps the readings held: read from it, or written.
  void sgReadingsKept();

 public slots:
  virtual void onUpdateView();
  virtual void onDrawPatchesAndUpdateUI(const QString& groupID);
  // Empty here: the subclasses import, export and load their files.
  virtual void on_importMeasureDataBtn_clicked();
  virtual void on_exportMeasureDataBtn_clicked();
  virtual void onTransmissiveMeasurementsDropped(const QString& measurementsPath);
  virtual void on_reconnectButton_clicked();
  virtual void onCalibrateDevice();
  virtual void on_measureButton_clicked();
  virtual void on_cancelButton_clicked();
  virtual void on__pageForwardButton_clicked();
  virtual void on__pageBackButton_clicked();
  virtual void on_spotMode_clicked();

  // The asset tree's load-in: a profile to onProfileDropped, any other file
  // to onTransmissiveMeasurementsDropped.
  void onLoadMeasurementViewPage(const QString& fullFileName);
  void onProfileDropped(const QString& profileName);
  void onReMeasure();
  void startCalibration();
  void on_checkBoxShowDeviceStatus_clicked();
  void on_instructionContinueBtn_clicked();
  void setDesiredDevice();
  void onCancelMeasurement();
  void on_instructionVideoPlayButton_clicked();
  void finishedPlayingVideo();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // The form, reachable by the subclasses (stackedWidget,
  // cropMarkTemplatePage, cropMarkImageLabel, the instruction page).
  Tarvo3TransmissiveMeasurementForm ui_;

 private:
  // Both ends of the show-time connections, made on show, broken on hide.
  void connectWhileShown();
  void disconnectWhileShown();
  void setPatchDoubleClick(bool enabled);
  // Ends a stopped measurement: the table stops and the condition follows
  // the instrument. A row not stored (failed) and a Cancel alike leave the
  // rows and pages read as they were, and the page says what it kept.
  void stopMeasuring(KorvelDevice::QeTarvoDeviceController* controller, bool rowNotStored);
  void beginFreshRun();
  void hideCornerMarkers();

  QString collectionName_;
  bool instructionsPending_ = true;
  int pageKind_ = 1;
  QPixmap instructionPicture_;
  Tarvo3TransmissiveMeasurementModel* model_ = nullptr;
  int currentPage_ = 1;
  bool deviceConnected_ = false;
  DeviceStatus deviceStatus_;
  QeTarvoPatchGridScene* patchScene_ = nullptr;
  bool hardwareErrorShown_ = false;
  QString lastErrorText_;
  bool stopRequested_ = false;
  // Set by a start on the first page: its first row begins a new run.
  bool freshRun_ = false;
  QString instructionVideoName_;
  PlayVideoWidget* videoWidget_ = nullptr;
  bool calibrationPending_ = false;
  // The controller the page was added to as listener while shown.
  DeviceController* listenedTo_ = nullptr;
  bool connectedWhileShown_ = false;
  // The reason a row failed, kept on the page through the cancellation
  // that follows until the page is ready again.
  QString rowFailureText_;
  // What the page says of the rows a stop kept whenever it shows its
  // measuring page or is ready again, while they are what its list holds.
  TableRows::KeptRows kept_;
  // What a stop kept while it stands; empty otherwise.
  QString keptText();
};
