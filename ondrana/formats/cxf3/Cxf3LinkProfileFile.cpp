/*
 * Builds device links through the engine and holds both versions of the link document.
 * buildLinkProfile starts from the LinkBuildSettings: getLinkProfileParamsRefCopy turns them into
 * engine parameters with the cxf3link helpers, setLinkData adds the patches of each side, and the
 * engine then creates the link with its metadata. The setters work on a bare parameter handle and
 * answer with a bool, so the first refusal ends the chain. Engine objects made on the way sit in
 * holders that release them on return, unless they are handed to the caller. Printer profiles go
 * to a registered build hook instead.
 */
#include "formats/cxf3/Cxf3LinkProfileFile.h"
#include "ExportedFunctions.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/LinkBuildSettings.h"
#include "formats/cxf3/ProfileBuildHook.h"
#include "core/Logger.h"
#include "core/MultiLogger.h"
#include "core/IccVersions.h"
#include "core/BaseSettings.h"
#include "core/PatchVec.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <algorithm>
#include <memory>
#include <vector>

// A macro and not a function, so that __LINE__ gives the place of the log call itself.
#define LINK_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

// Named, not anonymous: the library is built in unity batches.
namespace cxf3link {

// The engine's link types.
enum { kLinkTypeBlackGenParameters = 0, kLinkTypePreserveBlackChannel = 1, kLinkTypeSpectralMatch = 2 };

// Link parameters, released at the end of the scope unless handed out.
struct LinkParams : cxfhandles::Held {
  // Starts without a handle; it is filled later through reset() or out().
  LinkParams() : Held(VDT_FN(KvLinkProfileParamsRelease)) {}
};
struct BlackGeneration : cxfhandles::Held {
  // Takes over the handle it is given, so an engine result can be wrapped directly in the call
  // that makes it.
  explicit BlackGeneration(int64_t handle = 0) : Held(VDT_FN(KvBlackGenerationRelease), handle) {}
};

// The link's total ink: the coverage chosen, never more than the
// destination's profile allows.
int32_t linkInkLimit(const LinkBuildSettings& link) {
  // A profile limit of 0 or less counts as no limit: 400 chosen with 320 allowed gives 320, with 0
  // allowed it stays 400.
  const int chosen = link.totalInkCoverage;
  const int allowed = link.sides[1].inkLimit;
  return int32_t(allowed > 0 ? std::min(chosen, allowed) : chosen);
}

// One setter of the link parameters taking a number; false, with the text
// logged, when the engine refuses.
template <typename Value>
bool setLinkValue(int64_t params, vdt::binder::Exported<uint8_t(int64_t, Value, int64_t*)> call,
                  std::type_identity_t<Value> value, const QString& failureText) {
  // Value comes from the engine function's signature alone: type_identity_t keeps the argument out
  // of the deduction, so it converts to the setter's type instead of clashing with it. The failure
  // text must have one place marker left for the error code.
  int64_t err = 0;
  cxfhandles::engine().call(call, params, value, &err);
  if (err == 0) return true;
  logError(LINK_LOCATION, failureText.arg(err));
  return false;
}

// Fills in the function's name and puts a literal "%1" where the code belongs, so the result is
// still a template: "Failed calling X() returned error code: %1". setLinkValue fills the rest once
// the code is known.
template <typename Signature>
QString setterFailure(vdt::binder::Exported<Signature> call) {
  return QStringLiteral("Failed calling %1() returned error code: %2").arg(QLatin1String(call.name), QStringLiteral("%1"));
}

// The workflow's gamut-mapping choices 0..3 in engine terms; -1 for others.
int32_t engineGamutMapping(int choice) {
  // The position is the workflow's choice, the entry the engine's number: choice 0 gives 2, choice
  // 3 gives 1. The range test runs before the table is read.
  static const int32_t mappings[] = {2, 3, 0, 1};
  return choice >= 0 && choice < 4 ? mappings[choice] : -1;
}

// The name serves the log text only and has to be kept in step with `type` by the caller.
bool setLinkType(int64_t params, int32_t type, const char* typeName) {
  int64_t err = 0;
  cxfhandles::engine().call(VDT_FN(KvLinkProfileParamsSetLinkType), params, type, &err);
  if (err == 0) return true;
  logError(LINK_LOCATION,
           QStringLiteral("Failed calling KvLinkProfileParamsSetLinkType(%1) with returned error code: %2")
               .arg(QLatin1String(typeName))
               .arg(err));
  return false;
}

// Black generation by its parameters, with the black generation given.
bool setBlackGeneration(int64_t params, int64_t blackGeneration) {
  // The type goes in first; if the engine refuses it, the black generation is not handed over. A
  // failure of the second call leaves the type already set in the parameters.
  if (!setLinkType(params, kLinkTypeBlackGenParameters, "kKvLinkType_BlackGenParameters")) return false;
  int64_t err = 0;
  cxfhandles::engine().call(VDT_FN(KvLinkProfileParamsSetBlackGeneration), params,
                            blackGeneration, &err);
  if (err == 0) return true;
  logError(
      LINK_LOCATION,
      QStringLiteral("Failed calling KvLinkProfileParamsSetBlackGeneration() with returned error code: %1").arg(err));
  return false;
}

// The black generation the printer profile of data set 1 was built with,
// read from the CxF3 data it carries.
bool blackGenerationFromProfile(int64_t params, const LinkBuildSettings& link) {
  const QString path = link.sides[1].profilePath;
  // Without a profile there is nothing to read; this refusal writes no log line, unlike the ones
  // below.
  if (path.isEmpty()) return false;
  UniStringHolder profilePath(path);
  int64_t err = 0;
  cxfhandles::String text(
      cxfhandles::engine().call(VDT_FN(KvProfileGetCxfDataBuffer), profilePath.handle(), &err));
  if (!text || err != 0) {
    logError(LINK_LOCATION,
             QStringLiteral("Failed calling KvProfileGetCxfDataBuffer() with returned error code: %1").arg(err));
    return false;
  }
  // The parameters are unmarshalled through an open engine stream. It is declared before the
  // objects read with it and so is released after them, as locals go in reverse order.
  cxfhandles::Stream stream;
  if (!stream.isOpen()) {
    logError(LINK_LOCATION,
             QStringLiteral("Failed calling KvCxf3OpenStream() with returned error code: %1").arg(stream.openError()));
    return false;
  }
  // Receives the engine's message text. It is not logged, but the holder is needed to release the
  // string.
  cxfhandles::String message;
  cxfhandles::PrinterParams printerParams(cxfhandles::engine().call(VDT_FN(KvUnmarshalProfileParamsFromCxf3), stream.get(), text.get(), message.out(), &err));
  if (!printerParams || err != 0) {
    logError(LINK_LOCATION,
             QStringLiteral("Failed calling KvUnmarshalProfileParamsFromCxf3() with returned error code: %1").arg(err));
    return false;
  }
  // The copy is an object of its own with its own release, separate from the printer parameters it
  // was taken from.
  BlackGeneration blackGeneration(cxfhandles::engine().call(VDT_FN(KvProfilePrinterParamsBlackGenerationCopy), printerParams.get(), &err));
  if (!blackGeneration || err != 0) {
    logError(LINK_LOCATION,
             QStringLiteral("Failed calling KvProfilePrinterParamsBlackGenerationCopy() with returned error code: %1")
                 .arg(err));
    return false;
  }
  // The local holder keeps the handle valid until the setter has returned and releases it
  // afterwards.
  return setBlackGeneration(params, blackGeneration.get());
}

// Made from the curve given (none: the option's own curve).
bool createdBlackGeneration(int64_t params, bool useMaximumBlack, bool intelligentBlack, const double* kValues,
                            const double* lValues, int32_t count, int32_t option, double blackWidth) {
  // The two curve arrays are read in parallel and must both have `count` values; null pointers go
  // with a count of 0. The object made here lives just long enough to be set on the parameters.
  int64_t err = 0;
  BlackGeneration blackGeneration(
      cxfhandles::engine()
          .call(VDT_FN(KvBlackGenerationCreate), int32_t(useMaximumBlack), int32_t(intelligentBlack), kValues, lValues, count,
              option, blackWidth, &err));
  if (!blackGeneration || err != 0) {
    logError(LINK_LOCATION,
             QStringLiteral("Failed calling KvBlackGenerationCreate() with returned error code: %1").arg(err));
    return false;
  }
  return setBlackGeneration(params, blackGeneration.get());
}

// Takes nothing from the workflow's black settings: maximum and intelligent black are on, no curve
// is passed, the option is 7 and the black width 100.
bool fixedBlackGeneration(int64_t params) {
  return createdBlackGeneration(params, true, true, nullptr, nullptr, 0, 7, 100.0);
}

// The preset curve of the "BlackCurve" choice from the black start and the
// maximum black amount.
bool presetBlackGeneration(int64_t params, const LinkBuildSettings& record) {
  // Indexed by the curve choice: 0 gives 3, 1 gives 1, 2 gives 5. The number then goes through
  // validBlackGenerationType, and that result is used both to fetch the curve and to create the
  // black generation.
  static const int presets[] = {3, 1, 5};
  // Only the three choices name a curve.
  if (record.blackCurve < 0 || record.blackCurve > 2) return false;
  const int32_t option = BaseSettings::validBlackGenerationType(presets[record.blackCurve]);
  // The engine points these at its own memory, so they are not released here.
  const double* kValues = nullptr;
  const double* lValues = nullptr;
  int32_t count = 0;
  const int64_t err =
      cxfhandles::engine().call(VDT_FN(KvBlackGenerationGetPresetBlackCurve), option, &kValues, &lValues, &count, double(record.blackStart),
          double(record.maxBlack));
  // An error code of 0 is not enough: the copies below need two real arrays and a positive count.
  if (err != 0 || !kValues || !lValues || count <= 0) {
    logError(
        LINK_LOCATION,
        QStringLiteral("Failed calling KvBlackGenerationGetPresetBlackCurve() with returned error code: %1").arg(err));
    return false;
  }
  // The curve stays valid only until the engine's next call of its kind.
  const std::vector<double> k(kValues, kValues + count);
  // Both arrays have to be copied before createdBlackGeneration calls the engine again.
  const std::vector<double> l(lValues, lValues + count);
  return createdBlackGeneration(params, record.maximumBlack, record.intelligentBlack, k.data(), l.data(), count, option,
                                double(record.blackWidth));
}

// The link type and black generation of "LinkBlackGenerationType"; an RGB
// data set 0 keeps the engine's default for the black-generation types.
bool setLinkTypeOfWorkflow(int64_t params, const LinkBuildSettings& link, bool rgb) {
  // For RGB, types 1 to 4 succeed without an engine call, as `rgb ||` stops before the helper;
  // types 0 and 5 are set in either case. Type 2 on CMYK sets the black-preserving type, on RGB it
  // changes nothing.
  switch (link.blackGenerationType) {
    case 0:
      return setLinkType(params, kLinkTypeBlackGenParameters, "kKvLinkType_BlackGenParameters");
    case 1:
      return rgb || blackGenerationFromProfile(params, link);
    case 2:
      return rgb || setLinkType(params, kLinkTypePreserveBlackChannel, "kKvLinkType_PreserveBlackChannel");
    case 3:
      return rgb || fixedBlackGeneration(params);
    case 4:
      return rgb || presetBlackGeneration(params, link);
    case 5:
      return setLinkType(params, kLinkTypeSpectralMatch, "kKvLinkType_SpectralMatch");
    // A type outside 0 to 5 counts as success and leaves the parameters' link type untouched.
    default:
      return true;
  }
}

// Preserved colours in the order they are handed over: the workflow's
// colour kind, the engine's component and its name in the log.
struct PreservedColor {
  // `kind` indexes LinkBuildSettings::preserved while `component` goes to the engine; the two
  // numberings differ for magenta and yellow.
  int kind;
  int32_t component;
  const char* name;
};
// Magenta is kind 1 but component 2, yellow kind 2 but component 1. The kinds run from 0 to 6, so
// `preserved` needs at least seven entries.
const PreservedColor kPreservedColors[] = {
    {3, 3, "COMPONENT_BLACK"}, {0, 0, "COMPONENT_CYAN"},  {1, 2, "COMPONENT_MAGENTA"}, {2, 1, "COMPONENT_YELLOW"},
    {4, 4, "COMPONENT_RED"},   {5, 5, "COMPONENT_GREEN"}, {6, 6, "COMPONENT_BLUE"},
};

bool setPreservedColors(int64_t params, const LinkBuildSettings& link) {
  for (const PreservedColor& color : kPreservedColors) {
    const LinkPreservedColor& kept = link.preserved[color.kind];
    // A colour that is not kept is skipped without a call and stays at the engine's default.
    if (!kept.preserve) continue;
    int64_t err = 0;
    // The engine counts the mapping from one higher than the workflow: a stored 0 is passed as 1.
    cxfhandles::engine().call(VDT_FN(KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings), params, color.component,
        int32_t(kept.level), int32_t(kept.spread), int32_t(kept.mapping + 1), &err);
    // The first refusal ends the loop. Colours set before it remain in the parameters, which
    // getLinkProfileParamsRefCopy then drops.
    if (err != 0) {
      logError(LINK_LOCATION,
               QStringLiteral("Failed calling KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings() "
                              "with %1 returned error code: %2")
                   .arg(QLatin1String(color.name))
                   .arg(err));
      return false;
    }
  }
  return true;
}

}  // namespace cxf3link

