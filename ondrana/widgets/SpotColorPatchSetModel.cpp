/*
 * The model passes colours through the wrapper's conversion and stores the results in its chart
 * record. Dropped colours and files take separate ways in, addColors() and loadFile(), but meet in
 * acceptSpotPatches(), which adds the patches, sets the name and emits the change. A failed load
 * only clears the name and logs; it emits nothing.
 */
#include "widgets/SpotColorPatchSetModel.h"

#include "formats/cxf3/CxfWrapper.h"
#include "widgets/WidgetHooks.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

SpotColorPatchSetModel::SpotColorPatchSetModel(CxfWrapper* cxfWrapper)
    : cxfWrapper_(cxfWrapper), testChartInfo_(new TestChartInfo) {
  testChartInfo_->reset();
}

SpotColorPatchSetModel::~SpotColorPatchSetModel() { delete testChartInfo_; }

CxfWrapper* SpotColorPatchSetModel::wrapper() const {
  return cxfWrapper_ ? cxfWrapper_ : CxfWrapper::instance();
}

void SpotColorPatchSetModel::setTargetColorProfilePath(const QString& path) {
  BasePatchSetModel::setTargetColorProfilePath(path);
  testChartInfo_->setOptimizeProfile(path);
}

KvCT::PatchList_t& SpotColorPatchSetModel::patches() { return testChartInfo_->getSpotPatches(); }

void SpotColorPatchSetModel::setPatches(const KvCT::PatchList_t& patches, const QString& name) {
  testChartInfo_->setSpotColors(patches);
  BasePatchSetModel::setPatches(patches, name);
}

void SpotColorPatchSetModel::clearPatches(bool emitChange) {
  testChartInfo_->clearSpotColors();
  BasePatchSetModel::clearPatches(emitChange);
}

void SpotColorPatchSetModel::acceptSpotPatches(const KvCT::PatchList_t& converted, const QString& name) {
  testChartInfo_->addSpotColors(converted);
  patchSetName_ = name;
  // Display and projector QA compare the spot colours under M2.
  const WorkflowKind kind = RunningWorkflow::kind();
  // The hook may be unset, so it is tested before the call.
  if ((kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA) && WidgetHooks::selectAnalysisCondition) {
    try {
      WidgetHooks::selectAnalysisCondition(2, 2);
    } catch (const Exception& e) {
      // The patches are already in the record at this point, so a failed switch is logged and the
      // change is still announced.
      logError(LOG_LOCATION, e.message());
    }
  }
  // Emitted last, so that listeners reading patches() and the name see the new state.
  emit sgPatchesChanged();
}

bool SpotColorPatchSetModel::addColors(KvColorVec_t& colors) {
  // Converted into a list of our own, so a refused drop leaves the set as it was.
  KvCT::PatchList_t converted;
  // An empty drop skips the wrapper and ends in the same failure as colours that do not convert.
  if (!colors.isEmpty())
    wrapper()->colorsToDeviceFromKvColorRef(colors, targetColorProfilePath_, converted);
  if (converted.isEmpty()) {
    patchSetName_ = QString();
    logError(LOG_LOCATION, QStringLiteral("Error loading spot patches"));
    return false;
  }
  acceptSpotPatches(converted, tr("Spot Colors"));
  return true;
}

bool SpotColorPatchSetModel::loadFile(const QString& path) {
  KvCT::PatchList_t converted;
  int state = 0;
  if (!wrapper()->readMeasurementColorsFromFile(targetColorProfilePath_, path, testChartInfo_, converted, state) ||
      converted.isEmpty()) {
    patchSetName_ = QString();
    logError(LOG_LOCATION, QStringLiteral("Error loading patch file : %1").arg(path));
    return false;
  }
  // The state read from the file reaches the record only after a successful read, and before the
  // patches are added.
  testChartInfo_->setMeasurementState(state, RunningWorkflow::kind());
  // Only the last suffix is cut: "Inks.v2.cxf" is named "Inks.v2".
  acceptSpotPatches(converted, QFileInfo(path).completeBaseName());
  return true;
}
