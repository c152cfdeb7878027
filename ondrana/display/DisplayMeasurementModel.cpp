#include "display/DisplayMeasurementModel.h"

#include "display/DisplayControllers.h"

#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"

#include "core/Product.h"
#include "display/DDCBlockedDisplays.h"
#include "core/DisplayColorSpace.h"
#include "display/DisplayMeasureTestPatchesView.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/EizoUtil.h"
#include "core/Logger.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "settings/PowerAwareApplication.h"
#include "core/ProfilesDirectory.h"
#include "display/RestoreLuts.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "core/XYZColorValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <exception>

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

DisplayMeasurementModel::DisplayMeasurementModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* info)
    : QObject(nullptr), options_(options), info_(info) {}

DisplayMeasurementModel::~DisplayMeasurementModel() {
  // A run cut off by the program's end still lets the machine sleep.
  if (running_)
    Utilities::keepMachineAwake(false);
}

DisplayMeasurementModel::Choices DisplayMeasurementModel::deriveChoices(const ChoiceInputs& in) {
  Choices out;
  bool candidate = in.storedPerformDDC;
  if (in.monitorMakerEdition && !(!in.calibratesAtNativeTargets && in.nativePrimariesAndLuminance))
    candidate = true;
  out.performDDC = candidate && !in.ddcBlocked;
  out.ddcLocked = in.monitorMakerEdition || in.ddcBlocked || in.appleAtNativeLuminance || in.nativeCalibration;
  out.performPreCal =
      !in.monitorMakerEdition && in.storedPerformPreCal && !in.nativeCalibration && !in.appleAtNativeLuminance;
  out.preCalLocked = in.monitorMakerEdition || in.appleAtNativeLuminance || in.nativeCalibration;
  return out;
}

DisplayMeasurementModel::ChoiceInputs DisplayMeasurementModel::choiceInputs() const {
  ChoiceInputs in;
  in.monitorMakerEdition = Product::isMonitorMakerEdition();
  in.calibratesAtNativeTargets = Product::calibratesAtNativeTargets();
  in.storedPerformDDC = options_->pageFlagA;
  in.storedPerformPreCal = options_->pageFlagB;
  in.nativePrimariesAndLuminance = options_->isNativeGamut();
  in.nativeCalibration = options_->isNativeWhitePoint() && options_->isNativeLuminance();
  in.appleAtNativeLuminance = options_->isAppleDisplay && options_->isNativeLuminance();
  in.ddcBlocked = isDisplayDDCBlocked();
  return in;
}

void DisplayMeasurementModel::onPageShown() {
  const Choices choices = deriveChoices(choiceInputs());
  options_->pageFlagA = choices.performDDC;
  emit sgDDC(choices.performDDC, choices.ddcLocked);
  options_->pageFlagB = choices.performPreCal;
  emit sgPreCal(choices.performPreCal, choices.preCalLocked);
}

bool DisplayMeasurementModel::updatePerformDDC() {
  options_->pageFlagA = deriveChoices(choiceInputs()).performDDC;
  return options_->pageFlagA;
}

bool DisplayMeasurementModel::updatePerformPreCal() {
  options_->pageFlagB = deriveChoices(choiceInputs()).performPreCal;
  return options_->pageFlagB;
}

void DisplayMeasurementModel::setPerformDDC(bool perform) { options_->pageFlagA = perform; }
void DisplayMeasurementModel::setPerformPreCal(bool perform) { options_->pageFlagB = perform; }
void DisplayMeasurementModel::keepAdjustmentChoice() { options_->keepAdjustmentChoice(); }

bool DisplayMeasurementModel::isDisplayDDCBlocked() const { return DDCBlockedDisplays::load(options_->displayName); }

int DisplayMeasurementModel::displayIndex() const { return options_->displayIndex; }

namespace {

// The temporary folder a copy was tried in: Qt names none that does not
// exist, the user's TMPDIR names it all the same.
QString temporaryFolderTried() {
  const QString temp = QDir::tempPath();
  return temp.isEmpty() ? QFile::decodeName(qgetenv("TMPDIR")) : temp;
}

} // namespace

bool DisplayMeasurementModel::keepProfileBefore(const QString& inUse, QString& kept) {
  kept = inUse;
  if (inUse.isEmpty() || !QFileInfo(inUse).isFile())
    return true;
  // A temporary folder that does not exist gives no path at all, and a
  // folder made from none would stand in the working folder.
  if (QDir::tempPath().isEmpty())
    beforeFolder_.reset();
  else if (!beforeFolder_ || !beforeFolder_->isValid())
    beforeFolder_ = std::make_unique<QTemporaryDir>();
  const bool folderMade = beforeFolder_ && beforeFolder_->isValid();
  const QString copy =
      folderMade ? beforeFolder_->filePath(QStringLiteral("profile-before-measuring.") + QFileInfo(inUse).suffix())
                 : QString();
  if (folderMade)
    QFile::remove(copy);
  if (!folderMade || !QFile::copy(inUse, copy)) {
    // Never the display's own file in its place: the stand-in overwrites
    // it, and the run would end by installing the stand-in as the profile
    // before.
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not keep a copy of the profile before measuring: %1 in %2")
                                      .arg(inUse, temporaryFolderTried()));
    return false;
  }
  kept = copy;
  return true;
}

