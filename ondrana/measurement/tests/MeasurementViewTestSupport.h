#pragma once
// The smallest instrument view over the measurement page base: the
// third-generation handheld's status panel, a patch-grid scene, plain
// instruction and calibration widgets, and counters of the hooks it fills.

#include "core/LabColorValue.h"
#include "measurement/MeasurementViewBase.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QStringList>
#include <QWidget>

namespace measurementviewtest {

// A patch at its place in a chart: page from 1, row and column from 0.
inline KvCT::Patch placedPatch(int page, int row, int column) {
  KvCT::Patch patch;
  patch.location().setPage(page);
  patch.location().setRow(row);
  patch.location().setColumn(column);
  return patch;
}

// rows × columns × pages patches on a scanning-table chart (rows per page
// are the chart's), each measured under the given conditions.
inline void fillChart(TestChartInfo& chart, int rows, int columns, int pages, const QList<int>& conditions = {}) {
  chart.setMeasurementDevice(6);
  chart.setNumberPatchRows(rows);
  chart.setNumberPatchColumns(columns);
  QList<KvCT::Patch> patches;
  for (int page = 1; page <= pages; ++page) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        KvCT::Patch patch = placedPatch(page, r, c);
        for (const int condition : conditions)
          patch.addMeasuredColor(static_cast<eIlluminationMode>(condition),
                                 new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
        patches.append(patch);
      }
    }
  }
  chart.setCorePatches(patches);
}


class MinimalMeasurementView : public MeasurementViewBase {
 public:
  explicit MinimalMeasurementView(MeasurementModel* model)
      : MeasurementViewBase(model, new ZaDavDeviceStatusControl, new PatchGridScene, new QWidget, new QWidget) {}
  void attachToController() override { ++attached; }
  void detachFromController() override { ++detached; }
  void onUpdateView() override {
    ++viewUpdates;
    MeasurementViewBase::onUpdateView();
  }
  void onMeasurementDropped(QString fileName) override {
    dropped << fileName;
    MeasurementViewBase::onMeasurementDropped(fileName);
  }
  bool supportsDualScan() override { return dualScan; }
  bool supportsM3Modes() override { return m3Modes; }
  using MeasurementViewBase::dropEvent;
  using MeasurementViewBase::isFullMode;

  int attached = 0;
  int detached = 0;
  int viewUpdates = 0;
  bool dualScan = false;
  bool m3Modes = false;
  QStringList dropped;
};

}  // namespace measurementviewtest
