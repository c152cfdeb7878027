#pragma once
// The smallest instrument view over the measurement page base: the
// third-generation handheld's status panel, a patch-grid scene, plain
// instruction and calibration widgets, and counters of the hooks it fills.

#include "MeasurementViewBase.h"
#include "PatchGridScene.h"
#include "ZaDavDeviceStatusControls.h"

#include <QStringList>
#include <QWidget>

namespace measurementviewtest {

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
