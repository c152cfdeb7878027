#pragma once
// The page every instrument family measures a printed chart on: the chart
// page by page as a patch grid, the instrument's status and mode, the
// measurement conditions, averaging and the chart's printer and paper. It
// switches between its measurement, reconnect, connection, calibration and
// instruction pages and carries the opening and saving of measurement files.
// The instrument views derive from it and fill its hooks.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "widgets/DeviceStatus.h"
#include "core/IlluminationModeList.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class ColorChartView;
class DeviceStatusControlBase;
class IlluminationConditionWidget;
class KvShrinkWidget;
class MeasurementConditionWidget;
class MeasurementModel;
class PatchGridScene;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class ReconnectWidget;
class TestChartInfo;
class TitleWidget;
class TobrenStyleSliderWidget;
class WorkFlow;

// The form of the page, built in code with the object names the style sheet
// and the instrument views look for.
struct MeasurementForm {
  void setupUi(QWidget* form);

  QWidget* _controlWidget = nullptr;
  QWidget* _colorChartWidget = nullptr;
  QLabel* label_4 = nullptr;
  QLabel* _measurementTitleLabel = nullptr;
  QPushButton* instrumentButton = nullptr;
  KvShrinkWidget* measurementInstrumentWidget = nullptr;
  QWidget* measurmentStatusWidget = nullptr;
  QWidget* kvdReconnectWidget = nullptr;
  QHBoxLayout* kvdReconnectWidgetLayout = nullptr;
  QWidget* deviceInfoWidget = nullptr;
  QWidget* MModeWidget = nullptr;
  QRadioButton* spotMode = nullptr;
  QRadioButton* singleScan = nullptr;
  QRadioButton* dualSpotMode = nullptr;
  QRadioButton* dualScan = nullptr;
  QRadioButton* spotModeM3 = nullptr;
  QRadioButton* scanModeM3 = nullptr;
  QWidget* WidgetChkBox = nullptr;
  QLabel* lblLowResolutionTestChart = nullptr;
  QCheckBox* lowResolutionTestChartCheckBox = nullptr;
  QLabel* lblBarcode = nullptr;
  QCheckBox* barcodeCheckBox = nullptr;
  QPushButton* btnMeasurementConditions = nullptr;
  QWidget* measurementCondWidget = nullptr;
  MeasurementConditionWidget* measurementConditionWidget = nullptr;
  QLabel* lblMeasurementBacking_2 = nullptr;
  QLabel* lblMeasGeo = nullptr;
  IlluminationConditionWidget* illuminationWidget = nullptr;
  QPushButton* averagingButton = nullptr;
  KvShrinkWidget* averagingButtonWidget = nullptr;
  QLabel* lblMpp = nullptr;
  TobrenStyleSliderWidget* numberOfMeasurementPerPatch = nullptr;
  QFrame* _averageMeasurementLineFrame = nullptr;
  QWidget* _paperPrinterWidget = nullptr;
  QPushButton* printerButton = nullptr;
  QComboBox* cbPrinter = nullptr;
  QPushButton* btnPrinterPlus = nullptr;
  QPushButton* btnPrinterMinus = nullptr;
  QWidget* printerWidget = nullptr;
  QLabel* lblPrinterType = nullptr;
  QComboBox* cbPrinterType = nullptr;
  QPushButton* paperButton = nullptr;
  QComboBox* cbPaper = nullptr;
  QPushButton* btnPaperPlus = nullptr;
  QPushButton* btnPaperMinus = nullptr;
  QWidget* paperWidget = nullptr;
  QLabel* lblPaperType = nullptr;
  QComboBox* cbPaperType = nullptr;
  QWidget* widget = nullptr;
  QStackedWidget* stackedWidget = nullptr;
  QWidget* measurementPage = nullptr;
  QWidget* reconnectPage = nullptr;
  QWidget* connectionPage = nullptr;
  QWidget* calibrationPage = nullptr;
  QWidget* instructionsPage = nullptr;
  QPushButton* _pageBackButton = nullptr;
  QPushButton* _pageForwardButton = nullptr;
  QLabel* _pageLabel = nullptr;
  QLabel* _messageLabel = nullptr;
  ColorChartView* _colorChartView = nullptr;
  QPushButton* calibrateButton = nullptr;
  QPushButton* measureButton = nullptr;
  QPushButton* cancelButton = nullptr;
  ReconnectWidget* reconnectWidget = nullptr;
  QLabel* label_2 = nullptr;
  QLabel* label_3 = nullptr;
  TitleWidget* calibrationTitleWidget = nullptr;
  QWidget* calibrationContent = nullptr;
  QPushButton* calibrateBtn = nullptr;
  QWidget* instructionsContent = nullptr;
  QPushButton* measureBtn = nullptr;
};

class MeasurementViewBase : public QWidget {
  Q_OBJECT
 public:
  // The pages of stackedWidget, in order.
  enum Page { kMeasurementPage = 0, kReconnectPage, kConnectionPage, kCalibrationPage, kInstructionsPage };

  // Takes the status panel (owned from here on), the scene (reparented to
  // the chart view), the instructions widget and the calibration widget
  // (may be null). No parent until the page host adds the view.
  MeasurementViewBase(MeasurementModel* model, DeviceStatusControlBase* statusPanel, PatchGridScene* scene,
                      QWidget* instructionsWidget, QWidget* calibrationWidget);
  ~MeasurementViewBase() override;

