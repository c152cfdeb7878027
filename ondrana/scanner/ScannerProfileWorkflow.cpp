/*
 * Turns the sampled patches of a scanned target and their reference colours into an input profile
 * through the engine, and keeps the figures of that build. The pages supply the image and the
 * patches, the reference model brings in the measured colours through matchReferenceColors, and
 * buildScannerProfile pairs the two by position. The build may run on another thread than the
 * pages: registerBuild raises building_, the end of the build clears it, and the destructor waits
 * for that. The engine handle scannerProfile_ belongs to the workflow, and the statistics methods
 * need a build to have set it.
 */
#include "scanner/ScannerProfileWorkflow.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/EngineStrings.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "settings/OndranaSettings.h"
#include "settings/OptionLists.h"
#include "core/PatchVec.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/TargetImage.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace scannerworkflow {

// The engine's input-profile parameters, released however the build ends.
struct InputParams {
  // Zero means nothing was created, and the destructor then makes no engine call.
  int64_t handle = 0;
  ~InputParams() {
    if (handle)
      vdt::binder::vantor().call(VDT_FN(KvProfileInputParamsRelease), handle);
  }
};

// The engine string of the profile path, released however the build ends.
struct EngineString {
  int64_t handle = 0;
  ~EngineString() {
    if (handle)
      vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), handle);
  }
};

// Six significant digits, not six decimals: 12.3456789 becomes 12.3457, and very large or very
// small values take the exponent form.
QString coordinateText(double value) { return QString::number(value, 'g', 6); }

// The target types whose reference sheets may leave patches without a colour; matchReferenceColors
// fills those with zeros instead of refusing the sheet.
bool isHctType(int type) { return type >= 13 && type <= 15; }

}  // namespace scannerworkflow

using namespace scannerworkflow;

ScannerProfileWorkflow::ScannerProfileWorkflow(WorkflowKind workflowType, QObject* parent)
    : WorkFlow(workflowType, parent) {
  // The profile page is given the address of iccProfileModel_ here. That works because members are
  // constructed before the constructor's body runs.
  resetPages();
}

ScannerProfileWorkflow::~ScannerProfileWorkflow() {
  // No build thread can find this workflow after this; one that found it
  // before has registered its build and is waited for.
  withdraw();
  {
    // building_ is tested under the lock, so an end told between the test and the sleep cannot be
    // missed. With no build running the wait returns at once.
    std::unique_lock<std::mutex> lock(buildLock_);
    buildEnded_.wait(lock, [this] { return !building_; });
  }
  // The page must not keep a model that goes away with this workflow.
  if (gScannerIccProfileView && gScannerIccProfileView->profileModel() == &iccProfileModel_ && gScannerIccProfileModel)
    gScannerIccProfileView->setModel(gScannerIccProfileModel);
  // Comes after the wait, because the build writes scannerProfile_ and reads the target image.
  releaseScannerProfile();
  targetImage_.reset();
}

// A page that has not been made yet has a null pointer and is skipped.
void ScannerProfileWorkflow::resetPages() {
  if (gScannerLoadTargetView)
    gScannerLoadTargetView->resetPage();
  if (gScannerReferenceView)
    gScannerReferenceView->resetZoom();
  if (gScannerIccProfileView)
    gScannerIccProfileView->setModel(&iccProfileModel_);
}

