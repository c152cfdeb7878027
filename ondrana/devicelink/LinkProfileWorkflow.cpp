/*
 * Holds the source and destination profiles of a device link with the link settings, and runs the
 * build that turns them into a link profile. loadProfile checks a profile file and then stores its
 * chart, colour space, condition and ink limit for one side; linkBuildSettings gathers both sides
 * and the settings for the document that createProfile builds. The build runs on another thread,
 * so its progress control and its running and closing flags are guarded by progressLock_, which
 * polling, cancelling and destruction also take. Settings travel through workflow files and
 * through a last-settings file, read when views attach and written when they detach.
 */
#include "devicelink/LinkProfileWorkflow.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3LinkProfileFile.h"
#include "formats/cxf3/Cxf3LinkProfileSettingsFile.h"
#include "formats/cxf3/Cxf3ProfileFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "Folders.h"
#include "core/GamutDescription.h"
#include "core/IlluminationModeList.h"
#include "core/Logger.h"
#include "core/MultiLogger.h"
#include "core/OverrideCursor.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "common/ConnectionHelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

Logger* linkLog() { return Logger::instance(Product::applicationName() + QStringLiteral("LinkLogger.txt")); }

// Guards the two-element arrays: a data set must pass here before it is used as an index.
bool isDataSet(int dataSet) { return dataSet == 0 || dataSet == 1; }

// Guards the per-colour arrays of the record in the same way; the getters answer 0 or false for a
// kind outside the range and the setters do nothing.
bool isColorKind(int kind) { return kind >= 0 && kind < LinkProfileInfo::ColorKindCount; }

// Code 13 gives 13 * 100 - 800 = 500 and code 16 gives 800. Codes up to 9, and 29 for an
// undetermined space, give 400.
int inkCoverageBound(int colorSpace) { return colorSpace > 9 && colorSpace != 29 ? colorSpace * 100 - 800 : 400; }

// The most ink (percent summed over the inks) a patch of the chart asks for.
int largestTotalInk(TestChartInfo& chart) {
  double largest = 0;
  for (const KvCT::Patch& patch : static_cast<const QList<KvCT::Patch>&>(chart.getCorePatches())) {
    KvCT::ColorValue* target = nullptr;
    // Patches without target values are skipped, so a chart that has none yields 0, which
    // loadProfile treats as no limit.
    if (!patch.targetColor(target) || !target) continue;
    double total = 0;
    for (double ink : target->coordinates()) total += ink;
    largest = std::max(largest, total);
  }
  // Rounds up so that the limit is not below what the chart asks for, yet ignores floating-point
  // noise: a sum of 320.0000001 stays 320, while 320.4 becomes 321.
  return int(std::ceil(largest - 1e-6));
}

} // namespace

LinkProfileWorkflow::LinkProfileWorkflow(WorkflowKind workflowType, QObject* parent)
    : WorkFlow(workflowType, parent) {}

LinkProfileWorkflow::~LinkProfileWorkflow() {
  // No build thread can find this workflow after this; one that found it
  // before has registered its build and is waited for.
  withdraw();
  // Must come before anything is freed: the build works with this object's charts, mutex and
  // condition variable, and those members are destroyed right after this body.
  waitForBuildToEnd();
  // The gamuts the selection pages built are this workflow's; the pages
  // drop them from their views when it goes.
  delete sourceGamut;
  delete destinationGamut;
  // Only a control whose stop failed outlives its build.
  if (progressControl_)
    vdt::binder::vantor().call(VDT_FN(KvProgressControlObjectRelease), progressControl_);
}

void LinkProfileWorkflow::waitForBuildToEnd() {
  std::unique_lock<std::mutex> lock(progressLock_);
  // Set under the same lock in which createProfile makes its control. Either the control already
  // exists and is stopped below, or the build finds this flag when it makes one; no order of the
  // two threads misses the stop.
  closing_ = true;
  if (!building_)
    return;
  // The build ends with 53 once its control is stopped; one that has not
  // made its control yet stops it as soon as it does.
  if (progressControl_) {
    int64_t err = 0;
    vdt::binder::vantor().call(VDT_FN(KvProgressControlStopProcess), progressControl_, &err);
  }
  // The wait gives up the lock while it sleeps. The build needs that lock to release its control
  // and to clear building_, so blocking here with the lock held would never end.
  buildEnded_.wait(lock, [this] { return !building_; });
}