// The caller owns the returned document. An unknown version gives null, so the result has to be
// tested before use.
Cxf3LinkProfileFile* Cxf3LinkProfileFile::create(const QString& path, int version) {
  Cxf3LinkProfileFile* document = nullptr;
  if (version == kVersion1_1)
    document = new Cxf3LinkProfileFile1_1(KvCT::ColorToolsLogger::getStream(0));
  else if (version == kVersion1_0)
    document = new Cxf3LinkProfileFile(KvCT::ColorToolsLogger::getStream(0));
  if (document) document->setPath(path);
  return document;
}

// Refuses each call with a logged error and touches none of its arguments.
bool Cxf3LinkProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, int64_t) {
  reportError(
      LINK_LOCATION,
      QStringLiteral("Cxf3LinkProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(path_));
  return false;
}

// The printer-profile build on this document, which the builds hand over at
// start; the engine's code stays inside.
bool Cxf3LinkProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                         int64_t progressControl) {
  // The hook has to be registered before the first build; calling it unset would fail at run time
  // instead of giving a logged refusal.
  if (!Cxf3Hooks::printerProfileBuild) {
    reportError(LINK_LOCATION,
                QStringLiteral("Cxf3LinkProfileFile1_1::saveProfile(%1): no profile build is registered.").arg(path_));
    return false;
  }
  int err = 0;
  return Cxf3Hooks::printerProfileBuild(*this, chart, settings, lighting, progressControl, err);
}

// Runs in a fixed order: parameters, metadata, patch data of side 0 and side 1, then the engine's
// build, which needs all of them. A failing step returns false at once, and the holders release
// what was made so far.
bool Cxf3LinkProfileFile1_1::buildLinkProfile(const QString& outputPath, int condition0, int condition1, int& err,
                                              int64_t progressControl, const LinkBuildSettings* settings) {
  // `err` carries the engine's codes only: a refusal before the engine is
  // asked leaves the caller's value.
  if (!settings) {
    reportError(LINK_LOCATION, QStringLiteral("Can't build profile; not on a link profile workflow."));
    return false;
  }
  const QString path0 = settings->sides[0].profilePath;
  const QString path1 = settings->sides[1].profilePath;

  cxf3link::LinkParams params;
  // The parameters can be handed out even when the result is false, for a refused link type.
  // Receiving them in a holder releases them on that path too.
  const bool haveParams = getLinkProfileParamsRefCopy(*params.out(), settings);
  if (!haveParams) {
    reportError(LINK_LOCATION, QStringLiteral("getLinkProfileParamsRefCopy() failed."));
    return false;
  }

  int64_t engineErr = 0;
  cxfhandles::NameValueMap metadata(cxfhandles::engine().call(VDT_FN(KvNameValueMapCreate), &engineErr));
  // From here on the caller's value is overwritten, with 0 on success. A later refusal by
  // setLinkData therefore returns false with `err` at 0, and only the log tells the reason.
  err = int(engineErr);
  if (engineErr != 0 || !metadata) {
    reportError(LINK_LOCATION, QStringLiteral("Error calling KvNameValueMapCreate()"));
    return false;
  }
  // The settings are const, so the attributes are taken as a local map; Qt shares the data until
  // one side changes it.
  QMap<QString, QString> attributes = settings->settingsAttributes;
  VantorUtilities::toNameValueMap(metadata.get(), attributes);
  VantorSDKWrapper::instance()->addCreatorApp(metadata.get(), &err);
  if (err != 0) {
    reportError(LINK_LOCATION, QStringLiteral("Error attaching meta data"));
    return false;
  }
  VantorSDKWrapper::instance()->addDeviceLinkProfileNames(metadata.get(), path0, path1, &err);
  if (err != 0) {
    reportError(LINK_LOCATION, QStringLiteral("Error attaching meta data"));
    return false;
  }

  // The sides go in through a document of their own, on this one's log.
  const auto sides = std::make_unique<Cxf3LinkProfileFile1_1>(log_);
  const int colorSpace0 = settings->sides[0].colorSpace;
  const int colorSpace1 = settings->sides[1].colorSpace;
  // Side 0 goes in as the engine's target data and side 1 as its source data, the reverse of the
  // words in the log messages. getLinkProfileParamsRefCopy assigns the sides the same way, so both
  // places must change together. Each side must have its chart set.
  if (!sides->setLinkData(params.get(), settings->sides[0].chart->getCorePatches(), false, condition0, colorSpace0)) {
    reportError(LINK_LOCATION, QStringLiteral("Failed to set source data from %1 into link params.").arg(path0));
    return false;
  }
  if (!sides->setLinkData(params.get(), settings->sides[1].chart->getCorePatches(), true, condition1, colorSpace1)) {
    reportError(LINK_LOCATION, QStringLiteral("Failed to set destination data from %1 into link params.").arg(path1));
    return false;
  }

  UniStringHolder output(outputPath);
  engineErr = 0;
  const int64_t link = cxfhandles::engine().call(VDT_FN(KvLinkProfileCreateAdv), params.get(), output.handle(), metadata.get(), progressControl, &engineErr);
  err = int(engineErr);
  // The handle is not needed further, so it is released at once, whatever the error code says.
  if (link) cxfhandles::engine().call(VDT_FN(KvDeviceProfileRelease), link);
  // Code 53 counts as success even without a link handle. `err` still holds the 53, so a caller
  // must judge by the returned bool and not by `err` being 0.
  return (link != 0 && engineErr == 0) || engineErr == 53;
}

// `params` is zeroed first, so a caller that gets false can tell by a nonzero value that it still
// received parameters to release.
bool Cxf3LinkProfileFile1_1::getLinkProfileParamsRefCopy(int64_t& params, const LinkBuildSettings* link) {
  params = 0;
  if (!link) return false;
  const LinkBuildSettings& record = *link;

  const int colorSpace1 = record.sides[1].colorSpace;
  const int colorSpace0 = record.sides[0].colorSpace;
  if (!record.sides[1].colorSpaceKnown() || !record.sides[0].colorSpaceKnown()) {
    logError(LINK_LOCATION, QStringLiteral("Error getting colorspace."));
    return false;
  }
  int64_t err = 0;
  // Owns the new parameters while they are being filled; a return before take() releases them.
  cxf3link::LinkParams made;
  // Side 1 comes first here, matching its role as the engine's source.
  made.reset(cxfhandles::engine().call(VDT_FN(KvLinkProfileParamsCreate), int32_t(colorSpace1), int32_t(colorSpace0), &err));
  if (err != 0 || !made) {
    logError(LINK_LOCATION, QStringLiteral("Failed to create a reference to the profile params. "
                                           "KvLinkProfileParamsCreate() returned error code: %1")
                                .arg(err));
    return false;
  }
  const int64_t p = made.get();
  // Colour space 5 is RGB. This flag looks at side 0 only; the ink limit below also tests side 1.
  const bool rgb = colorSpace0 == 5;
  // One chain of &&: the first refused setter stops the rest and is the one that gets logged.
  // Source setters take their values from side 1, target setters from side 0. The version fields
  // are list indexes and must be turned into ICC versions before the engine sees them.
  const bool settingsSet =
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetProfileVersion),
                             OptionLists::iccVersionForIndex(record.profileVersion),
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetProfileVersion))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetEmbeddedProfileVersion),
                             OptionLists::iccVersionForIndex(record.embeddedProfileVersion),
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetEmbeddedProfileVersion))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetGamutMapping),
                             cxf3link::engineGamutMapping(record.colorMapping),
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetGamutMapping))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetTargetPerceptualSaturation),
                             record.sides[0].perceptualSaturation,
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetTargetPerceptualSaturation))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetTargetPerceptualContrast),
                             record.sides[0].perceptualContrast,
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetTargetPerceptualContrast))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetSourcePerceptualSaturation),
                             record.sides[1].perceptualSaturation,
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetSourcePerceptualSaturation))) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetSourcePerceptualContrast),
                             record.sides[1].perceptualContrast,
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetSourcePerceptualContrast))) &&
      // An RGB output has no inks to limit; the engine refuses a limit for
      // it, which would fail every link to an RGB printer.
      (rgb || colorSpace1 == 5 ||
       cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetInkLimit), cxf3link::linkInkLimit(record),
                              cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetInkLimit)))) &&
      cxf3link::setPreservedColors(p, record) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetSourceSmoothing), record.sides[1].smoothing,
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetSourceSmoothing))) &&
      cxf3link::setLinkValue(
          p, VDT_FN(KvLinkProfileParamsSetTargetSmoothing), record.sides[0].smoothing,
          QStringLiteral("Failed calling KvLinkProfileParamsSetTargetSmoothing() with INPUT_SRC "
                         "returned error code: %1")) &&
      cxf3link::setLinkValue(p, VDT_FN(KvLinkProfileParamsSetTableDimensions),
                             int32_t(record.linkTableGridPoints),
                             cxf3link::setterFailure(VDT_FN(KvLinkProfileParamsSetTableDimensions)));
  // Here `params` is still 0 and the holder releases the half-filled parameters.
  if (!settingsSet) return false;
  // The parameters are handed out whatever the link type's result.
  const bool linkTypeSet = cxf3link::setLinkTypeOfWorkflow(p, record, rgb);
  // take() ends the holder's ownership; from here the caller must release the handle, also when
  // the link type was refused and the result is false.
  params = made.take();
  return linkTypeSet;
}