bool DisplayMeasurementModel::onStartMeasure(bool ambientSupported) {
  // The display's profile lives in a file of the display's own, which the
  // linear profile installed next replaces: the run keeps a copy to put
  // back, or does not start.
  const QString inUse = ProfilesDirectory::instance()->defaultDisplayProfile(options_->displayIndex);
  QString kept;
  if (!keepProfileBefore(inUse, kept)) {
    refusal_ = tr("The measurement cannot start: the display's profile %1 could not be copied into the temporary "
                  "folder %2, and the measurement replaces it while it runs.\nMake sure the temporary folder (TMPDIR) "
                  "exists and can be written to, then start the measurement again.")
                   .arg(QDir::toNativeSeparators(inUse), QDir::toNativeSeparators(temporaryFolderTried()));
    return false;
  }
  refusal_.clear();
  options_->currentProfilePath = kept;
  DisplayProfileUtil::installLinearProfile(options_->displayIndex);
  logDisplayInfo(QStringLiteral("DisplayMeasurementModel::onStartMeasure ==========="));
  // A finished run still held (a file keeps it, or the user kept it) comes
  // back if this one ends without readings.
  if (info_->holdsFinishedRun())
    earlierRun_ = info_->readings();
  else
    earlierRun_.reset();
  info_->reset();
  if (!ambientSupported) {
    options_->veilguard = false;
    options_->lumisense = false;
  }
  return true;
}

void DisplayMeasurementModel::onMeasurementsDone(bool success) {
  const QString done = flag(success);
  logDisplayInfo(QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1) =================").arg(done));
  // The monitor's own settings first, as a stopped adjustment left them.
  DisplayControllers::endOfRun(success);
  const QString before = DisplayProfileUtil::profileBeforeRun(options_->currentProfilePath, options_->displayIndex);
  EizoUtil::instance()->saveSettings(options_->displayIndex, false);
  if (before.isEmpty()) {
    // A display that had no profile yet (a first run) is no fault: it goes
    // back to having none, with the linear curves it had. The linear
    // profile the run measured through stays on no one's screen, nor in
    // the login's calibration.
    logDisplayInfo(QStringLiteral("The display had no profile before the run: its curves go back to linear."));
    if (!EizoUtil::instance()->restoreSettings(options_->displayIndex, true))
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to restore the original display LUTs for display: %1")
                                        .arg(options_->displayIndex));
    QString error;
    if (!DisplayProfileUtil::removeProfile(options_->displayIndex, error))
      logDisplayError(LOG_LOCATION, error);
  } else {
    if (!QFileInfo::exists(before))
      logDisplayError(LOG_LOCATION, QStringLiteral("Before profile: %1 does not exist").arg(before));
    QString error;
    if (!restoreLutsAndActivateProfile(before, options_->displayIndex, true, error)) {
      logDisplayError(LOG_LOCATION, error);
      logDisplayInfo(QStringLiteral("Setting linear luts..."));
      // Linear curves, but not by the linear profile the run measured
      // through: a profile of before that went back without its curves (a
      // desktop without video-card ramps) stays, and the linear one is no
      // profile to leave on the screen.
      if (!DisplayProfileUtil::linearCurvesWithoutStandIn(options_->displayIndex, error))
        logDisplayError(LOG_LOCATION, error);
    }
  }
  logDisplayInfo(QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): check success =================")
                     .arg(done));
  if (success) {
    logDisplayInfo(
        QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): sgDisplayMeasurementsUpdated =================")
            .arg(done));
    drawAgainstMeasuredWhite();
    earlierRun_.reset();
    emit sgDisplayMeasurementsUpdated(tr("Default Measurement"));
  } else {
    logDisplayInfo(
        QStringLiteral("DisplayMeasurementModel::onMeasurementsDone(%1): clearMeasurements =================").arg(done));
    info_->reset();
    if (earlierRun_) {
      info_->restoreReadings(*earlierRun_);
      earlierRun_.reset();
      drawAgainstMeasuredWhite();
    }
  }
}

void DisplayMeasurementModel::letTheRunGo() {
  info_->reset();
  earlierRun_.reset();
  options_->releaseDisplayProfileObject();
}

bool DisplayMeasurementModel::startRun(bool ambientSupported) {
  if (running_ || !host_)
    return false;
  if (!onStartMeasure(ambientSupported))
    return false;
  running_ = true;
  Utilities::keepMachineAwake(true);
  // The test-patch page clears the flag when it starts measuring: a run
  // that ends before then claims nothing.
  setTestPatchRunCancelled(true);
  const WorkflowKind workflow = RunningWorkflow::kind();
  bool useDispilot = false;
  bool runPreCalibration = false;
  if ((workflow == WorkflowKind::DisplayProfile || workflow == WorkflowKind::BasicDisplayProfile) &&
      WorkflowSettings::instance()->performCalibration()) {
    useDispilot = updatePerformDDC();
    runPreCalibration = updatePerformPreCal();
  }
  host_->showOnScreen(options_->displayIndex, useDispilot, runPreCalibration);
  return true;
}

