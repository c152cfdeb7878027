/*
 * Takes the readings for a display profile in two passes, has the profile built on a thread and
 * then takes a white and a black reading. onPageShown resets the run and loads the first pass;
 * processMeasurement is a state machine that files each reading and returns the next state for the
 * caller to act on. The first pass must reach the profile object before loadNextTargets can ask
 * for the second. After createProfile, onProfilingThreadFinished opens the white and black steps.
 * The options hold the profile object and results, the measurement record holds the four patch
 * sets.
 */
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayControllers.h"
#include "ExportedFunctions.h"

#include "display/BaseDisplayController.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "build/CreateProfileThread.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayProfileEngine.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "display/DisplayProfileUtil.h"
#include "build/DisplayProfileWrapper.h"
#include "display/DisplayTimings.h"
#include "display/EizoUtil.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/PatchVec.h"
#include "core/ReadingConversion.h"
#include "display/VantorTarget.h"
#include "core/RunningWorkflow.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include "Binder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// The engine's first pass goes first; the run's extra sets ride on its second.
constexpr int kLoopFirstSet = 0;
// The set numbers are walked as ranges by the loops below, so they have to stay consecutive, with
// the two extra sets last.
constexpr int kLoopIterativeSet = 1;
constexpr int kLoopFirstExtraSet = 2;
constexpr int kLoopSecondExtraSet = 3;
// The estimate of the uniformity pass, in minutes.
constexpr int kLoopUniformityMinutes = 30;

ColorSpaceList displayMeasurementSpaceList() {
  ColorSpaceList spaces;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::displayMeasurementColorSpaces())
    spaces.append(space);
  return spaces;
}

// Six significant digits, so 123.45678 is logged as 123.457.
QString loopNumber(double value) { return QString::number(value, 'g', 6); }

// Padded to eight characters with four decimals, so that columns line up: 17 becomes " 17.0000"
// and 255 becomes "255.0000".
QString loopFixed8(double value) { return QStringLiteral("%1").arg(value, 8, 'f', 4, QLatin1Char(' ')); }

// Stops at the first step that yields nothing; xyz may be read only after a true result.
bool loopEmissiveXYZ(const KvCT::Patch& patch, KvCT::XYZColorValue*& xyz) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  return patch.measuredColor(eIlluminationEmissive, measured) && measured &&
         measured->colorValue(KvCT::KvCS_XYZ, value) && value && value->toXYZ(xyz);
}

bool loopRgbTarget(const KvCT::Patch& patch, KvCT::RgbColorValue*& rgb) {
  KvCT::ColorValue* value = nullptr;
  return patch.targetColor(KvCT::KvCS_RGB, value) && value && value->toRgb(rgb);
}

}  // namespace

DisplayMeasureTestPatchesModel::DisplayMeasureTestPatchesModel(DisplayProfileOptionsInfo* options,
                                                               DisplayMeasurementInfo* measurement)
    : QObject(nullptr), options_(options), measurement_(measurement), target_(std::make_unique<VantorTarget>()) {}

DisplayMeasureTestPatchesModel::~DisplayMeasureTestPatchesModel() { endProfileThread(); }

// Does nothing without a thread, so createProfile and the destructor can both call it at any time.
// With a build running, it blocks the caller until that build has ended.
void DisplayMeasureTestPatchesModel::endProfileThread() {
  if (!thread_)
    return;
  // A build still running (a cancelled run whose model serves the next) is
  // waited for: a running thread must not be destroyed, and its late report
  // must not be taken for the next build's.
  thread_->disconnect(this);
  thread_->wait();
  thread_.reset();
}

bool DisplayMeasureTestPatchesModel::onPageShown() {
  firstPass_ = true;
  processed_ = 0;
  // Comes before loadNextTargets, which fetches the profile object again through
  // updateDisplayProfileObject.
  options_->releaseDisplayProfileObject();
  if (const int pause = DisplayTimings::current().runStartMs; pause > 0)
    QThread::msleep(static_cast<unsigned long>(pause));
  // A first figure from what the record holds; countRunPatches corrects it as soon as the targets
  // of the pass are known.
  total_ = 0;
  for (int type = kLoopFirstSet; type <= kLoopSecondExtraSet; ++type)
    total_ += measurement_->patches(type).size();
  state_ = PreCalStatus_MeasurePatch;
  // While this is false, processMeasurement does not get as far as the white and black steps.
  profilingDone_ = false;
  return loadNextTargets();
}