// Once this has been called, createProfile has to follow: it is the one place that clears
// building_, and the destructor waits until that happens.
void LinkProfileWorkflow::registerBuild() {
  std::lock_guard<std::mutex> lock(progressLock_);
  building_ = true;
}

// The lock covers the read alone. The build may release the control as soon as this returns, so
// use the value to see whether a build runs; to act on the control, hold progressLock_ as
// cancelProfileBuild does.
int64_t LinkProfileWorkflow::progressControl() const {
  std::lock_guard<std::mutex> lock(progressLock_);
  return progressControl_;
}

bool LinkProfileWorkflow::createDeviceLinkProfile(int* status) {
  int code = 1;
  const bool result = createProfile(code);
  // Written for success and failure alike, so the caller can tell a stop (53) from another
  // failure.
  if (status)
    *status = code;
  return result;
}

// Makes a control, lets the document build with it, releases it, and reports the end to a waiting
// destructor. Exceptions end in the catch blocks, so the steps after them run on each path and
// building_ is cleared whatever happened.
bool LinkProfileWorkflow::createProfile(int& errorCode) {
  auto& engine = vdt::binder::vantor();
  Logger* log = linkLog();
  log->info(QStringLiteral("START profile creation in createDeviceLinkProfile()"));
  // Stays 1 when something throws before a step has written a code of its own.
  errorCode = 1;
  {
    // Repeats what registerBuild may have done already, so that a direct call to createProfile is
    // waited for as well. Setting the flag twice does no harm, as it is not a counter.
    std::lock_guard<std::mutex> lock(progressLock_);
    building_ = true;
  }
  std::unique_ptr<Cxf3LinkProfileFile1_1> document;
  bool result = false;
  // Set once the control of this build exists, so that a failure after it
  // still releases it.
  bool ownsControl = false;
  // Release and reset to 0 happen in one locked section, so a poll or a stop on another thread
  // sees either a live control or 0. It takes progressLock_ itself and the mutex is not recursive,
  // so do not call it with the lock held.
  auto releaseControl = [&] {
    std::lock_guard<std::mutex> lock(progressLock_);
    if (progressControl_)
      engine.call(VDT_FN(KvProgressControlObjectRelease), progressControl_);
    progressControl_ = 0;
    ownsControl = false;
  };
  try {
    int64_t control = 0;
    {
      // One lock spans stopping a leftover control, making the new one and publishing it, so that
      // other threads do not see a half-done change. A throw from inside unlocks during unwinding,
      // before the catch blocks run.
      std::lock_guard<std::mutex> lock(progressLock_);
      if (progressControl_) {
        int64_t err = 0;
        engine.call(VDT_FN(KvProgressControlStopProcess), progressControl_, &err);
        // When the stop fails the old control stays in progressControl_ and ownsControl is still
        // false, so this run does not release it. The next build tries again, or the destructor
        // releases it.
        if (err != 0) {
          errorCode = int(err);
          throw std::runtime_error(
              QStringLiteral("%1 -> Failed calling KvProgressControlStopProcess()").arg(LOG_LOCATION).toStdString());
        }
        engine.call(VDT_FN(KvProgressControlObjectRelease), progressControl_);
        progressControl_ = 0;
      }
      int64_t err = 0;
      control = engine.call(VDT_FN(KvProgressControlObjectCreate), int32_t(100), &err);
      // Reset together with the control, otherwise the progress reached by the previous build
      // would hold up the figures of this one.
      progressFloor_ = 0;
      if (!control || err != 0) {
        // This control was not yet published in progressControl_, so releaseControl could not find
        // it; it is released here through the local value.
        if (control)
          engine.call(VDT_FN(KvProgressControlObjectRelease), control);
        errorCode = int(err);
        throw std::runtime_error(QStringLiteral("%1 -> Failed to create progress control. Error Code: %2")
                                     .arg(LOG_LOCATION)
                                     .arg(err)
                                     .toStdString());
      }
      progressControl_ = control;
      ownsControl = true;
      // The destructor is already waiting and found no control to stop. Stopping the new one
      // before the engine gets to work lets the build end early instead of running to its end.
      if (closing_) {
        int64_t stopErr = 0;
        engine.call(VDT_FN(KvProgressControlStopProcess), control, &stopErr);
      }
    }
    document = std::make_unique<Cxf3LinkProfileFile1_1>(KvCT::ColorToolsLogger::getStream(0));
    const QString outputPath = linkProfileModel_.profilePath();
    // The document builds from the current link workflow's settings, read
    // here, as the build reaches it; none when no link workflow is current.
    std::optional<LinkBuildSettings> link;
    if (LinkProfileWorkflow* current = LinkProfileWorkflow::getInstance())
      link = current->linkBuildSettings();
    // The settings object lives until the end of the try block and so outlasts this call, which
    // receives a pointer to it.
    result = document->buildLinkProfile(outputPath, measurementCondition(0), measurementCondition(1), errorCode,
                                        control, link ? &*link : nullptr);
    // Done before the code is examined, so that neither a cancelled nor a failed build leaves a
    // control behind. It also clears ownsControl, which keeps the later release from running a
    // second time.
    releaseControl();
    // A cancelled build is logged but not thrown, so the document's own result stands. Other
    // non-zero codes go through the catch below, which turns the result into false and leaves
    // errorCode as it is.
    if (errorCode == 53) {
      log->info(QStringLiteral("Device link profile build canceled."));
    } else if (errorCode != 0) {
      throw std::runtime_error(QStringLiteral("%1 -> error creating device link profile. Error Code: %2")
                                   .arg(LOG_LOCATION)
                                   .arg(errorCode)
                                   .toStdString());
    }
  } catch (const std::exception& caught) {
    log->info(QString::fromStdString(caught.what()));
    result = false;
  } catch (...) {
    log->error(LOG_LOCATION, QStringLiteral("Unknown Error createProfile"));
    result = false;
  }
  if (ownsControl)
    releaseControl();
  // Destroyed before building_ is cleared, so the workflow's destructor cannot go on while the
  // document is still being taken down.
  document.reset();
  log->info(QStringLiteral("Done with LinkProfileWorkflow::createProfile()"));
  {
    // Told under the lock: the destructor may go on, and take the condition
    // with it, as soon as the lock is free.
    std::lock_guard<std::mutex> lock(progressLock_);
    building_ = false;
    buildEnded_.notify_all();
  }
  return result;
}