// Another kind of workflow casts to null, and an exception from the lookup counts as no current
// workflow, so callers need the null test only.
ScannerProfileWorkflow* ScannerProfileWorkflow::getInstance() {
  try {
    return qobject_cast<ScannerProfileWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}

IccProfileModel* ScannerProfileWorkflow::iccProfileModel() { return &iccProfileModel_; }

void ScannerProfileWorkflow::setup() {
  const QString version = OndranaSettings::instance()->value(QStringLiteral("Scanner Icc Version")).toString();
  // A text with a 2 in it gives index 0, and any other text, an empty one included, gives 1.
  // "Version 4" has no 2 and so gives 1.
  iccVersionIndex_ = version.contains(QLatin1Char('2')) ? 0 : 1;
}

// The previous image is deleted here, so a pointer taken earlier from targetImage() must not be
// used afterwards.
void ScannerProfileWorkflow::setTargetImage(TargetImage* image) { targetImage_.reset(image); }

void ScannerProfileWorkflow::setPatches(const QList<KvCT::Patch>& patches) { patches_ = patches; }

void ScannerProfileWorkflow::setIccVersionChoice(int versionIndex, int embeddedChoice) {
  iccVersionIndex_ = versionIndex;
  embeddedVersionChoice_ = embeddedChoice;
}

// ---- Patches and reference colours

void ScannerProfileWorkflow::loadDefaultReference(int targetType) {
  // The shipped files are copied into place first, since the load below may be their first use.
  if (targetType == 0 || targetType == 1)
    ScannerReferenceModel::installBuiltInReferences(WorkspaceUtilities::resourcesPath());
  QString errorText;
  const QString path = ScannerReferenceModel::storedReferencePath(targetType);
  if (!referenceModel_.load(path, errorText)) {
    // An empty text: the colour copy failed and has said so in its box.
    scannerLog()->error(LOG_LOCATION, errorText.isEmpty()
                                          ? QStringLiteral("The colors of the reference file %1 could not be copied.").arg(path)
                                          : errorText);
    // A failed load leaves the fields of the earlier reference alone; without this reset that
    // reference would still count as in force.
    referenceModel_.reset();
  }
}

bool ScannerProfileWorkflow::isReadyForProfile() const { return hasReferenceColors() && hasTargetColors(); }

// One kind of colour must cover the whole list. With ten patches, six of them only spectral and
// four only L*a*b*, neither test holds and the answer is false.
bool ScannerProfileWorkflow::hasReferenceColors() const {
  QList<KvCT::Patch> patches = patches_;
  KvCT::PatchVec list(patches);
  return list.hasMeasuredColor({KvCT::KvCS_Spectral}) || list.hasMeasuredColor({KvCT::KvCS_Lab});
}

bool ScannerProfileWorkflow::hasTargetColors() const {
  // Some patch, not every patch: hasTargetColor asks for all of them.
  for (const KvCT::Patch& patch : patches_) {
    KvCT::ColorValue* value = nullptr;
    if (patch.targetColor(KvCT::KvCS_RGB, value) && value)
      return true;
  }
  return false;
}

void ScannerProfileWorkflow::clearTargetColors() { KvCT::PatchVec(patches_).clearTargets(); }

bool ScannerProfileWorkflow::matchReferenceColors(const QList<KvCT::Patch>& referencePatches) {
  // Colours are matched by index alone, so the lengths are compared first; a longer reference
  // would make the loop run past the end of the patch list.
  if (referencePatches.size() != patches_.size()) {
    showError(tr("Reference file specifies %1 colors.\nTarget scan specifies %2 colors.\n\nSizes must agree.")
                  .arg(referencePatches.size())
                  .arg(patches_.size()));
    return false;
  }
  // Copied into a list of their own and committed once every patch has its
  // colour: a failed copy leaves the workflow's patches as they were.
  QList<KvCT::Patch> updated = patches_;
  // Without a target image the HCT rule applies as well: a missing colour becomes zeros and is not
  // an error.
  const bool hct = !targetImage_ || isHctType(targetImage_->targetType());
  for (int i = 0; i < referencePatches.size(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    // Only the first measured colour of a reference patch is taken. A new copy goes into the
    // workflow's patch, so the two lists do not share one colour object.
    if (referencePatches[i].measuredColorByIndex(0, measured) && measured) {
      if (!updated[i].setMeasuredColor(new KvCT::MeasuredColorValue(*measured)))
        return false;
      continue;
    }
    if (!hct) {
      showError(tr("Measured color not found in reference file."));
      return false;
    }
    // Black stands in for the missing colour, so that this patch too has a measured colour and the
    // later patches keep their positions.
    if (!updated[i].setMeasuredColor(eIlluminationMode(-1), new KvCT::LabColorValue(0.0, 0.0, 0.0,
                                                                                      KvCT::kDefaultIlluminant,
                                                                                      KvCT::kDefaultObserver)))
      return false;
  }
  patches_ = updated;
  return true;
}

// ---- The build

void ScannerProfileWorkflow::registerBuild() {
  // This sets a flag and does not count, so registering the same build twice is harmless:
  // buildScannerProfile registers again what its thread may already have registered.
  std::lock_guard<std::mutex> lock(buildLock_);
  building_ = true;
}

void ScannerProfileWorkflow::releaseScannerProfile() {
  if (!scannerProfile_)
    return;
  // The destructor comes through here too, and an exception leaving a destructor ends the program,
  // so a missing engine function becomes a log line.
  try {
    vdt::binder::vantor().call(VDT_FN(KvInputProfileRelease), scannerProfile_);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    scannerLog()->error(LOG_LOCATION, QString::fromUtf8(missing.what()));
  }
  // Cleared even when the release function was missing, so the same handle is not tried again.
  scannerProfile_ = 0;
}

bool ScannerProfileWorkflow::buildScannerProfile(const QString& path, int& status) {
  registerBuild();
  bool result = false;
  Logger* log = scannerLog();
  try {
    auto& engine = vdt::binder::vantor();
    // The work sits in a lambda so that each early return still reaches the block at the end that
    // clears building_ and wakes a waiting destructor.
    [&] {
      const int n = patches_.size();
      // Without patches (no target image sampled yet) there is nothing to
      // build from; the engine is not asked.
      if (n == 0) {
        log->error(LOG_LOCATION, QStringLiteral("Failed to create profile %1: no target patches.").arg(path));
        return;
      }
      // Both colour lists are read by patch index up to n - 1 below, so each must hold one colour
      // for each patch, in patch order. The pointers are borrowed from patches_, which must not
      // change until the engine has built the profile.
      std::vector<_KvColor*> measured;
      if (!Cxf3MeasurementFile::collectMeasuredColorRefs(patches_, -1, {1}, measured))
        return;
      std::vector<_KvColor*> targets;
      if (!KvCT::PatchVec(patches_).kvTargets(targets))
        return;
      status = 0;
      std::vector<int32_t> locations;
      // Two entries a patch, row then column, turned from one-based to zero-based. A patch at row
      // 3, column 5 adds 2 and 4, and patch i is found at 2 * i and 2 * i + 1.
      locations.reserve(size_t(2 * n));
      for (const KvCT::Patch& patch : patches_) {
        locations.push_back(patch.location().row() - 1);
        locations.push_back(patch.location().column() - 1);
      }

      // The table pairs the scan's colour with the reference colour of the same index, which shows
      // a shifted or turned target at a glance. Row and column are the zero-based numbers the
      // engine gets.
      log->info(QStringLiteral("ID\tR\tG\tB\t\tL\ta\tb\t\tRow\tColumn"));
      for (int i = 0; i < n; ++i) {
        double rgb[3] = {0, 0, 0};
        double lab[3] = {0, 0, 0};
        int64_t error = 0;
        engine.call(VDT_FN(KvColorGetCoordinates), reinterpret_cast<int64_t>(targets[size_t(i)]), rgb,
                    &error);
        engine.call(VDT_FN(KvColorGetCoordinates), reinterpret_cast<int64_t>(measured[size_t(i)]), lab,
                    &error);
        log->info(QStringLiteral("(%1)\t%2\t%3\t%4\t\t%5\t%6\t%7\t\t%8\t%9")
                      .arg(i)
                      .arg(coordinateText(rgb[0]), coordinateText(rgb[1]), coordinateText(rgb[2]),
                           coordinateText(lab[0]), coordinateText(lab[1]), coordinateText(lab[2]))
                      .arg(locations[size_t(2 * i)])
                      .arg(locations[size_t(2 * i + 1)]));
      }

      // Declared before params and so destroyed after it: on each way out, an exception included,
      // the parameters are released first and the path string second.
      EngineString profilePath;
      profilePath.handle = createUniStringFromText(path);
      InputParams params;
      int64_t error = 0;
      params.handle = engine.call(VDT_FN(KvProfileInputParamsCreate), &error);
      // An error code or a zero handle is enough to stop here; the setters below need a real
      // handle.
      if (error != 0 || !params.handle) {
        status = int(error);
        log->error(LOG_LOCATION, QStringLiteral("Error calling KvProfileInputParamsCreate(): %1").arg(error));
        return;
      }
      // iccVersionIndex_ is a place in the list of choices, not a version number, so it is
      // translated before the engine sees it.
      const int version = OptionLists::iccVersionForIndex(iccVersionIndex_);
      engine.call(VDT_FN(KvProfileInputParamsSetProfileVersion), params.handle,
                  version, &error);
      if (error != 0) {
        status = int(error);
        log->error(LOG_LOCATION, QStringLiteral("Error calling KvProfileInputParamsSetProfileVersion(): %1").arg(error));
        return;
      }
      // Choice 2, the iccMAX one, passes 5, the major version of iccMAX. Other choices, the
      // initial -1 among them, pass -1.
      engine.call(VDT_FN(KvProfileInputParamsSetEmbeddedProfileVersion), params.handle,
                  embeddedVersionChoice_ == 2 ? 5 : -1, &error);
      if (error != 0) {
        status = int(error);
        log->error(LOG_LOCATION,
                   QStringLiteral("Error calling KvProfileInputParamsSetEmbeddedProfileVersion(): %1").arg(error));
        return;
      }

      // The create calls take arrays of 64-bit handles, so the pointers are repacked. The vectors
      // own no colours and must only outlive the call.
      std::vector<int64_t> labHandles;
      std::vector<int64_t> rgbHandles;
      for (_KvColor* color : measured)
        labHandles.push_back(reinterpret_cast<int64_t>(color));
      for (_KvColor* color : targets)
        rgbHandles.push_back(reinterpret_cast<int64_t>(color));
      // Without an image the layout is unknown to the engine: the generic
      // build from the patches' places.
      const int code = targetImage_ ? targetImage_->engineTargetType(n) : 11;
      int64_t createError = 0;
      int64_t profile = 0;
      if (code == 11)
        profile = engine.call(VDT_FN(KvProfileScannerGenericCreate), labHandles.data(), rgbHandles.data(), n, n, locations.data(),
            locations.data(), params.handle, profilePath.handle, &createError);
      else
        profile = engine.call(VDT_FN(KvProfileScannerCreate), code, labHandles.data(), rgbHandles.data(),
                              n, n, params.handle, profilePath.handle, &createError);
      status = int(createError);
      // The profile of an earlier build is released, not dropped.
      releaseScannerProfile();
      // The old handle is gone even when this build failed. If the engine returned zero, the
      // statistics then report that there is no profile and do not give the values of the earlier
      // build.
      scannerProfile_ = profile;

      // Read before the result is judged, so the figures are there for advice after a failed build
      // as well. It must happen inside the lambda, while params still holds its handle.
      readInputParameterStatistics(params.handle);
      if (scannerProfile_ && (status == 0 || status == 79)) {
        // Status 79 still means a usable profile, only from an overexposed scan. A later build
        // with status 0 clears the mark again.
        overexposed_ = status == 79;
        result = true;
        return;
      }
      log->error(LOG_LOCATION, QStringLiteral("Failed to create profile. Error = %1").arg(status));
    }();
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    log->error(LOG_LOCATION,
               QStringLiteral("Failed to create profile %1: %2").arg(path, QString::fromUtf8(missing.what())));
    result = false;
  }
  {
    // Told under the lock: the destructor may go on, and take the condition
    // with it, as soon as the lock is free.
    std::lock_guard<std::mutex> lock(buildLock_);
    building_ = false;
    buildEnded_.notify_all();
  }
  return result;
}

void ScannerProfileWorkflow::readInputParameterStatistics(int64_t params) {
  auto& engine = vdt::binder::vantor();
  int64_t error = 0;
  // The six getters share one signature, so a single helper serves them. A missing getter throws,
  // and the handler in buildScannerProfile turns that into a failed build.
  auto read = [&](vdt::binder::Exported<double(int64_t, int64_t*)> call) { return engine.call(call, params, &error); };
  highlightClipPercent_ = read(VDT_FN(KvProfileInputParamsGetHighlightClipPercent));
  shadowClipPercent_ = read(VDT_FN(KvProfileInputParamsGetShadowClipPercent));
  neutralRampBumps_ = read(VDT_FN(KvProfileInputParamsGetNeutralRampBumps));
  initialDeltaE_ = read(VDT_FN(KvProfileInputParamsGetInitialDeltaE));
  maximumInitialDeltaE_ = read(VDT_FN(KvProfileInputParamsGetMaximumInitialDeltaE));
  averageGamma_ = read(VDT_FN(KvProfileInputParamsGetAverageGamma));
}

// ---- Statistics

bool ScannerProfileWorkflow::averageStatistic(vdt::binder::Exported<uint8_t(int64_t, double*, int64_t*)> call,
                                              double& value) const {
  // The value is written only on success, so whatever the caller put in it survives a failure.
  if (!scannerProfile_) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("No scanner profile."));
    return false;
  }
  double result = 0;
  int64_t error = 0;
  // A false return and an error code each count as failure, even when the other one looks good.
  const bool ok = vdt::binder::vantor().call(call, scannerProfile_, &result, &error);
  if (!ok || error != 0) {
    // The engine function's own name goes into the line, so the wrappers below need no texts of
    // their own.
    scannerLog()->error(LOG_LOCATION, QStringLiteral("%1() failed. Error = %2.").arg(QLatin1String(call.name)).arg(error));
    return false;
  }
  value = result;
  return true;
}