// Fills currentList_ for the pass that firstPass_ names and starts it at its first patch. An
// engine failure raised as Exception is logged and gives false, and so does an empty list.
bool DisplayMeasureTestPatchesModel::loadNextTargets() {
  index_ = 0;
  currentList_.clear();
  try {
    const WorkflowKind workflowType = RunningWorkflow::kind();
    target_->setProfileObject(DisplayProfileEngine::updateDisplayProfileObject(*options_, workflowType));
    if (!target_->nextList(currentList_))
      throw Exception(QStringLiteral("nextList() failed."));
    // Uniformity patches stay out of the record here; processPatchMeasurement stores them as a
    // whole once the last one is read.
    if (measurementKind_ == 1) {
      if (!target_->getUniformityPatches(currentList_))
        throw Exception(QStringLiteral("getUniformityPatches() failed."));
    } else {
      if (currentList_.isEmpty())
        throw Exception(QStringLiteral("KvDisplayProfileObjectGetNextTarget() returned 0 patches."));
      if (firstPass_) {
        measurement_->setPatches(kLoopFirstSet, currentList_);
      } else {
        measurement_->setPatches(kLoopIterativeSet, currentList_);
        const QList<KvCT::Patch> firstExtra = measurement_->patches(kLoopFirstExtraSet);
        // The first extra set goes in front, so a position alone tells the sets apart later. With
        // 3 and 2 extras, positions 0 to 2 belong to the first set and 3 and 4 to the second.
        QList<KvCT::Patch> extras = firstExtra + measurement_->patches(kLoopSecondExtraSet);
        if (!extras.isEmpty()) {
          const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(*options_, workflowType);
          QList<KvCT::Patch> optimised = DisplayProfileWrapper::targetsForColors(object, extras);
          // Patches and extras are paired by index, which works only for lists of equal length.
          // Otherwise the extras do not join the pass and the record's extra sets stay as they
          // are.
          if (optimised.size() == extras.size()) {
            QList<KvCT::Patch> a, b;
            for (int i = 0; i < optimised.size(); ++i) {
              KvCT::ColorValue* value = nullptr;
              // The Lab and spectral targets of the extra colour are carried over to the patch
              // that takes its place, since that patch replaces it in the record.
              if (extras[i].targetColor(KvCT::KvCS_Lab, value) && value)
                optimised[i].addTargetColor(*value);
              value = nullptr;
              if (extras[i].targetColor(KvCT::KvCS_Spectral, value) && value)
                optimised[i].addTargetColor(*value);
              (i < firstExtra.size() ? a : b).append(optimised[i]);
            }
            // The order of second pass, first extras, second extras is a contract with
            // setDisplayMeasurements, which cuts the measured list apart again by the sizes of the
            // sets stored here.
            currentList_ += a;
            currentList_ += b;
            measurement_->setPatches(kLoopFirstExtraSet, a);
            measurement_->setPatches(kLoopSecondExtraSet, b);
          }
        }
      }
    }
  } catch (const Exception& e) {
    logDisplayError(LOG_LOCATION, e.message());
    return false;
  }
  countRunPatches();
  return !currentList_.isEmpty();
}

void DisplayMeasureTestPatchesModel::countRunPatches() {
  if (measurementKind_ == 1)
    return;
  // What the record held when the page was shown is only what an earlier run
  // left (at a first run no more than the extra colours): the count follows
  // the patches this run is known to measure. In the first pass the second
  // pass's grid is not known yet, so the larger of the two figures stands.
  if (firstPass_) {
    const int known = currentList_.size() + measurement_->patches(kLoopFirstExtraSet).size() +
                      measurement_->patches(kLoopSecondExtraSet).size();
    // With 100 patches in this pass and 15 extras, known is 115; a record that held 200 from an
    // earlier run keeps the total at 200 for now.
    total_ = std::max(total_, known);
  } else {
    // The extras are already part of currentList_ and must not be added again: a first set of 100
    // and a second list of 60 plus 15 extras give 175.
    total_ = measurement_->patches(kLoopFirstSet).size() + currentList_.size();
  }
}