bool LinkProfileWorkflow::cancelProfileBuild() {
  // Held while the engine is asked, so the build cannot release the control
  // under the stop.
  std::lock_guard<std::mutex> lock(progressLock_);
  return VantorSDKWrapper::instance()->cancelProfileBuild(progressControl_);
}

void LinkProfileWorkflow::onProfileTimeout() {
  int value = -1;
  {
    std::lock_guard<std::mutex> lock(progressLock_);
    // Read under the lock so the build cannot release the control during the query. The signals
    // are sent after the lock is let go: a directly connected slot that calls progressControl()
    // would otherwise lock the same mutex twice on one thread.
    value = VantorSDKWrapper::instance()->progressValue(progressControl_, progressFloor_);
  }
  // A negative value means there is nothing to report, and the views keep what they show.
  if (value < 0)
    return;
  const QString text = QStringLiteral("%1%").arg(value);
  emit sgUpdateProgressValue(value);
  emit sgUpdateMetaInfo(text);
  qDebug() << value << "%" << text;
}

// ---- Files

QString LinkProfileWorkflow::lastSettingsPath() {
  return vdt::desktop::cacheFolder() + QLatin1Char('/') + Product::applicationName() +
         QStringLiteral("/lastSettings.lsxf");
}

bool LinkProfileWorkflow::saveLastSettings() {
  const QString path = lastSettingsPath();
  // The folder is made first, as a first run may not have it yet.
  if (!vdt::desktop::ensureFolder(QFileInfo(path).absolutePath()))
    return false;
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  // The file is written only after the settings were taken into the document, so a failure there
  // leaves the file of the last run in place.
  return document->saveProfileSettings(*this, false) && document->writeFile(path);
}

