#pragma once
// The printer test chart page: where printer profiling starts. The user picks
// the instrument and its measurement mode, the paper, the margins and the
// patch layout, pages through the preview of the laid-out chart, and prints
// or saves it. The easy-mode and control wedge pages derive from it and reuse
// its form.
//
// The page listens to the model and to the instrument controllers only while
// it is shown; a hidden page catches up when it is shown again.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "instruments/DeviceController.h"
#include "instruments/StepChangeListener.h"
#include "charts/TestChartForm.h"

#include <QList>
#include <QHash>
#include <QWidget>

class KvShrinkWidget;
class QLabel;
class TestChartModel;
class TestChartPrint;

class TestChartView : public QWidget, public KorvelDevice::StepChangeListener {
  Q_OBJECT
 public:
  TestChartView(TestChartModel* model, QWidget* parent = nullptr);
  ~TestChartView() override;

  const Ui::TestChartForm& form() const { return ui; }
  TestChartModel* chartModel() const { return model; }
  QLabel* preview() const { return previewLabel; }
  int currentDeviceCode() const { return currentDevice; }
  bool isDevicePresent() const { return devicePresent; }
  const QList<int>& devicesAvailable() const { return availableDevices; }
  // Whether the page now listens to the model and the controllers.
  bool isListening() const { return listening; }

  // The instrument controllers the page listens to while shown, in order.
  static const std::vector<std::string>& listenedDeviceIdentifiers();
  // The image format of a chosen file name's suffix (case-sensitive): 0 TIFF,
  // 1 PDF, 2 EPS; any other suffix TIFF.
  static int imageFormatForFileName(const QString& fileName);
  // The page files written for a chosen name: the name itself for up to one
  // page, else stem_i_n.ext for every page.
  static QStringList pageFileNames(const QString& fileName, int pages);

  // ---- Instrument listener: only availability reaches the page.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;

  virtual void deviceControllerAvailabilityChanged(KorvelDevice::DeviceController* controller, bool available);
  virtual void onDeviceUnavailable(KorvelDevice::DeviceController* controller);
  virtual void onDeviceAvailable(KorvelDevice::DeviceController* controller);
  // For variants: the first available instrument becomes the shown one.
  virtual void updateDeviceLabel();
  // The chart's device code of a controller's instrument, -1 none.
  virtual int measurementDeviceOf(KorvelDevice::DeviceController* controller);
  virtual void connectPageSignals();
  virtual void disconnectPageSignals();
  virtual bool canPrintChart() { return true; }
  virtual void updatePreview();

 signals:
  void sgRefreshAssetView(WorkflowKind workflowType, Step workflowStep);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgWorkflowStepSetGreen(Step workflowStep, bool setGreen);
  void sgUpdatePageNumInfo(QString info);
  void sgEnableWorkflowButton(int button, bool enable);
  void sgUpdatePatchWedgeView();

