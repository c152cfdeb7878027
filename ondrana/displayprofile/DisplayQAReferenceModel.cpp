/*
 * Fills the QA record that the measurement page works from, and writes its references to a file.
 * selectDisplay() enters the display and its active profile, and checkCriteria() then decides
 * whether that profile allows QA. setReferencePatches() enters the patches to compare against.
 * Either one drops the display's readings when it changes the record, since they belong to the
 * earlier choice, and signals after the record is complete. saveReference() works on a copy and
 * leaves the record alone.
 */
#include "displayprofile/DisplayQAReferenceModel.h"

#include "core/CalibrationStandardNames.h"
#include "core/MeasuredColorValue.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/ProfilesDirectory.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>

#include <memory>

// Without a record passed in, the model makes and owns one; a record passed in stays the caller's.
// referenceInfo_ reads ownRecord_, so ownRecord_ has to be declared first in the class.
DisplayQAReferenceModel::DisplayQAReferenceModel(DisplayQAReferenceInfo* referenceInfo,
                                                 DisplayProfileOptionsInfo* optionsInfo)
    : ownRecord_(referenceInfo ? nullptr : new DisplayQAReferenceInfo),
      referenceInfo_(referenceInfo ? referenceInfo : ownRecord_.get()),
      optionsInfo_(optionsInfo) {}

DisplayQAReferenceModel::~DisplayQAReferenceModel() = default;

void DisplayQAReferenceModel::startWorkflow() {
  // Set before the signal, so that whoever handles the change already finds it.
  WorkflowSettings::instance()->setNeedToClearCalibration(true);
  emit sgWorkflowChanged(RunningWorkflow::kind());
}

// Hands out the record's own list: a change made through it neither drops the readings nor sends
// sgReferencePatchesUpdated(), as setReferencePatches() does.
QList<KvCT::Patch>& DisplayQAReferenceModel::referencePatches() { return referenceInfo_->referencePatches; }

void DisplayQAReferenceModel::setReferencePatches(const QString& name, const QList<KvCT::Patch>& patches) {
  referenceName_ = name;
  referenceInfo_->referencePatches = patches;
  referenceInfo_->referenceName = name;
  // Readings are matched to references by position, so the old ones would show up beside the wrong
  // patches.
  referenceInfo_->displayPatches.clear();
  emit sgReferencePatchesUpdated();
}

QString DisplayQAReferenceModel::activeProfilePath() const { return referenceInfo_->activeProfilePath; }

QString DisplayQAReferenceModel::activeProfileFileName() const {
  const QString path = referenceInfo_->activeProfilePath;
  return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// Returns whether the choice changed, not whether the display can be used: a display that fails
// the criteria still gives true, and sgUpdateView carries the verdict.
bool DisplayQAReferenceModel::selectDisplay(const QString& displayName, int displayNumber) {
  // A copy, because the record is overwritten below before the two are compared.
  const DisplayQAReferenceInfo before(*referenceInfo_);
  DisplayQAReferenceInfo& info = *referenceInfo_;
  info.displayName = displayName;
  info.displayNumber = displayNumber;
  info.activeProfilePath = ProfilesDirectory::instance()->defaultDisplayProfile(displayNumber);

  QMap<int, DisplayInfo> byNumber;
  for (const DisplayInfo& display : VantorSDKWrapper::instance()->displayList())
    byNumber.insert(display.displayIndex, display);
  // A number not in the list gives a default DisplayInfo, so the identity fields do not keep the
  // previous display's values. Of two entries with the same index the later one wins.
  const DisplayInfo display = byNumber.value(displayNumber);
  info.hardwareId = display.hardwareId;
  info.manufacturerId = display.manufacturerId;
  info.serialNumber = display.serialNumber;

  // Choosing the same display with the same profile again stops here, which keeps the readings and
  // the earlier verdict and shows no message. A new active profile on the same display counts as a
  // change.
  if (info.displayName == before.displayName && info.displayNumber == before.displayNumber &&
      info.activeProfilePath == before.activeProfilePath && info.hardwareId == before.hardwareId)
    return false;

  info.displayPatches.clear();
  QString errorText;
  const bool canQA = checkCriteria(errorText);
  if (!canQA) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           Product::applicationName(), errorText);
    QGuiApplication::restoreOverrideCursor();
  }
  emit sgUpdateView(canQA);
  return true;
}