bool LinkProfileWorkflow::loadLastSettings() {
  const QString path = lastSettingsPath();
  // A first run has none; that is not worth a line.
  if (!QFileInfo::exists(path))
    return false;
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  return document->loadProfileSettings(*this, false);
}

bool LinkProfileWorkflow::saveAttributes(const QString& path, QMap<QString, QString>& attributes) {
  Q_UNUSED(attributes);
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  if (!document->saveProfileSettings(*this, true))
    return false;
  return document->writeFile(path);
}

// Reads the settings first, then the source profile, then the destination, and stops taking
// profiles at the first failure. The attributes are filled and missing files are reported even
// when the result is false.
bool LinkProfileWorkflow::loadAttributes(const QString& path, QMap<QString, QString>& attributes) {
  std::unique_ptr<Cxf3LinkProfileSettingsFile> document(Cxf3LinkProfileSettingsFile::create(path));
  bool result = document->loadProfileSettings(*this, true);
  // The profile paths are read into the record before loadProfile takes
  // them; a refused profile leaves its path for the missing-file report.
  const QString sourcePath = record_.sourceProfileName;
  // Both paths are copies: loadProfile writes to the record's path fields, and the delayed report
  // needs values that do not depend on this object.
  const QString destinationPath = record_.destinationProfileName;
  if (result)
    result = loadProfile(0, sourcePath);
  // The saved ink coverage stands over the destination's default, within
  // what the destination allows.
  const int savedCoverage = record_.totalInkCoverage;
  if (result)
    result = loadProfile(1, destinationPath);
  // Loading the destination has just replaced the coverage with that profile's limit, hence the
  // copy taken before. With a limit of 300, a saved 320 becomes 300 and a saved 280 stays 280;
  // with a limit of 0, as for an RGB destination, the saved value is kept unchanged.
  if (result)
    record_.totalInkCoverage = inkLimits_[1] > 0 ? std::min(savedCoverage, inkLimits_[1]) : savedCoverage;
  Logger* log = linkLog();
  log->info(QStringLiteral("input %1 cs = %2").arg(0).arg(record_.sourceColorSpace));
  log->info(QStringLiteral("input %1 cs = %2").arg(1).arg(record_.destinationColorSpace));
  if (!QFileInfo::exists(sourcePath) || !QFileInfo::exists(destinationPath)) {
    // Told a second later even when this workflow was only a trial read
    // that is gone by then; the application object outlives both.
    QTimer::singleShot(1000, QCoreApplication::instance(),
                       [sourcePath, destinationPath] { reportMissingProfiles(sourcePath, destinationPath); });
  }
  writeWorkflowAttributes(attributes);
  return result;
}

void LinkProfileWorkflow::onProfileMissing() {
  reportMissingProfiles(record_.sourceProfileName, record_.destinationProfileName);
}

void LinkProfileWorkflow::reportMissingProfiles(const QString& sourcePath, const QString& destinationPath) {
  QString text;
  if (!QFileInfo::exists(sourcePath))
    text += tr("Source Profile not found: %1\n\n").arg(sourcePath);
  if (!QFileInfo::exists(destinationPath))
    text += tr("Destination Profile not found: %1").arg(destinationPath);
  showInformation(text);
}

void LinkProfileWorkflow::attachViews() {
  // The pane's link step buttons show the build's progress and the chosen
  // profiles; the link pages join when the main frame makes them.
  if (gWorkflowView) {
    if (WorkflowButton* link = gWorkflowView->btnICCLinkProfile())
      assertConnect(this, SIGNAL(sgUpdateProgressValue(int)), link, SLOT(onUpdateProgressValue(int)));
    if (WorkflowButton* source = gWorkflowView->btnSourceProfile())
      assertConnect(this, SIGNAL(sgUpdateMetaInfoSource(QString)), source, SLOT(onUpdateMetaInfo(QString)));
    if (WorkflowButton* destination = gWorkflowView->btnDestinationProfile())
      assertConnect(this, SIGNAL(sgUpdateMetaInfoDestination(QString)), destination, SLOT(onUpdateMetaInfo(QString)));
    if (WorkflowButton* link = gWorkflowView->btnICCLinkProfile())
      assertConnect(this, SIGNAL(sgUpdateMetaInfo(QString)), link, SLOT(onUpdateMetaInfo(QString)));
    connect(this, &LinkProfileWorkflow::sgWorkflowStepSetGreen, gWorkflowView, &WorkflowView::onWorkflowStepSetGreen);
  }
  dataSetLabel[0] = tr("Source");
  dataSetLabel[1] = tr("Destination");
  // The profile pages follow the conditions and the loaded profiles; the
  // settings and link pages refresh with them.
  connectFramePages(true);
  // The settings are read and the signals sent after the connections above, because a signal
  // emitted before its slot is connected is lost.
  loadLastSettings();
  emit sgClearLinkProfileResults();
  emit sgUpdateMetaInfoSource(QString());
  emit sgUpdateMetaInfoDestination(QString());
  emit sgWorkflowStepSetGreen(Step::SelectSourceProfile, false);
  emit sgWorkflowStepSetGreen(Step::SelectDestinationProfile, false);
}

