/*
 * Turns the chosen display profile options into a parameter object of the Vantor engine, whose
 * functions are called by name through a binder library. createProfileParams creates the object,
 * fills in contrast, patch plan, dictionary, version and attributes, and then lets buildTargets
 * set the tone curve, luminance and white point. setLuminance and setWhitePoint share
 * setMeasuredColor for values that come with a measurement name. Engine calls report through a
 * status number where zero means success; a fatal failure is logged and ends the build, and the
 * handles made so far are released. One attribute map travels through all the steps and collects
 * further pairs on the way.
 */
#include "DisplayProfileOptionsInfo.h"

#include "Binder.h"
#include "Logger.h"
#include "OptionLists.h"
#include "VantorSDKWrapper.h"
#include "VantorUtilities.h"

#include <QLocale>

#include <vector>

namespace {

using Handle = int64_t;

// Each call names its engine function by string and spells out the signature as a template
// argument. The compiler cannot check that signature against the engine, and the place of the
// status pointer varies: it precedes the value in the contrast ratio setter and follows it in the
// gamma setter. Copy the order per function, not from a neighbour.
vdt::binder::Library& displayEngine() { return vdt::binder::vantor(); }

// Engine codes of the option positions; -1 outside each table.
int codeOf(const std::vector<int>& table, int position) {
  // The lower bound is tested first and the size is cast to int, so a negative position is not
  // turned into a huge index. With the version table, position 1 gives 4, while -1 and 3 both give
  // -1.
  return position >= 0 && position < int(table.size()) ? table[size_t(position)] : -1;
}
// The index is the option's position, so inserting or sorting entries changes the meaning of
// positions already chosen. New entries belong at the end.
const std::vector<int> kProfileVersionCodes{2, 4, 5};
// The order is deliberate and not ascending: position 0 gives 2, position 1 gives 5 and position 3
// gives 4.
const std::vector<int> kChromaticAdaptationCodes{2, 5, 3, 4};
const std::vector<int> kProfileTypeCodes{0, 1, 2};

// Contrast kind names stored in the files; FromProfile has none.
QString contrastKindName(int kind) {
  // These strings end up in the profile as the ContrastRatioType attribute, so changing one alters
  // what readers of the profile find there.
  switch (kind) {
    case DisplayProfileOptionsInfo::ContrastNative: return QStringLiteral("Native");
    case DisplayProfileOptionsInfo::ContrastCustom: return QStringLiteral("Custom");
    case DisplayProfileOptionsInfo::ContrastIso287: return QStringLiteral("ISO_287");
    case DisplayProfileOptionsInfo::ContrastCustomBlackPoint: return QStringLiteral("CustomBlackPoint");
    case DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint: return QStringLiteral("MeasuredBlackPoint");
    default: return QStringLiteral("Unknown");
  }
}

// Uses as few digits as still read back to the same double, so 0.1 is written as 0.1 and nothing
// is lost. QString::number writes a decimal point whatever the user's locale is.
QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// Joins the three values with bars: 95.5, 100 and 108.25 become 95.5|100|108.25. No number written
// this way contains a bar, so the text can be split again.
QString xyzText(const KvCT::XYZColorValue& c) {
  return QStringLiteral("%1|%2|%3").arg(shortest(c.X()), shortest(c.Y()), shortest(c.Z()));
}

void logDisplayFailure(const QString& text) { logDisplayError(LOG_LOCATION, text); }

// Adds one pair; the engine's status, or 1 when a string could not be made.
int64_t addPair(Handle map, const QString& name, const QString& value) {
  return VantorUtilities::addNameValue(map, name, value) ? 0 : 1;
}

void releaseMap(Handle map) {
  // Zero means there is no map, which lets the destructor below call this at whatever point a
  // build stops.
  if (map)
    displayEngine().call<uint8_t(Handle)>("KvNameValueMapRelease", map);
}

// Parameters and a map that are released unless handed on.
struct BuildHandles {
  // Zero marks a handle that is not held. Every early return in createProfileParams relies on this
  // object for its cleanup, so a new handle of this kind should be stored here before anything can
  // fail.
  Handle params = 0;
  Handle map = 0;
  ~BuildHandles() {
    releaseMap(map);
    if (params)
      displayEngine().call<uint8_t(Handle)>("KvProfileDisplayParamsRelease", params);
  }
  // Returns the parameters and zeroes the field in one step, so the destructor skips them. The map
  // is not handed on and is still released.
  Handle take() { return std::exchange(params, 0); }
};

// One engine setter of the parameters whose status ends the build.
template <typename... Args>
bool fatalCall(const char* name, const QString& failure, Handle params, Args... args) {
  // A fresh status for each call, so an error left by an earlier call cannot end the build here.
  int64_t status = 0;
  // The argument types passed in become the engine signature, with the status pointer last.
  // Callers therefore cast with care: uint8_t{1} and a bare 1 would produce different signatures.
  // Functions that take the status earlier cannot go through this helper and are called directly.
  displayEngine().call<uint8_t(Handle, Args..., int64_t*)>(name, params, args..., &status);
  if (status != 0) {
    // The failure text must contain %1, which receives the status.
    logDisplayFailure(failure.arg(status));
    return false;
  }
  return true;
}

}  // namespace

