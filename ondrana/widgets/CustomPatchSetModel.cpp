/*
 * Loads a measurement file and turns its measured colours into target colours for the profile's
 * device space. For each patch, one helper finds a measurement and the other derives an L*a*b*
 * value from it, which is then converted with the target profile. The work is done on a local
 * list, and the name and the list are replaced together after the last patch has succeeded.
 * Listeners hear of the change through sgPatchesChanged.
 */
#include "widgets/CustomPatchSetModel.h"

#include "core/ColorValue.h"
#include "core/ColorimetryTypes.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "widgets/WidgetHooks.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The measured colour of the first condition, in the program's order, that
// the patch was measured in.
bool customPatchMeasurement(const KvCT::Patch& patch, KvCT::MeasuredColorValue*& measured) {
  for (const eIlluminationMode condition : MeasurementConditionNames::instance()->conditions()) {
    if (patch.measuredColor(condition, measured) && measured)
      return true;
  }
  return false;
}

// The L*a*b* of a measured colour: from its spectrum (D50, 2°) when it has
// one, else its own L*a*b* value.
bool customPatchLab(KvCT::MeasuredColorValue& measured, KvCT::LabColorValue& lab) {
  KvCT::ColorValue* value = nullptr;
  // A spectrum wins over a stored L*a*b*. If the value found here cannot be taken as spectral, it
  // goes on to the toLab step below, which may still accept it.
  if (measured.colorValue(KvCT::KvCS_Spectral, value) && value) {
    KvCT::SpectralColorValue* spectral = nullptr;
    if (value->toSpectral(spectral) && spectral) {
      if (!spectral->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) {
        logError(LOG_LOCATION, QStringLiteral("Failed to convert Spectral values to Lab color space."));
        return false;
      }
      return true;
    }
  } else if (!measured.colorValue(KvCT::KvCS_Lab, value) || !value) {
    logError(LOG_LOCATION, QStringLiteral("Failed to load Lab or spectral measurements"));
    return false;
  }
  KvCT::LabColorValue* labValue = nullptr;
  if (!value->toLab(labValue) || !labValue) {
    logError(LOG_LOCATION, QStringLiteral("Failed to cast ColorValue to LAB"));
    return false;
  }
  // Copied into the caller's object, so the result does not depend on the measured colour it came
  // from.
  lab = *labValue;
  return true;
}

}  // namespace

bool CustomPatchSetModel::loadMeasurementFile(const QString& path) {
  // baseName() stops at the first dot: "/data/press.v2.mxf" gives the set name "press".
  const QString name = QFileInfo(QDir::toNativeSeparators(path)).baseName();
  TestChartInfo chart;
  try {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::open(path, version));
    if (!document || !document->loadTestChart(chart, RunningWorkflow::kind())) return false;
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    return false;
  }

  // Converted into a local list: a patch that fails leaves the model as it was.
  KvCT::PatchList_t converted = chart.getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  // Taken by reference, since setTargetColor has to change the patches in the list that is kept.
  for (KvCT::Patch& patch : converted) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!customPatchMeasurement(patch, measured)) {
      logError(LOG_LOCATION, QStringLiteral("Failed to load measurements"));
      return false;
    }
    KvCT::LabColorValue lab;
    if (!customPatchLab(*measured, lab))
      return false;
    KvCT::ColorValue* device = nullptr;
    const bool convertedToDevice = lab.convertWithProfile(targetColorProfilePath_, device) && device;
    // Takes the device colour before any check, so it is released on failure as well.
    // setTargetColor gets a borrowed pointer, which is deleted at the end of this pass.
    std::unique_ptr<KvCT::ColorValue> owned(device);
    if (!convertedToDevice || !patch.setTargetColor(owned.get())) {
      logError(LOG_LOCATION, QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
                                 .arg(targetColorProfilePath_));
      return false;
    }
  }

  // Nothing above this point touches the shown set. The hook runs before the signal, so listeners
  // find the file's measurement condition already passed on.
  patchSetName_ = name;
  patches_ = converted;
  if (WidgetHooks::selectAnalysisCondition)
    WidgetHooks::selectAnalysisCondition(1, chart.getSelectedMeasurementCondition());
  emit sgPatchesChanged();
  return true;
}
