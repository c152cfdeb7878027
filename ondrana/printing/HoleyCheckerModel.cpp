/*
 * Turns a spectral colour target into two charts: an sRGB preview made at construction, and a
 * print chart made when a profile is chosen. Choosing a profile converts the spectral colours to
 * L*a*b* under D50, then sends those through the profile to get device colours. Out-of-gamut marks
 * are worked out from the same L*a*b* colours and given to both charts. Saving renders the print
 * chart to a file and embeds the profile in it; printing takes an image file's path and sends it
 * to the printer. Colours, profiles and strings are raw engine handles held by the model, so each
 * has to be released through the engine.
 */
#include "printing/HoleyCheckerModel.h"
#include "ExportedFunctions.h"

#include "widgets/ChartEngineCalls.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/GamutChecker.h"
#include "printing/HoleyCheckerChart.h"
#include "core/Logger.h"
#include "core/ProfilesDirectory.h"
#include "core/UniStringHolder.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVector>

#include <cstdio>
#include <exception>
#include <string>

namespace {

using chartengine::engine;
using Handle = int64_t;

// The engine's codes the proof uses.
constexpr int32_t kD50 = 1;
constexpr int32_t kLabSpace = 1;
constexpr int32_t kTwoDegrees = 0;
constexpr int32_t kBradford = 2;
constexpr int32_t kAbsoluteColorimetric = 3;
// The status that means the profile has no such tag, which is told apart from real read errors.
constexpr int64_t kNotPresent = 50;

// The caller owns the returned handle and must release it with KvUniStringRelease.
Handle wideString(const QString& text) {
  const std::wstring wide = text.toStdWString();
  return engine().call(VDT_FN(KvUniStringCreateFromWide), wide.c_str());
}

// A profile opened from a path, released with the object.
struct ProofProfile {
  // The constructor does not throw on a bad profile by itself; callers have to check both status
  // and handle before using it. The destructor tests each handle, so a half-opened profile is
  // released correctly too.
  explicit ProofProfile(const QString& path) {
    name = wideString(path);
    handle = engine().call(VDT_FN(KvProfileFromPathCreate), name, &status);
  }
  ~ProofProfile() {
    if (handle) engine().call(VDT_FN(KvProfileRelease), handle);
    if (name) engine().call(VDT_FN(KvUniStringRelease), name);
  }
  Handle name = 0, handle = 0;
  int64_t status = 0;
};

}  // namespace

const char* const HoleyCheckerModel::kTargetResource = ":/text/tabula24_spectral.cxf";

