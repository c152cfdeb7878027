// The wrapper's measurement corrections and light metrics: the brightener
// correction, printed estimates of device colours, spot-colour clusters,
// colour temperature, colour rendering and illuminance of spectra, the media
// white point written into a profile, and the display workflows' tag queries.
#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/ProfilesDirectory.h"
#include "core/Settings.h"
#include "engine/VantorUtilities.h"
#include "core/SpotCorrection.h"
#include "core/UniStringHolder.h"
#include "core/XYZColorValue.h"

#include <QVector>

#include <exception>
#include <functional>
#include <vector>

namespace {

using CorrHandle = int64_t;

// Every engine call in this code goes through this one library object; its path also forms part of
// the transform cache key.
vdt::binder::Library& corrEngine() { return vdt::binder::vantor(); }

// The light metrics read 36 values, 380..730 nm every 10 nm, whatever the
// array holds: a spectrum of another length is refused here with the
// engine's code for mismatched spectral data, so the engine never reads
// past the caller's values.
constexpr int kCorrMetricSamples = 36;
constexpr int kCorrSpectralMismatch = 16;

// Colour space passed to KvColorCreate when the coordinates are a spectrum, as in
// colorTemperatureFromEmissive().
constexpr int kCorrSpectralSpace = 12;
// ICC tag signatures are four ASCII characters packed with the first in the highest byte: 0x77
// 0x74 0x70 0x74 reads w, t, p, t.
constexpr uint32_t kCorrWhitePointTag = 0x77747074;  // 'wtpt'
constexpr uint32_t kCorrLumiTag = 0x6C756D69;        // 'lumi'
constexpr uint32_t kCorrChadTag = 0x63686164;        // 'chad'

// The engine interface passes handles as 64-bit integers while the colour classes hold pointers.
// Going through intptr_t keeps the conversion valid where pointers are narrower than 64 bits.
_KvColor* corrColor(CorrHandle handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
CorrHandle corrHandle(_KvColor* color) { return static_cast<CorrHandle>(reinterpret_cast<intptr_t>(color)); }

// Ignores a zero handle, so error paths can call it without checking whether the failed call
// returned anything.
void corrRelease(vdt::binder::Exported<uint8_t(CorrHandle)> function, CorrHandle handle) {
  if (handle)
    corrEngine().call(function, handle);
}

// An opened engine profile, released with the scope; 0 when it could not be
// opened.
struct CorrProfile {
  explicit CorrProfile(const QString& path) {
    UniStringHolder pathString(path);
    // Leaves handle at its default of 0, which callers test and the destructor skips.
    if (!pathString.handle())
      return;
    int64_t err = 0;
    handle = corrEngine().call(VDT_FN(KvProfileFromPathCreate), pathString.handle(), &err);
    // A handle that came with an error is given back here, so a nonzero handle means the profile
    // opened without error.
    if (err != 0 && handle) {
      corrRelease(VDT_FN(KvProfileRelease), handle);
      handle = 0;
    }
  }
  ~CorrProfile() { corrRelease(VDT_FN(KvProfileRelease), handle); }
  // Two copies would release the same engine handle twice.
  CorrProfile(const CorrProfile&) = delete;
  CorrProfile& operator=(const CorrProfile&) = delete;
  CorrHandle handle = 0;
};

// A failed query is logged and answered like a missing tag, so false does not prove that the tag
// is absent.
bool corrIsTagInProfile(const QString& path, uint32_t signature) {
  try {
    UniStringHolder pathString(path);
    int64_t err = 0;
    return corrEngine().call(VDT_FN(KvIsTagInProfile), pathString.handle(),
                             signature, &err) != 0;
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
}

// Runs an array-only light metric on the spectrum.
double corrLightMetric(const QList<double>& spectrum, QString& errorName,
                       const std::function<double(const double*, int64_t*)>& metric) {
  if (spectrum.size() != kCorrMetricSamples) {
    errorName = VantorSDKWrapper::errorCodeName(kCorrSpectralMismatch);
    return 0.0;
  }
  // The metric needs a plain array of doubles; the copy stays alive until the engine call has
  // returned.
  const std::vector<double> values(spectrum.begin(), spectrum.end());
  int64_t err = 0;
  const double result = metric(values.data(), &err);
  // Set on success too, where it holds the name for code 0. The result is returned whatever the
  // code, so callers must look at errorName before using the number.
  errorName = VantorSDKWrapper::errorCodeName(int(err));
  return result;
}

}  // namespace

bool VantorSDKWrapper::getREZCorrectedMeasurements(KvCT::PatchVec& measured, KvCT::PatchVec& greyPatches,
                                                   const int* greyIndices, int greyIndexCount,
                                                   KvCT::PatchVec& corrected) {
  // The engine corrects spectra: a reading's other values (the L*a*b* an
  // instrument gives beside them, first) are passed over.
  QVector<_KvColor*> withUv;
  // M0 is measured with ultraviolet in the light and M2 with it cut out; the engine derives the
  // brightener effect from the difference. Both lists are taken from the same patches, so entries
  // at the same position belong together.
  if (!VantorUtilities::measuredColorHandles(measured, eIlluminationM0, withUv, KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::getREZCorrectedMeasurements(): Error extracting M0 measurements."));
    return false;
  }
  QVector<_KvColor*> withoutUv;
  if (!VantorUtilities::measuredColorHandles(measured, eIlluminationM2, withoutUv, KvCT::KvCS_Spectral)) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::getREZCorrectedMeasurements(): Error extracting M2 measurements."));
    return false;
  }
  // For 4 grey patches the combined list must hold exactly 8 readings, otherwise the method stops
  // before the engine is called.
  std::vector<_KvColor*> greys;
  // The engine reads each grey patch as its M0 reading and then its M2
  // reading: with any other number of readings it would read past the array.
  if (!greyPatches.kvCombineMeasurements(greys) || greys.empty() ||
      greys.size() != 2 * size_t(greyPatches.count())) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::getREZCorrectedMeasurements(): Error combining gray measurements."));
    return false;
  }
  std::vector<CorrHandle> m0, m2, grey;
  for (_KvColor* c : withUv)
    m0.push_back(corrHandle(c));
  for (_KvColor* c : withoutUv)
    m2.push_back(corrHandle(c));
  for (_KvColor* c : greys)
    grey.push_back(corrHandle(c));
  // A null pointer or a count of zero or less makes both ends of the range equal and gives an
  // empty list; a valid pointer with a count of 3 copies 3 indices.
  const std::vector<int32_t> indices(greyIndices, greyIndices + (greyIndices && greyIndexCount > 0 ? greyIndexCount : 0));

  int64_t err = 0;
  int32_t countOut = 0;
  const CorrHandle* result = nullptr;
  try {
    // The M0 and M2 arrays carry no lengths of their own: the engine is told the patch count once
    // for both, and the grey patch count rather than the number of grey readings. An empty index
    // list goes in as a null pointer with size 0.
    result = corrEngine().call(VDT_FN(KvOpticalBrightenerSpectralValuesCreate), m0.data(), m2.data(), int32_t(measured.count()),
        int32_t(greyPatches.count()), grey.data(), &countOut, indices.empty() ? nullptr : indices.data(),
        int32_t(indices.size()), &err);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
  if (!result || err != 0) {
    logError(LOG_LOCATION, QStringLiteral("VantorSDKWrapper::getREZCorrectedMeasurements(): "
                                          "KvOpticalBrightenerSpectralValuesCreate() failed. Error Code: %1")
                               .arg(err));
    return false;
  }
  // The engine's array lives until its next call on this thread: the
  // colours are taken over now and released once the patches hold copies.
  const std::vector<CorrHandle> made(result, result + countOut);
  std::vector<_KvColor*> colors;
  for (CorrHandle h : made)
    colors.push_back(corrColor(h));
  // The patches are copied first, then their old readings are cleared, so corrected keeps the
  // layout of measured but holds just the new spectra, filed under M2.
  bool done = corrected.copyPatches(measured.patches());
  if (done) {
    corrected.clearMeasurements();
    done = corrected.kvSetMeasurements(eIlluminationM2, colors.data(), int(colors.size()));
  }
  // Runs before the check of done, so the engine's colours are released whether or not the patches
  // took them.
  corrEngine().call(VDT_FN(KvReleaseChart), made.data(), int32_t(made.size()));
  if (!done) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::getREZCorrectedMeasurements(): Error extracting corrected measurements."));
    return false;
  }
  return true;
}

namespace {

// Transforms are kept per engine library as well as per profile: a handle of
// one library means nothing to another.
QString estimateTransformKey(const QString& profile) {
  // The line break keeps the two parts apart and ends the library part, which
  // releaseEstimateTransforms() relies on when it compares prefixes.
  return QString::fromStdString(corrEngine().path()) + QLatin1Char('\n') + profile;
}

}  // namespace

void VantorSDKWrapper::releaseEstimateTransforms() {
  QMutexLocker lock(&estimateMutex_);
  // An empty profile leaves the library path and the line break. With the break included, a
  // library at /a/lib does not match keys that belong to /a/lib2.
  const QString current = estimateTransformKey(QString());
  for (auto it = estimateTransforms_.constBegin(); it != estimateTransforms_.constEnd(); ++it) {
    // Handles made by another library are skipped, since passing them to the current one would
    // release something unrelated. Their entries still go with the clear below.
    if (it.key().startsWith(current))
      corrRelease(VDT_FN(KvTransformRelease), it.value());
  }
  estimateTransforms_.clear();
}

// The number of device values picks both the engine colour space and the source profile; the
// colour then runs through a cached transform to Lab. Lab is written at the very end, so a false
// return leaves it as it was.
bool VantorSDKWrapper::convertTargetColorToEstimatedLab(const std::vector<double>& device, KvCT::LabColorValue& lab) {
  int colorSpace = 0;
  QString profile;
  ProfilesDirectory* profiles = ProfilesDirectory::instance();
  // Three values are treated as RGB and four as CMYK. From five to eight, each further channel
  // moves one colour space up, so 5 values give space 13 and 8 give space 16, each with its own
  // profile.
  switch (device.size()) {
    case 3: colorSpace = 5; profile = profiles->srgbProfile(); break;
    case 4: colorSpace = 9; profile = profiles->cmykProfile(); break;
    case 5: colorSpace = 13; profile = profiles->cmyk1Profile(); break;
    case 6: colorSpace = 14; profile = profiles->cmyk2Profile(); break;
    case 7: colorSpace = 15; profile = profiles->cmyk3Profile(); break;
    case 8: colorSpace = 16; profile = profiles->cmyk4Profile(); break;
    // Other counts leave before any engine handle exists, so there is nothing to release.
    default: return false;
  }
  int64_t err = 0;
  const CorrHandle source = corrEngine().call(VDT_FN(KvColorCreate), device.data(), int32_t(device.size()), colorSpace, 0, &err);
  if (err != 0 || !source) {
    corrRelease(VDT_FN(KvColorRelease), source);
    logError(LOG_LOCATION,
             QStringLiteral("Error calling KvColorCreate() in VantorSDKWrapper::convertTargetColorToEstimatedLab()"));
    return false;
  }
  const QString labProfile = profiles->labProfile();
  // Held to the end of the method, not just for the lookup: releaseEstimateTransforms() takes the
  // same mutex and so cannot free the transform while it is in use.
  QMutexLocker lock(&estimateMutex_);
  const QString transformKey = estimateTransformKey(profile);
  CorrHandle transformHandle = estimateTransforms_.value(transformKey, 0);
  if (!transformHandle) {
    int64_t status = 0;
    // The order sets the direction: device profile first, Lab profile second.
    _KvTransform* transform = KvCT::ColorValue::createHandleFromTwoProfiles(profile, labProfile, status);
    if (!transform) {
      corrRelease(VDT_FN(KvColorRelease), source);
      logError(LOG_LOCATION, QStringLiteral("Error getting the handle for Lab profile : %2 and device profile : %1")
                                 .arg(profile, labProfile));
      return false;
    }
    transformHandle = static_cast<CorrHandle>(reinterpret_cast<intptr_t>(transform));
    // Stored after a successful creation, so a failure leaves no entry and the next call tries
    // again. The cache owns the handle from here on, which is why it is not released below.
    estimateTransforms_.insert(transformKey, transformHandle);
  }
  err = 0;
  const CorrHandle result = corrEngine().call(VDT_FN(KvTransformDoTransform), transformHandle, source, &err);
  // The source colour is done with once the transform has run; releasing it before the check
  // covers success and failure alike.
  corrRelease(VDT_FN(KvColorRelease), source);
  if (err != 0 || !result) {
    corrRelease(VDT_FN(KvColorRelease), result);
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::convertTargetColorToEstimatedLab(): Error calling KvTransformDoTransform() : %1")
                 .arg(err));
    return false;
  }
  // The count is checked before the read because values below has room for exactly three
  // coordinates.
  const int64_t count = corrEngine().call(VDT_FN(KvColorGetNumberOfCoordinates), result, &err);
  if (err != 0 || count != 3) {
    corrRelease(VDT_FN(KvColorRelease), result);
    logError(LOG_LOCATION, QStringLiteral("VantorSDKWrapper::convertTargetColorToEstimatedLab(): Error calling "
                                          "KvColorGetNumberOfCoordinates() : %1")
                               .arg(err));
    return false;
  }
  double values[3] = {0, 0, 0};
  // Both a zero return and a nonzero error code count as failure. The outcome is kept in a flag so
  // that the result colour can be released before the branch.
  const bool read = corrEngine().call(VDT_FN(KvColorGetCoordinates), result, values,
                                      &err) != 0 &&
                    err == 0;
  corrRelease(VDT_FN(KvColorRelease), result);
  if (!read) {
    logError(LOG_LOCATION,
             QStringLiteral("VantorSDKWrapper::convertTargetColorToEstimatedLab(): KvColorGetCoordinates() failed. Error=%1.")
                 .arg(err));
    return false;
  }
  lab.setL(values[0]);
  lab.setA(values[1]);
  lab.setB(values[2]);
  return true;
}