// A reading without usable data leaves state_ untouched, so the same step can be measured again.
// Otherwise the new state is both kept and returned.
PreCalStatus DisplayMeasureTestPatchesModel::processMeasurement(const KvCT::MeasuredColorValue& measured) {
  KvCT::ColorValue* value = nullptr;
  if (!findColorValueOfTypes(&measured, displayMeasurementSpaceList(), value) || !value) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No XYZ or Spectral data."));
    return PreCalStatus_NoMeasurementData;
  }
  // This can change state_, and the switch below then works on the new value, not on the one the
  // reading arrived with.
  if (state_ == PreCalStatus_MeasurePatch)
    state_ = processPatchMeasurement(measured);
  // Until the build has reported, the patch step alone decides the answer. White and black are to
  // be measured with the new profile's curves loaded.
  if (!profilingDone_)
    return state_;
  switch (state_) {
    // The reading is not stored as white here; it only moves the run on, and the white value is
    // taken from the next one.
    case PreCalStatus_PatchesDone:
      logDisplayInfo(QStringLiteral("Done measuring test patches. Setting the next state to Measure White."));
      state_ = PreCalStatus_MeasureWhite;
      return state_;
    case PreCalStatus_MeasureWhite:
      logDisplayInfo(QStringLiteral("Received White measurement. "));
      if (!storeMeasuredXYZ(measured, true)) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Error occurred processing white measurement."));
        break;
      }
      logDisplayInfo(QStringLiteral("Setting the next state to Measure black. "));
      state_ = PreCalStatus_MeasureBlack;
      return state_;
    case PreCalStatus_MeasureBlack:
      logDisplayInfo(QStringLiteral("Received Black measurement. "));
      if (!storeMeasuredXYZ(measured, false)) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Error occurred processing black measurement."));
        break;
      }
      logDisplayInfo(QStringLiteral("Setting the next state to Results Done. "));
      state_ = PreCalStatus_ResultsDone;
      return state_;
    // The state stays the same after a good reading, so the next one comes here too.
    case PreCalStatus_UniformitySetLuminance: {
      KvCT::XYZColorValue xyz;
      KvCT::YxyColorValue yxy;
      if (!KvCT::emissiveXyzOf(value, xyz) || !xyz.convertTo(yxy)) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Error occurred in PreCalStatus_UniformitySetLuminance."));
        break;
      }
      // The monitor controller's own luminance adjustment takes the reading;
      // without a controller of the display nothing is handed over.
      if (BaseDisplayController* controller = DisplayControllers::forWindow(nullptr))
        controller->observerDone(&yxy);
      return state_;
    }
    default:
      return state_;
  }
  // Reached only through the breaks above, when a white, black or luminance reading could not be
  // used.
  state_ = PreCalStatus_SetMeasureError;
  return state_;
}

// Without an XYZ value it returns false and leaves the stored white or black point as it was.
bool DisplayMeasureTestPatchesModel::storeMeasuredXYZ(const KvCT::MeasuredColorValue& measured, bool white) {
  KvCT::ColorValue* value = nullptr;
  KvCT::XYZColorValue* xyz = nullptr;
  if (!measured.colorValue(KvCT::KvCS_XYZ, value) || !value || !value->toXYZ(xyz))
    return false;
  (white ? options_->measuredWhite : options_->measuredBlack) = *xyz;
  logDisplayInfo(QStringLiteral("%1 Point Measurement: X=%2, Y=%3, Z=%4.")
                     .arg(white ? QStringLiteral("White") : QStringLiteral("Black"), loopNumber(xyz->X()),
                          loopNumber(xyz->Y()), loopNumber(xyz->Z())));
  return true;
}

