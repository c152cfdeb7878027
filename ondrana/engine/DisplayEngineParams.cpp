/*
 * Translates display profile options into an engine parameters object and back.
 * createProfileParams fills a fresh object in steps (contrast and patch plan, dictionary, profile
 * settings, custom attributes, then the targets) and hands its handle to the caller, or 0 when a
 * step ends the build. readFromParams goes the other way on a scratch copy and replaces the
 * caller's options once the wanted part has been read. Values such as the RGB primaries and the
 * contrast kind travel as text in the custom attributes, so both directions must spell the keys
 * alike; attributeDamage checks such text on its own.
 */
#include "engine/DisplayEngineParams.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "Binder.h"
#include "core/DisplayColorSpace.h"
#include "core/DisplayOptionCodes.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/DisplayTargetChoices.h"
#include "core/EngineStrings.h"
#include "core/Logger.h"
#include "core/RGBPrimaries.h"
#include "core/SpectralColorValue.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSettings.h"
#include "core/YxyColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <vector>

// Everything here stands in the namespace, so that the unity build's
// neighbours (the utilities' own helpers of the same names) stay apart.
namespace DisplayEngineParams {

namespace {

using Handle = int64_t;
using Options = DisplayProfileOptionsInfo;

// The largest contrast ratio a settings file may give: a million to one is
// beyond any display the program measures.
constexpr int kMaxContrastRatio = 1000000;

vdt::binder::Library& displayEngine() { return vdt::binder::vantor(); }

// Engine codes of the option positions; -1 outside each table.
int codeOf(const std::vector<int>& table, int position) {
  // The sign is tested before the cast to size_t, which would turn a negative position into a huge
  // index. With the version table {2, 4, 5}, position 1 gives 4 and position 3 gives -1.
  return position >= 0 && position < int(table.size()) ? table[size_t(position)] : -1;
}
// The index in these tables is the option's value and the entry is the engine's code.
// createProfileParams goes from index to code with codeOf and readProfileSettings goes back with
// positionOf, so reordering a table changes both the codes sent and how stored ones are read.
const std::vector<int> kProfileVersionCodes{2, 4, 5};
const std::vector<int> kChromaticAdaptationCodes{2, 5, 3, 4};
const std::vector<int> kProfileTypeCodes{0, 1, 2};

// Older files carry the contrast kind's number instead of its name.
const QMap<int, QString>& contrastKindNumbers() {
  // Looked up by value: key(text, -2) turns "2" into 2. The default has to be -2 because -1 is
  // itself a kind in this table.
  static const QMap<int, QString> numbers{{-1, QStringLiteral("-1")}, {0, QStringLiteral("0")}, {1, QStringLiteral("1")},
                                          {2, QStringLiteral("2")},   {3, QStringLiteral("3")}};
  return numbers;
}

bool isProjector(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile;
}

// Engine code -> option value of the profile settings; -1 outside.
int positionOf(const std::vector<int>& table, int code) {
  // The inverse of codeOf for a table without duplicates: chromatic adaptation option 1 is sent as
  // 5, and 5 is found again at index 1. With a repeated code the first position would win.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == code)
      return int(i);
  return -1;
}

// The engine's white-point types by option kind, and back.
const std::vector<int> kWhitePointCodes{5, 3, 4, 0, 1, 6, 7};
// Must stay in step with the types setWhitePoint sends, for example 3 for CustomXy and 7 for
// Measured. Type 2 has no option kind and gives -1, and readDisplayTargets refuses such a type in
// its own switch.
int whitePointKindOf(int engineType) {
  switch (engineType) {
    case 0: return DisplayProfileOptionsInfo::Illuminant;
    case 1: return DisplayProfileOptionsInfo::Native;
    case 3: return DisplayProfileOptionsInfo::CustomXy;
    case 4: return DisplayProfileOptionsInfo::CustomUpVp;
    case 5: return DisplayProfileOptionsInfo::DaylightTemperature;
    case 6: return DisplayProfileOptionsInfo::MeasuredFile;
    case 7: return DisplayProfileOptionsInfo::Measured;
    default: return -1;
  }
}
// Luminance kinds and the engine's luminance types swap 2 and 3.
int luminanceKindOf(int engineType) {
  // Types 2 and 3 are taken out first, so the range test in the default lets through 0, 1, 4 and 5
  // with their numbers unchanged. setLuminance relies on the same numbering when it sends 2 for a
  // native luminance and 4 for one that is the same as white.
  switch (engineType) {
    case 2: return DisplayProfileOptionsInfo::LuminanceNative;
    case 3: return DisplayProfileOptionsInfo::LuminanceFromFile;
    default: return engineType >= 0 && engineType <= 5 ? engineType : -1;
  }
}

// The measure-source code whose name is `name`; 0 when none.
int measureSourceCode(const QString& name) {
  // A linear search by the displayed name, since the name and not the code is what setLuminance
  // and setWhitePoint store. QMap iterates in key order, so of two sources with the same name the
  // lower code is returned.
  const QMap<int, QString> sources = OptionLists::measureSourceChoices(false);
  for (auto it = sources.cbegin(); it != sources.cend(); ++it)
    if (it.value() == name)
      return it.key();
  return 0;
}

// Coordinates of an engine colour; empty for none.
QList<double> coordinatesOf(int64_t color) {
  if (!color)
    return {};
  // The values are copied into a list of their own, so the result stays usable after the engine
  // colour has been released.
  const std::vector<double> values = vdt::engine::coordinates(color, nullptr);
  return QList<double>(values.cbegin(), values.cend());
}

// Releases the engine handles a getter handed out.
struct HeldHandles {
  // Zero means nothing is held and is skipped by the destructor. Getters write their handles
  // straight into these fields, so a return on any error path still releases what was handed out;
  // texts and coordinates have to be copied before the holder leaves its scope.
  int64_t string = 0, color = 0, map = 0;
  ~HeldHandles() {
    auto& engine = vdt::binder::vantor();
    if (string)
      engine.call(VDT_FN(KvUniStringRelease), string);
    if (color)
      engine.call(VDT_FN(KvColorRelease), color);
    if (map)
      engine.call(VDT_FN(KvNameValueMapRelease), map);
  }
};

// X, Y, Z from "%1|%2|%3"; false unless there are three numbers.
bool xyzFromText(const QString& text, KvCT::XYZColorValue& xyz) {
  // Empty parts count in this split, so "1|2|" has three parts and then fails on the empty last
  // one. An absent attribute arrives as empty text, gives one part and is refused as well.
  const QStringList parts = text.split(QLatin1Char('|'));
  if (parts.size() != 3)
    return false;
  double v[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = parts[i].toDouble(&ok);
    if (!ok)
      return false;
  }
  // Assigned after all three numbers were read, so a refused text leaves the caller's value as it
  // was.
  xyz = KvCT::XYZColorValue(v[0], v[1], v[2]);
  return true;
}

// The shortest digits that read back as the same double: 0.3 is written as "0.3", and a measured
// value survives saving and loading without a rounding step.
QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

QString xyzText(const KvCT::XYZColorValue& c) {
  return QStringLiteral("%1|%2|%3").arg(shortest(c.X()), shortest(c.Y()), shortest(c.Z()));
}

void logDisplayFailure(const QString& text) { logDisplayError(LOG_LOCATION, text); }

// Adds one pair; the engine's status, or -1 when a string could not be made.
int64_t addPair(Handle map, const QString& name, const QString& value) {
  return VantorUtilities::addNameValueStatus(map, name, value);
}

void releaseMap(Handle map) {
  // The null test lets callers pass a handle that was already given up, as createProfileParams
  // does by exchanging its map for 0.
  if (map)
    displayEngine().call(VDT_FN(KvNameValueMapRelease), map);
}

// Parameters and a map that are released unless handed on.
struct BuildHandles {
  // createProfileParams has many early returns, and this destructor is what releases both objects
  // on each of them. One map field serves two maps in turn, so the first has to be released and
  // zeroed before the second is stored.
  Handle params = 0;
  Handle map = 0;
  ~BuildHandles() {
    releaseMap(map);
    if (params)
      displayEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
  }
  // Zeroing params keeps the destructor from releasing the object the caller now owns. The map is
  // still released, which is right because the parameters hold a copy of it.
  Handle take() { return std::exchange(params, 0); }
};

// One engine setter of the parameters whose status ends the build.
template <typename Signature, typename... Args>
bool fatalCall(vdt::binder::Exported<Signature> setter, const QString& failure, Handle params, Args... args) {
  // Fits setters that take the parameters first and the status last. Setters such as
  // KvProfileDisplayParamsSetContrastRatio, where the status comes before the value, are called
  // directly. The failure text needs a %1 for the status.
  int64_t status = 0;
  displayEngine().call(setter, params, args..., &status);
  if (status != 0) {
    logDisplayFailure(failure.arg(status));
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The steps a build or a read of the parameters is made of.
bool buildTargets(DisplayProfileOptionsInfo& o, int64_t params, int64_t attributes);
// luminanceStep picks between the two measured colours: true sends the measured luminance for
// setLuminance, false the measured white for setWhitePoint.
bool setMeasuredColor(const DisplayProfileOptionsInfo& o, int64_t params, bool luminanceStep, int64_t& status);
// A declaration is enough at this point because the reader takes the struct by reference; the full
// definition stands before readFromParams, which creates one.
struct PendingPrimaries;
bool readDisplayTargets(DisplayProfileOptionsInfo& o, int64_t params, PendingPrimaries& pending);
bool readProfileSettings(DisplayProfileOptionsInfo& o, int64_t params);
bool readPatchSetOptions(DisplayProfileOptionsInfo& o, int64_t params);

}  // namespace

void attachDisplayProfileMetaData(const DisplayProfileOptionsInfo& o, int64_t map, WorkflowKind workflow,
                                  int64_t& status) {
  // A null map returns without touching status, so the caller has to give status a value before
  // the call.
  if (!map)
    return;
  const bool projector = isProjector(workflow);
  // Six significant digits are kept here, unlike the measured colours: 123.4567 lux is stored as
  // "123.457". The second pair is added only if this one succeeded, so status reports the first
  // failure.
  status = addPair(map, QStringLiteral("MeasuredAmbient"), QString::number(o.ambientLux, 'g', 6));
  if (status == 0)
    status = addPair(map, QStringLiteral("ProjectorProfile"),
                     projector ? QStringLiteral("True") : QStringLiteral("False"));
}

// The returned handle belongs to the caller, who has to release it; 0 means the build failed and
// everything made so far was released. The options are not const because setLuminance may clear
// hitTargetLuminance on the way.
int64_t createProfileParams(DisplayProfileOptionsInfo& o, WorkflowKind workflow) {
  auto& engine = displayEngine();
  BuildHandles build;
  int64_t status = 0;
  build.params = engine.call(VDT_FN(KvProfileDisplayParamsCreate), &status);
  if (!build.params || status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsCreate() failed, status = %1.").arg(status));
    return 0;
  }
  const Handle params = build.params;

  // Contrast and black targets, and the size of the patch plan.
  const double ratio = o.contrastKind != Options::ContrastNative ? double(o.contrastRatio) : 0.0;
  // A native contrast is sent as ratio 0. For a display that is not hardware calibrated,
  // buildTargets sends o.contrastRatio later and replaces this value; a hardware-calibrated build
  // returns before that and keeps this one.
  status = 0;
  engine.call(VDT_FN(KvProfileDisplayParamsSetContrastRatio), params, &status, ratio);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsSetContrastRatio() failed, status = %1.").arg(status));
    return 0;
  }
  // Just the two black-point kinds carry a luminance, each from its own field; every other kind
  // sends 0. readDisplayTargets puts the value back into the field that the contrast kind names.
  const double black = o.contrastKind == Options::ContrastMeasuredBlackPoint ? o.measuredBlackLuminance
                       : o.contrastKind == Options::ContrastCustomBlackPoint ? o.customBlackLuminance
                                                                  : 0.0;
  engine.call(VDT_FN(KvProfileDisplayParamsSetBlackLuminance), params, &status, black);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsSetBlackLuminance() failed, status = %1.").arg(status));
    return 0;
  }
  // The range test guards the table index on the next line, because standardChartType can come
  // from a settings file as any integer.
  const bool knownChart = o.standardChartType >= 0 && o.standardChartType <= 2;
  const int32_t gridPoints = knownChart ? std::vector<int32_t>{4, 5, 7}[size_t(o.standardChartType)] : 0;
  // Size 0 gives 4 grid points and 11 initial patches, size 1 gives 5 and 19, size 2 gives 7 and
  // 27. An unknown size sends 0 for both.
  const int32_t initialPatches = knownChart ? 11 + 8 * o.standardChartType : 0;
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetNumIterativeGridPoints),
                 QStringLiteral("KvProfileDisplayParamsSetNumIterativeGridPoints() failed, status = %1."), params,
                 gridPoints) ||
      !fatalCall(VDT_FN(KvProfileDisplayParamsSetNumInitialPatchSet),
                 QStringLiteral("KvProfileDisplayParamsSetNumInitialPatchSet() failed, status = %1."), params,
                 initialPatches))
    return 0;

  // The profile's dictionary and its make-and-model tag.
  build.map = engine.call(VDT_FN(KvNameValueMapCreate), &status);
  if (!build.map || status != 0) {
    logDisplayFailure(QStringLiteral("KvNameValueMapCreate() failed, status = %1.").arg(status));
    return 0;
  }
  // This call reports through an int while the engine calls use a 64-bit status, hence a variable
  // of its own.
  int creator = 0;
  VantorSDKWrapper::instance()->addCreatorApp(build.map, &creator);
  if (creator != 0) {
    logDisplayFailure(QStringLiteral("attachOndranaMetadata() failed, status = %1.").arg(creator));
    return 0;
  }
  // Must come before the dictionary is handed over below: the parameters keep a copy, so pairs
  // added to this map afterwards would not reach the profile.
  attachDisplayProfileMetaData(o, build.map, workflow, status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("attachDisplayProfileMetaData() failed, status = %1.").arg(status));
    return 0;
  }
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetDictTagMap),
                 QStringLiteral("KvProfileDisplayParamsSetDictTagMap() failed, status = %1."), params, build.map))
    return 0;
  // The exchange sets the field to 0 before the release, so a later return cannot release the same
  // map a second time, and the field is free for the custom attributes.
  releaseMap(std::exchange(build.map, 0));
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetWrite_mmod_Tag),
                 QStringLiteral("KvProfileDisplayParamsSetWrite_mmod_Tag() failed, status = %1."), params,
                 uint8_t{1}))
    return 0;
  // The query fills five numbers for the display at o.displayIndex, and the last four are passed
  // on as the tag's contents. A display whose information cannot be read ends the build.
  uint32_t mmod[5] = {};
  engine.call(VDT_FN(KvGet_mmod_TagInfo), int32_t(o.displayIndex), &mmod[0], &mmod[1], &mmod[2], &mmod[3], &mmod[4], &status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvGet_mmod_TagInfo() failed, status = %1.").arg(status));
    return 0;
  }
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSet_mmod_TagInfo),
                 QStringLiteral("KvProfileDisplayParamsSet_mmod_TagInfo() failed, status = %1."), params, mmod[1],
                 mmod[2], mmod[3], mmod[4]))
    return 0;

  // Profile settings.
  const bool projector = isProjector(workflow);
  // Options outside their tables are sent as -1 and not refused here. The embedded version is sent
  // as 5 for option 2 and as -1 otherwise; on reading, 5 stands at index 2 of its table and -1 is
  // found nowhere, so these come back as 2 and -1.
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetProfileVersion),
                 QStringLiteral("KvProfileDisplayParamsSetProfileVersion() failed, status = %1."), params,
                 int32_t(codeOf(kProfileVersionCodes, o.profileVersion))) ||
      !fatalCall(VDT_FN(KvProfileDisplayParamsSetEmbeddedProfileVersion),
                 QStringLiteral("KvProfileDisplayParamsSetEmbeddedProfileVersion() failed, status = %1."), params,
                 int32_t(o.embeddedProfileVersion == 2 ? 5 : -1)) ||
      !fatalCall(VDT_FN(KvProfileDisplayParamsSetChromaticAdaptation),
                 QStringLiteral("KvProfileDisplayParamsSetChromaticAdaptation() failed, status = %1."), params,
                 int32_t(codeOf(kChromaticAdaptationCodes, o.chromaticAdaptation))) ||
      !fatalCall(VDT_FN(KvProfileDisplayParamsSetProfileType),
                 QStringLiteral("KvProfileDisplayParamsSetProfileType() failed, status = %1."), params,
                 int32_t(codeOf(kProfileTypeCodes, o.profileType))) ||
      !fatalCall(VDT_FN(KvProfileDisplayParamsSetDisplayType),
                 QStringLiteral("KvProfileDisplayParamsSetDisplayType() failed, status = %1."), params,
                 int32_t(projector ? 0 : 1)))
    return 0;

  // Custom attributes: the parameters' own map, or a new one.
  build.map = engine.call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), params, &status);
  if (!build.map || status != 0) {
    // Reached when the parameters gave no map of their own. From here on build.map is released by
    // the destructor whichever of the two calls produced it.
    build.map = engine.call(VDT_FN(KvNameValueMapCreate), &status);
    if (!build.map || status != 0) {
      logDisplayFailure(QStringLiteral("KvNameValueMapCreate() failed, status = %1.").arg(status));
      return 0;
    }
  }
  QList<QPair<QString, QString>> attributes;
  // An empty path is left out, and readPatchSetOptions turns the missing key back into an empty
  // path, so both states survive a round trip.
  if (!o.extractedImageFilePath.isEmpty())
    attributes << qMakePair(QStringLiteral("ExtractedImageFilePath"), o.extractedImageFilePath);
  attributes << qMakePair(QStringLiteral("MeasuredWhiteResult"), xyzText(o.measuredWhite))
             << qMakePair(QStringLiteral("MeasuredBlackResult"), xyzText(o.measuredBlack))
             << qMakePair(QStringLiteral("StandardChartType"), QString::number(o.standardChartType));
  if (o.colorSpace) {
    // Kind -1 is stored as 6, so it reads back as 6. A custom space adds its coordinates after
    // bars, for example "6|0.64|0.33|0.3|0.6|0.15|0.06": seven parts, the count readDisplayTargets
    // and attributeDamage expect. Another space is stored as its bare number.
    QString primariesText = QString::number(o.colorSpace->kind == -1 ? 6 : o.colorSpace->kind);
    if (o.colorSpace->custom)
      for (const double v : o.primaries)
        primariesText += QLatin1Char('|') + shortest(v);
    attributes << qMakePair(QStringLiteral("RGBPrimaries"), primariesText);
  }
  attributes << qMakePair(QStringLiteral("ContrastRatioType"), Options::contrastKindName(o.contrastKind));
  // The first pair that cannot be added ends the build, so a profile is not made with part of its
  // settings missing from the attributes.
  for (const auto& [name, value] : attributes) {
    status = addPair(build.map, name, value);
    if (status != 0) {
      logDisplayFailure(QStringLiteral("KvNameValueMapAddValue(%1) failed, status = %2.").arg(name).arg(status));
      return 0;
    }
  }
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetCustomAttributes),
                 QStringLiteral("KvProfileDisplayParamsSetCustomAttributes() failed, status = %1."), params,
                 build.map))
    return 0;

  // The map goes along because the target steps add pairs of their own, such as the measurement
  // sources, and then hand it over again.
  if (!buildTargets(o, params, build.map))
    return 0;
  return build.take();
}