DisplayProfileOptionsInfo::DisplayProfileOptionsInfo()
    : adjustBrightness(true), adjustContrast(true), adjustRGBGains(false) {}

// Gives the white point as Y, x, y, or an empty list when there is no target. Callers must test
// the size before indexing, since neither the stored list nor the converted pair is checked here.
QList<double> DisplayProfileOptionsInfo::targetWhitePoint() const {
  QList<double> xy;
  switch (whitePointKind) {
    case DaylightTemperature:
      xy = VantorUtilities::convertColorTempTo_xy(colorTemperature);
      break;
    case Illuminant:
      xy = VantorUtilities::standardDaylight_xy(illuminantIndex);
      break;
    case Native:
      // Native has no target to aim at, and the empty list says so. setMeasuredColor depends on
      // this to detect that it has no chromaticity to fall back on.
      return {};
    default:
      // Every other kind uses the stored list, including CustomUpVp, whose Y is taken from here,
      // and MeasuredFile.
      return whiteYxy;
  }
  // The two kinds that yield only x and y get a Y of 1.0 in front: 0.31 and 0.33 become 1.0, 0.31,
  // 0.33.
  return QList<double>{1.0} + xy;
}

void DisplayProfileOptionsInfo::attachDisplayProfileMetaData(int64_t map, int workflowType, int64_t& status) const {
  // Without a map the status is left untouched, so a caller has to set it beforehand.
  // createProfileParams has already ruled that case out.
  if (!map)
    return;
  // Workflow types 2 and 4 count as projectors. createProfileParams repeats this test for the
  // display type, and the two must agree or the dictionary will contradict the parameters.
  const bool projector = workflowType == 2 || workflowType == 4;
  // Six significant digits are kept, so 123.4567 is stored as 123.457. The second pair is added
  // only after the first succeeds, which keeps the first error from being overwritten.
  status = addPair(map, QStringLiteral("MeasuredAmbient"), QString::number(ambientLux, 'g', 6));
  if (status == 0)
    status = addPair(map, QStringLiteral("ProjectorProfile"),
                     projector ? QStringLiteral("True") : QStringLiteral("False"));
}