// Files the reading with the patch at index_ and returns the state that follows. The last patch of
// a list closes the pass, so the call can also store the pass and load the next targets.
PreCalStatus DisplayMeasureTestPatchesModel::processPatchMeasurement(const KvCT::MeasuredColorValue& measured) {
  if (currentList_.isEmpty() || index_ < 0 || index_ >= currentList_.size())
    return PreCalStatus_SetTargetError;
  // A reference, so the reading lands in currentList_ itself. It must not be used after
  // loadNextTargets, which clears that list.
  KvCT::Patch& patch = currentList_[index_];
  patch.addMeasuredColor(new KvCT::MeasuredColorValue(measured));
  KvCT::MeasuredColorValue* emissive = nullptr;
  // Checks that the reading can be found again as an emissive one, because the logs look it up in
  // that way.
  if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive)
    return PreCalStatus_SetTargetError;
  // In a list of 24 patches, index_ 0 to 22 move on to the next patch, while 23 falls through and
  // ends the pass.
  if (index_ < currentList_.size() - 1) {
    ++index_;
    emitProgress();
    return PreCalStatus_MeasurePatch;
  }
  // Uniformity readings go to the record only: no profile object, no second pass.
  if (measurementKind_ == 1) {
    measurement_->setPatchList(currentList_);
    return PreCalStatus_UniformityDone;
  }
  if (!setDisplayMeasurements(currentList_)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Error occurred setting patch measurements."));
    return PreCalStatus_SetMeasureError;
  }
  // The flag is cleared between two calls that both read it: setDisplayMeasurements had to see the
  // first pass to pick its set, and loadNextTargets has to see the second to fetch the iterative
  // targets.
  if (firstPass_) {
    firstPass_ = false;
    return loadNextTargets() ? PreCalStatus_MeasurePatch : PreCalStatus_SetTargetError;
  }
  writeMeasurementLog();
  return PreCalStatus_PatchesDone;
}

void DisplayMeasureTestPatchesModel::emitProgress() {
  if (measurementKind_ == 1) {
    emit sgStatusMessage(
        tr("Measuring uniformity patches. This may take approximately %1 minutes.").arg(kLoopUniformityMinutes));
    return;
  }
  // processed_ runs on through both passes, whereas index_ starts at 0 again with each list.
  ++processed_;
  emit sgStatusMessage(tr("Processing patch %1 of %2").arg(processed_).arg(total_));
}

// Hands the pass to the profile object first and then to the record. If the record refuses it, the
// object has already been given the readings, but the false result ends the run with an error
// state.
bool DisplayMeasureTestPatchesModel::setDisplayMeasurements(QList<KvCT::Patch>& measuredPass) {
  const int64_t object = DisplayProfileEngine::updateDisplayProfileObject(*options_, RunningWorkflow::kind());
  if (!DisplayProfileWrapper::setPatches(object, measuredPass)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to set the display Measurements in the profile object."));
    return false;
  }
  writePostCalibrationLog(measuredPass);
  if (firstPass_) {
    if (!measurement_->setDisplayMeasurements(kLoopFirstSet, measuredPass)) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral(" DisplayMeasureTestPatchesModel::setDisplayMeasurements(): Error setting first "
                                     "display patch set."));
      return false;
    }
    return true;
  }
  logDisplayInfo(QStringLiteral("storing iterative patch data.\n"));
  // The sizes come from the sets loadNextTargets put in the record. With 60, 3 and 2 patches, the
  // 65 readings are cut into positions 0 to 59, 60 to 62, and 63 to the end.
  const int first = measurement_->patches(kLoopIterativeSet).size();
  const int second = measurement_->patches(kLoopFirstExtraSet).size();
  // A failed store leaves the record's sets as they were: store into copies
  // and commit only when all three took their readings.
  DisplayMeasurementInfo trial;
  for (int type = kLoopIterativeSet; type <= kLoopSecondExtraSet; ++type)
    trial.setPatches(type, measurement_->patches(type));
  const bool stored = trial.setDisplayMeasurements(kLoopIterativeSet, measuredPass.mid(0, first)) &&
                      trial.setDisplayMeasurements(kLoopFirstExtraSet, measuredPass.mid(first, second)) &&
                      trial.setDisplayMeasurements(kLoopSecondExtraSet, measuredPass.mid(first + second));
  if (!stored) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral(" DisplayMeasureTestPatchesModel::setDisplayMeasurements(): Error setting Display "
                                   "Iterative patch set."));
    return false;
  }
  for (int type = kLoopIterativeSet; type <= kLoopSecondExtraSet; ++type)
    measurement_->setPatches(type, trial.patches(type));
  return true;
}

void DisplayMeasureTestPatchesModel::setPatchList(const QList<KvCT::Patch>& patches) {
  measurement_->setPatchList(patches);
}

// Turns a profile name into a file name with a profile extension. "../My: Profile" loses the slash
// and colon, then the leading dots, and ends as "My Profile.icc".
QString DisplayMeasureTestPatchesModel::profileFileName(const QString& profileName) {
  // Only a file name: no folder separators, no "." or ".." parts, none of
  // the characters a file name cannot hold.
  static const QRegularExpression unsafe(QStringLiteral(R"([<>:"/\\|?*\x00-\x1f])"));
  QString name = QString(profileName).remove(unsafe).trimmed();
  while (name.startsWith(QLatin1Char('.')))
    name.remove(0, 1);
  // A name made up of nothing but dots or removed characters ends up here and still gets a file
  // name.
  if (name.isEmpty())
    name = QStringLiteral("tmpKvProfile");
  // An extension already present is kept in either case of letters, so "Display.ICM" stays as it
  // is.
  if (!name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) &&
      !name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
    name += QLatin1String(".icc");
  return name;
}

