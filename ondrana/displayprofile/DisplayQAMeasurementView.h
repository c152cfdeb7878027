#pragma once
// The main-window page of the display and projector QA workflows on which
// the user checks the display against the chosen reference: the default
// display instrument's panel, the reference patches as a chart (with the
// display's readings beside them after a run) and the Start Measurement
// button that puts the full-screen host on the QA display.

#include "core/Step.h"
#include "display/BaseDisplayMeasurementView.h"
// The base hands out its panel through a guarded pointer, which needs the
// panel's whole class.
#include "display/DeviceDisplayMeasurementBase.h"
#include "widgets/MeasurementFormParts.h"

#include <QPointer>

class ColorChart;
class ColorChartView;
class DisplayQAMeasurementModel;
class FullScreenHost;
class KvDReconnectWidget;
class KvShrinkWidget;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class SlidingStackedWidget;

// The widgets of the page the code uses, by their object names.
struct DisplayQAMeasurementForm : measurementform::ControlColumn {
  void setupUi(QWidget* page);

  QLabel* lblDisplayMeasurementIcon = nullptr;
  QWidget* measurementOptionsButtonWidget = nullptr;
  KvShrinkWidget* measurementOptionsWidget = nullptr;
  QWidget* calibrationWidget = nullptr;
  QWidget* colorChartWidget = nullptr;
  QStackedWidget* colorGridStackWidget = nullptr;
  QWidget* ColorGridPage = nullptr;
  QPushButton* btnRecalibrate = nullptr;
  QPushButton* btnStartMeasurement = nullptr;
  ColorChartView* colorChartView = nullptr;
  QLabel* lblInstructions = nullptr;
  QWidget* deviceCalibrationPage = nullptr;
};

class DisplayQAMeasurementView : public BaseDisplayMeasurementView {
  Q_OBJECT
 public:
  // The chart's scene is a square of this side.
  static constexpr int kChartSide = 10000;
  // The QA measurement step, for display and projector QA alike.
  static constexpr Step kQAMeasurementStep = Step::DisplayQAMeasurement;

  // Neither the model nor the full-screen host is owned; without a host no
  // run starts.
  DisplayQAMeasurementView(DisplayQAMeasurementModel* model, FullScreenHost* host,
                           QWidget* parent = nullptr);
  ~DisplayQAMeasurementView() override;

  const DisplayQAMeasurementForm& form() const { return ui_; }
  ColorChart* chart() const { return chart_; }
  int runDisplayIndex() const { return displayIndex_; }
  bool lastResult() const { return lastResult_; }

  // The chart's layout for n reference patches: columns and cell side.
  static void chartLayout(int patchCount, int& columns, int& side);

  QWidget* spectrophotometerOnlyWidget() override;

 public slots:
  void onDeviceCalibrationChanged(bool isCalibrated);
  void onReferenceFileSelected(const QString& referenceFile);
  void onMeasurementsDone(bool success);
  void on_instrumentButton_clicked(bool checked);
  void on_chbAcceleratedMode_stateChanged(int state);
  void onDeviceModeChanged(const QString& deviceMode) override;
  void onDeviceOnline(bool deviceIsOnline);
  void on_btnStartMeasurement_clicked();
  void on_btnRecalibrate_clicked();
  void resizeView();
  // Lays the reference patches (with the display's readings, when there
  // are any) out on the chart.
  void drawPatchView();

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void connectDeviceMode() override;
  void disconnectDeviceMode() override;

 private:
  void connectHost(bool on);
  void updateStartButton();

  DisplayQAMeasurementForm ui_;
  DisplayQAMeasurementModel* model_;
  QPointer<FullScreenHost> host_;
  int displayIndex_ = -1;
  bool lastResult_ = false;
  ColorChart* chart_ = nullptr;
  bool connected_ = false;
  bool hostConnected_ = false;
  KvDReconnectWidget* reconnect_ = nullptr;
};