HoleyCheckerModel::HoleyCheckerModel(CxfWrapper* cxf)
    : cxf_(cxf),
      previewChart_(std::make_unique<HoleyCheckerChart>()),
      printChart_(std::make_unique<HoleyCheckerChart>()),
      gamutChecker_(std::make_unique<GamutChecker>()) {
  // Without the engine (a program start that cannot load it) the model
  // stays without a target, as after a failed resource read.
  try {
    // Each step feeds the next. convertToSRGB gives srgbColors_ the length of spectralColors_,
    // which is why that length can serve as the count for the preview chart. The print chart gets
    // no generator until a profile is set.
    readChartResource();
    convertToSRGB();
    previewChart_->createChart(srgbColors_.data(), int(spectralColors_.size()));
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
}

HoleyCheckerModel::~HoleyCheckerModel() {
  // The charts go before the colour handles they were built from, and the stream is closed after
  // the colours read from it have been released.
  previewChart_.reset();
  printChart_.reset();
  releaseColors(spectralColors_);
  releaseColors(srgbColors_);
  releaseColors(labColors_);
  releaseColors(deviceColors_);
  if (stream_ && cxf_) cxf_->closeStream(stream_);
  releaseProfile();
}

// Zero entries are skipped, because a conversion that stops early leaves them in the list.
// Clearing the list makes a second call harmless. With nothing to release the engine is not called
// at all, which lets a model that never got the engine be destroyed.
void HoleyCheckerModel::releaseColors(std::vector<int64_t>& colors) {
  std::vector<Handle> live;
  for (Handle c : colors)
    if (c) live.push_back(c);
  if (!live.empty()) engine().call(VDT_FN(KvReleaseChart), live.data(), int32_t(live.size()));
  colors.clear();
}

void HoleyCheckerModel::releaseProfile() {
  if (activeProfile_) engine().call(VDT_FN(KvProfileRelease), activeProfile_);
  if (activeProfileName_) engine().call(VDT_FN(KvUniStringRelease), activeProfileName_);
  // Zeroed so that the destructor, or the next profile, does not release the same handles twice.
  activeProfile_ = 0;
  activeProfileName_ = 0;
}

void HoleyCheckerModel::readChartResource() {
  const QString resource = QString::fromLatin1(kTargetResource);
  // The stream stays open after reading and is closed in the destructor. Without a reader, or when
  // the file is not accepted, it is 0 and the target stays empty.
  stream_ = cxf_ ? cxf_->validateCxfFile(resource) : 0;
  if (!stream_) {
    logError(LOG_LOCATION, QStringLiteral("Error opening Ruvov Iravodu Color Chart resource: %1").arg(resource));
    return;
  }
  releaseColors(spectralColors_);
  QVector<int64_t> colors;
  const bool read = cxf_->readMeasurementColors(stream_, colors);
  // The colours are taken over before the result is checked, so handles from a read that failed
  // midway are still owned and later released.
  spectralColors_.assign(colors.begin(), colors.end());
  if (!read)
    logError(LOG_LOCATION, QStringLiteral("Error reading Ruvov Iravodu Color Chart resource: %1").arg(resource));
}

void HoleyCheckerModel::convertToSRGB() {
  // Filled with zeros first, so the list always matches the target patch for patch. If the
  // conversion fails at index 5 of 24, entries 0 to 4 hold colours and 5 to 23 stay 0.
  srgbColors_.assign(spectralColors_.size(), 0);
  const Handle srgb = engine().call(VDT_FN(KvCreate_sRGB_ColorSpaceDefinition));
  for (size_t i = 0; i < spectralColors_.size(); ++i) {
    int64_t status = 0;
    const Handle color = engine().call(VDT_FN(KvConvertColorWithColorSpaceDefinition),
                                       spectralColors_[i], srgb, &status);
    if (status != 0 || !color) {
      logError(LOG_LOCATION, QStringLiteral("sRGB convert failed."));
      break;
    }
    srgbColors_[i] = color;
  }
  if (srgb) engine().call(VDT_FN(KvColorSpaceDefinitionRelease), srgb);
}

bool HoleyCheckerModel::setActiveProfile(const QString& profilePath) {
  const QString where = QStringLiteral("HoleyCheckerModel::setActiveProfile()");
  // These two checks come before anything is changed, so an empty path or a missing file leaves
  // the previous profile and its charts in use.
  if (profilePath.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("%1: Empty profilePath.").arg(where));
    return false;
  }
  const QFileInfo file(profilePath);
  if (!file.isFile()) {
    logError(LOG_LOCATION, QStringLiteral("%1: Profile '%2' does not exist.").arg(where, profilePath));
    return false;
  }
  // From here on the old profile is gone. If the new one cannot be opened, the model has no active
  // profile.
  colorSpaceIndex_ = -1;
  releaseProfile();
  // The resolved path is kept because saveImage later opens the file again and embeds it from
  // there.
  activeProfilePath_ = QDir::toNativeSeparators(file.canonicalFilePath());

  activeProfileName_ = wideString(profilePath);
  int64_t status = 0;
  activeProfile_ = engine().call(VDT_FN(KvProfileFromPathCreate), activeProfileName_, &status);
  if (status != 0 || !activeProfile_) {
    if (activeProfile_) engine().call(VDT_FN(KvProfileRelease), activeProfile_);
    activeProfile_ = 0;
    logError(LOG_LOCATION, QStringLiteral("%1: Could not get profile from '%2'.").arg(where, profilePath));
    return false;
  }
  emit sgAnimateUpdate(kProofStep);
  // The order matters: the device colours are computed from the L*a*b* colours, and the print
  // chart is built from the device colours.
  gamutChecker_->setProfile(activeProfilePath_);
  initLabPatchesWithProfile();
  createChartFromSpectralWithProfile();
  printChart_->createChart(deviceColors_.data(), int(deviceColors_.size()));

  int32_t code = 0;
  if (!profileColorSpace(code)) {
    logError(LOG_LOCATION, QStringLiteral("%1: Could not get color space from profile '%2'.").arg(where, profilePath));
    return false;
  }
  // Maps the engine's codes to a gapless index: 5 gives 0, 9 gives 1, and 13 to 16 give 2 to 5,
  // for example 14 - 11 = 3. Another code leaves the index at -1 and returns false, though the
  // profile stays active.
  switch (code) {
    case 5: colorSpaceIndex_ = 0; break;
    case 9: colorSpaceIndex_ = 1; break;
    case 13: case 14: case 15: case 16: colorSpaceIndex_ = code - 11; break;
    default:
      logError(LOG_LOCATION,
               QStringLiteral("%1: Profile '%2' is for undefined color space %3.").arg(where, profilePath).arg(code));
      return false;
  }
  return true;
}