// Prepares the input and starts the build. The outcome arrives as sgProfilingDone: during this
// call when the preparation fails, otherwise after the thread has reported.
void DisplayMeasureTestPatchesModel::createProfile() {
  endProfileThread();
  const WorkflowKind workflowType = RunningWorkflow::kind();
  thread_ = std::make_unique<CreateProfileThread>(workflowType);
  // Queued, so the slot runs from the event loop of the model's own thread and not on the thread
  // that builds; the state it changes needs no lock.
  connect(thread_.get(), &CreateProfileThread::sgProfilingThreadFinished, this,
          &DisplayMeasureTestPatchesModel::onProfilingThreadFinished, Qt::QueuedConnection);

  QString cxf;
  // Zero means no parameters; cxf then stays empty and the run ends below as not serialized.
  const int64_t params = DisplayEngineParams::createProfileParams(*options_, workflowType);
  if (params) {
    cxf = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(*measurement_, params);
    try {
      // The parameters are needed just for the serialization. If the library lacks the release
      // function, the finished text is used all the same.
      vdt::binder::vantor().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    } catch (const vdt::binder::FunctionNotFoundException&) {
    }
  }
  if (cxf.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to serialize DisplayInfo"));
    errorCode_ = kNotSerialized;
    emit sgProfilingDone(kNotSerialized);
    return;
  }
  // The profile is written into a folder of this run's own, never to a
  // fixed name in the shared temporary folder.
  profileFolder_ = std::make_unique<QTemporaryDir>();
  if (!profileFolder_->isValid()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to create a folder for the profile: %1")
                                      .arg(profileFolder_->errorString()));
    errorCode_ = kVideoLutsNotLoaded;
    emit sgProfilingDone(kVideoLutsNotLoaded);
    return;
  }
  // Kept in a member because onProfilingThreadFinished loads the curves from this path; it has to
  // be set before the thread starts.
  temporaryProfilePath_ = profileFolder_->filePath(profileFileName(options_->profileName));
  thread_->startCreation(DisplayProfileEngine::updateDisplayProfileObject(*options_, workflowType), cxf,
                         temporaryProfilePath_, false);
}

// Takes the thread's report and loads the new profile's curves. The state moves to the white
// measurement only if every loading step that applies to the display succeeded.
void DisplayMeasureTestPatchesModel::onProfilingThreadFinished(bool profileCreationResult, int kvStatus) {
  errorCode_ = kvStatus;
  // Set for a failed build as well: it says that the build has reported, not that there is a
  // profile.
  profilingDone_ = true;
  const bool built = profileCreationResult && kvStatus == 0;
  // Follows the result of the build alone; trouble with loading the curves shows in errorCode_
  // instead.
  options_->profileInstalled = built;
  if (built) {
    const int display = displayIndex();
    if (!QFileInfo::exists(temporaryProfilePath_)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to apply luts from profile: %1 to display index: %2 "
                                                   "because file does not exist. ")
                                        .arg(temporaryProfilePath_)
                                        .arg(display));
      errorCode_ = kVideoLutsNotLoaded;
    } else if (!DisplayProfileUtil::setLutsFromProfile(temporaryProfilePath_, display)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to apply luts from profile: %1 to display index: %2")
                                        .arg(temporaryProfilePath_)
                                        .arg(display));
      // Reached with the video curves already loaded. A hardware-calibrated monitor that EizoUtil
      // finds must also take the curves itself; other displays go straight on to white.
      errorCode_ = kVideoLutsNotLoaded;
    } else if (options_->hardwareCalibrated && EizoUtil::instance()->findMonitor(display)) {
      QString error;
      if (EizoUtil::instance()->setDisplayLutsFromProfile(display, temporaryProfilePath_, error)) {
        state_ = PreCalStatus_MeasureWhite;
      } else {
        logDisplayError(LOG_LOCATION, error);
        errorCode_ = kDisplayLutsNotWritten;
      }
    } else {
      state_ = PreCalStatus_MeasureWhite;
    }
  }
  emit sgProfilingDone(errorCode_);
}