void DisplayMeasurementModel::endRun(bool success) {
  if (!running_)
    return;
  running_ = false;
  Utilities::keepMachineAwake(false);
  onMeasurementsDone(success);
}

void DisplayMeasurementModel::onRunFinished(bool success) {
  // Only a run whose test patches were measured has measurements to
  // publish; one that ended earlier still gives the display back.
  endRun(success && !testPatchRunCancelled());
}

void DisplayMeasurementModel::onRunFinished(int calibrationResult, int) { endRun(calibrationResult == 1); }

bool DisplayMeasurementModel::measurementsDone() const { return info_->hasMeasurements(0) && info_->hasMeasurements(1); }

QList<KvCT::Patch> DisplayMeasurementModel::allPatches() const {
  QList<KvCT::Patch> patches;
  info_->allPatches(patches);
  return patches;
}

bool DisplayMeasurementModel::ambientWarning(QString& text) const {
  QString names;
  if (options_->veilguard)
    names = tr("Veilguard\n");
  if (options_->lumisense)
    names += tr("Lumisense\n");
  if (names.isEmpty())
    return false;
  text = tr("The device in use does not support ambient measurements. As a result, the following option(s) will be "
            "disabled: \n%1")
             .arg(names);
  return true;
}

bool DisplayMeasurementModel::isAcceleratedMode() const { return options_->fastMode(); }
void DisplayMeasurementModel::setAcceleratedMode(bool on) { options_->setFastMode(on); }

bool DisplayMeasurementModel::saveMeasurements(const QString& path) {
  Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
  if (!file.save(*options_, *info_, path, true, RunningWorkflow::kind()))
    return false;
  // The readings are kept only as the file gives them back, read as the
  // page opens such a file; one that does not is a failed save.
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo readBack;
  Cxf3DisplayMeasurementFile reader(KvCT::ColorToolsLogger::getStream(1));
  bool read = false;
  try {
    read = reader.open(path, options, readBack, kMeasurementStep);
  } catch (const std::exception& caught) {
    KvCT::ColorToolsLogger::getStream(1)->error(LOG_LOCATION, QString::fromUtf8(caught.what()));
  }
  return read && info_->keepReadingsIfHeldBy(readBack);
}

bool DisplayMeasurementModel::loadMeasurements(const QString& path) { return loadThrough(path, false); }

bool DisplayMeasurementModel::loadFromProfile(const QString& path) {
  if (!QFileInfo::exists(path)) {
    KvCT::ColorToolsLogger::getStream(1)->error(LOG_LOCATION, QStringLiteral("Profile not found - %1").arg(path));
    return false;
  }
  return loadThrough(path, true);
}

bool DisplayMeasurementModel::loadThrough(const QString& path, bool fromProfile) {
  for (Step step : {kDisplaySettingsStep, kProfileSettingsStep, kPatchSetStep, kMeasurementStep})
    emit sgAnimateUpdate(step);
  Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::getStream(1));
  const bool loaded = fromProfile ? file.loadFromProfile(path, *options_, *info_, kMeasurementStep)
                                  : file.open(path, *options_, *info_, kMeasurementStep);
  loadRefusal_ = loaded ? QString() : file.damage();
  if (loaded) {
    // Readings read from a file are kept in it.
    info_->keepReadingsAsTheyStand();
    onMeasurementsLoaded(path);
  }
  return loaded;
}

void DisplayMeasurementModel::onMeasurementsLoaded(const QString& path) {
  const QString baseName = QFileInfo(path).completeBaseName();
  emit sgUpdateIndependentTitleString(baseName);
  options_->name = baseName;
  drawAgainstMeasuredWhite();
  emit sgDisplayMeasurementsUpdated(baseName);
  emit sgUpdateView();
  DisplayProfileEngine::buildDisplayProfile(*options_, *info_, RunningWorkflow::kind());
}

void DisplayMeasurementModel::drawAgainstMeasuredWhite() {
  // The instruction page's white was read before Dispilot or the user
  // adjusted the display; the readings are drawn against the white they
  // were taken with.
  KvCT::XYZColorValue white;
  if (info_->measuredWhite(white))
    KvCT::XYZColorValue::setWhitePoint(white, KvCT::ColorValue::currentDisplay());
}

bool DisplayMeasurementModel::primaryMeasurements(std::vector<_KvColor*>& targets,
                                                  std::vector<_KvColor*>& measurements) {
  KvCT::PatchVec patches(info_->currentPatchList);
  if (!patches.kvTargets(targets))
    return false;
  return patches.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_XYZ, measurements);
}
