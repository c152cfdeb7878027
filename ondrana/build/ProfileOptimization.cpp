/*
 * Draws target patches from an existing printer profile through the engine, and builds a refined
 * profile from the measurements of such patches. The build first reads the CxF3 data stored in the
 * old profile. An REZ profile has its measurements corrected with the grey patches found there,
 * while another profile passes the readings of one condition unchanged, and both paths meet in one
 * engine call that writes the new file. The progress control exists just for that last stretch.
 * Engine objects sit in holders that release them on leaving the scope, whereas colour arrays are
 * copied out and given back by hand.
 */
#include "build/ProfileOptimization.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "engine/EngineHandle.h"
#include "engine/Exception.h"
#include "core/IlluminationModeList.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int kOptBadParameter = 27;      // PR_BAD_PARAMETER
// The engine reports a stop in the same code slot as a failure, so optimizePrinterProfile compares
// with this value before it treats a code as an error.
constexpr int kOptStoppedByUser = 53;     // the user stopped the run

vdt::binder::Library& optEngine() { return vdt::binder::vantor(); }

// The engine takes colours as 64-bit integers while the patch code holds typed pointers. The two
// casts only change the form, so whoever owned the colour before still does.
int64_t optHandle(_KvColor* color) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(color)); }
_KvColor* optColor(int64_t handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }

// The order is kept, because the engine matches targets and readings by their position in two such
// lists.
std::vector<int64_t> optHandles(const std::vector<_KvColor*>& colors) {
  std::vector<int64_t> handles;
  handles.reserve(colors.size());
  for (_KvColor* c : colors)
    handles.push_back(optHandle(c));
  return handles;
}

// Gives back colours whose handles optTakeArray copied. An empty list makes no engine call, so the
// copy of a failed result can be passed in untested.
void optReleaseColors(const std::vector<int64_t>& colors) {
  if (!colors.empty())
    optEngine().call(VDT_FN(KvReleaseChart), colors.data(), int32_t(colors.size()));
}

// Copies an engine-owned colour array before the next engine call reuses it;
// the colours themselves are the caller's.
std::vector<int64_t> optTakeArray(const int64_t* colors, int32_t count) {
  // A null array or a count of zero or less gives an empty list rather than a read through the
  // pointer.
  if (!colors || count <= 0)
    return {};
  return std::vector<int64_t>(colors, colors + count);
}

std::vector<_KvColor*> optColors(const std::vector<int64_t>& handles) {
  std::vector<_KvColor*> colors;
  colors.reserve(handles.size());
  for (int64_t h : handles)
    colors.push_back(optColor(h));
  return colors;
}

// The text of an engine string that the caller owns; the string is released.
QString optTakeText(int64_t string) {
  if (!string)
    return QString();
  const UniStringHolder holder(string);
  optEngine().call(VDT_FN(KvUniStringRelease), string);
  return holder.text();
}

// The same spaces as plain integers, the form in which collectMeasuredColorRefs is given them.
std::vector<int> optPrintMeasurementSpaces() {
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::printMeasurementColorSpaces();
  return std::vector<int>(spaces.begin(), spaces.end());
}

// Whether the patch has a reading of the condition in a print-measurement
// colour space.
bool optHasReading(const KvCT::Patch& patch, int condition) {
  // A negative number means no condition and is answered before it is cast to the enumeration.
  if (condition < 0)
    return false;
  KvCT::MeasuredColorValue* measured = nullptr;
  // Both steps must succeed: the patch holds a measured colour for the condition, and that colour
  // has a value in one of the print-measurement spaces. A reading present only in some other space
  // therefore counts as missing.
  if (!patch.measuredColor(eIlluminationMode(condition), measured) || !measured)
    return false;
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::printMeasurementColorSpaces();
  KvCT::ColorValue* value = nullptr;
  return findColorValueOfTypes(measured, ColorSpaceList(spaces.begin(), spaces.end()), value) && value;
}