 public slots:
  void onTestChartDropped(QString fileName);
  void onLoadInTestChartPage(QString fileName);
  void onProfileDropped(QString profileName);
  void onUpdateColorPatchesView();
  // The patch set changed: the chart laid out as this page lays it out when
  // shown, so the step tells the chart's real page count before it is opened.
  void onPatchSetChanged();
  virtual void onUpdateView();
  void updateShowLegacyMode(int device);
  virtual void onSaveAsImageButtonPressed();
  virtual bool saveTestChartImage(QString saveFileName, int fileFormat);
  virtual QString getSaveAsFilters();
  virtual void on_chbLegacyCharts_clicked(bool checked);
  void updateWidthWarningLabel(float data);
  void updateHeightWarningLabel(float data);
  void updatePaperSizeWarningLabel(float data);
  virtual void on_deviceTypeComboBox_activated(QString text);
  void on__portraitButton_clicked();
  void on__landscapeButton_clicked();
  void on_dscaBarCodeEnabledCheckBox_released();
  void on_dscaTightMarginsEnabledCheckBox_released();
  void on_paperDimensionUnitsComboBox_activated(QString text);
  void on_pageBackButton_clicked();
  void on_pageForwardButton_clicked();
  void on__paperWidthSlider_dataChanged(float data);
  void on__paperHeightSlider_dataChanged(float data);
  void on__topMarginSlider_dataChanged(float data);
  void on__bottomMarginSlider_dataChanged(float data);
  void on__leftMarginSlider_dataChanged(float data);
  void on__rightMarginSlider_dataChanged(float data);
  void on__patchWidthSlider_dataChanged(float data);
  void on__patchHeightSlider_dataChanged(float data);
  void on_headerLengthTss_dataChanged(float data);
  // The expanding sections; the instrument, paper and patch layout sections
  // remember their state in the workflow settings.
  void on_deviceSetupButton_clicked(bool checked);
  void on_paperSetupButton_clicked(bool checked);
  void widget_Expander(KvShrinkWidget* widget, bool checked);
  void on_patchLayoutButton_clicked(bool checked);
  void on_printOptionsButton_clicked(bool checked);
  void on_patchLayoutDefaultCheckBox_clicked(bool checked);
  void on_spotMode_clicked(bool checked);
  void on_singleScan_clicked(bool checked);
  void on_dualSpotMode_clicked(bool checked);
  void on_dualScan_clicked(bool checked);
  void on_paperFormatComboBox_activated(QString text);
  void onImportButtonPressed(Step step);
  void onSaveButtonPressed(Step step);
  void onPrintButton_clicked();
  void onPageSetupButton_clicked();
  void on__btnPrint_clicked();
  void on__btnSaveAs_clicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  // Puts the controls into their state before the page is first shown. The
  // constructor calls this class's own version, also for a variant.
  virtual void initControlState();
  virtual void fillDeviceTypeComboBox();
  virtual void syncDeviceTypeSelection();
  virtual int getOptimizationDevice();
  virtual void fillPaperFormatList();

  void showCustomPaperRows(bool custom);
  void setUnitLabels(const QString& text);
  void applyMinimumPatchSizes();
  void updateZaDav3Aperture();
  void setMeasurementModeFromRadio(int mode);
  // The radio of the record's measurement mode checked (1 single scan, 2
  // dual scan, 3 spot, 4 dual spot; another mode leaves them as they are).
  void checkModeRadio(int mode);
  // The chart's readings cleared, once the user let them go or where a
  // file keeps them: the Measurement step starts from none.
  void letTheReadingsGo();
  // The name of the record's unit, "??" when it has none.
  QString unitName() const;
  // A setting that lays the measured chart out anew, its readings then on
  // other places: they go only after the question (and then go), and false
  // when the user keeps them, the setting to be left as it was.
  bool mayLayOutAnew();
  // The folder, caption and filter of the workflow's chart files.
  QString chartFolder() const;
  QWidget* boxParent() const;

  Ui::TestChartForm ui;
  TestChartModel* model = nullptr;
  QList<int> availableDevices;
  QLabel* previewLabel = nullptr;
  bool devicePresent = false;
  int currentDevice = -1;
  TestChartPrint* chartPrinter = nullptr;
  double shownPatchWidth = 0.0;
  double shownPatchHeight = 0.0;
  // While set, a patch refresh does not redraw the preview.
  bool showingGuard = false;
  // One choice of instrument refreshes the page several times (the device,
  // then its patch settings), and each refresh may raise the patch size
  // again to the instrument's minimum: the user is told once per choice.
  // Set while a choice is being applied, and once it has been told.
  bool choosingDevice = false;
  bool patchRaiseTold = false;
  bool listening = false;
  // Controllers already reported available since the page was last shown,
  // with the code each was taken for: the step changes of a measurement are
  // no availability changes, and a controller that lost its instrument can
  // no longer tell which it was.
  QHash<KorvelDevice::DeviceController*, int> reportedAvailable;
};