bool VantorSDKWrapper::generateSpotColorCorrection(const QString& profilePath, int mode, KvCT::PatchVec& spots,
                                                   KvCT::PatchVec& clusterPatches) {
  return SpotCorrection::generate(profilePath, mode, spots, clusterPatches);
}

double VantorSDKWrapper::colorTemperatureFromReflectance(const QList<double>& spectrum, QString& errorName) {
  // A spectrum of the wrong length returns 0.0 with the mismatch name and never reaches this
  // lambda.
  return corrLightMetric(spectrum, errorName, [](const double* values, int64_t* err) {
    return corrEngine().call(VDT_FN(KvGetColorTempFromSpectralReflectance), values, err);
  });
}

// The emissive call takes an engine colour instead of a bare array, so the spectrum is wrapped in
// one first and its length goes along. If the colour cannot be made the result is -1.0, not the
// 0.0 the array metrics give for a refused spectrum.
double VantorSDKWrapper::colorTemperatureFromEmissive(const QList<double>& spectrum, QString& errorName) {
  const std::vector<double> values(spectrum.begin(), spectrum.end());
  int64_t err = 0;
  const CorrHandle color = corrEngine().call(VDT_FN(KvColorCreate), values.data(), int32_t(values.size()), kCorrSpectralSpace, 0, &err);
  if (err != 0 || !color) {
    corrRelease(VDT_FN(KvColorRelease), color);
    errorName = errorCodeName(int(err));
    return -1.0;
  }
  const double kelvin =
      corrEngine().call(VDT_FN(KvGetColorTempFromSpectralEmissive), color, &err);
  // Released before the return on both outcomes; err still holds the code of the temperature call,
  // and kelvin is returned even when that code is an error.
  corrRelease(VDT_FN(KvColorRelease), color);
  errorName = errorCodeName(int(err));
  return kelvin;
}

