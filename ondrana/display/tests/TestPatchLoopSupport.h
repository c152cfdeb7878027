#pragma once
// The test-patch loop on the "DDC Panel": the loop's model over a record and
// options aimed at D65, 120 cd/m2 and gamma 2.2, each patch painted full
// screen and read by the simulated colorimeter.

#include "displayprofile/tests/PanelLoopSupport.h"

#include "core/DeviceColorValues.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/EizoUtil.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QSignalSpy>

#include <memory>

namespace testpatchloop {

inline KvCT::MeasuredColorValue xyzReading(double X, double Y, double Z) {
  KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
  reading.addColorValue(new KvCT::XYZColorValue(X, Y, Z));
  return reading;
}

inline KvCT::Patch labPatch(double L, double a, double b) {
  KvCT::Patch patch;
  patch.addTargetColor(new KvCT::LabColorValue(L, a, b, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  return patch;
}

inline QList<KvCT::Patch> labPatches(int count) {
  QList<KvCT::Patch> list;
  for (int i = 0; i < count; ++i)
    list.append(labPatch(30 + 4 * i, 10 - 2 * i, 5 + i));
  return list;
}

// The references of a QA run: RGB targets with their L*a*b*.
inline QList<KvCT::Patch> qaReferencePatches(int count) {
  QList<KvCT::Patch> list;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    patch.addTargetColor(new KvCT::LabColorValue(40 + i, i - 12, 12 - i, KvCT::KvIlluminantType(1),
                                                 KvCT::KvObserverType(0)));
    list.append(patch);
  }
  return list;
}

// The panel runs' targets: D65, 120 cd/m2, gamma 2.2, 300:1.
struct PanelTargets : panelloop::PanelMeasuringTest {
  using PanelMeasuringTest::setTargets;
};

class TestPatchLoop : public panelloop::PanelMeasuringTest {
 protected:
  void SetUp() override {
    PanelMeasuringTest::SetUp();
    KvSimulatorSetNoise(0);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
    setTargets(options, 0, 1);
    model = std::make_unique<DisplayMeasureTestPatchesModel>(&options, &record);
  }
  void TearDown() override {
    model.reset();
    options.releaseDisplayProfileObject();
    EizoUtil::setInstance(nullptr);
    PanelMeasuringTest::TearDown();
  }

  // Reads the current patch as the page would: painted, then measured.
  PreCalStatus measureCurrent() {
    const QColor c = model->currentPatchColor();
    const panelloop::Vec3 xyz = read({double(c.red()), double(c.green()), double(c.blue())});
    return model->processMeasurement(xyzReading(xyz[0], xyz[1], xyz[2]));
  }
  PreCalStatus measureColour(const QColor& c) {
    const panelloop::Vec3 xyz = read({double(c.red()), double(c.green()), double(c.blue())});
    return model->processMeasurement(xyzReading(xyz[0], xyz[1], xyz[2]));
  }

  // Both passes read from the panel; the state the last reading leaves.
  PreCalStatus measureBothPasses() {
    if (!model->onPageShown())
      return PreCalStatus_SetTargetError;
    PreCalStatus status = PreCalStatus_MeasurePatch;
    while (status == PreCalStatus_MeasurePatch)
      status = measureCurrent();
    return status;
  }
  // A profile of the panel built by the loop, its curves loaded; empty on
  // failure.
  QString buildPanelProfile() {
    if (measureBothPasses() != PreCalStatus_PatchesDone)
      return {};
    QSignalSpy done(model.get(), &DisplayMeasureTestPatchesModel::sgProfilingDone);
    model->createProfile();
    if (!done.wait(60000) || done.first().at(0).toInt() != 0)
      return {};
    return model->temporaryProfilePath();
  }

  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  std::unique_ptr<DisplayMeasureTestPatchesModel> model;
};

}  // namespace testpatchloop