// This method and the five after it differ only in the engine function they name; averageStatistic
// does the checks and the logging.
bool ScannerProfileWorkflow::averageDeltaEAll(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaEAll), value);
}
bool ScannerProfileWorkflow::averageDeltaE2000(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaE2000), value);
}
bool ScannerProfileWorkflow::averageDeltaECMC(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaECMC), value);
}
bool ScannerProfileWorkflow::averageDeltaEInGamut(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaEInGamut), value);
}
bool ScannerProfileWorkflow::averageDeltaE2000InGamut(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaE2000InGamut), value);
}
bool ScannerProfileWorkflow::averageDeltaECMCInGamut(double& value) const {
  return averageStatistic(VDT_FN(KvInputProfileGetAverageDeltaECMCInGamut), value);
}

bool ScannerProfileWorkflow::percentInGamut(double& value) const {
  if (!scannerProfile_) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("No scanner profile."));
    return false;
  }
  int32_t inGamut = 0;
  int32_t outOfGamut = 0;
  int64_t error = 0;
  const bool ok = vdt::binder::vantor().call(VDT_FN(KvInputProfileGetPercentInAndOutGamut), scannerProfile_, &inGamut, &outOfGamut, &error);
  if (!ok || error != 0) {
    scannerLog()->error(LOG_LOCATION,
                        QStringLiteral("KvInputProfileGetPercentInAndOutGamut() failed. Error = %1.").arg(error));
    return false;
  }
  // The patch count is the divisor below, so an empty list is refused.
  if (patches_.isEmpty()) {
    scannerLog()->error(LOG_LOCATION, QStringLiteral("No target patches."));
    return false;
  }
  // The engine's number is taken as a count of patches: 198 in gamut with 264 patches gives 19800
  // / 264 = 75. The patch list must therefore still be the one the profile was built from.
  value = double(100 * inGamut) / double(patches_.size());
  return true;
}