double VantorSDKWrapper::colorRenderingIndex(const QList<double>& spectrum, int startNm, int intervalNm,
                                             QString& errorName) {
  // The wavelength start and step are captured by value and added to the engine call, as
  // corrLightMetric() passes on just the array and the error slot. They do not change the required
  // 36 values.
  return corrLightMetric(spectrum, errorName, [startNm, intervalNm](const double* values, int64_t* err) {
    return corrEngine().call(VDT_FN(KvGetCRIFromSpectral), values,
                             startNm, intervalNm, err);
  });
}

double VantorSDKWrapper::luxFromSpectral(const QList<double>& spectrum, QString& errorName) {
  return corrLightMetric(spectrum, errorName, [](const double* values, int64_t* err) {
    return corrEngine().call(VDT_FN(KvGetLUXFromSpectral), values, err);
  });
}

bool VantorSDKWrapper::setProfileWhitePoint(const QString& profilePath, const KvCT::LabColorValue& whitePoint) {
  // Declared outside the try block so that the release after it sees the handle whichever step
  // failed.
  CorrHandle profile = 0;
  bool done = false;
  try {
    UniStringHolder pathString(profilePath);
    // The same path is used to open the profile and to save it, so the file is rewritten in place.
    // The handle belongs to pathString, which must stay in scope until the save.
    const CorrHandle path = pathString.handle();
    int64_t err = 0;
    profile = corrEngine().call(VDT_FN(KvEditableICCProfileFromPathCreate), path, &err);
    if (err != 0 || !profile)
      throw Exception(QStringLiteral("%1 -> KvEditableICCProfileFromPathCreate() failed.").arg(LOG_LOCATION));
    KvCT::LabColorValue lab(whitePoint);
    KvCT::XYZColorValue xyz;
    if (!lab.convertTo(xyz))
      throw Exception(QStringLiteral("%1 -> Error converting white point Lab to XYZ.").arg(LOG_LOCATION));
    // The handle refers to the colour held by xyz and is not released here, so xyz has to outlive
    // the tag call.
    const CorrHandle white = corrHandle(static_cast<_KvColor*>(xyz));
    err = 0;
    // The tag takes an array of colour handles; the address of the single handle with a count of 1
    // serves as that array.
    if (!corrEngine().call(VDT_FN(KvEditableICCProfileSetXYZTagValues), profile, kCorrWhitePointTag, &white, 1, &err) ||
        err != 0)
      throw Exception(QStringLiteral("%1 -> KvEditableICCProfileSetXYZTagValues() failed.").arg(LOG_LOCATION));
    err = 0;
    // Reached once the tag is set: any earlier failure throws and skips the save.
    if (!corrEngine().call(VDT_FN(KvEditableICCProfileSaveToPath), profile, path,
                           &err) ||
        err != 0)
      throw Exception(QStringLiteral("%1 -> KvEditableICCProfileSaveToPath() failed.").arg(LOG_LOCATION));
    // Set after the save, so true means the new white point was written to the profile file
    // without a reported error.
    done = true;
  } catch (const Exception& e) {
    logInfo(e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unexpected error."));
  }
  try {
    // Runs after success and failure alike, and has its own try block so that a throwing engine
    // call is logged instead of leaving the method. It does not change the result.
    corrRelease(VDT_FN(KvEditableICCProfileRelease), profile);
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  return done;
}

bool VantorSDKWrapper::hasLumiTag(const QString& profilePath) { return corrIsTagInProfile(profilePath, kCorrLumiTag); }

bool VantorSDKWrapper::hasChadTag(const QString& profilePath) { return corrIsTagInProfile(profilePath, kCorrChadTag); }

// The list is replaced after a good read; on false it still holds what the caller put in.
bool VantorSDKWrapper::profileWhiteXYZ(const QString& profilePath, QList<double>& xyz) {
  UniStringHolder pathString(profilePath);
  const CorrHandle path = pathString.handle();
  if (!path) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to create KvUniString from QString - %1").arg(profilePath));
    return false;
  }
  double X = 0, Y = 0, Z = 0;
  int64_t err = 0;
  const bool read = corrEngine().call(VDT_FN(KvProfileGetWhiteXYZ), path, &X, &Y, &Z, &err) != 0 &&
                    err == 0;
  if (!read) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to read the Lumi tag from profile - %1. Got error code - %2")
                                      .arg(profilePath)
                                      .arg(err));
    return false;
  }
  // Cleared first, so a reused list ends with exactly three entries in the order X, Y, Z.
  xyz.clear();
  xyz << X << Y << Z;
  return true;
}