// Sets criteriaMet to the value it returns on every path, as the measurement page reads the flag
// and not the result. On success errorText is emptied, so an old message does not linger.
bool DisplayQAReferenceModel::checkCriteria(QString& errorText) {
  const QString path = referenceInfo_->activeProfilePath;
  if (path.isEmpty()) {
    errorText = tr("No active profile was found for the display selected. Please profile your display and try again.");
    referenceInfo_->criteriaMet = false;
    return false;
  }
  // All three are asked, so the engine sees the same calls whatever fails.
  const VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  const bool luminance = engine->hasLuminanceTag(path);
  const bool adaptation = engine->hasChromaticAdaptationTag(path);
  const bool ours = engine->isOptimizableProfile(path);
  if (luminance && adaptation && ours) {
    errorText.clear();
    referenceInfo_->criteriaMet = true;
    return true;
  }
  errorText = tr("The active profile (%1) does not meet the criteria for Display QA. Please create a new profile in "
                 "order to QA your display.")
                  .arg(path);
  referenceInfo_->criteriaMet = false;
  return false;
}

namespace {

// The reference readings as the measurement file keeps them: a reading of
// a condition the file holds no readings of (the standard targets' own,
// emissive) goes in as an M2 reading, the condition the printed references
// and the spot and image targets are compared under; a measurement file
// opened as a reference takes them back from there.
QList<KvCT::Patch> referenceReadingsForTheFile(const QList<KvCT::Patch>& references) {
  // Worked on as a copy, so the record's own readings keep their condition.
  QList<KvCT::Patch> saved = references;
  for (KvCT::Patch& patch : saved) {
    bool kept = false;
    for (int i = 0; i < patch.measuredColorCount() && !kept; ++i) {
      KvCT::MeasuredColorValue* reading = nullptr;
      // Relies on M0 to M3 lying next to each other in the enumeration. One such reading is enough
      // to leave the patch as it is.
      kept = patch.measuredColorByIndex(i, reading) && reading &&
             reading->measurementCondition() >= eIlluminationM0 && reading->measurementCondition() <= eIlluminationM3;
    }
    KvCT::MeasuredColorValue* reading = nullptr;
    // A patch with no reading at all also stays as it is. Otherwise the first reading is the one
    // converted.
    if (kept || !patch.measuredColorByIndex(0, reading) || !reading)
      continue;
    auto* asM2 = new KvCT::MeasuredColorValue(eIlluminationM2, nullptr);
    for (int i = 0; i < reading->colorValueCount(); ++i) {
      KvCT::ColorValue* value = nullptr;
      // Each value is copied because the reading belongs to the patch and is dropped by
      // clearMeasurements() below, which therefore has to wait until the loop is done.
      KvCT::ColorValue* copy = reading->colorValueByIndex(i, value) && value ? KvCT::ColorValue::colorValueFactory(value)
                                                                             : nullptr;
      // The new reading owns a value it accepted; a refused one is still ours to delete.
      if (copy && !asM2->addColorValue(copy))
        delete copy;
    }
    patch.clearMeasurements();
    if (!patch.setMeasuredColor(asM2))
      delete asM2;
  }
  return saved;
}

}  // namespace

// Gives false, with the reason logged, when there is nothing to save or the path cannot be
// written. Both are settled before the document is created.
bool DisplayQAReferenceModel::saveReference(const QString& filePath) {
  TestChartInfo chart;
  chart.colorSpace = 0;
  chart.setPatches(referenceReadingsForTheFile(referenceInfo_->referencePatches), QStringLiteral("Core"));
  // The references are held in the standard every file the program reads
  // is converted to: so named, the file opens again without a question.
  chart.setCalibrationStandard(kCalibrationStandardKvGA, RunningWorkflow::kind());
  if (!chart.hasMeasuredColor()) {
    logError(LOG_LOCATION, tr("No measurement patches available: %1").arg(filePath));
    return false;
  }
  // Proves the path writable without touching an existing file: the
  // document replaces it whole only once it is written.
  const QFileInfo target(filePath);
  bool writable = false;
  if (target.exists()) {
    QFile probe(filePath);
    // Append matters here: opening with WriteOnly alone would empty the existing file.
    writable = target.isFile() && probe.open(QIODevice::WriteOnly | QIODevice::Append);
  } else {
    // For a new file the folder must already exist; it is not created here.
    const QFileInfo folder(target.absolutePath());
    writable = folder.isDir() && folder.isWritable();
  }
  if (!writable) {
    logError(LOG_LOCATION, tr("Could not save file, error opening file: %1").arg(filePath));
    return false;
  }
  const std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(filePath, true, 3));
  if (document)
    document->setSession(RunningWorkflow::session());
  // A document that could not be created gives false without a save being tried.
  return document && document->saveChart(chart);
}