// Returns a parameter handle that the caller then owns and must release, or 0 after any fatal
// failure. The order matters: the attribute map has to be attached before buildTargets, which
// extends it.
int64_t DisplayProfileOptionsInfo::createProfileParams(int workflowType) {
  auto& engine = displayEngine();
  BuildHandles build;
  int64_t status = 0;
  build.params = engine.call<Handle(int64_t*)>("KvProfileDisplayParamsCreate", &status);
  // Both the handle and the status are tested; a handle returned together with an error is
  // released by build on the way out.
  if (!build.params || status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsCreate() failed, status = %1.").arg(status));
    return 0;
  }
  const Handle params = build.params;

  // Contrast and black targets, and the size of the patch plan.
  const double ratio = contrastKind != ContrastNative ? double(contrastRatio) : 0.0;
  status = 0;
  engine.call<uint8_t(Handle, int64_t*, double)>("KvProfileDisplayParamsSetContrastRatio", params, &status, ratio);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsSetContrastRatio() failed, status = %1.").arg(status));
    return 0;
  }
  // Only two contrast kinds carry a black level of their own. The rest send 0.0, so a value left
  // over from an earlier choice does not leak into the parameters.
  const double black = contrastKind == ContrastMeasuredBlackPoint ? measuredBlackLuminance
                       : contrastKind == ContrastCustomBlackPoint ? customBlackLuminance
                                                                  : 0.0;
  engine.call<uint8_t(Handle, int64_t*, double)>("KvProfileDisplayParamsSetBlackLuminance", params, &status, black);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvProfileDisplayParamsSetBlackLuminance() failed, status = %1.").arg(status));
    return 0;
  }
  // Chart types 0, 1 and 2 give 4, 5 and 7 grid points and 11, 19 and 27 initial patches. Type 2,
  // for instance, gives 11 + 8 * 2 = 27. An unknown type gives 0 for both, and the range test also
  // guards the index into the list.
  const bool knownChart = standardChartType >= 0 && standardChartType <= 2;
  const int32_t gridPoints = knownChart ? std::vector<int32_t>{4, 5, 7}[size_t(standardChartType)] : 0;
  const int32_t initialPatches = knownChart ? 11 + 8 * standardChartType : 0;
  if (!fatalCall("KvProfileDisplayParamsSetNumIterativeGridPoints",
                 QStringLiteral("KvProfileDisplayParamsSetNumIterativeGridPoints() failed, status = %1."), params,
                 gridPoints) ||
      !fatalCall("KvProfileDisplayParamsSetNumInitialPatchSet",
                 QStringLiteral("KvProfileDisplayParamsSetNumInitialPatchSet() failed, status = %1."), params,
                 initialPatches))
    return 0;

  // The profile's dictionary and its make-and-model tag.
  build.map = engine.call<Handle(int64_t*)>("KvNameValueMapCreate", &status);
  if (!build.map || status != 0) {
    logDisplayFailure(QStringLiteral("KvNameValueMapCreate() failed, status = %1.").arg(status));
    return 0;
  }
  // addCreatorApp reports through an int and not the 64-bit status used elsewhere, hence the
  // separate variable.
  int creator = 0;
  VantorSDKWrapper::instance()->addCreatorApp(build.map, &creator);
  if (creator != 0) {
    logDisplayFailure(QStringLiteral("attachOndranaMetadata() failed, status = %1.").arg(creator));
    return 0;
  }
  attachDisplayProfileMetaData(build.map, workflowType, status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("attachDisplayProfileMetaData() failed, status = %1.").arg(status));
    return 0;
  }
  if (!fatalCall("KvProfileDisplayParamsSetDictTagMap",
                 QStringLiteral("KvProfileDisplayParamsSetDictTagMap() failed, status = %1."), params, build.map))
    return 0;
  // The field is zeroed before the release runs, so the destructor cannot release this map again,
  // and build.map is free to hold the attribute map further down.
  releaseMap(std::exchange(build.map, 0));
  if (!fatalCall("KvProfileDisplayParamsSetWrite_mmod_Tag",
                 QStringLiteral("KvProfileDisplayParamsSetWrite_mmod_Tag() failed, status = %1."), params,
                 uint8_t{1}))
    return 0;
  uint32_t mmod[5] = {};
  // Fetches five values for the chosen display. The first one is not passed on; the setter below
  // takes the other four in the same order.
  engine.call<uint8_t(int32_t, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*, int64_t*)>(
      "KvGet_mmod_TagInfo", int32_t(displayIndex), &mmod[0], &mmod[1], &mmod[2], &mmod[3], &mmod[4], &status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("KvGet_mmod_TagInfo() failed, status = %1.").arg(status));
    return 0;
  }
  if (!fatalCall("KvProfileDisplayParamsSet_mmod_TagInfo",
                 QStringLiteral("KvProfileDisplayParamsSet_mmod_TagInfo() failed, status = %1."), params, mmod[1],
                 mmod[2], mmod[3], mmod[4]))
    return 0;

  // Profile settings.
  const bool projector = workflowType == 2 || workflowType == 4;
  // The calls run in turn and stop at the first failure, which logs its own message. A position
  // outside its table is not rejected here: it reaches the engine as -1. Profile version position
  // 2 becomes 5, and the embedded version is 5 for position 2 and -1 otherwise.
  if (!fatalCall("KvProfileDisplayParamsSetProfileVersion",
                 QStringLiteral("KvProfileDisplayParamsSetProfileVersion() failed, status = %1."), params,
                 int32_t(codeOf(kProfileVersionCodes, profileVersion))) ||
      !fatalCall("KvProfileDisplayParamsSetEmbeddedProfileVersion",
                 QStringLiteral("KvProfileDisplayParamsSetEmbeddedProfileVersion() failed, status = %1."), params,
                 int32_t(embeddedProfileVersion == 2 ? 5 : -1)) ||
      !fatalCall("KvProfileDisplayParamsSetChromaticAdaptation",
                 QStringLiteral("KvProfileDisplayParamsSetChromaticAdaptation() failed, status = %1."), params,
                 int32_t(codeOf(kChromaticAdaptationCodes, chromaticAdaptation))) ||
      !fatalCall("KvProfileDisplayParamsSetProfileType",
                 QStringLiteral("KvProfileDisplayParamsSetProfileType() failed, status = %1."), params,
                 int32_t(codeOf(kProfileTypeCodes, profileType))) ||
      !fatalCall("KvProfileDisplayParamsSetDisplayType",
                 QStringLiteral("KvProfileDisplayParamsSetDisplayType() failed, status = %1."), params,
                 int32_t(projector ? 0 : 1)))
    return 0;

  // Custom attributes: the parameters' own map, or a new one.
  build.map = engine.call<Handle(Handle, int64_t*)>("KvProfileDisplayParamsGetCustomAttributes", params, &status);
  // Failing to get an existing map is not an error in itself; only failing to create a replacement
  // ends the build. A map made here belongs to no parameters until it is set below.
  if (!build.map || status != 0) {
    build.map = engine.call<Handle(int64_t*)>("KvNameValueMapCreate", &status);
    if (!build.map || status != 0) {
      logDisplayFailure(QStringLiteral("KvNameValueMapCreate() failed, status = %1.").arg(status));
      return 0;
    }
  }
  QList<QPair<QString, QString>> attributes;
  // The path is added only when there is one, so a reader must take a missing key to mean that no
  // image was used.
  if (!extractedImageFilePath.isEmpty())
    attributes << qMakePair(QStringLiteral("ExtractedImageFilePath"), extractedImageFilePath);
  // The measured colours are written at full precision, and the chart type as its raw number, even
  // when it lies outside the known range.
  attributes << qMakePair(QStringLiteral("MeasuredWhiteResult"), xyzText(measuredWhite))
             << qMakePair(QStringLiteral("MeasuredBlackResult"), xyzText(measuredBlack))
             << qMakePair(QStringLiteral("StandardChartType"), QString::number(standardChartType))
             << qMakePair(QStringLiteral("ContrastRatioType"), contrastKindName(contrastKind));
  for (const auto& [name, value] : attributes) {
    status = addPair(build.map, name, value);
    if (status != 0) {
      logDisplayFailure(QStringLiteral("KvNameValueMapAddValue(%1) failed, status = %2.").arg(name).arg(status));
      return 0;
    }
  }
  // Hands the map over before the targets are built. The hardware calibrated route in buildTargets
  // does not hand it over again, so without this call those profiles would lack the attributes.
  if (!fatalCall("KvProfileDisplayParamsSetCustomAttributes",
                 QStringLiteral("KvProfileDisplayParamsSetCustomAttributes() failed, status = %1."), params,
                 build.map))
    return 0;

  // The map is only lent here; build keeps ownership and releases it after buildTargets returns.
  if (!buildTargets(params, build.map))
    return 0;
  return build.take();
}

