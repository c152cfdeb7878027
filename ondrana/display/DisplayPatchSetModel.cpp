/*
 * Keeps a display run's patch lists in the measurement info and the chosen size in the options.
 * When the size changes, the engine builds a profile object from the options, and its previews
 * become the lists of kinds 0 and 1. Patch-set files and ICC profiles are read straight into the
 * two records; both reads end in one shared helper, which on success sets the page title and
 * signals it.
 */
#include "display/DisplayPatchSetModel.h"

#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "build/DisplayProfileWrapper.h"
#include "core/MultiLogger.h"
#include "core/ProfilesDirectory.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QFileInfo>

const char* const DisplayPatchSetModel::kPatchSetExtension = ".dptf";

namespace {
// The colour toolkit's stream the display files log to.
LogStream* fileLog() { return KvCT::ColorToolsLogger::getStream(1); }
}  // namespace

DisplayPatchSetModel::DisplayPatchSetModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements)
    : options_(options), measurements_(measurements) {}

DisplayPatchSetModel::~DisplayPatchSetModel() = default;

void DisplayPatchSetModel::notifyWorkflowChanged(bool initData) {
  WorkflowSettings::instance()->setNeedToClearCalibration(true);
  emit sgWorkflowChanged(RunningWorkflow::kind(), initData);
}

QList<KvCT::Patch>& DisplayPatchSetModel::patches(int kind) { return measurements_->patches(kind); }

void DisplayPatchSetModel::setPatches(int kind, const QList<KvCT::Patch>& patches) {
  measurements_->setPatches(kind, patches);
  options_->name = tr("Default Measurement");
}

bool DisplayPatchSetModel::hasDefaultMeasurements() const { return measurements_->hasMeasurements(0); }

int DisplayPatchSetModel::patchSetSize() const { return options_->standardChartType; }

void DisplayPatchSetModel::setPatchSetSize(int size) {
  options_->standardChartType = size;
  for (int kind = 0; kind < 2; ++kind) {
    // The engine is handed the options, so the new size has to be in them before the loop. An
    // object of 0 counts as a failure, and no preview is asked for.
    const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(*options_, RunningWorkflow::kind());
    QList<KvCT::Patch> preview;
    if (object && DisplayProfileWrapper::targetPreview(object, kind, preview))
      measurements_->setPatches(kind, preview);
  }
}

// clearAll takes kinds 2 and 3 as well, and only 0 and 1 are built again here, so a caller that
// wants to keep spot and image colours has to store them afterwards.
void DisplayPatchSetModel::rebuildDefaultPatches() {
  measurements_->clearAll();
  setPatchSetSize(patchSetSize());
}

QString DisplayPatchSetModel::currentDisplayProfilePath() const {
  const QString path = ProfilesDirectory::instance()->defaultDisplayProfile(options_->displayIndex);
  return path.isEmpty() ? ProfilesDirectory::instance()->labProfile() : path;
}

bool DisplayPatchSetModel::savePatchSetFile(const QString& path) {
  Cxf3DisplayMeasurementFile file(fileLog());
  return file.save(*options_, *measurements_, path, false, RunningWorkflow::kind());
}

bool DisplayPatchSetModel::loadPatchSetFile(const QString& path) {
  emit sgAnimateUpdate(kPatchSetStep);
  Cxf3DisplayMeasurementFile file(fileLog());
  return loaded(file.open(path, *options_, *measurements_, kPatchSetStep), path);
}

bool DisplayPatchSetModel::loadFromIccProfile(const QString& path) {
  emit sgAnimateUpdate(kPatchSetStep);
  Cxf3DisplayMeasurementFile file(fileLog());
  return loaded(file.loadFromProfile(path, *options_, *measurements_, kPatchSetStep), path);
}

bool DisplayPatchSetModel::loaded(bool ok, const QString& path) {
  if (!ok)
    return false;
  // Set before the signal, so a slot that asks pageTitle() already gets the new one. Only the last
  // suffix is cut: "office.v2.dptf" gives "office.v2".
  pageTitle_ = QFileInfo(path).completeBaseName();
  emit sgSetPageTitle(pageTitle_);
  return true;
}