namespace {

// Takes one of two routes. A hardware-calibrated display gets native targets and returns early;
// any other display gets tone curve, luminance, contrast, colour appearance and white point in
// turn, and the first of these steps to fail ends the build.
bool buildTargets(DisplayProfileOptionsInfo& o, int64_t params, int64_t attributes) {
  auto& engine = displayEngine();
  int64_t status = 0;
  // The parameters keep a copy of the map: hand it over again after adding.
  auto handOver = [&] {
    return fatalCall(VDT_FN(KvProfileDisplayParamsSetCustomAttributes),
                     QStringLiteral("KvProfileDisplayParamsSetCustomAttributes() failed, status = %1."), params,
                     attributes);
  };

  if (o.hardwareCalibrated) {
    // The monitor's own LUTs hold the calibration: native targets, linear
    // video-card LUTs.
    engine.call(VDT_FN(KvProfileDisplayParamsSetNativeWhitePoint), params, &status);
    engine.call(VDT_FN(KvProfileDisplayParamsSetNativeGamma), params, &status);
    engine.call(VDT_FN(KvProfileDisplayParamsSetUseCIECAM02), params, 0, &status);
    engine.call(VDT_FN(KvProfileDisplayParamsSetHitTargetLuminosity), params, 0,
                &status);
    // Failures among these first setters are at most logged. The result of this branch comes from
    // the last two calls, and the linear-LUT flag matters most for a later load, because
    // readDisplayTargets recognises a hardware-calibrated display by it.
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetHitTargetLuminosity return error, Error code: %1").arg(status));
    engine.call(VDT_FN(KvProfileDisplayParamsSetLuminanceType), params, 0, &status);
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetLuminanceType return error, Error code: %1").arg(status));
    engine.call(VDT_FN(KvProfileDisplayParamsSetTargetLuminosity), params, o.luminance,
                &status);
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetTargetLuminosity return error, Error code: %1").arg(status));
    return fatalCall(VDT_FN(KvProfileDisplayParamsSetHasInternalLUTs),
                     QStringLiteral("Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: %1"),
                     params, uint8_t{1}) &&
           fatalCall(VDT_FN(KvProfileDisplayParamsSetApplyLinearVideoLuts),
                     QStringLiteral("Failed to call KvProfileDisplayParamsSetApplyLinearVideoLuts with error code: %1"),
                     params, uint8_t{1});
  }

  // Tone curve.
  status = 0;
  switch (o.gammaKind) {
    case Options::GammaCustom:
      // A custom gamma goes in as the exponent with scale 1 and the other terms 0, a pure power
      // curve. readDisplayTargets therefore needs to keep just the exponent of the five values it
      // gets back.
      engine.call(VDT_FN(KvProfileDisplayParamsSetCustomGamma), params, &status, o.gammaValue, 1.0, 0.0, 0.0, 0.0);
      break;
    case Options::GammaSrgb:
      engine.call(VDT_FN(KvProfileDisplayParamsSetSRGBGamma), params, &status);
      break;
    case Options::GammaBt1886:
      engine.call(VDT_FN(KvProfileDisplayParamsSetBT1886_EOTF), params, &status);
      break;
    default:
      // Every kind without a case of its own is sent as a plain gamma with o.gammaValue.
      engine.call(VDT_FN(KvProfileDisplayParamsSetGamma), params, o.gammaValue, &status);
      break;
  }
  if (status != 0) {
    logDisplayFailure(QStringLiteral("Error setting gamma. Error code: %1").arg(status));
    return false;
  }
  status = 0;
  // Both tests are needed: setLuminance returns false with status 0 for an unknown kind, and
  // returns true with a nonzero status when its last engine call failed.
  if (!setLuminance(o, params, attributes, status) || status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to set luminance to the profile params. setLuminance() returned error code: %1")
            .arg(status));
    return false;
  }
  engine.call(VDT_FN(KvProfileDisplayParamsSetContrastRatio), params, &status,
              double(o.contrastRatio));
  if (status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to call KvProfileDisplayParamsSetContrastRatio with error code: %1").arg(status));
    return false;
  }
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetUseCIECAM02),
                 QStringLiteral("Failed to call KvProfileDisplayParamsSetUseCIECAM02 with error code: %1"), params,
                 uint8_t(o.lumisense ? 1 : 0)))
    return false;
  status = 0;
  if (!setWhitePoint(o, params, attributes, status) || status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to set white point to the profile params. setWhitePoint() returned error code: %1")
            .arg(status));
    return false;
  }
  // This one handover covers the Veilguard pair and the measurement sources that setLuminance and
  // setWhitePoint added. It has to follow both of them, or those pairs would stay in the local map
  // and be missing from the parameters.
  if (addPair(attributes, QStringLiteral("Veilguard"), o.veilguard ? QStringLiteral("True") : QStringLiteral("False")) !=
          0 ||
      !handOver())
    return false;
  if (!fatalCall(VDT_FN(KvProfileDisplayParamsSetHasInternalLUTs),
                 QStringLiteral("Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: %1"), params,
                 uint8_t{0}))
    return false;
  engine.call(VDT_FN(KvProfileDisplayParamsPrint), params, &status);
  // Printing does not change the targets, so its failure is logged and the build still succeeds.
  if (status != 0)
    logDisplayFailure(QStringLiteral("Failed to call KvProfileDisplayParamsPrint with error code: %1").arg(status));
  return true;
}

}  // namespace