// Hands one side's patches to the engine as two parallel arrays, the device colours in
// `targetColorSpace` and the colours measured under `condition`. `source` selects which side of
// the parameters receives them.
bool Cxf3LinkProfileFile1_1::setLinkData(int64_t params, QList<KvCT::Patch>& patches, bool source, int condition,
                                         int targetColorSpace) {
  if (patches.isEmpty()) return false;
  KvCT::PatchVec vec(patches);
  std::vector<_KvColor*> targets;
  // A failure here does not return yet: the measurements are collected first, so that one run logs
  // both problems.
  const bool targetsFound = vec.kvTargets(KvCT::KvColorSpace(targetColorSpace), targets);
  if (!targetsFound) reportError(LINK_LOCATION, QStringLiteral("Failed to add targets"));
  QVector<int> spaces;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces()) spaces.append(int(space));
  // Drops repeated colour spaces, so that each is offered once to the measurement search.
  spaces = uniqueIntValues(spaces);
  std::vector<_KvColor*> measured;
  if (!collectMeasuredColorRefs(patches, condition, std::vector<int>(spaces.cbegin(), spaces.cend()), measured)) {
    reportError(LINK_LOCATION, QStringLiteral("Failed to add measurements"));
    return false;
  }
  if (!targetsFound) return false;
  // Both arrays hold one colour per patch; the engine reads that many.
  const int32_t count = int32_t(patches.size());
  // With 100 patches but 99 measured colours the single count would make the engine read past the
  // shorter array, so the data is refused, without a log line.
  if (targets.size() != size_t(count) || measured.size() != size_t(count)) return false;
  int64_t err = 0;
  // The two setters share one signature, which lets the flag choose between them in a single call.
  // The engine's code is not logged here; buildLinkProfile reports the failure with the profile's
  // path.
  cxfhandles::engine().call(
      source ? VDT_FN(KvLinkProfileParamsSetSourceData) : VDT_FN(KvLinkProfileParamsSetTargetData), params,
      cxfhandles::handles(targets), cxfhandles::handles(measured), count, &err);
  return err == 0;
}