// Without an active profile code is left untouched, so callers must look at the result before
// using it.
bool HoleyCheckerModel::profileColorSpace(int32_t& code) const {
  if (!activeProfile_) return false;
  int64_t status = 0;
  code = engine().call(VDT_FN(KvProfileGetColorSpace), activeProfile_, &status);
  return status == 0;
}

bool HoleyCheckerModel::initLabPatchesWithProfile() {
  const QString where = QStringLiteral("HoleyCheckerModel::initLabPatchesWithProfile()");
  if (!activeProfile_) logError(LOG_LOCATION, QStringLiteral("%1: No active profile.").arg(where));
  int64_t status = 0;
  const Handle d50 = engine().call(VDT_FN(KvIlluminantCreateForStandard), kD50, &status);
  Handle lab = 0;
  if (status == 0 && d50)
    lab = engine().call(VDT_FN(KvCreateColorSpaceWithSpaceIllumAndObserver),
                        kLabSpace, d50, kTwoDegrees, &status);
  // Used on the error exits and after the conversion alike. The colour space is released before
  // the illuminant it was built with.
  const auto release = [&] {
    if (lab) engine().call(VDT_FN(KvColorSpaceDefinitionRelease), lab);
    if (d50) engine().call(VDT_FN(KvIlluminantRelease), d50);
  };
  if (status != 0 || !d50 || !lab) {
    logError(LOG_LOCATION, QStringLiteral("%1: Error %2 creating D50 illuminant.").arg(where).arg(status));
    release();
    return false;
  }
  // The adaptation tag is read for its presence only: the conversion always
  // adapts by Bradford. A profile without the tag (version 2 profiles, many
  // printer profiles) is as good as one with it.
  double matrix[9] = {};
  // Status 50, no tag, lets the conversion go on; another failure ends it. The matrix values
  // themselves are not used afterwards.
  if (!getProfileChromaticAdaptation(matrix) && lastAdaptationStatus_ != kNotPresent) {
    release();
    return false;
  }
  const Handle* converted = engine().call(VDT_FN(KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation), spectralColors_.data(),
      int32_t(spectralColors_.size()), d50, lab, kBradford, &status);
  release();
  // A null result is an error only when there was something to convert.
  if (status != 0 || (!converted && !spectralColors_.empty())) {
    logError(LOG_LOCATION, QStringLiteral("%1: Error %2 converting spectral data to L*a*b* colors.").arg(where).arg(status));
    return false;
  }
  // The old colours are released only now that the new ones exist, so a failure above leaves
  // labColors_ and patchCount_ as they were.
  releaseColors(labColors_);
  labColors_.assign(converted, converted + spectralColors_.size());
  patchCount_ = int(spectralColors_.size());
  return true;
}

bool HoleyCheckerModel::getProfileChromaticAdaptation(double* matrix) {
  // Reset first so that a missing profile is not mistaken for a missing tag: with no profile this
  // returns false with status 0, which the caller treats as an error, while status 50 lets it
  // continue.
  lastAdaptationStatus_ = 0;
  if (!activeProfile_) {
    logError(LOG_LOCATION, QStringLiteral("getProfileChromaticAdaptation(): No active profile."));
    return false;
  }
  int64_t status = 0;
  engine().call(VDT_FN(KvProfileGetChromaticAdaptation), activeProfile_, matrix, &status);
  lastAdaptationStatus_ = status;
  if (status != 0) {
    if (status == kNotPresent)
      logInfo(QStringLiteral("getProfileChromaticAdaptation(): No chromatic adaptation tag; Bradford is used."));
    else
      logError(LOG_LOCATION, QStringLiteral("getProfileChromaticAdaptation(): Error %1.").arg(status));
    return false;
  }
  return true;
}