// Sends the ambient light, then a luminance type with the value that type needs, then whether the
// target is to be hit. Status carries the engine's code to the caller, which logs it, so a failure
// outside the engine sets it to 1 by hand where the code does so.
bool setLuminance(DisplayProfileOptionsInfo& o, int64_t params, int64_t attributes, int64_t& status) {
  auto& engine = displayEngine();
  engine.call(VDT_FN(KvProfileDisplayParamsSetAmbient), params, o.ambientLux, &status);
  if (status != 0)
    return false;
  auto type = [&](int32_t code) {
    engine.call(VDT_FN(KvProfileDisplayParamsSetLuminanceType), params, code, &status);
    return status == 0;
  };
  auto target = [&] {
    engine.call(VDT_FN(KvProfileDisplayParamsSetTargetLuminosity), params, o.luminance,
                &status);
    return status == 0;
  };
  switch (o.luminanceKind) {
    case Options::LuminancePreset:
    case Options::LuminanceCustom:
      if (!type(o.luminanceKind == Options::LuminancePreset ? 0 : 1))
        return false;
      if (!target()) {
        logDisplayFailure(QStringLiteral("Error calling KvProfileDisplayParamsSetTargetLuminosity()"));
        return false;
      }
      break;
    case Options::LuminanceFromFile:
      // The measured colour carries the luminance along with it, so this case sends neither a type
      // nor a target of its own.
      if (!setMeasuredColor(o, params, true, status))
        return false;
      break;
    case Options::LuminanceNative:
      if (!type(2))
        return false;
      // A native luminance has no target to hit. The flag is cleared in the options themselves, so
      // the caller sees the change, and the setter after the switch then sends 0.
      o.hitTargetLuminance = false;
      break;
    case Options::LuminanceSameAsWhite:
      if (!type(4))
        return false;
      // The luminance is sent for later reading, as readDisplayTargets fetches it for type 4 too,
      // but the white decides here. A refusal is therefore ignored, and status is cleared so that
      // buildTargets does not take it for a failure.
      target();
      status = 0;
      break;
    case Options::LuminanceMeasured:
      if (!type(5) || !target())
        return false;
      if (addPair(attributes, QStringLiteral("Luminance_Measurement_Mode"),
                  OptionLists::measureSourceChoices(false).value(o.luminanceMeasurementSource)) != 0) {
        // addPair returned its code without storing it, so status would still be 0 and the caller
        // would log a failure with code 0.
        status = 1;
        return false;
      }
      break;
    default:
      logDisplayFailure(QStringLiteral("Unknown luminance source type"));
      return false;
  }
  engine.call(VDT_FN(KvProfileDisplayParamsSetHitTargetLuminosity), params,
              uint8_t(o.hitTargetLuminance ? 1 : 0), &status);
  return true;
}