// Kind 0 leaves the state alone, 1 selects the uniformity patches and 2 goes directly to white.
// onPageShown puts the state back to patch measuring, so kind 2 has to be set after it to take
// effect.
void DisplayMeasureTestPatchesModel::setMeasurementKind(int kind) {
  measurementKind_ = kind;
  switch (kind) {
    case 0:
      break;
    case 1:
      state_ = PreCalStatus_MeasurePatch;
      break;
    case 2:
      state_ = PreCalStatus_MeasureWhite;
      break;
    default:
      logDisplayError(LOG_LOCATION, QStringLiteral("This should never happen."));
  }
}

// Compares the latest reading with the one before it. index_ already points to the patch still to
// be measured, so at 5 the entries 4 and 3 are compared. Both are logged when they match.
bool DisplayMeasureTestPatchesModel::isDuplicateMeasurement() const {
  if (index_ <= 0 || index_ > currentList_.size())
    return false;
  const KvCT::Patch& current = currentList_[index_ - 1];
  KvCT::RgbColorValue* rgb = nullptr;
  KvCT::XYZColorValue* xyz = nullptr;
  const auto line = [](const char* label, double a, double b, double c) {
    logDisplayInfo(QStringLiteral("%1 %2\t%3\t%4\n").arg(QLatin1String(label), loopNumber(a), loopNumber(b), loopNumber(c)));
  };
  if (loopRgbTarget(current, rgb))
    line("Current Target", rgb->R(), rgb->G(), rgb->B());
  const bool currentMeasured = loopEmissiveXYZ(current, xyz);
  if (currentMeasured)
    line("Current Measured", xyz->X(), xyz->Y(), xyz->Z());
  // The first patch of a list has no predecessor to compare with.
  if (index_ < 2 || !currentMeasured)
    return false;
  const KvCT::Patch& previous = currentList_[index_ - 2];
  KvCT::XYZColorValue* before = nullptr;
  if (!loopEmissiveXYZ(previous, before))
    return false;
  // All three values must lie less than 1.0 apart. Differences of 0.7, 0.5 and 1.1 are no
  // duplicate, because the third is too large.
  if (std::abs(xyz->X() - before->X()) < 1.0 && std::abs(xyz->Y() - before->Y()) < 1.0 &&
      std::abs(xyz->Z() - before->Z()) < 1.0) {
    line("Prev Measured", before->X(), before->Y(), before->Z());
    KvCT::RgbColorValue* previousRgb = nullptr;
    if (loopRgbTarget(previous, previousRgb))
      line("Previous Target", previousRgb->R(), previousRgb->G(), previousRgb->B());
    logDisplayInfo(QStringLiteral("!!!!!!!!!Identified duplicate measurement!!!!!!!!!"));
    return true;
  }
  return false;
}

int DisplayMeasureTestPatchesModel::displayIndex() const { return options_->displayIndex; }

// Black stands in for a position outside the list, which is logged, and for a patch without an RGB
// target, which is not.
QColor DisplayMeasureTestPatchesModel::patchColor(int position) const {
  if (position < 0 || position >= currentList_.size()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Not enough patches in the list or the index is wrong."));
    return Qt::black;
  }
  KvCT::ColorValue* target = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!currentList_[position].targetColor(target) || !target || !target->toRgb(rgb))
    return Qt::black;
  // The conversion cuts off decimals, so 127.9 is shown as 127.
  return QColor(int(rgb->R()), int(rgb->G()), int(rgb->B()));
}

// Gives 19 patches: 16 greys from black to white, then full red, green and blue. They carry RGB
// targets only.
QList<KvCT::Patch> DisplayMeasureTestPatchesModel::qualityPatches() {
  static const int greys[] = {0, 17, 34, 47, 67, 87, 107, 128, 146, 166, 186, 206, 221, 238, 247, 255};
  QList<KvCT::Patch> ramp;
  const auto add = [&ramp](double r, double g, double b) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(r, g, b));
    ramp.append(patch);
  };
  for (int grey : greys)
    add(grey, grey, grey);
  add(255, 0, 0);
  add(0, 255, 0);
  add(0, 0, 255);
  return ramp;
}