// The object-type keys of the measurement group and of the colour set the
// optimisation reads for a chart's condition (the engine's own key names).
struct OptSelection {
  const char* group;
  const char* colourSet;
};

// Conditions 0, 1 and 3 have pairs of their own; 2 and any other number, -1 included, take the M2
// pair. The same keys stand in the table of processFileColorGroupNames, so a key changed here has
// to be changed there too.
OptSelection optSelectionForCondition(int condition) {
  switch (condition) {
    case 0: return {"M0MeasurementsObjectType", "M0MeasurementsSpecObjectType"};
    case 1: return {"M1MeasurementsObjectType", "M1MeasurementsSpecObjectType"};
    case 3: return {"M3MeasurementsObjectType", "M3MeasurementsSpecObjectType"};
    default: return {"M2MeasurementsObjectType", "M2MeasurementsSpecObjectType"};
  }
}

}  // namespace

bool ProfileOptimization::generateOptimizationPatchesFromProfile(const QString& profilePath, int count,
                                                                 QList<KvCT::Patch>& patches) {
  try {
    UniStringHolder path(profilePath);
    int64_t err = 0;
    const int64_t* colors = optEngine().call(VDT_FN(KvOptimizedTargetCreateFromProfile), path.handle(), int32_t(count), &err);
    if (!colors || err != 0) {
      logError(LOG_LOCATION, QStringLiteral("VantorSDKWrapper::generateOptimizationPatchesFromProfile(): "
                                            "KvOptimizedTargetCreateFromProfile() failed. Error=%1.")
                                 .arg(err));
      return false;
    }
    // The engine reports no count back, so the length of the copy is the count that was asked for.
    // It is copied before the patches are made because those calls may reuse the array.
    const std::vector<int64_t> made = optTakeArray(colors, int32_t(count));
    const std::vector<_KvColor*> handles = optColors(made);
    // The list wrapper works on the caller's list itself, so the new patches follow those already
    // there and nothing is copied back.
    KvCT::PatchVec list(patches);
    const bool added = list.kvAddTargets(handles.data(), int(handles.size()));
    // The colours go back whether or not the patches could be made, which is why the result is
    // tested only afterwards.
    optReleaseColors(made);
    if (!added) {
      logError(LOG_LOCATION, QStringLiteral("VantorSDKWrapper::generateOptimizationPatchesFromProfile(): "
                                            "convertKvColorToPatchInfo() failed."));
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
    return false;
  }
}

// The caller has to look at the result, err and errorText together. False can come with err 0 when
// the failure was found here and not by the engine, for instance when the readings lack the
// condition; errorText then holds the reason for the user. True can come with err 53, when the
// user stopped the run and no finished profile may be assumed at the path.
bool ProfileOptimization::optimizePrinterProfile(const QString& path, const QString& optimizeProfilePath,
                                                 ProfileSettingsInfo& settings, TestChartInfo& chart,
                                                 const QList<KvCT::Patch>& patches, QString& errorText,
                                                 int measurementCondition, WorkflowKind workflow, int& err) {
  err = 0;
  if (patches.isEmpty()) {
    err = kOptBadParameter;
    return false;
  }
  auto& engine = optEngine();
  VantorSDKWrapper& wrapper = *VantorSDKWrapper::instance();
  // The run's own copy: the engine handles taken from it stay valid for the
  // whole run, whatever the caller does with its list.
  QList<KvCT::Patch> measured = patches;
  const int count = measured.size();
  // It lives outside the try block so that the handlers can turn the last engine code into err. It
  // is set back to 0 between steps so that an earlier code is not reported for a later failure.
  int64_t code = 0;
  try {
    REZInfo rezInfo;
    EngineHandle params(VDT_FN(KvProfilePrinterParamsRelease),
                        engine.call(VDT_FN(KvProfilePrinterParamsCreate), &code));
    code = 0;
    engine.call(VDT_FN(KvProfilePrinterParamsSetEnableCxfData), params.get(),
                uint8_t(settings.enableCxfData() ? 1 : 0), &code);
    code = 0;

    // Without stored brightener data the read logs why and the record
    // stays empty; the run goes on with the condition given.
    readProfileCxfData(optimizeProfilePath, rezInfo);
    // This is asked of the profile itself and does not follow from the read above, whose result is
    // not used to choose the path.
    const bool rez = wrapper.isREZProfile(optimizeProfilePath);
    EngineHandle map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvNameValueMapCreate), &code));
    code = 0;

    // The first patch stands for the whole list in these tests and in the one for the selected
    // condition below.
    const bool hasM0 = optHasReading(measured.first(), eIlluminationM0);
    const bool hasM2 = optHasReading(measured.first(), eIlluminationM2);
    const std::vector<int> spaces = optPrintMeasurementSpaces();
    const auto targetSpace = KvCT::KvColorSpace(colorSpaceForDeviceColorSpace(chart.colorSpace));
    const QString targetsFailed = QStringLiteral("VantorSDKWrapper::optimizePrinterProfile(): kvTargets() failed.");
    const QString measurementsFailed =
        QStringLiteral("VantorSDKWrapper::optimizePrinterProfile(): kvMeasurements() failed.");

    // Entry i of the targets belongs to entry i of the readings. Both hold borrowed handles into
    // the patches of the measured or the corrected list, so the corrected list is declared out
    // here: inside the branch it would be gone before the engine call that uses the handles.
    std::vector<_KvColor*> targets;
    std::vector<_KvColor*> readings;
    QList<KvCT::Patch> corrected;
    if (!rez) {
      // With M2 readings alone and condition 1, the test fails, the user text is set and the
      // exception is thrown while code is 0, so the caller gets false with err 0.
      if (!optHasReading(measured.first(), measurementCondition)) {
        errorText = tr("The profile's measurement condition does not match the selected measurement condition. "
                       "To optimize a profile the same measurement condition is required.");
        throw Exception(QStringLiteral("Measurement data does not contain profile measurement condition to "
                                       "optimized [%1]")
                            .arg(measurementCondition));
      }
      logInfo(QStringLiteral("%1 Is not an REZ Profile.").arg(optimizeProfilePath));
      KvCT::PatchVec list(measured);
      if (!list.kvTargets(targetSpace, targets))
        throw Exception(targetsFailed);
      if (!Cxf3MeasurementFile::collectMeasuredColorRefs(measured, measurementCondition, spaces, readings))
        throw Exception(measurementsFailed);
      int added = 0;
      wrapper.addCreatorApp(map.get(), &added);
    } else {
      logInfo(QStringLiteral("%1 Is an REZ Profile.").arg(optimizeProfilePath));
      // The readings with and without UV are both inputs of the correction and of the REZ
      // parameters, so one of them alone cannot serve.
      if (!hasM0 || !hasM2) {
        errorText = tr("The measured data does not contain M0 and M2 measurement. To optimize an REZ profile, you "
                       "need both.");
        throw Exception(QStringLiteral("%1 -> Failed to read UVIncluded and UVExcluded measurements. To optimize "
                                       "an REZ profile, you need both.")
                            .arg(LOG_LOCATION));
      }
      // The record keeps the indices as 64-bit numbers and the wrapper takes plain integers.
      const std::vector<int64_t> indices64 = rezInfo.getGrayIndices();
      const std::vector<int> indices(indices64.begin(), indices64.end());
      KvCT::PatchVec measuredList(measured);
      KvCT::PatchVec greyList(rezInfo.grayPatches());
      KvCT::PatchVec correctedList(corrected);
      // The grey patches and their indices come from the record that readProfileCxfData filled
      // above. The results go into the corrected list, and from here on the targets and the M2
      // readings for the engine are taken from that list and no longer from the measured one.
      if (!wrapper.getREZCorrectedMeasurements(measuredList, greyList, indices.data(), int(indices.size()), correctedList))
        throw Exception(QStringLiteral("%1 -> getREZCorrectedMeasurements() failed.").arg(LOG_LOCATION));
      if (!correctedList.kvTargets(targetSpace, targets))
        throw Exception(targetsFailed);
      if (!Cxf3MeasurementFile::collectMeasuredColorRefs(corrected, eIlluminationM2, spaces, readings))
        throw Exception(measurementsFailed);
      // The uncorrected readings are still needed: the engine receives them beside the corrected
      // ones, as the measured UV pair.
      std::vector<_KvColor*> withUv, withoutUv;
      if (!Cxf3MeasurementFile::collectMeasuredColorRefs(measured, eIlluminationM0, spaces, withUv) ||
          !Cxf3MeasurementFile::collectMeasuredColorRefs(measured, eIlluminationM2, spaces, withoutUv))
        throw Exception(measurementsFailed);

      // Each of the following calls runs only while code is 0, so the first failure is the one
      // that reaches err. If creating the parameters gives 8, both setters are skipped and the run
      // ends with err 8, although the message names the last setter.
      EngineHandle rezParams(VDT_FN(KvProfileREZParamsRelease),
                             engine.call(VDT_FN(KvProfileREZParamsCreate), &code));
      if (code == 0) {
        const std::vector<int64_t> m0 = optHandles(withUv), m2 = optHandles(withoutUv);
        // One count serves both arrays, so each must hold one colour for every measured patch, in
        // the same order.
        engine.call(VDT_FN(KvProfileREZParamsSetMeasuredUVSpectrals), rezParams.get(), m0.data(), m2.data(), int32_t(count),
            &code);
      }
      if (code == 0)
        engine.call(VDT_FN(KvProfilePrinterParamsSetREZParams), params.get(),
                    rezParams.get(), &code);
      if (code != 0)
        throw Exception(QStringLiteral("KvProfilePrinterParamsSetREZParams() failed. Error=%1.").arg(code));
      int added = 0;
      wrapper.addREZCreatorType(map.get(), &added);
      // This result arrives in a variable of its own and is moved into code before the throw,
      // since the handler takes err from code.
      if (added != 0) {
        code = added;
        throw Exception(QStringLiteral("attachREZPrinterMetadata() failed. Error=%1.").arg(added));
      }
    }

    // The control is made only after the readings have been checked and collected, so a run
    // refused for its data never has one.
    const int64_t control = wrapper.beginOptimizationProgress();
    // Whatever ends the run, the control goes with it: the progress reads
    // answer -1 again and the next run starts from a clean field.
    struct ControlRelease {
      VantorSDKWrapper& wrapper;
      ~ControlRelease() { wrapper.endOptimizationProgress(); }
    } controlRelease{wrapper};

    // The handle is 0 when the profile offers no colour-group names, and the engine call then gets
    // 0 in this place. As it is declared after the control's release, it is released before the
    // control is given up; the device profile below is too.
    EngineHandle processParams(VDT_FN(KvCxf3ProcessFileParamsRelease), createProcessFileParams(optimizeProfilePath));
    if (!rez && processParams.get()) {
      // Only a profile that is not an REZ one selects its groups. The condition comes from the
      // chart here, not from the argument: a chart set to 1 selects the M1 group and the M1 colour
      // set.
      const OptSelection selection = optSelectionForCondition(chart.getSelectedMeasurementCondition());
      UniStringHolder group(QString::fromLatin1(selection.group));
      UniStringHolder colourSet(QString::fromLatin1(selection.colourSet));
      // The selection has its own error variable, so a refusal does not turn up as the code of the
      // run.
      int64_t selectErr = 0;
      engine.call(VDT_FN(KvCxf3ProcessFileParamsSetSelectedColorGroupName),
                  processParams.get(), group.handle(), &selectErr);
      selectErr = 0;
      engine.call(VDT_FN(KvCxf3ProcessFileParamsSetSelectedColorSpecName),
                  processParams.get(), colourSet.handle(), &selectErr);
    }

    UniStringHolder source(optimizeProfilePath);
    UniStringHolder output(path);
    // The engine call gets the number of targets as the one count for both arrays, so there must
    // be as many readings as targets.
    const std::vector<int64_t> targetHandles = optHandles(targets);
    const std::vector<int64_t> readingHandles = optHandles(readings);
    code = 0;
    EngineHandle device(VDT_FN(KvDeviceProfileRelease),
                        engine.call(VDT_FN(KvProfileCreateOptimizedAdv), source.handle(), targetHandles.data(),
                            readingHandles.data(), output.handle(), int32_t(targetHandles.size()), params.get(),
                            control, map.get(), processParams.get(), &code));
    // A missing profile is a failure even with code 0, and a nonzero code is one even with a
    // profile. The user's stop is picked out first: it sets err and goes on to the true result,
    // while the other cases throw and end as false.
    if (!device.get() || code != 0) {
      if (code == kOptStoppedByUser) {
        err = kOptStoppedByUser;
        logError(LOG_LOCATION, QStringLiteral("KvProfileCreateOptimizedAdv() canceled by user. %1").arg(code));
      } else {
        throw Exception(QStringLiteral("%1 -> Failed calling KvProfileCreateOptimizedAdv() with Error Code %2")
                            .arg(LOG_LOCATION)
                            .arg(code));
      }
    }
    // The white point goes into the file the engine has just written, so this has to follow the
    // build. A stopped run, the easy workflow and white point type 0 leave the file as it is.
    if (workflow != WorkflowKind::PrinterProfileEasy && err == 0 && settings.whitePointType != 0)
      wrapper.setProfileWhitePoint(path, settings.whitePoint);
    return true;
  } catch (const Exception& e) {
    // With code 0 the engine reported nothing, and err keeps the 0 it was given at the start.
    if (code != 0)
      err = int(code);
    logInfo(e.message());
  } catch (...) {
    // This text replaces one set earlier, as no message can be taken from an exception of unknown
    // type.
    errorText = tr("Error optimizing profile:%1").arg(VantorSDKWrapper::errorCodeName(int(code)));
    logError(LOG_LOCATION, QStringLiteral("Unknown Error optimizePrinterProfile"));
    if (code != 0)
      err = int(code);
  }
  return false;
}