// Each white-point kind has its own engine setter, and the kind is not sent separately except for
// the two that share the Yxy setter. Returns false after logging for an unknown kind or for
// coordinates that are too few.
bool setWhitePoint(const DisplayProfileOptionsInfo& o, int64_t params, int64_t attributes, int64_t& status) {
  auto& engine = displayEngine();
  const QList<double> target = o.targetWhitePoint();
  auto failed = [&](const char* text) {
    logDisplayFailure(QString::fromLatin1(text));
    return false;
  };
  switch (o.whitePointKind) {
    case Options::DaylightTemperature:
      engine.call(VDT_FN(KvProfileDisplayParamsSetWhitePointDaylightTemp), params,
                  int32_t(o.colorTemperature), &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhitePointDaylightTemp()");
    case Options::CustomXy:
    case Options::Measured: {
      // The three coordinates are indexed below, so a shorter list is refused before it is read.
      if (target.size() < 3)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYxy()");
      // The last argument tells the engine whether the white was typed in (3) or measured (7).
      // whitePointKindOf turns the same two numbers back into CustomXy and Measured.
      engine.call(VDT_FN(KvProfileDisplayParamsSetWhiteYxy), params, target[0], target[1], target[2],
          int32_t(o.whitePointKind == Options::Measured ? 7 : 3), &status);
      if (status != 0)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYxy()");
      if (o.whitePointKind == Options::Measured &&
          addPair(attributes, QStringLiteral("Whitepoint_Measurement_Mode"),
                  OptionLists::measureSourceChoices(false).value(o.whiteMeasurementSource)) != 0) {
        status = 1;
        return false;
      }
      return true;
    }
    case Options::CustomUpVp:
      // Y is taken from the target white and u', v' from the user's own values, so both lists have
      // to be filled.
      if (target.isEmpty() || o.whiteUpVp.size() < 2)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYupvp()");
      engine.call(VDT_FN(KvProfileDisplayParamsSetWhiteYupvp), params, target[0], o.whiteUpVp[0], o.whiteUpVp[1], &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhiteYupvp()");
    case Options::Illuminant:
      // Indexes 0 to 3 pass unchanged and anything else becomes -1, the same rule
      // readDisplayTargets applies to the index it gets back.
      engine.call(VDT_FN(KvProfileDisplayParamsSetWhitePointCIEIlluminant), params,
                  int32_t(o.illuminantIndex >= 0 && o.illuminantIndex <= 3
                              ? o.illuminantIndex
                              : -1),
                  &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhitePointCIEIlluminant()");
    case Options::Native:
      engine.call(VDT_FN(KvProfileDisplayParamsSetNativeWhitePoint), params, &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetNativeWhitePoint()");
    case Options::MeasuredFile:
      return setMeasuredColor(o, params, false, status);
    default:
      return failed("Unknown Whitepoint type");
  }
}

namespace {

bool setMeasuredColor(const DisplayProfileOptionsInfo& o, int64_t params, bool luminanceStep, int64_t& status) {
  auto& engine = displayEngine();
  const QString name = luminanceStep ? o.measuredLuminanceName : o.measuredWhiteName;
  // The list's length tells what kind of colour it is: three numbers are Y, x, y, while 31 or 36
  // are a spectrum. No separate field says so, which is why other lengths are refused below.
  QList<double> values = luminanceStep ? o.measuredLuminanceValues : o.measuredWhiteValues;
  if (values.isEmpty()) {
    const QList<double> white = o.targetWhitePoint();
    // Without measured values the target white stands in. For a luminance its Y is replaced: a
    // white of {100, 0.31, 0.33} with luminance 160 becomes {160, 0.31, 0.33}. A white with fewer
    // than three numbers gives an empty list, which the length test then refuses.
    values = luminanceStep ? (white.size() >= 3 ? QList<double>{o.luminance, white[1], white[2]} : QList<double>{})
                           : white;
  }
  const Handle text = engine.call(VDT_FN(KvUniStringCreate), name.toUtf8().constData());
  if (!text) {
    logDisplayFailure(QStringLiteral("Got NULL KvUniStringRef for %1").arg(name));
    return false;
  }
  // The text is known to be non-null when this holder is filled, so it is released without a test,
  // while the colour is made later and may still be 0. The holder must exist before the length
  // test, whose early return would otherwise leak the text.
  struct Release {
    Handle text = 0, color = 0;
    ~Release() {
      displayEngine().call(VDT_FN(KvUniStringRelease), text);
      if (color)
        displayEngine().call(VDT_FN(KvColorRelease), color);
    }
  } held{text};
  int32_t space = -1;
  if (values.size() == 3)
    space = 4;  // Y x y
  else if (values.size() == 36 || values.size() == 31)
    space = 12;  // spectral
  if (space < 0) {
    logDisplayFailure(QStringLiteral("Unhandled number of cordinates for ambient measurements : %1").arg(values.size()));
    return false;
  }
  // A contiguous copy of doubles, as the engine call takes a plain pointer and a count.
  const std::vector<double> coordinates(values.cbegin(), values.cend());
  held.color = engine.call(VDT_FN(KvColorCreate), coordinates.data(), int32_t(coordinates.size()), space, int64_t{0}, &status);
  if (!held.color || status != 0) {
    logDisplayFailure(QStringLiteral("Error calling KvColorCreate() while trying to set measured luminance"));
    return false;
  }
  if (luminanceStep)
    engine.call(VDT_FN(KvProfileDisplayParamsSetMeasuredLuminance),
                params, text, held.color, &status, o.luminance);
  else
    engine.call(VDT_FN(KvProfileDisplayParamsSetMeasuredWhitePoint), params,
                text, held.color, &status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("Error calling KvProfileDisplayParamsSetMeasuredLuminance()"));
    return false;
  }
  return true;
}

}  // namespace

namespace {

// The primaries a display part read: applied to the options only when the
// whole part was read, so a failed load changes nothing.
struct PendingPrimaries {
  // Stays false when the part being read holds no primaries, and readFromParams then leaves the
  // colour space alone.
  bool set = false;
  int kind = -1;
  // Says whether the six coordinates are to overwrite the options' own. When it is false, they are
  // whatever setColorSpace leaves there.
  bool withCoordinates = false;
  double coordinates[6] = {};
};

}  // namespace

bool readFromParams(DisplayProfileOptionsInfo& o, int64_t params, Step part) {
  if (!params)
    return false;
  // The readers fill this copy field by field and may stop halfway. The caller's options are
  // replaced after success, so a failed load leaves them as they were.
  DisplayProfileOptionsInfo scratch(o);
  PendingPrimaries pending;
  bool ok = true;
  switch (part) {
    case Step::DisplayProfileOptions: ok = readDisplayTargets(scratch, params, pending); break;
    case Step::DisplayProfileSettings: ok = readProfileSettings(scratch, params); break;
    case Step::MonitorPatchSet: ok = readPatchSetOptions(scratch, params); break;
    default:
      // Any other step reads all three parts, and the first that fails stops the rest.
      ok = readDisplayTargets(scratch, params, pending) && readProfileSettings(scratch, params) &&
           readPatchSetOptions(scratch, params);
      break;
  }
  if (!ok)
    return false;
  o = scratch;
  if (pending.set) {
    // The colour space is set before the coordinates are copied, so the coordinates from the file
    // are the last ones written and the ones that stay.
    o.setColorSpace(pending.kind);
    if (pending.withCoordinates)
      std::copy(std::begin(pending.coordinates), std::end(pending.coordinates), o.primaries);
    // This changes a program-wide setting and not just the options, so it has to wait until
    // nothing can fail any more.
    WorkflowSettings::instance()->setLastRGBPrimary(pending.kind);
  }
  return true;
}

namespace {

// Reads the luminance and the primaries first, since a hardware-calibrated display has these as
// well, and then the white point, tone curve and contrast for other displays. Works on the scratch
// options of readFromParams, so it may return at any point.
bool readDisplayTargets(DisplayProfileOptionsInfo& o, int64_t params, PendingPrimaries& pending) {
  auto& engine = displayEngine();
  int64_t status = 0;
  HeldHandles held;
  held.map = engine.call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), params, &status);
  if (!held.map || status != 0) {
    logDisplayFailure(
        QStringLiteral("Error unmarshaling custom attributes in display options from cxf. Error code: %1").arg(status));
    return false;
  }
  const QMap<QString, QString> attributes = VantorUtilities::fromNameValueMap(held.map);
  auto failed = [](const QString& text) {
    logDisplayFailure(text);
    return false;
  };
  // These three helpers clear status before their call, so a test of status speaks for the getter
  // just before it. A value whose success matters has to be tested before the next helper runs.
  auto number = [&](vdt::binder::Exported<double(Handle, int64_t*)> getter) {
    status = 0;
    return engine.call(getter, params, &status);
  };
  auto code = [&](vdt::binder::Exported<int32_t(Handle, int64_t*)> getter) {
    status = 0;
    return int(engine.call(getter, params, &status));
  };
  auto flag = [&](vdt::binder::Exported<uint8_t(Handle, int64_t*)> getter) {
    status = 0;
    return engine.call(getter, params, &status) != 0;
  };

  // Luminance.
  o.ambientLux = number(VDT_FN(KvProfileDisplayParamsGetAmbient));
  const int luminanceType = code(VDT_FN(KvProfileDisplayParamsGetLuminanceType));
  // A failed getter gives kind -1, which is refused after the switch even if the number it
  // returned happened to match a case.
  const int kind = status == 0 ? luminanceKindOf(luminanceType) : -1;
  switch (luminanceType) {
    // A native luminance has no value to fetch, so the luminance the options already hold stays.
    case 2: break;
    case 0:
    case 1:
    case 4:
    case 5:
      o.luminance = number(VDT_FN(KvProfileDisplayParamsGetTargetLuminosity));
      if (status != 0)
        return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetTargetLuminosity()"));
      break;
    case 3: {
      HeldHandles measured;
      double value = 0.0;
      status = 0;
      engine.call(VDT_FN(KvProfileDisplayParamsGetMeasuredLuminance),
                  params, &measured.string, &measured.color,
                  &value, &status);
      if (status != 0)
        return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetMeasuredLuminance()"));
      // Text and coordinates are copied out here because the holder releases both engine objects
      // at the end of this case.
      o.measuredLuminanceName = uniStringToText(measured.string);
      o.measuredLuminanceValues = coordinatesOf(measured.color);
      break;
    }
    default:
      return failed(QStringLiteral("unknown luminance type"));
  }
  if (kind < 0)
    return failed(QStringLiteral("unknown luminance type"));
  o.luminanceKind = kind;
  bool luxOk = false;
  const double lux = attributes.value(QStringLiteral("Lux")).toDouble(&luxOk);
  // For a luminance that is the same as white, a positive "Lux" attribute takes precedence over
  // the ambient value read from the engine. Missing or unreadable text leaves luxOk false and
  // keeps the engine's value.
  if (luminanceType == 4 && luxOk && lux > 0)
    o.ambientLux = lux;
  if (luminanceType == 5) {
    o.luminanceMeasurementSource = measureSourceCode(attributes.value(QStringLiteral("Luminance_Measurement_Mode")));
    // Code 0 means the stored source name matched none of the current choices. The "Lux" number,
    // if there is one, is then used as the ambient light.
    if (o.luminanceMeasurementSource == 0 && luxOk)
      o.ambientLux = lux;
  }

  // Primaries, kept aside until the whole part was read.
  if (!attributes.contains(QStringLiteral("RGBPrimaries"))) {
    // Parameters without the entry get kind 1 together with these six coordinates, marked so that
    // they are written over whatever primaries the options held before.
    pending = {true, 1, true, {0.64, 0.33, 0.30, 0.60, 0.15, 0.06}};
  } else {
    const QString text = attributes.value(QStringLiteral("RGBPrimaries"));
    if (!text.contains(QLatin1Char('|'))) {
      pending = {true, text.toInt(), false, {}};
    } else {
      const QStringList parts = text.split(QLatin1Char('|'));
      // One kind and six coordinates make seven parts. Another count fails the whole read and does
      // not guess which numbers are missing.
      if (parts.size() != 7)
        return false;
      pending = {true, parts[0].toInt(), false, {}};
      // The coordinates count for a custom space alone; for any other kind the six extra parts are
      // ignored.
      if (RGBPrimaries(pending.kind).isCustom()) {
        pending.withCoordinates = true;
        for (int i = 0; i < 6; ++i)
          pending.coordinates[i] = parts[i + 1].toDouble();
      }
    }
  }

  // A monitor calibrated in hardware keeps no further targets.
  o.hardwareCalibrated = flag(VDT_FN(KvProfileDisplayParamsGetApplyLinearVideoLuts));
  if (status != 0)
    return failed(QStringLiteral("KvProfileDisplayParamsGetApplyLinearVideoLuts() failed, error = %1.").arg(status));
  // Returning here leaves white point, tone curve, contrast and the Veilguard setting as the
  // options had them, in line with buildTargets, which sends native values for such a display.
  if (o.hardwareCalibrated)
    return true;

  // White point.
  const int whiteType = code(VDT_FN(KvProfileDisplayParamsGetWhitePointType));
  if (status != 0)
    return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetWhitePointType()"));
  auto readYxy = [&](double& Y, double& x, double& y) {
    status = 0;
    engine.call(VDT_FN(KvProfileDisplayParamsGetWhiteYxy), params, &Y,
                &x, &y, &status);
    return status == 0 || failed(QStringLiteral("Error calling KvProfileDisplayParamsSetWhiteYxy()"));
  };
  o.whitePointKind = whitePointKindOf(whiteType);
  switch (whiteType) {
    case 0: {
      const int index = code(VDT_FN(KvProfileDisplayParamsGetWhitePointCIEIlluminant));
      if (status != 0)
        return failed(QStringLiteral("Error calling KvProfileDisplayParamsSetWhitePointCIEIlluminant()"));
      o.illuminantIndex = index >= 0 && index <= 3 ? index : -1;
      break;
    }
    case 1: break;
    case 3:
    case 7: {
      double Y = 0, x = 0, y = 0;
      if (!readYxy(Y, x, y))
        return false;
      o.whiteYxy = {Y, x, y};
      if (whiteType == 7)
        o.whiteMeasurementSource = measureSourceCode(attributes.value(QStringLiteral("Whitepoint_Measurement_Mode")));
      break;
    }
    case 4: {
      // The engine keeps a u'v' white as its Y, x, y.
      double Y = 0, x = 0, y = 0;
      if (!readYxy(Y, x, y))
        return false;
      KvCT::UVPrimeColorValue uv;
      // Recomputed because the engine returns x and y: x 0.3127, y 0.3290 give u' 0.1978 and v'
      // 0.4683. Both forms are stored, as setWhitePoint sends the u', v' pair. A chromaticity that
      // cannot be converted fails the read.
      if (!uv.fromxy(x, y))
        return failed(QStringLiteral("Unknown  KvWhitepoint type"));
      o.whiteYxy = {Y, x, y};
      o.whiteUpVp = {uv.u(), uv.v()};
      break;
    }
    case 5:
      o.colorTemperature = code(VDT_FN(KvProfileDisplayParamsGetWhitePointDaylightTemp));
      if (status != 0)
        return failed(QStringLiteral("Error calling KvProfileDisplayParamsSetWhitePointDaylightTemp()"));
      break;
    case 6: {
      HeldHandles measured;
      status = 0;
      engine.call(VDT_FN(KvProfileDisplayParamsGetMeasuredWhitePoint), params,
                  &measured.string, &measured.color, &status);
      if (status != 0)
        return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetMeasuredWhitePoint()"));
      o.measuredWhiteName = uniStringToText(measured.string);
      const QList<double> values = coordinatesOf(measured.color);
      int64_t spaceStatus = 0;
      const int space = measured.color ? engine.call(VDT_FN(KvColorGetColorSpace), measured.color,
                                                     &spaceStatus)
                                       : -1;
      // A spectrum is kept as measured and also reduced to Y, x, y for the white point. If that
      // conversion fails, whiteYxy keeps its earlier value and the read goes on.
      if (space == 12) {
        o.measuredWhiteValues = values;
        // The number of values fixes the wavelengths at a 10 nm step: 31 values start at 400 and
        // end at 700 nm, while 36 start at 380 and end at 730 nm.
        const bool visibleOnly = values.size() == 31;
        KvCT::SpectralColorValue spectrum(std::vector<double>(values.cbegin(), values.cend()),
                                          KvCT::SpectralRange(int(values.size()), visibleOnly ? 400.0 : 380.0, 10.0),
                                          kCalibrationStandardKvGA);
        KvCT::XYZColorValue xyz;
        KvCT::YxyColorValue yxy;
        if (spectrum.convertEmissiveTo(xyz) && xyz.convertTo(yxy))
          o.whiteYxy = {yxy.Y(), yxy.x(), yxy.y()};
      } else if (space == 4 && values.size() == 3) {
        o.whiteYxy = values;
      }
      break;
    }
    default:
      return failed(QStringLiteral("Unknown  KvWhitepoint type"));
  }

  // Tone curve.
  const int gammaType = code(VDT_FN(KvProfileDisplayParamsGetGammaType));
  if (status != 0)
    return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetGammaType()"));
  // The two fixed curves need no number, so the options keep their previous gammaValue. The
  // remaining types read one below.
  if (gammaType == 5) {
    o.gammaKind = Options::GammaBt1886;
  } else if (gammaType == 2) {
    o.gammaKind = Options::GammaSrgb;
  } else {
    o.gammaValue = number(VDT_FN(KvProfileDisplayParamsGetGamma));
    if (status == 0 && gammaType == 1) {
      // The engine returns five curve terms and the exponent alone is kept, which matches the
      // writer sending fixed values for the other four.
      double gamma = 0, scale = 0, offset = 0, slope = 0, breakpoint = 0;
      engine.call(VDT_FN(KvProfileDisplayParamsGetCustomGamma), params, &gamma, &scale, &offset, &slope, &breakpoint, &status);
      if (status == 0)
        o.gammaValue = gamma;
    }
    if (status != 0)
      return failed(QStringLiteral("Error calling KvProfileDisplayParamsGet%1Gamma()")
                        .arg(gammaType == 1 ? QStringLiteral("Custom") : QString()));
    o.gammaKind = DisplayOptionNames::fromEngineGammaType(gammaType);
  }

  // Contrast.
  const QString contrastText = attributes.value(QStringLiteral("ContrastRatioType"));
  // Custom is the fallback for a missing entry and for text that is neither a known name nor a
  // known number. The name is tried first, then the number older files carry.
  int contrast = Options::ContrastCustom;
  if (!contrastText.isEmpty()) {
    if (const int named = Options::contrastKindFromName(contrastText); named != -2)
      contrast = named;
    else if (const int numbered = contrastKindNumbers().key(contrastText, -2); numbered != -2)
      contrast = numbered;
  }
  if (contrast == Options::ContrastFromProfile) {
    const QString path = attributes.value(QStringLiteral("ProfileForContrastRatio"));
    // The profile may have been moved or the settings may come from another computer. Without the
    // file there is nothing to take a contrast from, so the kind falls back to custom and the
    // ratio read below applies.
    if (!path.isEmpty() && QFileInfo(path).isFile())
      o.contrastProfilePath = path;
    else
      contrast = Options::ContrastCustom;
  }
  o.contrastKind = contrast;
  const double ratio = number(VDT_FN(KvProfileDisplayParamsGetContrastRatio));
  if (status != 0)
    return failed(QStringLiteral("KvProfileDisplayParamsGetContrastRatio() failed, error = %1.").arg(status));
  // The ratio is kept as a whole number: a value from the file beyond any
  // display (or not finite) is refused before it is converted.
  if (ratio != -1.0 && !(ratio >= 0.0 && ratio <= kMaxContrastRatio))
    return failed(QStringLiteral("Contrast ratio %1 of the display settings is out of range (0 to %2).")
                      .arg(ratio)
                      .arg(kMaxContrastRatio));
  // The fraction is dropped: 1000.7 becomes 1000. The value -1 is let through the range test on
  // purpose and stays -1, while a NaN fails both comparisons there and is refused.
  o.contrastRatio = int(ratio);
  const double black = number(VDT_FN(KvProfileDisplayParamsGetBlackLuminance));
  if (status != 0)
    return failed(QStringLiteral("KvProfileDisplayParamsGetBlackLuminance() failed, status = %1.").arg(status));
  // The kind has to be settled before this point, because it decides which field receives the
  // black luminance. For other kinds the number is dropped.
  if (o.contrastKind == Options::ContrastMeasuredBlackPoint)
    o.measuredBlackLuminance = black;
  else if (o.contrastKind == Options::ContrastCustomBlackPoint)
    o.customBlackLuminance = black;

  o.lumisense = flag(VDT_FN(KvProfileDisplayParamsGetUseCIECAM02));
  if (status != 0)
    return failed(QStringLiteral("Error calling KvProfileDisplayParamsGetUseCIECAM02()"));
  // Anything but "true" in some letter case reads as off, including a missing entry, so settings
  // without the key load with it off.
  o.veilguard = attributes.value(QStringLiteral("Veilguard")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
  return true;
}

}  // namespace

namespace {

bool readProfileSettings(DisplayProfileOptionsInfo& o, int64_t params) {
  // One row ties a getter to its code table and to the option it fills, so a further setting of
  // this sort needs a new row and no new code. The field pointers refer to the scratch options and
  // last for this call.
  struct Setting {
    vdt::binder::Exported<int32_t(Handle, int64_t*)> getter;
    const std::vector<int>* codes;
    int* field;
  };
  static const std::vector<int> kEmbeddedCodes{2, 4, 5};
  const Setting settings[] = {
      {VDT_FN(KvProfileDisplayParamsGetProfileVersion), &kProfileVersionCodes, &o.profileVersion},
      {VDT_FN(KvProfileDisplayParamsGetEmbeddedProfileVersion), &kEmbeddedCodes, &o.embeddedProfileVersion},
      {VDT_FN(KvProfileDisplayParamsGetChromaticAdaptation), &kChromaticAdaptationCodes, &o.chromaticAdaptation},
      {VDT_FN(KvProfileDisplayParamsGetProfileType), &kProfileTypeCodes, &o.profileType},
  };
  for (const Setting& s : settings) {
    int64_t status = 0;
    const int32_t code = displayEngine().call(s.getter, params, &status);
    if (status != 0) {
      // The getter carries its exported name, which lets one message serve all rows of the table.
      logDisplayFailure(QStringLiteral("Error calling %1()").arg(QString::fromLatin1(s.getter.name)));
      return false;
    }
    *s.field = positionOf(*s.codes, code);
  }
  return true;
}

}  // namespace

namespace {

bool readPatchSetOptions(DisplayProfileOptionsInfo& o, int64_t params) {
  int64_t status = 0;
  HeldHandles held;
  held.map =
      displayEngine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), params, &status);
  if (!held.map || status != 0) {
    logDisplayFailure(
        QStringLiteral("Error unmarshaling custom attributes in patch set options from cxf. Error code: %1")
            .arg(status));
    return false;
  }
  const QMap<QString, QString> attributes = VantorUtilities::fromNameValueMap(held.map);
  o.extractedImageFilePath = attributes.value(QStringLiteral("ExtractedImageFilePath"));
  KvCT::XYZColorValue white, black;
  // White and black are taken as a pair. If either is missing or unreadable both are reset, so a
  // new white is not combined with a black from an earlier measurement.
  if (xyzFromText(attributes.value(QStringLiteral("MeasuredWhiteResult")), white) &&
      xyzFromText(attributes.value(QStringLiteral("MeasuredBlackResult")), black)) {
    o.measuredWhite = white;
    o.measuredBlack = black;
  } else {
    o.measuredWhite = KvCT::XYZColorValue();
    o.measuredBlack = KvCT::XYZColorValue();
  }
  // A missing entry reads as size 0, and so does text that is no number. Sizes above 2 are kept as
  // they are, and createProfileParams then sends 0 grid points for them.
  o.standardChartType = attributes.value(QStringLiteral("StandardChartType"), QStringLiteral("0")).toInt();
  return true;
}

}  // namespace

