#pragma once
// The define-chart page of the measure-chart workflows: the instrument, the
// rows and columns per page, the chart reader's patch size and the legacy
// layout switch of a chart this program did not lay out, drawn as a grid of
// uniform patches. Everything is read from and written to the current
// workflow and its measurement model's chart record. A chart definition
// (an earlier measurement file) dropped on the page's step replaces the
// description.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "measurement/DefinePatchChartForm.h"
#include "instruments/DeviceController.h"
#include "instruments/StepChangeListener.h"
#include "core/MeasurementDevice.h"

#include <QRectF>
#include <QSet>
#include <QWidget>

class QGraphicsScene;

class DefinePatchChartView : public QWidget, public KorvelDevice::StepChangeListener {
  Q_OBJECT
 public:
  DefinePatchChartView();
  ~DefinePatchChartView() override;

  // false: rows and columns are edited with sliders; true: rows, columns
  // and pages are shown as numbers.
  void setEditMode(bool mode);
  bool isEditMode() const { return editMode; }

  const Ui::DefinePatchChartForm& form() const { return ui; }
  QGraphicsScene* scene() const { return chartScene; }
  // The rectangle of the drawn grid, which the view is fitted to.
  QRectF chartRectangle() const { return chartRect; }

 signals:
  void sgWorkflowStepSetGreen(Step step, bool setGreen);
  void sgRebuildAssetView(WorkflowKind workflowType);

 public slots:
  // Unchecks the legacy switch and switches legacy charts off on the
  // current workflow.
  void resetLegacyCharts();
  void on__btnPatchLayout_clicked(bool checked);
  void on__btnDeviceSetup_clicked(bool checked);
  void on__ckbUseLegacyCharts_clicked(bool checked);
  void on__tssRowCount_dataChanged(float data);
  void on__tssColCount_dataChanged(float data);
  void on__cbxDeviceType_activated(int idx);
  void on__patchHeightSlider_dataChanged(float data);
  void on__patchWidthSlider_dataChanged(float data);
  void onUpdateView();
  void resizeGrid();
  void onDefineChartDropped(QString fileName);
  void onTestChartInfoUpdated();
  // Fills the instrument box from the map (names, codes as item data) and
  // applies the chart's instrument, 0 when it has none.
  void onSetDeviceChoices(MeasurementDeviceMap_t devMap);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  // Attached to the handheld and scanning-table controllers only while
  // shown; the chart reader is not listened to.
  virtual void registerListeners();
  virtual void unregisterListeners();
  // 1 available, 0 unavailable, anything else nothing.
  virtual void deviceControllerAvailabilityChanged(KorvelDevice::DeviceController* controller, int available);
  virtual void onDeviceUnavailable(KorvelDevice::DeviceController* controller);
  virtual void onDeviceAvailable(KorvelDevice::DeviceController* controller);

  // A step change reports the instrument's arrival
  // once, or its leaving.
  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;

 private:
  void applyMeasurementDevice(int device);
  void selectDeviceByCode(int code);
  void updateChartGeometry();
  // Rows or columns changed: new patches, measurement step not done,
  // redrawn.
  void gridChanged();
  void showRowCount(int rows);
  void showColumnCount(int columns);
  void showPageCount(int pages);

  Ui::DefinePatchChartForm ui;
  QGraphicsScene* chartScene;
  QRectF chartRect;
  bool editMode = false;
  // Controllers reported available since they last were not.
  QSet<KorvelDevice::DeviceController*> reportedAvailable;
};

// The define-chart page of the measure-chart workflows, which the main frame
// makes and names here; null until then (and in tests without a frame).
extern DefinePatchChartView* gDefinePatchChartView;