int ScannerProfileWorkflow::scanAdvice(const ScanFigures& figures, QString& message) {
  const QString name = Product::applicationName();
  QString text;
  // The order of the tests decides which advice is given, since only the first hit is reported:
  // highlights at 12 and shadows at 30 give the highlight text alone. A figure exactly on its
  // bound passes, so 10 is accepted and 10.5 is not. Figures no build has read are -1 and stay
  // under each bound.
  if (figures.highlightClipPercent > 10)
    text = tr("%1 has detected a problem in your scan's highlight areas. Please verify that the scan was done with no "
              "automatic color or exposure correction and rescan.");
  else if (figures.shadowClipPercent > 17)
    text = tr("%1 has detected a problem in your scan's shadow areas. Please verify that the scan was done with no "
              "automatic color or exposure correction and rescan.");
  else if (figures.neutralRampBumps > 6)
    text = tr("%1 has detected a problem in your scan. Please check the orientation of your scan and make sure the "
              "entire IT8 target, including the gray scale at the bottom, is part of your scanned image.");
  else if (figures.initialDeltaE > 6)
    text = tr("%1 has detected a problem with your scan's color accuracy. Please verify that the scan was with color "
              "management and automatic color correction turned off and that you selected the correct reference "
              "file for your IT8 target.");
  else if (figures.maximumInitialDeltaE > 45)
    text = tr("%1 has detected a color accuracy problem with one or more of your IT8 patches. Please verify that the "
              "scan was done with color management and automatic color correction turned off.  Also, examine your "
              "IT8 target for scratches, fingerprints, or damage.");
  if (!text.isEmpty()) {
    message = text.arg(name);
    return 1;
  }
  // Reached only when no figure was over its bound, so a stronger finding hides the overexposure
  // warning.
  if (figures.overexposed) {
    message = tr("%1 has detected that the scanned target might be overexposed. To improve results, please rescan "
                 "the target under improved lighting conditions.")
                  .arg(name);
    return 2;
  }
  return 0;
}

bool ScannerProfileWorkflow::scanProblemMessage(QString& message) const {
  // Filled by position, so the order must follow the fields of ScanFigures. The first five are all
  // doubles, and two of them swapped would still compile.
  const ScanFigures figures{highlightClipPercent_, shadowClipPercent_, neutralRampBumps_,
                            initialDeltaE_,        maximumInitialDeltaE_, overexposed_};
  QString text;
  // The text goes to a local first, because an overexposure warning is shown here and must not
  // land in the caller's message.
  const int advice = scanAdvice(figures, text);
  if (advice == 1)
    message = text;
  else if (advice == 2)
    showWarning(text);
  return advice == 1;
}

bool ScannerProfileWorkflow::buildCurrent(const QString& path, int& status) {
  // The build must already be registered when the pointer comes back. The registerBuild inside
  // buildScannerProfile would be too late to stop a destructor that starts in between.
  ScannerProfileWorkflow* scanner = WorkFlow::currentForBuild<ScannerProfileWorkflow>();
  // With no current scanner workflow, status keeps the caller's value.
  return scanner && scanner->buildScannerProfile(path, status);
}