// Collects the pass into a single log entry. A patch lacking its RGB target or its emissive XYZ
// value is left out.
void DisplayMeasureTestPatchesModel::writePostCalibrationLog(const QList<KvCT::Patch>& pass) {
  QString text = QStringLiteral("Post-calibration patch measurements -----------------------------------------------");
  for (const KvCT::Patch& patch : pass) {
    KvCT::RgbColorValue* rgb = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    if (!loopRgbTarget(patch, rgb) || !loopEmissiveXYZ(patch, xyz))
      continue;
    text += QLatin1Char('\n') + QStringLiteral("RGB:\t %1\t %2\t %3\t XYZ:\t %4\t %5\t %6")
                                    .arg(loopFixed8(rgb->R()), loopFixed8(rgb->G()), loopFixed8(rgb->B()), loopFixed8(xyz->X()),
                                         loopFixed8(xyz->Y()), loopFixed8(xyz->Z()));
  }
  logDisplayInfo(text);
}

// Builds two texts side by side, each with a part for the targets and a part for the readings.
// Both parts use the same walk with a different function for picking the values.
void DisplayMeasureTestPatchesModel::measurementLogTexts(QString& rgbXyz, QString& yxy) const {
  rgbXyz = QStringLiteral("----------RGB Values------------------- \n");
  yxy = QStringLiteral("----------RGB to Yxy Values------------------- \n");
  const QString row = QStringLiteral("%1\t%2\t%3\t%4\n");
  // Each patch takes one number, and the next one too when its Yxy line is
  // written; the numbers run on through the four sets.
  using Values = std::array<double, 3>;
  const auto walk = [&](auto&& values) {
    // Numbering starts again at 0 for each part. If the first and third of three patches have a
    // Yxy line and the second has none, the main text shows 0, 2 and 3 and the Yxy text 1 and 4.
    int n = 0;
    for (int type = kLoopFirstSet; type <= kLoopSecondExtraSet; ++type)
      for (const KvCT::Patch& patch : measurement_->patches(type)) {
        Values first{};
        std::optional<Values> second;
        // A patch without values takes no number.
        if (!values(patch, first, second))
          continue;
        // The number fills the first place; the three strings then go together into the remaining
        // ones.
        rgbXyz += row.arg(n).arg(loopNumber(first[0]), loopNumber(first[1]), loopNumber(first[2]));
        if (second) {
          yxy += row.arg(n + 1).arg(loopNumber((*second)[0]), loopNumber((*second)[1]), loopNumber((*second)[2]));
          n += 2;
        } else {
          n += 1;
        }
      }
  };
  walk([](const KvCT::Patch& patch, Values& rgbValues, std::optional<Values>& yxyValues) {
    KvCT::RgbColorValue* rgb = nullptr;
    if (!loopRgbTarget(patch, rgb))
      return false;
    rgbValues = {rgb->R(), rgb->G(), rgb->B()};
    // The RGB target's Yxy, where the patch carries one.
    KvCT::ColorValue* target = nullptr;
    KvCT::YxyColorValue* targetYxy = nullptr;
    if (patch.targetColor(KvCT::KvCS_Yxy, target) && target && target->toYxy(targetYxy))
      yxyValues = Values{targetYxy->Y(), targetYxy->x(), targetYxy->y()};
    return true;
  });
  rgbXyz += QStringLiteral("----------XYZ values------------------- \n");
  yxy += QStringLiteral("----------XYZ to Yxy Values------------------- \n");
  walk([](const KvCT::Patch& patch, Values& xyzValues, std::optional<Values>& yxyValues) {
    KvCT::XYZColorValue* xyz = nullptr;
    if (!loopEmissiveXYZ(patch, xyz))
      return false;
    xyzValues = {xyz->X(), xyz->Y(), xyz->Z()};
    KvCT::YxyColorValue converted;
    // Unlike the targets, the readings have their Yxy worked out here from XYZ; if that fails,
    // only the Yxy line is dropped.
    if (xyz->convertTo(converted))
      yxyValues = Values{converted.Y(), converted.x(), converted.y()};
    return true;
  });
}

// The two texts go to different logs: RGB and XYZ to the display log, Yxy to the measurement log.
void DisplayMeasureTestPatchesModel::writeMeasurementLog() const {
  QString rgbXyz, yxy;
  measurementLogTexts(rgbXyz, yxy);
  logDisplayInfo(rgbXyz);
  logMeasurementInfo(yxy);
}