void LinkProfileWorkflow::detachViews() {
  // Saved before the base detaches, while the workflow is still fully attached.
  saveLastSettings();
  WorkFlow::detachViews();
}

// ---- Profiles

int LinkProfileWorkflow::chooseMeasurementCondition(const KvCT::Patch& firstPatch, int chartCondition) {
  // Filled in ascending order, so the last entry is the highest condition. With measurements in 0
  // and 2, a chart condition of 0 gives 0, and one of 3, which was not measured, gives 2.
  QList<int> measured;
  for (int condition = 0; condition <= 3; ++condition) {
    KvCT::MeasuredColorValue* value = nullptr;
    if (firstPatch.measuredColor(eIlluminationMode(condition), value) && value)
      measured << condition;
  }
  if (measured.contains(chartCondition))
    return chartCondition;
  return measured.isEmpty() ? -1 : measured.last();
}

// Works in two halves. The first reads everything into local variables and may refuse; the second
// stores it and no longer returns false. Put a new check that can refuse into the first half, or a
// refused profile would leave the side partly replaced.
bool LinkProfileWorkflow::loadProfile(int dataSet, const QString& path) {
  if (!isDataSet(dataSet))
    return false;
  const int kind = VantorSDKWrapper::instance()->profileDeviceClass(path);
  if (kind < kProfileKindRgbPrinter || kind > kProfileKind8ColorPrinter)
    return false;
  const OverrideCursor waiting(Qt::WaitCursor);
  int version = -1;
  std::unique_ptr<Cxf3ProfileFile> document(Cxf3ProfileFile::openFromProfile(path, version));
  if (!document) {
    showError(tr("Unsupported profile type.\n\n%1").arg(path));
    return false;
  }
  TestChartInfo chart;
  if (!document->loadTestChart(chart, WorkflowModel::workflowKind())) {
    showError(tr("Error loading data from profile.\n\n%1").arg(path));
    return false;
  }
  int colorSpace = 29;
  if (!document->profileColorSpace(colorSpace)) {
    showError(tr("Error reading colorspace.\n\n%1").arg(path));
    return false;
  }
  KvCT::IlluminationModeList conditions;
  {
    KvCT::PatchVec core(chart.getCorePatches());
    core.getMeasurementConditions(conditions);
  }
  // Without a measured condition there is nothing to choose from further down, so the profile is
  // refused here, before anything is stored.
  if (conditions.isEmpty()) {
    showError(QStringLiteral("Cannot load this profile. No measurements found."));
    return false;
  }

  setProfilePath(dataSet, path);
  setProfileColorSpace(dataSet, colorSpace);
  // The chart is copied in before the calls that change it. setChartCalibrationStandard works on
  // the stored copy, and a later assignment of the whole chart would overwrite its effect.
  setTestChartInfo(dataSet, chart);
  setChartCalibrationStandard(dataSet, chart.getCalibrationStandard());
  setIlluminationModes(dataSet, conditions);
  clearMeasurementCondition(dataSet);

  // The printer-profile parameters the profile's own data carries give the
  // side's perceptual values.
  bool hasParameters = false;
  double settingsInkLimit = 0;
  const QString cxfText = CxfWrapper::instance()->profileCxfData(path);
  if (!cxfText.isEmpty()) {
    ProfileSettingsInfo settings;
    hasParameters = CxfWrapper::instance()->deSerializeProfileSettingsFromCxf(cxfText, settings, false);
    if (hasParameters) {
      setPerceptualSaturation(dataSet, settings.saturation());
      setPerceptualContrast(dataSet, settings.contrast());
      settingsInkLimit = settings.totalInkLimit();
    }
  }

  const QList<KvCT::Patch>& core = charts_[dataSet].getCorePatches();
  // Read before setMeasurementCondition stores the chosen condition over it in the same chart.
  const int own = charts_[dataSet].getSelectedMeasurementCondition();
  setMeasurementCondition(dataSet, core.isEmpty() ? -1 : chooseMeasurementCondition(core.first(), own));

  setHasPrinterParameters(dataSet, hasParameters);
  // An ink side's limit; a new destination's is the link's ink coverage
  // from now on: a link must not ask its press for more ink than the press's
  // profile allows.
  int limit = 0;
  if (colorSpace != 5) {
    // Rounds down, so that the link does not exceed what the profile was built for; the small
    // addition keeps 299.9999999 at 300, while 320.7 gives 320. If no positive limit comes out,
    // the chart's largest ink sum is used instead.
    limit = hasParameters ? int(std::floor(settingsInkLimit + 1e-6)) : 0;
    if (limit <= 0) limit = largestTotalInk(charts_[dataSet]);
  }
  inkLimits_[dataSet] = limit;
  // A limit of 0 leaves the coverage as it was, and the source side does not touch it.
  if (dataSet == 1 && limit > 0) record_.totalInkCoverage = limit;
  // Sent last, so that pages reading the workflow in response find the new profile complete.
  emit sgUpdateView();
  emit sgClearLinkProfileResults();
  return true;
}