// The CxF3 text is taken out of the profile and unmarshalled through a stream into printer
// parameters. These lead to the REZ parameters with the grey colours, and to the attributes. Each
// stage needs the one before it, and the first that fails ends the read.
bool ProfileOptimization::readProfileCxfData(const QString& path, REZInfo& rezInfo) {
  auto& engine = optEngine();
  int64_t stream = 0;
  // The stream has no holder, so the success path and the failure path both close it through this
  // function. Setting it to 0 makes a further call harmless, as does a stream that was never
  // opened.
  const auto closeStream = [&]() {
    if (stream) {
      int64_t closeErr = 0;
      engine.call(VDT_FN(KvCxf3CloseStream), stream, &closeErr);
      stream = 0;
    }
  };
  try {
    int64_t err = 0;
    UniStringHolder pathString(path);
    EngineHandle text(VDT_FN(KvUniStringRelease),
                      engine.call(VDT_FN(KvProfileGetCxfDataBuffer), pathString.handle(), &err));
    if (!text.get() || err != 0)
      throw Exception(QStringLiteral("Failed to extract cxf data from the profile - %1").arg(path));

    err = 0;
    stream = engine.call(VDT_FN(KvCxf3OpenStream), &err);
    if (err != 0)
      throw Exception(
          QStringLiteral("Error unmarshaling profile cxf data: KvCxf3OpenStream() Error code: %1").arg(err));

    EngineHandle processParams(VDT_FN(KvCxf3ProcessFileParamsRelease), createProcessFileParams(path));
    // The results start as null and 0, so that after a call that sets nothing the copies are empty
    // and there is nothing to release.
    const int64_t* measurements = nullptr;
    const int64_t* targets = nullptr;
    int32_t count = 0;
    int64_t unmarshalled = 0;
    int64_t message = 0;
    err = 0;
    engine.call(VDT_FN(KvDataUnmarshalFromCxf3), stream, text.get(), &measurements, &targets, &count,
                &unmarshalled, &message, processParams.get(), &err);
    // The chart's own colours are not wanted here: they go back at once.
    optReleaseColors(optTakeArray(targets, count));
    optReleaseColors(optTakeArray(measurements, count));
    // The parameters and the message are taken over before the error is tested, so that what a
    // failing call did hand out is released as well.
    EngineHandle printerParams(VDT_FN(KvProfilePrinterParamsRelease), unmarshalled);
    const QString messageText = optTakeText(message);
    if (err != 0)
      throw Exception(QStringLiteral("Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: %1 and "
                                     "error message [%2]")
                          .arg(err)
                          .arg(messageText));

    err = 0;
    // Without printer parameters the engine is not asked and the handle stays 0, which the test
    // below treats like a refusal. A profile that is not an REZ one leaves here, with an
    // information line and not an error.
    EngineHandle rez(VDT_FN(KvProfileREZParamsRelease),
                     printerParams.get() ? engine.call(VDT_FN(KvProfilePrinterParamsGetREZParams), printerParams.get(), &err)
                                         : 0);
    if (!rez.get() || err != 0)
      throw Exception(
          QStringLiteral("Failed to get REZ Params Reference (must not be an REZ profile; Error Code: %1").arg(err));

    const int64_t *grayTargets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
    int32_t grayCount = 0;
    err = 0;
    engine.call(VDT_FN(KvProfileREZParamsGetGrayPatches), rez.get(), &grayTargets, &grayM0, &grayM2, &grayCount, &err);
    // The three arrays share one count: target, M0 and M2 reading of a grey stand at the same
    // index. They are copied before the test so that the failure branch can release them too.
    const std::vector<int64_t> t = optTakeArray(grayTargets, grayCount), m0 = optTakeArray(grayM0, grayCount),
                               m2 = optTakeArray(grayM2, grayCount);
    if (err != 0 || grayCount == 0) {
      optReleaseColors(t);
      optReleaseColors(m0);
      optReleaseColors(m2);
      throw Exception(QStringLiteral("Failed to get the grays; Error Code: %1").arg(err));
    }
    QList<KvCT::Patch> grays;
    KvCT::PatchVec grayList(grays);
    const std::vector<_KvColor*> targetColors = optColors(t), m0Colors = optColors(m0), m2Colors = optColors(m2);
    // The targets must come first because they make the patches to which the readings are then
    // attached by position. The first step that fails skips the others.
    const bool filled = grayList.kvAddTargets(targetColors.data(), grayCount) &&
                        grayList.kvSetMeasurements(eIlluminationM0, m0Colors.data(), grayCount) &&
                        grayList.kvSetMeasurements(eIlluminationM2, m2Colors.data(), grayCount);
    // The colours are released before the result is tested, so a failed fill gives them back as
    // well.
    optReleaseColors(t);
    optReleaseColors(m0);
    optReleaseColors(m2);
    if (!filled)
      throw std::runtime_error("grey patches could not be made");
    // The greys enter the record before the attributes are read, so a failure below returns false
    // with the greys already set.
    rezInfo.setPatches(grays);

    err = 0;
    EngineHandle attributes(VDT_FN(KvNameValueMapRelease),
                            engine.call(VDT_FN(KvProfilePrinterParamsGetCustomAttributes),
                                        printerParams.get(), &err));
    if (!attributes.get() || err != 0)
      throw Exception(QStringLiteral("Failed to get the rez attributes; Error Code: %1").arg(err));
    rezInfo.setAttributes(VantorUtilities::fromNameValueMap(attributes.get()));
    closeStream();
    return true;
  } catch (const Exception& e) {
    // The failures foreseen above are logged as information, since a profile without these data is
    // an ordinary case; anything else, such as the failed grey fill, is logged as an error.
    logInfo(e.message());
  } catch (...) {
    logError(LOG_LOCATION, QStringLiteral("Unknown Error optimizePrinterProfile"));
  }
  closeStream();
  return false;
}