// Takes one of two routes. A hardware calibrated display gets native targets and returns early;
// otherwise tone curve, luminance, contrast, CIECAM02 use and white point are set in turn, and a
// failure in any of them returns false.
bool DisplayProfileOptionsInfo::buildTargets(int64_t params, int64_t attributes) {
  auto& engine = displayEngine();
  int64_t status = 0;
  // The parameters keep a copy of the map: hand it over again after adding.
  auto handOver = [&] {
    return fatalCall("KvProfileDisplayParamsSetCustomAttributes",
                     QStringLiteral("KvProfileDisplayParamsSetCustomAttributes() failed, status = %1."), params,
                     attributes);
  };

  if (hardwareCalibrated) {
    // The monitor's own LUTs hold the calibration: native targets, linear
    // video-card LUTs.
    engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsSetNativeWhitePoint", params, &status);
    engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsSetNativeGamma", params, &status);
    engine.call<uint8_t(Handle, uint8_t, int64_t*)>("KvProfileDisplayParamsSetUseCIECAM02", params, 0, &status);
    engine.call<uint8_t(Handle, uint8_t, int64_t*)>("KvProfileDisplayParamsSetHitTargetLuminosity", params, 0,
                                                    &status);
    // On this route a failed luminance step is logged and the build goes on. Only the two LUT
    // settings at the end can make it return false.
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetHitTargetLuminosity return error, Error code: %1").arg(status));
    // Type 0 is the code setLuminance uses for a preset, here paired with the stored luminance
    // whatever luminanceKind says.
    engine.call<uint8_t(Handle, int32_t, int64_t*)>("KvProfileDisplayParamsSetLuminanceType", params, 0, &status);
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetLuminanceType return error, Error code: %1").arg(status));
    engine.call<uint8_t(Handle, double, int64_t*)>("KvProfileDisplayParamsSetTargetLuminosity", params, luminance,
                                                   &status);
    if (status != 0)
      logDisplayFailure(
          QStringLiteral("KvProfileDisplayParamsSetTargetLuminosity return error, Error code: %1").arg(status));
    return fatalCall("KvProfileDisplayParamsSetHasInternalLUTs",
                     QStringLiteral("Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: %1"),
                     params, uint8_t{1}) &&
           fatalCall("KvProfileDisplayParamsSetApplyLinearVideoLuts",
                     QStringLiteral("Failed to call KvProfileDisplayParamsSetApplyLinearVideoLuts with error code: %1"),
                     params, uint8_t{1});
  }

  // Tone curve.
  status = 0;
  // The sRGB and BT.1886 kinds ignore gammaValue. The custom kind passes it as the first of five
  // numbers, with 1.0 and three zeros behind it, and any remaining kind uses the one-number
  // setter. The status is tested once, after the switch, for all of them.
  switch (gammaKind) {
    case GammaCustom:
      engine.call<uint8_t(Handle, int64_t*, double, double, double, double, double)>(
          "KvProfileDisplayParamsSetCustomGamma", params, &status, gammaValue, 1.0, 0.0, 0.0, 0.0);
      break;
    case GammaSrgb:
      engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsSetSRGBGamma", params, &status);
      break;
    case GammaBt1886:
      engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsSetBT1886_EOTF", params, &status);
      break;
    default:
      engine.call<uint8_t(Handle, double, int64_t*)>("KvProfileDisplayParamsSetGamma", params, gammaValue, &status);
      break;
  }
  if (status != 0) {
    logDisplayFailure(QStringLiteral("Error setting gamma. Error code: %1").arg(status));
    return false;
  }
  status = 0;
  // Both results are needed. setLuminance returns false with the status still 0 for an unknown
  // kind, and it can return true with a non-zero status from its last engine call.
  if (!setLuminance(params, attributes, status) || status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to set luminance to the profile params. setLuminance() returned error code: %1")
            .arg(status));
    return false;
  }
  engine.call<uint8_t(Handle, int64_t*, double)>("KvProfileDisplayParamsSetContrastRatio", params, &status,
                                                 double(contrastRatio));
  if (status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to call KvProfileDisplayParamsSetContrastRatio with error code: %1").arg(status));
    return false;
  }
  // The lumisense switch is what turns CIECAM02 on; the hardware route above sends 0 regardless of
  // it.
  if (!fatalCall("KvProfileDisplayParamsSetUseCIECAM02",
                 QStringLiteral("Failed to call KvProfileDisplayParamsSetUseCIECAM02 with error code: %1"), params,
                 uint8_t(lumisense ? 1 : 0)))
    return false;
  status = 0;
  // As with luminance, false may come with status 0, for example when the stored white point has
  // too few values, so the log can show code 0 for a real failure.
  if (!setWhitePoint(params, attributes, status) || status != 0) {
    logDisplayFailure(
        QStringLiteral("Failed to set white point to the profile params. setWhitePoint() returned error code: %1")
            .arg(status));
    return false;
  }
  // Handing the map over this late also delivers the measurement mode pairs that setLuminance and
  // setWhitePoint may have added. They only change the map, so a pair added after this point would
  // not reach the parameters.
  if (addPair(attributes, QStringLiteral("Veilguard"), veilguard ? QStringLiteral("True") : QStringLiteral("False")) !=
          0 ||
      !handOver())
    return false;
  if (!fatalCall("KvProfileDisplayParamsSetHasInternalLUTs",
                 QStringLiteral("Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: %1"), params,
                 uint8_t{0}))
    return false;
  engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsPrint", params, &status);
  // Printing is only a diagnostic: its failure is logged, and the finished parameters still count
  // as built.
  if (status != 0)
    logDisplayFailure(QStringLiteral("Failed to call KvProfileDisplayParamsPrint with error code: %1").arg(status));
  return true;
}

