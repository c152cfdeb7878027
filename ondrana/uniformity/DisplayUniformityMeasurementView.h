#pragma once
// The uniformity workflow's measuring page: the default display
// instrument's panel, the grid of the held uniformity measurements at a
// chosen grey level (luminance and ∆Eab against the centre cell), and the
// button that starts a run on the full-screen host. A run that ends is saved
// as a uniformity file in the workspace; such files can also be imported.

#include "core/Step.h"
#include "core/Patch.h"
#include "core/WorkflowKind.h"
#include "display/BaseDisplayMeasurementView.h"
// The base hands out its panel through a guarded pointer, which needs the
// panel's whole class.
#include "display/DeviceDisplayMeasurementBase.h"
#include "widgets/MeasurementFormParts.h"

#include <QList>
#include <QMap>
#include <QPointer>

class DisplayUniformityMeasurementModel;
class FullScreenHost;
class GridWidget;
class KvDReconnectWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

// The widgets of the page the code uses, by their object names.
struct DisplayUniformityMeasurementForm : measurementform::ControlColumn {
  void setupUi(QWidget* page);

  QLabel* lblUniformityMeasurementIcon = nullptr;
  QWidget* colorChartWidget = nullptr;
  QStackedWidget* colorGridStackWidget = nullptr;
  QWidget* ColorGridPage = nullptr;
  QComboBox* cbGreyLevels = nullptr;
  QPushButton* btnRecalibrate = nullptr;
  QPushButton* btnStartMeasurement = nullptr;
  QWidget* measurementGridWidget = nullptr;
  QLabel* gridWarningLabel = nullptr;
  QWidget* deviceCalibrationPage = nullptr;
  QWidget* testPage = nullptr;
  QComboBox* resultsTypeComboBox = nullptr;
};

class DisplayUniformityMeasurementView : public BaseDisplayMeasurementView {
  Q_OBJECT
 public:
  static constexpr Step kMeasuringStep = Step::DisplayUniformityMeasurement;
  static constexpr WorkflowKind kUniformityWorkflow = WorkflowKind::DisplayUniformity;

  // Neither the model nor the full-screen host is owned; without a host no
  // run starts.
  DisplayUniformityMeasurementView(DisplayUniformityMeasurementModel* model, FullScreenHost* host,
                                   QWidget* parent = nullptr);
  ~DisplayUniformityMeasurementView() override;

  const DisplayUniformityMeasurementForm& form() const { return ui_; }
  GridWidget* grid() const { return grid_; }
  int greyLevel() const { return greyLevel_; }
  int runDisplayIndex() const { return runDisplayIndex_; }
  const QList<int>& valueKinds() const { return valueKinds_; }

  QPushButton* recalibrateButton() const;
  QWidget* spectrophotometerOnlyWidget() override;

  // Rebuilds the grid over the held list; an empty list keeps the grid shown.
  void rebuildGrid();
  // Saves the held measurements as a new uniformity file; step 30 turns
  // green when it was written.
  void saveMeasurements();
  // Asks for a uniformity file and reads it into the held list.
  void importMeasurements();

 public slots:
  void onDeviceCalibrationChanged(bool isCalibrated);
  void onDeviceModeChanged(const QString& deviceMode) override;
  void onImportButtonPressed(Step workflowStep);
  void onSaveButtonPressed(Step workflowStep);
  void onDeviceOnline(bool online);

 private slots:
  void onMeasurementsDone(bool success);
  void on_instrumentButton_clicked(bool checked);
  void onUpdateView();
  void on_btnStartMeasurement_clicked();
  void on_btnRecalibrate_clicked();
  void on_chbAcceleratedMode_stateChanged(int state);
  void on_cbGreyLevels_activated(int index);

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgEnableSaveButton(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The page's connections: made on show and when the program gains focus,
  // undone on hide and when it loses it.
  void connectDeviceMode() override;
  void disconnectDeviceMode() override;

 private:
  void fillGreyLevels();
  // The reconnect advice shown on all its lines.
  void keepReconnectTextWhole();

  DisplayUniformityMeasurementForm ui_;
  DisplayUniformityMeasurementModel* model_;
  QPointer<FullScreenHost> host_;
  GridWidget* grid_ = nullptr;
  int runDisplayIndex_ = -1;
  bool connected_ = false;
  int greyLevel_ = 0;
  QList<int> valueKinds_;
  KvDReconnectWidget* reconnect_ = nullptr;
  // The complete grid a run measures over, given back when the run is left.
  QList<QMap<int, KvCT::Patch>> keptMeasurements_;
};