// Besides a workflow of another kind, an exception from the base's lookup also ends as null, so
// callers need a null check and no handler of their own.
LinkProfileWorkflow* LinkProfileWorkflow::getInstance() {
  LinkProfileWorkflow* link = nullptr;
  try {
    link = qobject_cast<LinkProfileWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    // No current workflow counts as one of another kind.
  }
  // Every caller reads null as "no device-link workflow now" (the device-link
  // pages are made, and hear the shared models, before and outside one).
  if (!link) logInfo(QStringLiteral("LinkProfileWorkflow: no device-link workflow is current."));
  return link;
}

void LinkProfileWorkflow::setCurrentStep(Step step) { record_.workflowStep = step; }

// The condition is kept in two places, the chart and the base. Go through this method to change
// it, or the chart handed to the link build could disagree with the condition recorded in the
// base.
void LinkProfileWorkflow::setMeasurementCondition(int dataSet, int condition) {
  charts_[dataSet == 1 ? 1 : 0].setSelectedMeasurementCondition(condition);
  WorkFlow::setMeasurementCondition(dataSet, condition);
  linkLog()->info(QStringLiteral("input %1 meas. cond. = %2").arg(dataSet).arg(condition));
}

const QString& LinkProfileWorkflow::profilePath(int dataSet) const {
  // Static because the method returns a reference, which must stay valid after the return. For
  // sets 0 and 1 the reference is to the record's own field and changes with setProfilePath; copy
  // it to keep the old path.
  static const QString none;
  if (dataSet == 0) return record_.sourceProfileName;
  if (dataSet == 1) return record_.destinationProfileName;
  return none;
}

void LinkProfileWorkflow::setProfilePath(int dataSet, const QString& path) {
  if (dataSet == 0) record_.sourceProfileName = path;
  if (dataSet == 1) record_.destinationProfileName = path;
}

