#pragma once
// The define-chart page of the measure-chart workflows: the device the chart
// is measured with, the legacy-layout switch and a preview of the chart that
// the current workflow draws. The page defines the grid (define layout) or
// shows a chart read from a reference file (reference layout).

#include "MeasurementDevice.h"

#include <QRectF>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGraphicsScene;
class QGraphicsView;

class DefinePatchChartView : public QWidget {
  Q_OBJECT
 public:
  DefinePatchChartView();

  // false: the define layout (legacy switch shown); true: the reference
  // layout.
  void setEditMode(bool reference);
  bool referenceLayout() const { return reference_; }
  // Replaces the device combo box's entries: the names, the codes as data.
  void fillChartCombo(const MeasurementDeviceMap_t& devices);

  QComboBox* deviceCombo() const { return deviceCombo_; }
  QCheckBox* legacyCheckBox() const { return legacyCheckBox_; }
  QGraphicsView* previewView() const { return previewView_; }
  QGraphicsScene* previewScene() const { return previewScene_; }
  // The rectangle the preview was last fitted to.
  QRectF previewFitRect() const { return fitRect_; }

 signals:
  void sgRebuildAssetView(int workflowType);
  void sgWorkflowStepSetGreen(int step, bool setGreen);

 public slots:
  // The chart record changed: redraw.
  void onTestChartInfoUpdated();
  void onSetDeviceChoices(MeasurementDeviceMap_t devices);
  // Redraws the preview from the current workflow.
  void onUpdateView();
  // A chart definition dropped on the page's step: the current workflow
  // imports it, then the page redraws and the asset view is rebuilt.
  void onDefineChartDropped(const QString& path);
  // Unchecks the legacy switch and tells the current workflow.
  void clearLegacyLayout();

 private:
  QComboBox* deviceCombo_;
  QCheckBox* legacyCheckBox_;
  QGraphicsView* previewView_;
  QGraphicsScene* previewScene_;
  QRectF fitRect_;
  bool reference_ = false;
};