// For a row with a condition, the document turns the base name and the condition into the name of
// its own group; the row with -1 keeps its base name, GrayTarget. Several keys may lead to one
// group: the UV row asks for the same condition and base as the M0 row, and the Vis row the same
// as the M2 row.
QList<QPair<QString, QString>> ProfileOptimization::processFileColorGroupNames(Cxf3MeasurementFile& document) {
  // Condition -1: a group of its own name, not of a condition.
  static const struct {
    const char* key;
    int condition;
    const char* base;
  } rows[] = {
      {"M0MeasurementsObjectType", 0, "Measurement"},
      {"M1MeasurementsObjectType", 1, "Measurement"},
      {"M2MeasurementsObjectType", 2, "Measurement"},
      {"M3MeasurementsObjectType", 3, "Measurement"},
      {"UVMeasurementsObjectType", 0, "Measurement"},
      {"VisMeasurementsObjectType", 2, "Measurement"},
      {"M0MeasurementsSpecObjectType", 0, "Measurement_spec"},
      {"M1MeasurementsSpecObjectType", 1, "Measurement_spec"},
      {"M2MeasurementsSpecObjectType", 2, "Measurement_spec"},
      {"M3MeasurementsSpecObjectType", 3, "Measurement_spec"},
      {"REZGrayValuesObjectType", -1, "GrayTarget"},
      {"GrayUVIncludeObjectType", 0, "Gray"},
      {"REZGrayUVExcludeObjectType", 2, "Gray"},
      {"GrayUVIncludeSpecObjectType", 0, "Gray_spec"},
      {"REZGrayUVExcludeSpecObjectType", 2, "Gray_spec"},
  };
  QList<QPair<QString, QString>> names;
  for (const auto& row : rows) {
    QString name = QString::fromLatin1(row.base);
    if (row.condition >= 0) {
      UniStringHolder group;
      // One name that cannot be found empties the whole result, so the engine never gets a partial
      // table.
      if (!document.measurementObjectType(row.condition, name, group))
        return {};
      name = group.text();
    }
    names.append({QString::fromLatin1(row.key), name});
  }
  return names;
}

