#pragma once
// The main-window page of the display and projector workflows on which the
// user measures the display: the default display instrument's panel, the
// options that frame a run (calibration matrix, accelerated mode, dispilot,
// manual pre-calibration, the monitor maker's calibration setup), the chart
// of the measured patches and the Calibrate and Start Measurement buttons.
// It starts a run through its model, which shows the full-screen host, and
// takes the host's end of the run; it also imports and saves display and
// projector measurement files and the measurements an ICC profile carries.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "display/BaseDisplayMeasurementView.h"
// The base hands out its panel through a guarded pointer, which needs the
// panel's whole class.
#include "display/DeviceDisplayMeasurementBase.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class ColorChart;
class ColorChartView;
class DisplayMeasurementModel;
class DisplayMeasureTestPatchesModel;
class DisplayUniformityInfo;
class FullScreenHost;
class KvShrinkWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class ReflectionContainerWidget;

// The widgets of the page the code uses, by their object names.
struct DisplayMeasurementForm {
  void setupUi(QWidget* page);

  QStackedWidget* controlStackedWidget = nullptr;
  QWidget* measurementPage = nullptr;
  QWidget* devicePage = nullptr;
  QLabel* lblDisplayMeasurementIcon = nullptr;
  QLabel* displayMeasurementTitleLabel = nullptr;

  QPushButton* instrumentButton = nullptr;
  KvShrinkWidget* measurementInstrumentWidget = nullptr;
  QWidget* measurementStatusWidget = nullptr;
  QWidget* selectCalibrationMatrixWidget = nullptr;
  QLabel* selectedCalibrationMatrix = nullptr;
  QWidget* acceleratedModeWidget = nullptr;
  QCheckBox* chbAcceleratedMode = nullptr;

  QFrame* measurementOptionsLine = nullptr;
  QWidget* measurementOptionsButtonWidget = nullptr;
  QPushButton* measurementOptionsButton = nullptr;
  KvShrinkWidget* measurementOptionsWidget = nullptr;
  QWidget* ddcWidget = nullptr;
  QLabel* ddcLabel = nullptr;
  QCheckBox* enableDDCCheckBox = nullptr;
  QWidget* blockADCWidget = nullptr;
  QLabel* preCalLabel = nullptr;
  QCheckBox* preCalCheckBox = nullptr;

  QFrame* calibrationOptionsLine = nullptr;
  QWidget* calibrationOptionsButtonWidget = nullptr;
  QPushButton* calibrationOptionsButton = nullptr;
  QWidget* calibrationOptionsWidget = nullptr;
  QWidget* calibrationPresetWidget = nullptr;
  QComboBox* cbxCalibrationPreset = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* calDateLabel = nullptr;
  QWidget* uniformityWidget = nullptr;
  QCheckBox* uniformityCheckBox = nullptr;
  QWidget* errorCheckWidget = nullptr;
  QCheckBox* chkUseGammaErrorCheck = nullptr;
  QWidget* uniformityCorrectionWidget = nullptr;
  QComboBox* cbxUniformityCorrectionGrid = nullptr;

  QWidget* colorChartWidget = nullptr;
  QStackedWidget* colorGridStackWidget = nullptr;
  QWidget* ColorGridPage = nullptr;
  QLabel* lblInstructions = nullptr;
  QPushButton* btnCalibrate = nullptr;
  QPushButton* btnStartMeasurement = nullptr;
  QWidget* ambientWarningWidget = nullptr;
  QLabel* lblAmbientWarning = nullptr;
  ColorChartView* colorChartView = nullptr;
  QWidget* usbConnectionPage = nullptr;
  ReflectionContainerWidget* usbPixmapWidget = nullptr;
  QWidget* connectErrorWidget = nullptr;
  QLabel* lblConnectError = nullptr;
  QTextEdit* txtErrorHelp = nullptr;
  QPushButton* btnRetryUsbConnection = nullptr;
  QWidget* deviceCalibrationPage = nullptr;
};

class DisplayMeasurementView : public BaseDisplayMeasurementView {
  Q_OBJECT
 public:
  // The chart's scene is a square of this side; the patches start 100 in.
  static constexpr int kChartSide = 10000;
  // The step of this page, and the display QA measurement step, whose Import
  // and Save also reach this page.
  static constexpr Step kMeasurementStep = Step::DisplayMeasurement;
  static constexpr Step kQAMeasurementStep = Step::ProjectorMeasurement;