  // Set again by the page host to the current workflow's model.
  void setModel(MeasurementModel* model) { model_ = model; }
  MeasurementModel* model() const { return model_; }
  TestChartInfo* chart() const;
  MeasurementForm& form() { return ui_; }
  PatchGridScene* scene() const { return scene_; }
  DeviceStatusControlBase* statusPanel() const { return statusPanel_; }
  QWidget* instructionsWidget() const { return instructionsWidget_; }
  QWidget* calibrationWidget() const { return calibrationWidget_; }
  DeviceStatus& deviceStatus() { return deviceStatus_; }
  int currentPage() const { return currentPage_; }
  bool signalsConnected() const { return signalsConnected_; }
  void setSelectFirst(bool select) { selectFirst_ = select; }
  bool selectFirst() const { return selectFirst_; }

  // At (0, 0): max(1100, 100 columns) + 200 wide, max(1000, 100 (rows + 1))
  // + 200 high, for the rows and columns of the current page.
  QRectF chartRect() const;

  void connectModelSignals();
  void disconnectModelSignals();

  // ---- Page helpers of the instrument views
  void setCurrentPage(int page);
  void drawCurrentPage();
  void advancePatchSelection();
  // 3 spot, 1 single scan, 2 dual scan, else 0.
  int selectedScanMode() const;
  // Starts the model's measurement (the first start clears the chart's
  // readings) and draws the page again.
  void startMeasurement();
  // The grid's items point into the record's patch list, which clearing or
  // storing readings can move to a buffer of its own: the current page is
  // drawn again from the record, the selection kept.
  void redrawPageKeepingSelection();

  // ---- Instrument state
  void showDeviceOnline(bool calibrated);
  void showDeviceOffline();
  void showMeasurementPage();

  virtual void attachToController() {}
  virtual void detachFromController() {}

 signals:
  void sgUpdateDeviceView();
  void sgRefreshAssetView(WorkflowKind workflowType, Step step);
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableIterativeWorkflow(bool enable);
  void sgMeasurementInProgress(bool inProgress);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgLaunchConfirmationDialog(bool status);

 public slots:
  virtual void onProfileDropped(QString profileName);
  virtual void onMeasurementDropped(QString fileName);
  virtual void onUpdateIllumination(int selected);
  virtual void onUpdateView();
  virtual void onDrawPatchesAndUpdateUI(QString group = QString());
  virtual void on__pageForwardButton_clicked();
  virtual void on__pageBackButton_clicked();
  virtual void on_barcodeCheckBox_toggled(bool) {}
  virtual void on_lowResolutionTestChartCheckBox_toggled(bool) {}
  virtual void on_numberOfMeasurementPerPatch_dataChanged(float) {}
  virtual void on_calibrateButton_clicked() {}
  virtual void on_measureButton_clicked();
  virtual void on_cancelButton_clicked();
  virtual void on_dualSpotMode_clicked() {}
  virtual void on_spotMode_clicked() {}
  virtual void on_dualScan_clicked() {}
  virtual void on_singleScan_clicked() {}
  virtual void on_spotModeM3_clicked() {}
  virtual void on_scanModeM3_clicked() {}
  virtual QString decodeError(int responseCode);
  virtual bool verifyMeasurementData(int condition);

 public:
  virtual bool supportsDualScan() { return false; }
  virtual bool supportsM3Modes() { return false; }

 public slots:
  // ---- Measurement files
  void onImportButtonPressed(Step step);
  void importCgatsMeasurement(QString path);
  void onMeasurementsDropped(QStringList fileNameList);
  void onSaveButtonPressed(Step step);

  void on_instrumentButton_clicked(bool checked);
  void on_printerButton_clicked(bool checked);
  void on_paperButton_clicked(bool checked);
  void on_averagingButton_clicked(bool checked);
  void on_btnMeasurementConditions_clicked(bool checked);
  void on_cbPaper_activated(QString paperName);
  void on_cbPaperType_activated(QString paperType);
  void on_cbPrinter_activated(QString printerName);
  void on_cbPrinterType_activated(QString printerType);
  void on_btnPrinterPlus_clicked();
  void on_btnPrinterMinus_clicked();
  void onUpdatePrinterComboBox();
  void on_btnPaperPlus_clicked();
  void on_btnPaperMinus_clicked();
  void onUpdatePaperComboBox();
  void onUpdateIlluminationMode(TestChartInfo* chart);
  void on_illuminationWidget_sgActiveIllumination(eIlluminationMode iMode);

 protected:
  // A file's readings (or the average of several files', `averaged`) took
  // the place of those held: the page asks for no reading the chart then
  // has, and its instrument is set up again for what it asks next.
  virtual void afterAFileLoaded(bool averaged) {}
  // The measurement file just written at `path` (tab-delimited text, CGATS
  // text of those conditions, or a CxF3 document) read back: the readings
  // it holds by value and place are kept; one that does not read back is
  // told as a failed save.
  void keepWhatTheFileReadsBack(const QString& path, bool tabDelimited, const QList<int>& cgatsConditions);

  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Forward and back follow the current page.
  void updatePageButtons();
  // Every workflow type but the basic ones (5, 22, 23) and linearisation (9).
  static bool isFullMode();
  // The chart's measurement-mode radio after a load.
  void checkModeRadio(int mode);
  // The model's selected condition.
  void selectModelCondition(int condition);

  MeasurementForm ui_;
  MeasurementModel* model_ = nullptr;
  DeviceStatusControlBase* statusPanel_ = nullptr;
  QWidget* calibrationWidget_ = nullptr;
  QWidget* instructionsWidget_ = nullptr;
  int currentPage_ = 1;
  bool selectFirst_ = false;
  DeviceStatus deviceStatus_;
  PatchGridScene* scene_ = nullptr;
  bool signalsConnected_ = false;
  // What connectModelSignals connected, so that the same is disconnected
  // after the page host changed the model or the workflow changed.
  QPointer<QObject> connectedModel_;
  QPointer<WorkFlow> connectedWorkflow_;
};