bool VantorSDKWrapper::profileChromaticAdaptation(const QString& profilePath, QList<double>& matrix) {
  UniStringHolder pathString(profilePath);
  // Checked apart from the profile below, so the log can tell a path that could not be converted
  // from a profile that could not be opened.
  if (!pathString.handle()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to create KvUniStringRef from %1").arg(profilePath));
    return false;
  }
  // Builds its own path string from profilePath and closes the profile on every return below.
  const CorrProfile profile(profilePath);
  if (!profile.handle) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to create KvProfileRef from %1").arg(profilePath));
    return false;
  }
  double values[9] = {};
  int64_t err = 0;
  if (!corrEngine().call(VDT_FN(KvProfileGetChromaticAdaptation), profile.handle,
                         values, &err) ||
      err != 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to read Chromatic Adaptation Matrix from %1").arg(profilePath));
    return false;
  }
  // The nine values replace the list in the order the engine wrote them, and just after a
  // successful read.
  matrix.clear();
  for (double v : values)
    matrix << v;
  return true;
}

// Returns 0 when either profile does not open or the engine reports an error. A nonzero handle is
// not kept or released here, so releasing it falls to the caller.
int64_t VantorSDKWrapper::createTransformFromProfiles(const QString& sourcePath, const QString& destinationPath) {
  // Both profiles are closed when the method returns; the transform is handed back without them.
  const CorrProfile source(sourcePath);
  const CorrProfile destination(destinationPath);
  if (!source.handle || !destination.handle)
    return 0;
  // Source first, destination second: swapping them would reverse the conversion.
  const CorrHandle profiles[2] = {source.handle, destination.handle};
  const int32_t intents[1] = {3};
  int64_t err = 0;
  const CorrHandle transform = corrEngine().call(VDT_FN(KvTransformCreate), profiles, 2, intents, &err);
  // A handle that comes with an error is released and turned into 0, so callers need to test just
  // the handle.
  if (err != 0 && transform) {
    corrRelease(VDT_FN(KvTransformRelease), transform);
    return 0;
  }
  return transform;
}