bool HoleyCheckerModel::createChartFromSpectralWithProfile() {
  const QString where = QStringLiteral("createChartFromSpectralWithProfile()");
  if (!activeProfile_) {
    logError(LOG_LOCATION, QStringLiteral("%1: Active profile is not set.").arg(where));
    return false;
  }
  const QString labPath = ProfilesDirectory::instance() ? ProfilesDirectory::instance()->labProfile() : QString();
  // Lives until the method returns, so the L*a*b* profile is still open when the transform made
  // from it is released.
  ProofProfile labProfile(labPath);
  if (labProfile.status != 0 || !labProfile.handle) {
    // A missing handle with status 0 is logged as -1, so that the log does not report an error
    // numbered zero.
    logError(LOG_LOCATION,
             QStringLiteral("%1: Error %2 reading L*a*b* profile.").arg(where).arg(labProfile.status ? labProfile.status : -1));
    return false;
  }
  // The transform runs from L*a*b* into the active profile; two profiles have one step between
  // them, hence one intent. Absolute colorimetric keeps the target's measured colours rather than
  // scaling them to the paper's white.
  const Handle chain[2] = {labProfile.handle, activeProfile_};
  const int32_t intents[1] = {kAbsoluteColorimetric};
  int64_t status = 0;
  const Handle transform =
      engine().call(VDT_FN(KvTransformCreate), chain, 2, intents, &status);
  if (status != 0 || !transform) {
    if (transform) engine().call(VDT_FN(KvTransformRelease), transform);
    logError(LOG_LOCATION, QStringLiteral("%1: Error %2 creating transform object.").arg(where).arg(status));
    return false;
  }
  releaseColors(deviceColors_);
  deviceColors_.assign(size_t(patchCount_), 0);
  bool ok = true;
  // Bounded by both the patch count and the list itself, so that a shorter list is not read past
  // its end.
  for (int i = 0; i < patchCount_ && i < int(labColors_.size()); ++i) {
    const Handle device =
        engine().call(VDT_FN(KvTransformDoTransform), transform, labColors_[size_t(i)], &status);
    if (status != 0 || !device) {
      logError(LOG_LOCATION,
               QStringLiteral("%1: Error %2 transforming L*a*b* color to output colorspace.").arg(where).arg(status));
      ok = false;
      break;
    }
    deviceColors_[size_t(i)] = device;
  }
  engine().call(VDT_FN(KvTransformRelease), transform);
  // A partial result is dropped. If patch 10 of 24 fails, the colours already made are released
  // and the list is left empty, not half filled.
  if (!ok) releaseColors(deviceColors_);
  return ok;
}

// Returns the number of patches marked as out of gamut, or -1 when no profile has been set. With
// show false the mark list stays empty, which clears the marks on both charts, and the result is
// 0. The preview is not redrawn here; refreshPreview does that.
int HoleyCheckerModel::updateGamutWarnings(bool show) {
  if (!activeProfileName_) return -1;
  marks_.clear();
  int outside = 0;
  if (show) {
    marks_.assign(labColors_.size(), 0);
    for (size_t i = 0; i < labColors_.size(); ++i) {
      if (!gamutChecker_->isOutOfGamut(chartengine::colorOf(labColors_[i]))) continue;
      double lab[3] = {};
      int64_t status = 0;
      // A patch whose coordinates cannot be read keeps mark 0 and is not counted.
      if (!engine().call(VDT_FN(KvColorGetCoordinates), labColors_[i], lab, &status) ||
          status != 0)
        continue;
      // The mark is chosen by lightness so that it can contrast with its patch: L* 60 gives 1, for
      // a light patch, and L* 20 gives 2, for a dark one. Exactly 35 counts as dark.
      marks_[i] = lab[0] > 35.0 ? 1 : 2;
      ++outside;
    }
  }
  previewChart_->setGamutWarnings(marks_);
  printChart_->setGamutWarnings(marks_);
  return outside;
}

QPixmap HoleyCheckerModel::previewPixmap(int width, int height) {
  // The requested area is first fitted to the printable paper size. The chart remembers the fitted
  // size, so refreshPreview repeats that one and not the size asked for here.
  const QSize fitted = Utilities::fitSize(width, height, int(previewChart_->getPrintablePaperWidth()),
                                          int(previewChart_->getPrintablePaperHeight()));
  return previewChart_->pagePixmap(fitted.width(), fitted.height());
}

QPixmap HoleyCheckerModel::refreshPreview() { return previewChart_->refreshPagePixmap(); }

QString HoleyCheckerModel::colorSpaceName() const {
  int32_t code = 0;
  // The name is empty when there is no profile, its colour space cannot be read or the SDK wrapper
  // is not there.
  if (!profileColorSpace(code) || !VantorSDKWrapper::instance()) return QString();
  return VantorSDKWrapper::instance()->colorSpaceNameForCode(code);
}