// Writes engine errors into the caller's status and adds a pair to the map for a measured source.
// It can also change hitTargetLuminance, so it is not a pure read of the options.
bool DisplayProfileOptionsInfo::setLuminance(int64_t params, int64_t attributes, int64_t& status) {
  auto& engine = displayEngine();
  engine.call<uint8_t(Handle, double, int64_t*)>("KvProfileDisplayParamsSetAmbient", params, ambientLux, &status);
  if (status != 0)
    return false;
  // The codes sent are 0 for a preset, 1 for custom, 2 for native, 4 for same as white and 5 for
  // measured. The from-file case sends none and leaves the job to setMeasuredColor.
  auto type = [&](int32_t code) {
    engine.call<uint8_t(Handle, int32_t, int64_t*)>("KvProfileDisplayParamsSetLuminanceType", params, code, &status);
    return status == 0;
  };
  auto target = [&] {
    engine.call<uint8_t(Handle, double, int64_t*)>("KvProfileDisplayParamsSetTargetLuminosity", params, luminance,
                                                   &status);
    return status == 0;
  };
  switch (luminanceKind) {
    case LuminancePreset:
    case LuminanceCustom:
      if (!type(luminanceKind == LuminancePreset ? 0 : 1))
        return false;
      if (!target()) {
        logDisplayFailure(QStringLiteral("Error calling KvProfileDisplayParamsSetTargetLuminosity()"));
        return false;
      }
      break;
    case LuminanceFromFile:
      if (!setMeasuredColor(params, true, status))
        return false;
      break;
    case LuminanceNative:
      if (!type(2))
        return false;
      // Native luminance has no level to reach. This changes the options object itself, so the
      // flag stays false after the build, and the last call of this method sends 0.
      hitTargetLuminance = false;
      break;
    case LuminanceSameAsWhite:
      if (!type(4))
        return false;
      // For this kind the target is optional: the result is ignored and the status cleared,
      // because buildTargets would otherwise take the leftover error for a failed luminance step.
      target();
      status = 0;
      break;
    case LuminanceMeasured:
      if (!type(5) || !target())
        return false;
      if (addPair(attributes, QStringLiteral("Luminance_Measurement_Mode"),
                  OptionLists::measureSourceChoices(false).value(luminanceMeasurementSource)) != 0) {
        // addPair does not touch the status, so it is set by hand; without this the caller would
        // log code 0.
        status = 1;
        return false;
      }
      break;
    default:
      logDisplayFailure(QStringLiteral("Unknown luminance source type"));
      return false;
  }
  // Comes after the switch because the native case may just have cleared the flag. An error here
  // is reported through the status alone, which the caller tests.
  engine.call<uint8_t(Handle, uint8_t, int64_t*)>("KvProfileDisplayParamsSetHitTargetLuminosity", params,
                                                  uint8_t(hitTargetLuminance ? 1 : 0), &status);
  return true;
}