  // Neither the model nor the full-screen host is owned; without a host no
  // run starts.
  DisplayMeasurementView(DisplayMeasurementModel* model, FullScreenHost* host, QWidget* parent = nullptr);
  ~DisplayMeasurementView() override;

  // Where the page finds the process-wide test-patch model it takes when it
  // is shown.
  using TestPatchesLookup = std::function<QObject*()>;
  void setTestPatchesLookup(TestPatchesLookup lookup) { testPatchesLookup_ = std::move(lookup); }
  // The settings of the uniformity measurement model, whose correction grid
  // the page offers; none while unset or while there is no such model.
  using UniformityLookup = std::function<DisplayUniformityInfo*()>;
  void setUniformityLookup(UniformityLookup lookup) { uniformityLookup_ = std::move(lookup); }

  const DisplayMeasurementForm& form() const { return ui_; }
  ColorChart* chart() const { return chart_; }
  bool isInstrumentCalibrated() const { return instrumentCalibrated_; }
  int runDisplayIndex() const { return runDisplayIndex_; }

  // The chart's layout for n patches: columns and the side of one sample.
  static void chartLayout(int patchCount, int& columns, int& side);
  // The path a dropped URL's text stands for: a "file:" URL gives its local
  // path, any other text stays as it is.
  static QString droppedPath(const QString& urlText);

  QWidget* spectrophotometerOnlyWidget() override;

 public slots:
  void onUpdateView();
  void onImportButtonPressed(Step workflowStep);
  void onSaveButtonPressed(Step workflowStep);
  void onLoadInDisplayMeasurementPage(QString fileName);
  void onDisplayMeasurementsDropped(QString displayMeasurementsPath);
  void onDisplayPatchSetDropped(QString filePath);
  void onIccProfileDropped(QString profilePath);
  void onDeviceOnline(bool deviceIsOnline);
  void onDeviceCalibrationChanged(bool isCalibrated);
  void onAmbientModeAvailable(bool available);
  void onDeviceModeChanged(const QString& deviceMode) override;
  bool checkUSBConnection();

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflow);
  void sgEnableSaveButton(bool isEnabled);
  void sgRefreshAssetView(WorkflowKind workflow, Step step);
  void sgUpdateDisplayProfileOptionsView();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void connectDeviceMode() override;
  void disconnectDeviceMode() override;

 private slots:
  void onMeasurementsDone(int result, int statusCode);
  void onMeasurementsDone(bool success);
  void on_preCalCheckBox_stateChanged(int state);
  void on_enableDDCCheckBox_stateChanged(int state);
  void on_chbAcceleratedMode_stateChanged(int state);
  void on_instrumentButton_clicked(bool checked);
  void on_measurementOptionsButton_clicked(bool checked);
  void on_calibrationOptionsButton_clicked(bool checked);
  void on_btnStartMeasurement_clicked();
  void on_btnCalibrate_clicked();
  void on_btnRetryUsbConnection_clicked(bool clicked);
  void on_cbxCalibrationPreset_currentIndexChanged(int index);
  void on_cbxUniformityCorrectionGrid_currentIndexChanged(int index);
  void onPreCal(bool perform, bool enable);
  void onDDC(bool perform, bool enable);

 private:
  void connectPage(bool on);
  void activateDevice();
  void deactivateDevice();
  void updateInstrumentOptions();
  void updateCalibrationSetup(bool projector);
  void fillUniformityCorrection(bool projector);
  void updateHeader();
  void updateStartButton();
  void showDevicePage();
  void redrawChart();
  void rescalePictures();
  void refreshCalibrationDate(int preset);
  // The end of a run whose host has no more pages to show.
  void finishRun(int result, int statusCode);
  // Common to a loaded file and a loaded profile.
  void afterLoad(const QString& path);
  bool isBasicWorkflow() const;
  bool isProjectorWorkflow() const;

  DisplayMeasurementForm ui_;
  DisplayMeasurementModel* model_;
  QPointer<FullScreenHost> host_;
  TestPatchesLookup testPatchesLookup_;
  UniformityLookup uniformityLookup_;
  DisplayUniformityInfo* uniformity_ = nullptr;
  DisplayMeasureTestPatchesModel* testPatchesModel_ = nullptr;
  ColorChart* chart_ = nullptr;
  QLabel* usbPictureLabel_ = nullptr;
  QPixmap usbPicture_;
  QPixmap usbPictureScaled_;
  int runDisplayIndex_ = -1;
  bool instrumentCalibrated_ = false;
  bool usbConnectionGood_ = false;
  bool deviceConnected_ = false;
  bool pageConnected_ = false;
};