bool HoleyCheckerModel::saveImage(const QString& imagePath, int format, QString* problem) {
  // Passes the text to the caller, if one is wanted, and returns false, so each failure below can
  // end in a single return statement.
  const auto tell = [problem](const QString& told) {
    if (problem) *problem = told;
    return false;
  };
  const QString shownImage = QDir::toNativeSeparators(imagePath);
  // The profile is read before anything is written: one moved, deleted or
  // made unreadable since it was chosen must not give an image that passes
  // for its proof.
  QFile profileFile(activeProfilePath_);
  if (activeProfilePath_.isEmpty() || !QFileInfo(activeProfilePath_).isFile() ||
      !profileFile.open(QIODevice::ReadOnly)) {
    logError(LOG_LOCATION, QStringLiteral("The proof chart %1 was not saved: the profile '%2' cannot be read.")
                               .arg(shownImage, activeProfilePath_));
    return tell(tr("The printer profile '%1' can no longer be read: it was moved, deleted or cannot be opened. No "
                   "proof chart was made through it.\n\nChoose the profile again.")
                    .arg(activeProfilePath_));
  }
  profileFile.close();

  // Written and given its profile beside the target under a private name,
  // then moved over it: a failure leaves what the path held before.
  const QFileInfo target(imagePath);
  // The file is created in the target's own folder, so the final rename stays within one
  // directory. For proof.tif the name is .proof.tif. followed by six random characters.
  QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
  const QString cannotSave = tr("The proof chart could not be saved as '%1'.").arg(shownImage);
  if (!partial.open()) {
    logError(LOG_LOCATION, QStringLiteral("The proof chart could not be saved as %1: its folder cannot be written (%2).")
                               .arg(shownImage, partial.errorString()));
    return tell(cannotSave + QLatin1Char('\n') + partial.errorString());
  }
  // Closing keeps the file and its name on disk, which lets the engine write to it by path. The
  // object still deletes it on every early return below.
  partial.close();
  const QString written = partial.fileName();
  // The temporary file already exists at this point, so its presence proves nothing; an empty file
  // therefore counts as a failed save too.
  if (printChart_->saveChartBitmaps(written, format) < 1 || QFileInfo(written).size() == 0) {
    logError(LOG_LOCATION, QStringLiteral("The proof chart could not be saved as %1.").arg(shownImage));
    return tell(cannotSave);
  }
  // Image and output are the same path, so the profile is embedded into the temporary file in
  // place.
  UniStringHolder image(written), profile(activeProfilePath_), output(written);
  int64_t status = 0;
  engine().call(VDT_FN(KvImageEmbedProfile), image.handle(), profile.handle(),
                output.handle(), &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to embed the profile: %1 into %2. Error Code: %3")
                               .arg(activeProfilePath_, imagePath)
                               .arg(status));
    return tell(tr("The printer profile '%1' could not be embedded in the proof chart (error %2). No proof chart was "
                   "made through it.\n\nChoose the profile again, or another one.")
                    .arg(activeProfilePath_)
                    .arg(status));
  }
  // The private name was made for this user alone; the image is read as
  // any other saved file is.
  QFile::setPermissions(written, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther);
  // On POSIX systems std::rename replaces an existing target in one step, whereas QFile::rename
  // refuses to overwrite one.
  if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(imagePath).constData()) != 0) {
    logError(LOG_LOCATION, QStringLiteral("The proof chart could not be moved to %1.").arg(shownImage));
    return tell(cannotSave);
  }
  // Switched off only after the move has succeeded, so that a failed attempt still cleans up after
  // itself.
  partial.setAutoRemove(false);
  return true;
}

// Fills problem only for failures found here, before the print session starts. When print itself
// fails the user has already been told, so problem is left untouched and a second message is
// avoided.
TestChartPrint::Result HoleyCheckerModel::printTestChart(const QString& imagePath, QString* problem) {
  const QString where = QStringLiteral("HoleyCheckerModel::printTestChart()");
  const QString told = tr("The proof chart could not be printed: the printer profile '%1' cannot be used.")
                           .arg(activeProfilePath_);
  if (!activeProfile_) {
    logError(LOG_LOCATION, QStringLiteral("%1: No active profile.").arg(where));
    if (problem) *problem = told;
    return TestChartPrint::Result::Failed;
  }
  int32_t code = 0;
  if (!profileColorSpace(code)) {
    logError(LOG_LOCATION, QStringLiteral("%1: Error getting profile color space.").arg(where));
    if (problem) *problem = told;
    return TestChartPrint::Result::Failed;
  }
  // The engine's colour space code is passed on as it is; the chart converts it to the print
  // session's own value.
  return printChart_->print(imagePath, code);
}