// Takes the settings by value, so later edits to the record do not reach a result already made.
// The charts are the exception, being pointers into this workflow: the result must not be used
// after the workflow is gone.
LinkBuildSettings LinkProfileWorkflow::linkBuildSettings() {
  LinkBuildSettings link;
  for (int dataSet : {0, 1}) {
    LinkBuildSide& side = link.sides[dataSet];
    side.profilePath = profilePath(dataSet);
    // The return value can be ignored, since the code is written for both sets even when it is 29;
    // an undetermined space is passed on as 29.
    profileColorSpace(dataSet, side.colorSpace);
    side.perceptualSaturation = perceptualSaturation(dataSet);
    side.perceptualContrast = perceptualContrast(dataSet);
    side.smoothing = smoothing(dataSet);
    side.inkLimit = inkLimit(dataSet);
    side.chart = testChartInfo(dataSet);
  }
  for (int kind = 0; kind < 7; ++kind) {
    LinkPreservedColor& kept = link.preserved[kind];
    kept.preserve = preserveColor(kind);
    kept.level = preserveColorLevel(kind);
    kept.spread = preserveColorSpread(kind);
    kept.mapping = preserveColorMapping(kind);
  }
  // Passes the resolved number of grid points, not the 0 to 4 choice kept in the record, so the
  // builder needs no table of its own.
  link.linkTableGridPoints = linkTableGridPoints();
  link.profileVersion = record_.profileVersion;
  link.embeddedProfileVersion = record_.embeddedProfileVersion;
  link.colorMapping = record_.colorMapping;
  link.blackGenerationType = record_.blackGenerationType;
  link.blackStart = record_.blackStart;
  link.blackWidth = record_.blackWidth;
  link.maxBlack = record_.maxBlack;
  link.blackCurve = record_.blackCurve;
  link.totalInkCoverage = record_.totalInkCoverage;
  link.maximumBlack = record_.maximumBlack;
  link.intelligentBlack = record_.intelligentBlack;
  writeSettingsAttributes(link.settingsAttributes);
  return link;
}

bool LinkProfileWorkflow::profileColorSpace(int dataSet, int& colorSpace) const {
  if (!isDataSet(dataSet)) return false;
  colorSpace = dataSet == 0 ? record_.sourceColorSpace : record_.destinationColorSpace;
  return colorSpace != 29;
}

void LinkProfileWorkflow::setProfileColorSpace(int dataSet, int colorSpace) {
  if (dataSet == 0) record_.sourceColorSpace = colorSpace;
  if (dataSet == 1) record_.destinationColorSpace = colorSpace;
  linkLog()->info(QStringLiteral("input %1 cs = %2").arg(dataSet).arg(colorSpace));
}

// The pointer is into the workflow's own array. It stays valid as long as the workflow does, but
// loading another profile replaces the chart behind it in place.
TestChartInfo* LinkProfileWorkflow::testChartInfo(int dataSet) {
  return isDataSet(dataSet) ? &charts_[dataSet] : nullptr;
}

void LinkProfileWorkflow::setTestChartInfo(int dataSet, const TestChartInfo& chart) {
  if (isDataSet(dataSet)) charts_[dataSet] = chart;
}

void LinkProfileWorkflow::setChartCalibrationStandard(int dataSet, int standard) {
  if (!isDataSet(dataSet)) return;
  charts_[dataSet].setCalibrationStandard(standard, WorkflowModel::workflowKind());
  linkLog()->info(QStringLiteral("input %1 calibration = %2").arg(dataSet).arg(standard));
}

int LinkProfileWorkflow::calibrationStandard(int dataSet) const {
  return isDataSet(dataSet) ? charts_[dataSet].getCalibrationStandard() : -1;
}

bool LinkProfileWorkflow::hasPrinterParameters(int dataSet) const {
  return isDataSet(dataSet) && hasPrinterParameters_[dataSet];
}

void LinkProfileWorkflow::setHasPrinterParameters(int dataSet, bool has) {
  if (isDataSet(dataSet)) hasPrinterParameters_[dataSet] = has;
}

double LinkProfileWorkflow::perceptualContrast(int dataSet) const {
  return isDataSet(dataSet) ? perceptualContrast_[dataSet] : 0;
}

void LinkProfileWorkflow::setPerceptualContrast(int dataSet, double value) {
  if (isDataSet(dataSet)) perceptualContrast_[dataSet] = value;
}

double LinkProfileWorkflow::perceptualSaturation(int dataSet) const {
  return isDataSet(dataSet) ? perceptualSaturation_[dataSet] : 0;
}

void LinkProfileWorkflow::setPerceptualSaturation(int dataSet, double value) {
  if (isDataSet(dataSet)) perceptualSaturation_[dataSet] = value;
}