bool DisplayProfileOptionsInfo::setWhitePoint(int64_t params, int64_t attributes, int64_t& status) {
  auto& engine = displayEngine();
  // Worked out once for all kinds, although only the cases that send coordinates read it.
  const QList<double> target = targetWhitePoint();
  // Logs and yields false in one expression, so a case can return it directly or behind an ||
  // test.
  auto failed = [&](const char* text) {
    logDisplayFailure(QString::fromLatin1(text));
    return false;
  };
  switch (whitePointKind) {
    case DaylightTemperature:
      engine.call<uint8_t(Handle, int32_t, int64_t*)>("KvProfileDisplayParamsSetWhitePointDaylightTemp", params,
                                                      int32_t(colorTemperature), &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhitePointDaylightTemp()");
    case CustomXy:
    case Measured: {
      // Y, x and y are all indexed below, so a shorter list must stop here.
      if (target.size() < 3)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYxy()");
      // Both kinds send the same coordinates and differ only in the source code, 7 for measured
      // and 3 for custom. The measured kind also records how the reading was taken.
      engine.call<uint8_t(Handle, double, double, double, int32_t, int64_t*)>(
          "KvProfileDisplayParamsSetWhiteYxy", params, target[0], target[1], target[2],
          int32_t(whitePointKind == Measured ? 7 : 3), &status);
      if (status != 0)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYxy()");
      if (whitePointKind == Measured &&
          addPair(attributes, QStringLiteral("Whitepoint_Measurement_Mode"),
                  OptionLists::measureSourceChoices(false).value(whiteMeasurementSource)) != 0) {
        status = 1;
        return false;
      }
      return true;
    }
    case CustomUpVp:
      // Combines two fields: Y comes from the first entry of whiteYxy, by way of targetWhitePoint,
      // and the chromaticity from whiteUpVp. Both must be filled, even though the x and y in the
      // first are not used.
      if (target.isEmpty() || whiteUpVp.size() < 2)
        return failed("Error calling KvProfileDisplayParamsSetWhiteYupvp()");
      engine.call<uint8_t(Handle, double, double, double, int64_t*)>(
          "KvProfileDisplayParamsSetWhiteYupvp", params, target[0], whiteUpVp[0], whiteUpVp[1], &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhiteYupvp()");
    case Illuminant:
      // Indices 0 to 3 pass unchanged, and anything else, such as 4, is sent as -1 and left for
      // the engine to judge.
      engine.call<uint8_t(Handle, int32_t, int64_t*)>("KvProfileDisplayParamsSetWhitePointCIEIlluminant", params,
                                                      int32_t(illuminantIndex >= 0 && illuminantIndex <= 3
                                                                  ? illuminantIndex
                                                                  : -1),
                                                      &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetWhitePointCIEIlluminant()");
    case Native:
      engine.call<uint8_t(Handle, int64_t*)>("KvProfileDisplayParamsSetNativeWhitePoint", params, &status);
      return status == 0 || failed("Error calling KvProfileDisplayParamsSetNativeWhitePoint()");
    case MeasuredFile:
      // No file is opened: the name and values are already stored in the options. The helper does
      // its own logging.
      return setMeasuredColor(params, false, status);
    default:
      return failed("Unknown Whitepoint type");
  }
}

// Wraps a name and a list of numbers in engine objects and hands both to the luminance or the
// white point setter, as luminanceStep selects.
bool DisplayProfileOptionsInfo::setMeasuredColor(int64_t params, bool luminanceStep, int64_t& status) {
  auto& engine = displayEngine();
  const QString name = luminanceStep ? measuredLuminanceName : measuredWhiteName;
  QList<double> values = luminanceStep ? measuredLuminanceValues : measuredWhiteValues;
  // With no stored values, the target white stands in. For luminance its Y is replaced: a
  // luminance of 120 with white 1.0, 0.31, 0.33 gives 120, 0.31, 0.33. A native white leaves the
  // list empty, and the size check below rejects it.
  if (values.isEmpty()) {
    const QList<double> white = targetWhitePoint();
    values = luminanceStep ? (white.size() >= 3 ? QList<double>{luminance, white[1], white[2]} : QList<double>{})
                           : white;
  }
  // The temporary UTF-8 bytes live until this statement ends, so the pointer is valid during the
  // call but must not be kept beyond it.
  const Handle text = engine.call<Handle(const char*)>("KvUniStringCreate", name.toUtf8().constData());
  if (!text) {
    logDisplayFailure(QStringLiteral("Got NULL KvUniStringRef for %1").arg(name));
    return false;
  }
  // Releases both objects on every later return, after the setter has run. The text was tested
  // before this object is made, so only the colour can still be 0.
  struct Release {
    Handle text = 0, color = 0;
    ~Release() {
      displayEngine().call<uint8_t(Handle)>("KvUniStringRelease", text);
      if (color)
        displayEngine().call<uint8_t(Handle)>("KvColorRelease", color);
    }
  } held{text};
  // The number of values decides how they are read: 3 gives code 4, 31 or 36 gives code 12. Any
  // other count, including none, keeps -1 and fails.
  int32_t space = -1;
  if (values.size() == 3)
    space = 4;  // Y x y
  else if (values.size() == 36 || values.size() == 31)
    space = 12;  // spectral
  if (space < 0) {
    logDisplayFailure(QStringLiteral("Unhandled number of cordinates for ambient measurements : %1").arg(values.size()));
    return false;
  }
  const std::vector<double> coordinates(values.cbegin(), values.cend());
  // The count is passed next to the pointer and must match it, so both come from the same vector,
  // which outlives the call.
  held.color = engine.call<Handle(const double*, int32_t, int32_t, int64_t, int64_t*)>(
      "KvColorCreate", coordinates.data(), int32_t(coordinates.size()), space, int64_t{0}, &status);
  if (!held.color || status != 0) {
    logDisplayFailure(QStringLiteral("Error calling KvColorCreate() while trying to set measured luminance"));
    return false;
  }
  // The luminance setter takes one more argument than the white point setter, the stored
  // luminance, placed after the status pointer.
  if (luminanceStep)
    engine.call<uint8_t(Handle, Handle, Handle, int64_t*, double)>("KvProfileDisplayParamsSetMeasuredLuminance",
                                                                   params, text, held.color, &status, luminance);
  else
    engine.call<uint8_t(Handle, Handle, Handle, int64_t*)>("KvProfileDisplayParamsSetMeasuredWhitePoint", params,
                                                           text, held.color, &status);
  if (status != 0) {
    logDisplayFailure(QStringLiteral("Error calling KvProfileDisplayParamsSetMeasuredLuminance()"));
    return false;
  }
  return true;
}

DisplayProfileOptionsInfo* sharedDisplayProfileOptions() {
  // Created on the first call and, since C++11, only once even if several threads arrive together.
  // It is never deleted, so the pointer stays valid while other static objects are destroyed at
  // exit. All callers share this one object, and a change made by one is seen by the rest.
  static DisplayProfileOptionsInfo* const options = new DisplayProfileOptionsInfo;
  return options;
}