// The document is checked and its names are read before an engine object is made, so a profile
// that needs no parameters costs no engine call here. The caller owns the returned handle and has
// to release it.
int64_t ProfileOptimization::createProcessFileParams(const QString& path) {
  auto& engine = optEngine();
  try {
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openFromProfile(path, version));
    // Versions 1 and 2 end here with 0, and 3 goes on.
    if (!document || version <= 2)
      return 0;
    const QList<QPair<QString, QString>> names = processFileColorGroupNames(*document);
    if (names.isEmpty())
      return 0;
    int64_t err = 0;
    EngineHandle params(VDT_FN(KvCxf3ProcessFileParamsRelease),
                        engine.call(VDT_FN(KvCxf3ProcessFileParamsCreate), &err));
    if (err != 0 || !params.get())
      return 0;
    err = 0;
    EngineHandle map(VDT_FN(KvNameValueMapRelease), engine.call(VDT_FN(KvNameValueMapCreate), &err));
    if (err != 0 || !map.get())
      return 0;
    for (const auto& pair : names) {
      // The first pair that is refused ends the work, and the holders release the half-filled map
      // and the parameters.
      VantorSDKWrapper::instance()->addNameValuePair(map.get(), pair.first.toLatin1().constData(), pair.second, &err);
      if (err != 0)
        return 0;
    }
    engine.call(VDT_FN(KvCxf3ProcessFileParamsSetColorGroupNames), params.get(),
                map.get(), &err);
    if (err != 0)
      return 0;
    // Taking the handle out of its holder keeps it alive past this scope; the map, already handed
    // to the parameters, is released here.
    return params.take();
  } catch (const std::exception& e) {
    logError(LOG_LOCATION, QString::fromUtf8(e.what()));
  }
  return 0;
}