double LinkProfileWorkflow::smoothing(int dataSet) const {
  if (dataSet == 0) return record_.sourceSmoothing;
  if (dataSet == 1) return record_.destinationSmoothing;
  return 0;
}

void LinkProfileWorkflow::setSmoothing(int dataSet, double value) {
  if (dataSet == 0) record_.sourceSmoothing = value;
  if (dataSet == 1) record_.destinationSmoothing = value;
}

bool LinkProfileWorkflow::preserveColor(int kind) const { return isColorKind(kind) && record_.preserve[kind]; }

void LinkProfileWorkflow::setPreserveColor(int kind, bool preserve) {
  if (isColorKind(kind)) record_.preserve[kind] = preserve;
}

int LinkProfileWorkflow::preserveColorLevel(int kind) const { return isColorKind(kind) ? record_.toneRange[kind] : 0; }

void LinkProfileWorkflow::setPreserveColorLevel(int kind, int level) {
  if (isColorKind(kind)) record_.toneRange[kind] = level;
}

int LinkProfileWorkflow::preserveColorSpread(int kind) const {
  return isColorKind(kind) ? record_.colorRange[kind] : 0;
}

void LinkProfileWorkflow::setPreserveColorSpread(int kind, int spread) {
  if (isColorKind(kind)) record_.colorRange[kind] = spread;
}

int LinkProfileWorkflow::preserveColorMapping(int kind) const {
  return isColorKind(kind) ? record_.solidInkMapping[kind] : 0;
}

void LinkProfileWorkflow::setPreserveColorMapping(int kind, int mapping) {
  if (isColorKind(kind)) record_.solidInkMapping[kind] = mapping;
}

// The digits are looked for in the order 2, 4, 5 and the first one found decides. A text such as
// "4 MAX" gives 1 and 2, a plain "4" gives 1 and -1.
void LinkProfileWorkflow::setProfileVersion(const QString& versionText) {
  if (versionText.contains(QLatin1Char('2'))) {
    record_.profileVersion = 0;
    record_.embeddedProfileVersion = -1;
  } else if (versionText.contains(QLatin1Char('4'))) {
    record_.profileVersion = 1;
    record_.embeddedProfileVersion = versionText.contains(QLatin1String("MAX"), Qt::CaseInsensitive) ? 2 : -1;
  } else if (versionText.contains(QLatin1Char('5'))) {
    record_.profileVersion = 1;
    record_.embeddedProfileVersion = 2;
  } else {
    record_.profileVersion = -1;
    record_.embeddedProfileVersion = -1;
  }
}

int LinkProfileWorkflow::linkTableGridPoints() const {
  const int choice = record_.linkTableSize;
  // Checked before the tables are indexed, as each has exactly five entries.
  if (choice < 0 || choice > 4) return 0;
  static const int rgb[] = {3, 17, 33, 37, 45};
  static const int cmyk[] = {3, 7, 17, 25, 33};
  static const int fiveColors[] = {6, 7, 10, 12, 17};
  static const int sixColors[] = {4, 5, 7, 8, 11};
  // Destination space 9 with choice 2 gives 17 points. Spaces 15 and 16 are computed instead of
  // looked up: choice 4 gives 7 and 6.
  switch (record_.destinationColorSpace) {
    case 5: return rgb[choice];
    case 9: return cmyk[choice];
    case 13: return fiveColors[choice];
    case 14: return sixColors[choice];
    case 15: return choice + 3;
    case 16: return choice + 2;
    default: return 0;
  }
}

// With source space 9 and destination space 14 the bounds are 400 and 600, so the answer is 600.
// This is a bound by colour space alone; the limit of the loaded profile is in inkLimit.
int LinkProfileWorkflow::maxTotalInkCoverage() const {
  return std::max(inkCoverageBound(record_.sourceColorSpace), inkCoverageBound(record_.destinationColorSpace));
}

bool LinkProfileWorkflow::buildCurrent(const QString&, int& status) {
  LinkProfileWorkflow* link = WorkFlow::currentForBuild<LinkProfileWorkflow>();
  // When no device-link workflow is found the build is not entered and status keeps the caller's
  // value.
  return link && link->createDeviceLinkProfile(&status);
}