namespace {

// A count as the writer writes one: decimal digits only.
bool isDisplayCountText(const QString& text) {
  // Starting from "not empty" matters, as the loop does not run for empty text and would otherwise
  // accept it.
  bool digits = !text.isEmpty();
  for (const QChar c : text)
    digits = digits && c.isDigit() && c.unicode() < 128;
  bool fits = false;
  // Catches digits that are too many for an int: "2147483647" fits and "2147483648" does not. The
  // loop above refuses signs, spaces and the digits of other scripts, for which isDigit is also
  // true.
  text.toInt(&fits);
  return digits && fits;
}

bool isDisplayNumberText(const QString& text) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

// Returns a sentence about the first damaged entry, or an empty string when none was found. It
// looks at text the readers would quietly replace by a default, for example a patch set size of
// "abc", which toInt reads as 0. A missing key is not damage, since the readers have a default for
// it.
QString attributeDamage(const QMap<QString, QString>& attributes) {
  const auto damaged = [](const QString& key, const QString& value, const QString& wanted) {
    // The value is cut to 40 characters to keep the message short. All three texts go into one arg
    // call, so a "%1" or "%3" inside the file's value is shown as it is and not filled in.
    return QStringLiteral("Its display setting \"%1\" holds \"%2\", which is no %3.").arg(key, value.left(40), wanted);
  };
  for (const char* key : {"MeasuredWhiteResult", "MeasuredBlackResult"}) {
    const auto it = attributes.constFind(QLatin1String(key));
    KvCT::XYZColorValue xyz;
    if (it != attributes.constEnd() && !xyzFromText(*it, xyz))
      return damaged(QLatin1String(key), *it, QStringLiteral("X|Y|Z of three numbers"));
  }
  if (const auto it = attributes.constFind(QStringLiteral("StandardChartType"));
      it != attributes.constEnd() && !isDisplayCountText(*it))
    return damaged(it.key(), *it, QStringLiteral("patch set size"));
  if (const auto it = attributes.constFind(QStringLiteral("RGBPrimaries")); it != attributes.constEnd()) {
    const QStringList parts = it->split(QLatin1Char('|'));
    // The size is tested before the parts are read. "6" passes as a bare kind and
    // "6|0.64|0.33|0.3|0.6|0.15|0.06" as a kind with coordinates, while "6|0.64" is refused for
    // its count and an empty entry for its missing number.
    bool read = (parts.size() == 1 || parts.size() == 7) && isDisplayCountText(parts[0]);
    for (int i = 1; i < parts.size() && read; ++i)
      read = isDisplayNumberText(parts[i]);
    if (!read)
      return damaged(it.key(), *it, QStringLiteral("colour space, or colour space and its six primaries"));
  }
  // The writer names a kind outside its table "Unknown" (the contrast from a
  // profile), which it has always written so.
  if (const auto it = attributes.constFind(QStringLiteral("ContrastRatioType"));
      it != attributes.constEnd() && Options::contrastKindFromName(*it) == -2 &&
      contrastKindNumbers().key(*it, -2) == -2 && *it != Options::contrastKindName(-2))
    return damaged(it.key(), *it, QStringLiteral("contrast kind"));
  if (const auto it = attributes.constFind(QStringLiteral("Veilguard"));
      it != attributes.constEnd() && it->compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
      it->compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
    return damaged(it.key(), *it, QStringLiteral("\"True\" or \"False\""));
  // The measurement sources are written in the user's language, which
  // another user's program need not know, and an ambient reading's "Lux" is
  // taken only when it is one: neither is checked.
  return QString();
}

}  // namespace DisplayEngineParams
