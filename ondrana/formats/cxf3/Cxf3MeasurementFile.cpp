/*
 * Creates, opens and saves CxF3 measurement documents in two versions. The opening functions pick
 * the class from the version strings in the file or in an ICC profile. The base document has the
 * whole chart serialized to text and writes that itself; the 1.1 document fills the engine's
 * stream step by step (profile parameters, custom attributes, targets, spot colour names, then the
 * readings per condition), and the disk write is a separate last step. workflowMode_ decides
 * whether a chart measured in part is accepted, and profileParams_ is an engine handle that the
 * document remakes while saving and releases at its end.
 */
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/Cxf3MeasurementOnlyFile1_1.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfCaughtLog.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "core/MultiLogger.h"
#include "core/PatchCollection.h"
#include "core/PatchVec.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"
#include "core/WorkflowSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>

// This has to be a macro: __FILE__ and __LINE__ then expand where the error is reported, which a
// function could not do.
#define MEASUREMENT_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

vdt::binder::Library& measurementEngine() { return vdt::binder::vantor(); }

// The codes keep the order of printMeasurementColorSpaces(), and collectMeasuredColorRefs takes
// that order as the order of preference, so sorting this list would change which values are saved.
std::vector<int> printMeasurementSpaceCodes() {
  std::vector<int> codes;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
    codes.push_back(int(space));
  return codes;
}

// The chart's printer-profile parameters for its colour kind; 0 when none.
int64_t chartProfileParams(TestChartInfo& chart) {
  // The handle returned belongs to the caller, who gives it back through releaseProfileParams.
  int index = chart.colorSpace;
  return VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(index, nullptr);
}

// Takes the handle by reference and sets it to 0 after the release, so calling it again, or
// destroying the document afterwards, does not release the same handle twice.
void releaseProfileParams(int64_t& params) {
  if (params)
    measurementEngine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
  params = 0;
}

// The 1,679-patch reference chart drops its five paper patches before saving.
constexpr int kReferencePatchCount = 1679;

}  // namespace

Cxf3MeasurementFile::Cxf3MeasurementFile(LogStream* log) : Cxf3PatchSetFile(log) {
  measurementType_ =
      measurementEngine().call(VDT_FN(KvUniStringCreateFromUtf8), "Measurement");
}

Cxf3MeasurementFile::~Cxf3MeasurementFile() {
  releaseProfileParams(profileParams_);
  if (measurementType_)
    measurementEngine().call(VDT_FN(KvUniStringRelease), measurementType_);
}

// A version other than the two known ones gives null, while the measurement-only form asked of
// version 1.0 throws, so a caller has to expect both. The document returned belongs to the caller.
Cxf3MeasurementFile* Cxf3MeasurementFile::create(const QString& path, bool full, int version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  Cxf3MeasurementFile* document = nullptr;
  if (version == kVersion1_1) {
    if (!full)
      document = new Cxf3MeasurementOnlyFile1_1(log);
    else
      document = new Cxf3MeasurementFile1_1(log);
  } else if (version == kVersion1_0) {
    if (!full)
      throw Exception(QString("%1: v1.0 does not support this measurement file format.").arg(MEASUREMENT_LOCATION));
    document = new Cxf3MeasurementFile(log);
  }
  if (document)
    document->setPath(path);
  return document;
}

// `version` is set before a document is chosen, so the caller can still read it when null comes
// back for an unknown version. Nothing is parsed here; the bytes are only held for the later load.
Cxf3MeasurementFile* Cxf3MeasurementFile::open(const QString& path, int& version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  QByteArray bytes;
  version = fileVersion(path, bytes);
  Cxf3MeasurementFile* document = nullptr;
  if (version == kVersion1_1)
    document = new Cxf3MeasurementFile1_1(log);
  else if (version == kVersion1_0)
    document = new Cxf3MeasurementFile(log);
  if (document) {
    document->setName(QFileInfo(path).completeBaseName());
    document->setPath(path);
    // Loading parses what was read for the version, not the file again.
    document->holdFileBytes(bytes);
  }
  return document;
}

// Unlike open(), this parses at once and answers null when the parse fails, so a document returned
// has already gone through its parse. The unique_ptr destroys the half-made document on that path;
// release() hands it to the caller on success.
Cxf3MeasurementFile* Cxf3MeasurementFile::openParsed(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return nullptr;
  const QByteArray bytes = file.readAll();
  file.close();
  QString creator, application, stamp;
  if (!getFileVersionFromUtf8(bytes.constData(), creator, application, stamp))
    return nullptr;
  const int version = versionFromStrings(creator, application, stamp);
  std::unique_ptr<Cxf3MeasurementFile> document;
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  if (version == kVersion1_1)
    document.reset(new Cxf3MeasurementFile1_1(log));
  else if (version == kVersion1_0)
    document.reset(new Cxf3MeasurementFile(log));
  if (!document)
    return nullptr;
  document->setName(QFileInfo(path).completeBaseName());
  document->setPath(path);
  if (!document->parseAhead(bytes))
    return nullptr;
  return document.release();
}

// Reads the CxF data embedded in an ICC profile. `version` is written only after the version
// strings were read, so it keeps the caller's value when the stream cannot be opened or the
// version query fails.
Cxf3MeasurementFile* Cxf3MeasurementFile::openFromProfile(const QString& iccPath, int& version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  auto& engine = measurementEngine();
  UniStringHolder path(iccPath);
  int64_t err = 0;
  const int64_t profileStream = engine.call(VDT_FN(KvCxf3ProfileOpenStream), path.handle(), &err);
  if (err != 0 || !profileStream) {
    if (log)
      log->error(MEASUREMENT_LOCATION, QString("KvCxf3ProfileOpenStream() failed, error = %1.").arg(err));
    return nullptr;
  }
  // Each path after a successful open has to run this before returning, or the profile's stream
  // stays open in the engine. It uses its own error variable so that closing does not overwrite
  // the code being reported.
  const auto closeProfileStream = [&]() {
    int64_t closeErr = 0;
    engine.call(VDT_FN(KvCxf3CloseStream), profileStream, &closeErr);
  };
  int64_t creator = 0, application = 0, stamp = 0;
  err = 0;
  if (!engine.call(VDT_FN(KvCxf3ProfileGetVersionInfo), profileStream, &creator, &application, &stamp, &err)) {
    if (log)
      log->error(MEASUREMENT_LOCATION, QString("KvCxf3ProfileGetVersionInfo() failed, error = %1.").arg(err));
    closeProfileStream();
    return nullptr;
  }
  version = versionFromStrings(cxfhandles::takeText(creator), cxfhandles::takeText(application),
                               cxfhandles::takeText(stamp));
  Cxf3MeasurementFile* document = nullptr;
  if (version == kVersion1_0)
    document = new Cxf3MeasurementFile(log);
  else if (version == kVersion1_1)
    document = new Cxf3MeasurementFile1_1(log);
  if (document) {
    // The document receives its name and its text but no path, because the CxF lies inside the
    // profile and has no file of its own.
    document->setName(QFileInfo(iccPath).completeBaseName());
    int64_t text = 0;
    err = 0;
    if (engine.call(VDT_FN(KvCxf3ProfileGetCxfData), profileStream, &text, &err) &&
        err == 0)
      document->setCxfText(cxfhandles::takeText(text));
    else
      cxfhandles::takeText(text);
  }
  closeProfileStream();
  return document;
}

// The attributes come out of the parsed document, so the parse has to be first; when it fails, the
// chart is not touched.
bool Cxf3MeasurementFile::parseAndLoadAttributes(TestChartInfo& chart) {
  if (!parse())
    return false;
  return loadAttributes(chart);
}

bool Cxf3MeasurementFile::calibrationStandard(int& standard) {
  standard = calibrationStandard_;
  return true;
}

// Adds the parameters that profileParams_ holds at this moment and does not make them, so they
// have to be set beforehand. An engine error leaves as an exception, not as a return value.
void Cxf3MeasurementFile::setProfileParams() {
  int64_t err = 0;
  measurementEngine().call(VDT_FN(KvCxf3AddProfileParams), stream_, profileParams_,
                           &err);
  if (err != 0)
    throw Exception(
        QString("Cxf3MeasurementFile::setProfileParams(): KvCxf3AddProfileParams() failed. Error = %1.").arg(err));
}

// The base document answers M2 without looking at its patches, which agrees with addPatchColors,
// where M2 readings are the ones collected.
bool Cxf3MeasurementFile::measurementCondition(int& condition) {
  condition = eIlluminationM2;
  return true;
}

bool Cxf3MeasurementFile::addMeasuredColors() {
  if (log_)
    log_->message(QStringLiteral("[NYI]: Cxf3MeasurementFile::addMeasuredColors()."));
  return false;
}

bool Cxf3MeasurementFile::addMeasurementCondition() {
  if (log_)
    log_->message(QStringLiteral("[NYI]: Cxf3MeasurementFile::addMeasurementCondition()."));
  return false;
}

bool Cxf3MeasurementFile::saveWorkflow(MeasurementDocumentModel&, QMap<QString, QString>&) {
  if (log_)
    log_->message(QStringLiteral("[NYI]: Cxf3MeasurementFile::saveWorkflow()."));
  return false;
}

bool Cxf3MeasurementFile::loadWorkflow(MeasurementDocumentModel&, QMap<QString, QString>&) {
  if (log_)
    log_->message(QStringLiteral("[NYI]: Cxf3MeasurementFile::loadWorkflow()."));
  return false;
}

bool Cxf3MeasurementFile::measurementObjectType(int, const QString&, UniStringHolder&) { return false; }

// Translates a condition into the illumination, measurement type and filter codes that save()
// passes to the engine's three setters. Ambient and emissive share one set. A condition that is
// not listed answers false and leaves `codes` as it was.
bool Cxf3MeasurementFile::conditionCodes(int condition, ConditionCodes& codes) {
  switch (condition) {
    case eIlluminationM0: codes = {0, 1, 1}; return true;
    case eIlluminationM1: codes = {1, 1, 5}; return true;
    case eIlluminationM2: codes = {2, 1, 2}; return true;
    case eIlluminationM3: codes = {3, 1, 5}; return true;
    case eIlluminationAmbient:
    case eIlluminationEmissive: codes = {4, 0, 1}; return true;
    default: return false;
  }
}

// The result is the device argument of KvCxf3SetMeasurementType. Both ranges include their ends:
// code 14 gives 2, code 15 gives 1, and 19 or -1 give 0.
int Cxf3MeasurementFile::deviceClassForDeviceCode(int deviceCode) {
  if (deviceCode >= 0 && deviceCode <= 14)
    return 2;
  if (deviceCode >= 15 && deviceCode <= 18)
    return 1;
  return 0;
}

// Appends one engine colour per patch, in patch order, so the array lines up with the list. It is
// all or nothing: the first patch without a reading of `condition`, or without a value in one of
// the spaces, ends it with false, and `colors` may then be partly filled and must not be used. The
// callers do not release the pointers and keep the patches alive during the engine call.
bool Cxf3MeasurementFile::collectMeasuredColorRefs(QList<KvCT::Patch>& patches, int condition,
                                                   const std::vector<int>& colorSpaces,
                                                   std::vector<_KvColor*>& colors) {
  for (KvCT::Patch& patch : patches) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColor(eIlluminationMode(condition), measured) || !measured)
      return false;
    // The spaces in their order of preference, whatever order the reading
    // holds its values in: an instrument's L*a*b* ahead of its spectrum
    // must not keep the spectrum out of the file.
    KvCT::ColorValue* value = nullptr;
    // The else belongs to the if inside the loop: it clears `value` after each space that is
    // missing, so a pointer left from a failed lookup is not taken for a hit. After the loop, null
    // means that none of the spaces was found.
    for (int space : colorSpaces)
      if (measured->colorValue(KvCT::KvColorSpace(space), value) && value)
        break;
      else
        value = nullptr;
    if (!value)
      return false;
    colors.push_back(static_cast<_KvColor*>(*value));
  }
  return true;
}

// Adds the M2 readings of the patches under `objectType`. An empty list and a patch without a
// usable M2 reading both answer false without a message; only engine errors and exceptions are
// reported.
bool Cxf3MeasurementFile::addPatchColors(int64_t objectType, QList<KvCT::Patch>& patches, int64_t params) {
  if (patches.isEmpty())
    return false;
  try {
    std::vector<_KvColor*> colors;
    if (!collectMeasuredColorRefs(patches, eIlluminationM2, printMeasurementSpaceCodes(), colors))
      return false;
    int64_t message = 0;
    int64_t err = 0;
    measurementEngine().call(VDT_FN(KvCxf3AddColors), stream_, objectType, reinterpret_cast<const int64_t*>(colors.data()),
        int32_t(colors.size()), params, &message, &err);
    // The message handle is taken before the error code is looked at, so it is dealt with on
    // success as well as on failure.
    const QString text = cxfhandles::takeText(message);
    if (err != 0)
      throw Exception(QString("KvCxf3AddColors() failed: Error %1 = %2").arg(err).arg(text));
    return true;
  } catch (const Exception& caught) {
    reportError(MEASUREMENT_LOCATION, caught.message());
  } catch (...) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Unexpected exception."));
  }
  return false;
}

// This does not go through stream_: CxfWrapper turns the chart into the complete text, which then
// replaces the file at path_. A chart without measured colours is refused before the file is
// opened.
bool Cxf3MeasurementFile::saveMeasurements(TestChartInfo& chart) {
  if (!chart.hasMeasuredColor()) {
    logError(MEASUREMENT_LOCATION, QString("No measurement patches available: %1").arg(path_));
    return false;
  }
  const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
  // Written whole or not at all (the team's file rule): a failed save keeps
  // the previous file.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    logError(MEASUREMENT_LOCATION, QString("Could not save file, error opening file: %1").arg(path_));
    return false;
  }
  QTextStream out(&file);
  // Without a codec set, QTextStream writes in the locale's encoding, and names outside it would
  // be damaged.
  out.setCodec("UTF-8");
  out << text;
  // The text stream buffers its output, so it has to be flushed before its status is checked and
  // before commit(); otherwise the last part could be missing from the file put in place.
  out.flush();
  if (out.status() != QTextStream::Ok || !file.commit()) {
    logError(MEASUREMENT_LOCATION, QString("Could not save file, error opening file: %1").arg(path_));
    return false;
  }
  // Recorded only after the commit succeeded, so a failed save does not become the last used file.
  WorkflowSettings::instance()->setLastUsedFile(session_.kind, path_);
  return true;
}

bool Cxf3MeasurementFile::saveChart(TestChartInfo& chart) { return saveMeasurements(chart); }

// The attributes are not written by this document; the chart alone is saved, and a model without a
// chart answers false.
bool Cxf3MeasurementFile::saveMeasurementModel(MeasurementDocumentModel& model, const QMap<QString, QString>&) {
  TestChartInfo* chart = model.testChartInfo();
  return chart && saveMeasurements(*chart);
}

// ---- Version 1.1 ---------------------------------------------------------

bool Cxf3MeasurementFile1_1::measurementObjectType(int condition, const QString& baseName, UniStringHolder& name) {
  // Builds the group name of a condition, for example "M2_Measurement" or "Ambient_Measurement"
  // for the base name "Measurement". The range test relies on M0 to M3 being consecutive values,
  // since the number itself goes into the name. An unknown condition leaves `name` unchanged.
  if (condition >= eIlluminationM0 && condition <= eIlluminationM3)
    name = QString("M%1_%2").arg(condition).arg(baseName);
  else if (condition == eIlluminationCustom)
    name = QString("Custom_%1").arg(baseName);
  else if (condition == eIlluminationAmbient)
    name = QString("Ambient_%1").arg(baseName);
  else if (condition == eIlluminationEmissive)
    name = QString("Emissive_%1").arg(baseName);
  else
    return false;
  return true;
}

// The measurement's own name is derived from the group's, so "M2_Measurement" becomes
// "M2_Measurement_spec" and the two can be told apart in the stream.
bool Cxf3MeasurementFile1_1::spectralObjectType(const QString& name, UniStringHolder& measurementName) {
  measurementName = QString("%1_spec").arg(name);
  return true;
}

// Looks at the first patch alone. A chart whose first patch has no reading counts as unmeasured
// here, even when later patches hold some; measuredPatchIndices looks at the whole list.
bool Cxf3MeasurementFile1_1::hasMeasurements() {
  return !patches_.isEmpty() && patches_.first().measuredColorCount() > 0;
}

// Chooses in three steps: the condition named in the custom attribute, then M2 if the first patch
// has several readings and M2 is among them, then the first reading. Without the attribute,
// readings M0, M1, M2 give M2, while M0, M1 give M0. False means that the first patch has no
// reading at all.
bool Cxf3MeasurementFile1_1::measurementCondition(int& condition) {
  if (patches_.isEmpty() || patches_.first().measuredColorCount() == 0)
    return false;
  const KvCT::Patch& first = patches_.first();
  QString selected;
  if (customAttribute(QStringLiteral("SelectedMeasurementCondition"), selected)) {
    condition = MeasurementConditionNames::instance()->conditionForName(selected, eIllumStringBracketed);
    return true;
  }
  KvCT::MeasuredColorValue* m2 = nullptr;
  if (first.measuredColorCount() > 1 && first.measuredColor(eIlluminationM2, m2)) {
    condition = eIlluminationM2;
    return true;
  }
  KvCT::MeasuredColorValue* value = nullptr;
  first.measuredColorByIndex(0, value);
  condition = value ? int(value->measurementCondition()) : -1;
  return true;
}

// Puts one condition's readings into the stream as one group. Each patch passed has to hold the
// condition, so callers with gaps pass only the patches that do. A custom condition is refused at
// the start because it has no engine codes. A false answer does not take back what was already
// added to the stream, so the document should not be written after one.
bool Cxf3MeasurementFile1_1::save(int condition, const QString& baseName, QList<KvCT::Patch>& patches,
                                  TestChartInfo& chart) {
  ConditionCodes codes{};
  if (condition == eIlluminationCustom || !conditionCodes(condition, codes)) {
    reportError(MEASUREMENT_LOCATION,
                QString("Cxf3MeasurementFile1_1::save(): unsupported measurement condition %1").arg(condition));
    return false;
  }
  try {
    UniStringHolder group;
    UniStringHolder measurement;
    if (!measurementObjectType(condition, baseName, group) || !spectralObjectType(group.text(), measurement))
      return false;
    if (patches.isEmpty())
      throw Exception(QString("%1 -> no target patches available").arg(MEASUREMENT_LOCATION));
    auto& engine = measurementEngine();
    int64_t err = 0;
    // The measurement is added before the colours because the call that adds them, and the setters
    // after it, refer to it by this name.
    engine.call(VDT_FN(KvCxf3AddMeasurementCondition), stream_, measurement.handle(),
                &err);
    std::vector<_KvColor*> colors;
    if (!collectMeasuredColorRefs(patches, condition, printMeasurementSpaceCodes(), colors))
      throw Exception(QString("%1 -> Error converting Patch Info to KvColor Array").arg(MEASUREMENT_LOCATION));
    int64_t message = 0;
    err = 0;
    // The returned flag decides about success here, not `err`; the message text is what gets
    // reported.
    const bool added =
        engine.call(VDT_FN(KvCxf3AddMeasuredColors), stream_, group.handle(), measurement.handle(),
            reinterpret_cast<const int64_t*>(colors.data()), int32_t(colors.size()), &message, &err);
    const QString text = cxfhandles::takeText(message);
    if (!added) {
      reportError(MEASUREMENT_LOCATION, QString("KvCxf3AddMeasuredColors(): %1.").arg(text));
      return false;
    }
    // The codes of the condition setters are not acted on: the colours are in.
    err = 0;
    engine.call(VDT_FN(KvCxf3SetMeasurementIllumination), stream_,
                measurement.handle(), codes.illumination, &err);
    err = 0;
    engine.call(VDT_FN(KvCxf3SetMeasurementType), stream_, measurement.handle(), codes.measurementType,
        deviceClassForDeviceCode(chart.measurementDeviceCode()), &err);
    err = 0;
    engine.call(VDT_FN(KvCxf3SetMeasurementFilterType), stream_,
                measurement.handle(), codes.filterType, &err);
    // A refused calibration standard throws into the handlers below and so ends as false, although
    // the colours are already in the stream.
    if (!CxfWrapper::instance()->setCalibrationStandard(stream_, group.text(), eDeviceCalibrationStandard(chart.getCalibrationStandard())))
      throw Exception(QString("Error in setCalibrationStandard(%1).").arg(group.text()));
    return true;
  } catch (const std::exception& caught) {
    logCaughtException(log_, caught);
  } catch (...) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Unknown error in Cxf3MeasurementFile1_1::saveMeasurements()"));
  }
  return false;
}

// The first patch alone decides which conditions are saved, and save() then demands each of them
// on the whole list. `patches` must not be empty, since its first element is read without a check.
// `failedCondition` is written only when a save fails.
bool Cxf3MeasurementFile1_1::saveEachCondition(const QString& baseName, QList<KvCT::Patch>& patches,
                                               TestChartInfo& chart, int& failedCondition) {
  const ColorSpaceList spaces = printMeasurementSpaces();
  const KvCT::Patch& first = patches.first();
  for (int i = 0; i < first.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    // Readings without a value in one of the print measurement spaces are passed over, because
    // save() would fail on them.
    if (!first.measuredColorByIndex(i, measured) || !measured || !findColorValueOfTypes(measured, spaces, value))
      continue;
    const int condition = measured->measurementCondition();
    if (!save(condition, baseName, patches, chart)) {
      failedCondition = condition;
      return false;
    }
  }
  return true;
}

const QString& Cxf3MeasurementFile1_1::measuredPatchesKey() {
  static const QString key = QStringLiteral("MeasuredPatches");
  return key;
}

// The places count from 0 and ascend without duplicates, which patchIndexRanges and the comparison
// in markMeasuredPatches rely on.
QList<int> Cxf3MeasurementFile1_1::measuredPatchIndices(const QList<KvCT::Patch>& patches) {
  QList<int> indices;
  for (int i = 0; i < patches.size(); ++i)
    if (patches.at(i).measuredColorCount() > 0)
      indices.append(i);
  return indices;
}

// Joins runs of neighbouring places: 0, 1, 2, 5, 7, 8 becomes "0-2,5,7-8". The inner loop moves
// `last` to the end of the run, and the next round starts after it. The list has to ascend, since
// patchIndicesOfRanges refuses anything else. An empty list gives an empty string.
QString Cxf3MeasurementFile1_1::patchIndexRanges(const QList<int>& indices) {
  QStringList ranges;
  for (int i = 0; i < indices.size();) {
    int last = i;
    while (last + 1 < indices.size() && indices.at(last + 1) == indices.at(last) + 1)
      ++last;
    ranges << (last == i ? QString::number(indices.at(i))
                         : QStringLiteral("%1-%2").arg(indices.at(i)).arg(indices.at(last)));
    i = last + 1;
  }
  return ranges.join(QLatin1Char(','));
}

// The inverse of patchIndexRanges, for a list of `patchCount` patches. One bad part refuses the
// whole text: "0-2,5,7-8" gives six places for 9 patches, but an empty list for 8, because place 8
// lies outside. Empty text gives an empty list too, so a caller cannot tell the two cases apart by
// the result.
QList<int> Cxf3MeasurementFile1_1::patchIndicesOfRanges(const QString& ranges, int patchCount) {
  QList<int> indices;
  if (ranges.trimmed().isEmpty())
    return indices;
  for (const QString& range : ranges.split(QLatin1Char(','))) {
    const QStringList ends = range.split(QLatin1Char('-'));
    bool firstRead = false;
    // A single number has no second end to parse, so its flag starts as true. Text such as "-1"
    // splits into an empty part and "1", and is refused because the first part is no number.
    bool lastRead = ends.size() == 1;
    const int first = ends.first().trimmed().toInt(&firstRead);
    const int last = ends.size() == 2 ? ends.last().trimmed().toInt(&lastRead) : first;
    // Ascending places inside the list, each once.
    if (ends.size() > 2 || !firstRead || !lastRead || first < 0 || last < first || last >= patchCount ||
        (!indices.isEmpty() && first <= indices.last()))
      return {};
    for (int i = first; i <= last; ++i)
      indices.append(i);
  }
  return indices;
}

// M2 gives "M2_MeasuredPatches". Conditions outside M0 to M3 have no such key; callers test for
// the empty string and skip them.
QString Cxf3MeasurementFile1_1::conditionPlacesKey(int condition) {
  // Named as the condition's groups are ("M2_Measurement").
  if (condition < eIlluminationM0 || condition > eIlluminationM3)
    return QString();
  return QStringLiteral("M%1_%2").arg(condition).arg(measuredPatchesKey());
}

// Finds the places key that belongs to a list's base name. "M2_Measurement" has 14 characters and
// the suffix 12, so left(3) keeps "M2_", the added 1 saving the underscore, and the key is
// "M2_MeasuredPatches". A name without the suffix uses the general key.
QString Cxf3MeasurementFile1_1::listPlacesKey(const QString& baseName) {
  static const QString suffix = QStringLiteral("_Measurement");
  if (!baseName.endsWith(suffix))
    return measuredPatchesKey();
  return baseName.left(baseName.size() - suffix.size() + 1) + measuredPatchesKey();
}

// Maps each condition to the places, within the list passed, of the patches that hold it with a
// value in a print measurement space. The places are relative to that list, so results for a
// filtered list must not be used as places in the full chart.
QMap<int, QList<int>> Cxf3MeasurementFile1_1::conditionHolders(const QList<KvCT::Patch>& patches) {
  const ColorSpaceList spaces = printMeasurementSpaces();
  QMap<int, QList<int>> holders;
  for (int i = 0; i < patches.size(); ++i) {
    const KvCT::Patch& patch = patches.at(i);
    for (int c = 0; c < patch.measuredColorCount(); ++c) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      if (!patch.measuredColorByIndex(c, measured) || !measured || !findColorValueOfTypes(measured, spaces, value))
        continue;
      QList<int>& places = holders[measured->measurementCondition()];
      // A patch may hold two readings of one condition. The patches are visited in order, so
      // comparing with the last place is enough to list it once.
      if (places.isEmpty() || places.last() != i)
        places.append(i);
    }
  }
  return holders;
}

// Rewrites the keys that say which patches the saved readings belong to. It has to run before the
// attributes go into the stream. A chart measured completely, or not at all, gets no general key.
void Cxf3MeasurementFile1_1::markMeasuredPatches(QMap<QString, QString>& attributes,
                                                 const QList<KvCT::Patch>& patches) {
  // Old places are taken out first: the map may carry keys from an earlier save, and a key that is
  // no longer needed would otherwise name the wrong patches.
  attributes.remove(measuredPatchesKey());
  for (const int condition : MeasurementConditionNames::instance()->conditions())
    if (const QString key = conditionPlacesKey(condition); !key.isEmpty())
      attributes.remove(key);
  const QList<int> measured = measuredPatchIndices(patches);
  if (!measured.isEmpty() && measured.size() < patches.size())
    attributes.insert(measuredPatchesKey(), patchIndexRanges(measured));
  // A condition that not every measured patch holds (a table run per
  // condition) is saved over the patches that hold it, which it names.
  const QMap<int, QList<int>> holders = conditionHolders(patches);
  // Only conditions that differ from the general list get a key. With four patches, M0 on places 0
  // to 2 and M2 on 0 and 1, the general key says "0-2", M2 gets "0-1" and M0 gets none.
  for (auto it = holders.cbegin(); it != holders.cend(); ++it)
    if (it.value() != measured)
      if (const QString key = conditionPlacesKey(it.key()); !key.isEmpty())
        attributes.insert(key, patchIndexRanges(it.value()));
}

// Saves the readings of the chart's "Core" patches, one save() per condition, and stops at the
// first condition that fails. It relies on workflowMode_ being set beforehand and, in a workflow,
// on the attributes naming the places, because the groups themselves hold colours without
// positions.
bool Cxf3MeasurementFile1_1::saveAllMeasurements(TestChartInfo& chart) {
  QList<KvCT::Patch>& chartCore = chart.getPatches(QStringLiteral("Core"), session_);
  // A workflow keeps the readings of a chart measured only in part (its
  // attributes name their places); a measurement file takes whole charts.
  const QList<int> measuredPlaces = measuredPatchIndices(chartCore);
  // With readings on places 0 to 2 of four patches, a workflow goes on with those three patches,
  // while a measurement file keeps all four, and save() then refuses the condition missing on the
  // last one.
  const bool inPart = workflowMode_ && !measuredPlaces.isEmpty() && measuredPlaces.size() < chartCore.size();
  QList<KvCT::Patch> measuredOnly;
  for (int place : inPart ? measuredPlaces : QList<int>())
    measuredOnly.append(chartCore.at(place));
  // From here on `core` is either the filtered copy or the chart's own list, and the places in
  // `holders` below count within it, not within the chart.
  QList<KvCT::Patch>& core = inPart ? measuredOnly : chartCore;
  if (core.isEmpty() || core.first().measuredColorCount() == 0) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("No measurements to save."));
    return false;
  }
  const KvCT::Patch& first = core.first();
  int firstCondition = -1;
  KvCT::MeasuredColorValue* firstMeasured = nullptr;
  if (first.measuredColorByIndex(0, firstMeasured) && firstMeasured)
    firstCondition = firstMeasured->measurementCondition();
  // In a workflow, whose attributes name the places, each condition is
  // saved over the patches that hold it, so a condition some patches lack
  // is kept on the others; a measurement file takes the conditions of its
  // first patch, each on every patch.
  const QMap<int, QList<int>> holders = conditionHolders(core);
  QList<int> conditions;
  if (workflowMode_) {
    conditions = holders.keys();
  } else {
    // The first patch's readings are walked in their own order, not in the sorted order of the
    // map's keys, and a condition held twice is taken once. Those without a usable colour value
    // are left out.
    const QList<int> firstOnly = conditionHolders(QList<KvCT::Patch>{first}).keys();
    for (int i = 0; i < first.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      if (first.measuredColorByIndex(i, measured) && measured &&
          firstOnly.contains(measured->measurementCondition()) &&
          !conditions.contains(measured->measurementCondition()))
        conditions.append(measured->measurementCondition());
    }
  }
  for (const int condition : conditions) {
    QList<KvCT::Patch> holding;
    // `holding` is filled only when some patch lacks the condition; left empty, it means that the
    // whole of `core` is saved.
    if (workflowMode_ && holders.value(condition).size() < core.size())
      for (int place : holders.value(condition))
        holding.append(core.at(place));
    if (!save(condition, QStringLiteral("Measurement"), holding.isEmpty() ? core : holding, chart)) {
      reportError(MEASUREMENT_LOCATION, QString("Error saving measurements (condition=%1).").arg(condition));
      return false;
    }
  }
  // The calibration standard is set once more on the group of the first patch's first reading,
  // after the groups have been added, because the call refers to the group by name.
  UniStringHolder group;
  if (!measurementObjectType(firstCondition, QStringLiteral("Measurement"), group)) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Error getting color group ID."));
    return false;
  }
  if (!CxfWrapper::instance()->setCalibrationStandard(stream_, group.text(), eDeviceCalibrationStandard(chart.getCalibrationStandard()))) {
    reportError(MEASUREMENT_LOCATION, QString("Error adding calibration to %1 in measurement file.").arg(group.text()));
    return false;
  }
  return true;
}

// Makes the profile parameters anew for this chart, releasing the earlier ones first, and adds the
// extra colour names to the target group `objectType`. A chart without parameters and the
// measure-chart workflow have no names added, which counts as success.
bool Cxf3MeasurementFile1_1::addSpotColorNames(TestChartInfo& chart, int64_t objectType) {
  releaseProfileParams(profileParams_);
  profileParams_ = chartProfileParams(chart);
  if (!profileParams_ || session_.kind == WorkflowKind::MeasureChart)
    return true;
  CxfWrapper::instance()->setExtraColorNames(profileParams_, chart);
  int64_t err = 0;
  measurementEngine().call(VDT_FN(KvCxf3AddSpotColorNames), stream_,
                           objectType, profileParams_, &err);
  if (err != 0) {
    reportError(MEASUREMENT_LOCATION,
                QString("%1 -> Error adding spot color names. Error code: %2").arg(MEASUREMENT_LOCATION).arg(err));
    return false;
  }
  return true;
}

// A film workflow's chart is the list of its step (the first or the second
// chart, the light box) or the chart's own kinds: the counted kinds the list
// written holds.
static QStringList kindsOfWrittenList(TestChartInfo& chart, const QList<KvCT::Patch>& written) {
  // Compares addresses, not contents: `written` has to be a reference to the chart's own list, as
  // a copy would match no kind and fall through to the answers below.
  for (const QString& kind : KvCT::PatchCollection().getKinds())
    if (&chart.getCollectionPatches(kind) == &written)
      return {kind};
  if (chart.fullListIsSecondChart())
    return {KvCT::kPatchKindSecondChart};
  return {KvCT::kPatchKindCore, KvCT::kPatchKindImage, KvCT::kPatchKindSpot};
}

// The chart's attributes with the caller's; where both hold a key the
// caller's value is written, once (a key twice is no valid attribute set).
static QMap<QString, QString> mergedMeasurementAttributes(TestChartInfo& chart,
                                                          const QMap<QString, QString>& attributes) {
  QMap<QString, QString> merged = chart.getAttributes();
  for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
    merged.insert(it.key(), it.value());
  return merged;
}

// True when the chart's core list holds readings but is not the list being saved. The lists are
// compared by address, so a copy counts as another list.
bool Cxf3MeasurementFile1_1::readingsOutsideTheList(TestChartInfo& chart, const QList<KvCT::Patch>& saved) {
  // The transmissive workflows save the list of their step, which another
  // step's readings are rightly not in.
  const WorkflowKind kind = session_.kind;
  if (kind == WorkflowKind::PrinterTransmissiveProfile || kind == WorkflowKind::PrinterTarvoTransmissiveProfile)
    return false;
  QList<KvCT::Patch>& own = chart.getCorePatches();
  return &own != &saved && !measuredPatchIndices(own).isEmpty();
}

// Fills the stream and leaves writing it to the caller. The parameters and attributes go in first,
// then the targets, the spot colour names and the readings. An error on the way gives false and
// leaves the stream partly filled.
bool Cxf3MeasurementFile1_1::saveMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes) {
  try {
    releaseProfileParams(profileParams_);
    profileParams_ = chartProfileParams(chart);
    if (profileParams_) {
      CxfWrapper::instance()->setExtraColorNames(profileParams_, chart);
      int64_t err = 0;
      measurementEngine().call(VDT_FN(KvCxf3AddProfileParams), stream_,
                               profileParams_, &err);
      if (err != 0)
        throw Exception(
            QString("Cxf3MeasurementFile1_1::saveMeasurements(): KvCxf3AddProfileParams() failed. Error = %1.")
                .arg(err));
    }
    const bool film = session_.kind == WorkflowKind::PrinterTransmissiveProfile ||
                      session_.kind == WorkflowKind::PrinterTarvoTransmissiveProfile;
    // A film workflow file holds the whole record: the chart's own list
    // here, with the counts of every list, and every list in the film
    // layout beside it (Cxf3TransmissiveMeasurementFile1_1::addEveryList).
    QList<KvCT::Patch>& core = film && workflowMode_ ? chart.getCorePatches()
                                                     : chart.getPatches(QStringLiteral("Core"), session_);
    QMap<QString, QString> merged = mergedMeasurementAttributes(chart, attributes);
    // A film measurement file writes the list of its step alone: the counts
    // name that list, so that it is read back onto its own kind and checked
    // against its own length, not taken for the first chart (or refused as
    // short of the lists the file does not hold).
    if (film && !workflowMode_) {
      const QStringList written = kindsOfWrittenList(chart, core);
      const QStringList kinds = KvCT::PatchCollection().getKinds();
      const QStringList& keys = TestChartInfo::countAttributeKeys();
      // The i-th kind belongs to the i-th key, so both lists have to keep the same order. A kind
      // that is not written gets the count 0 instead of no key, which also replaces a count taken
      // over from the chart's attributes.
      for (int i = 0; i < kinds.size() && i < keys.size(); ++i)
        merged.insert(keys.at(i), QString::number(written.contains(kinds.at(i))
                                                      ? chart.getCollectionPatches(kinds.at(i)).size()
                                                      : 0));
    } else if (film) {
      const QStringList kinds = KvCT::PatchCollection().getKinds();
      const QStringList& keys = TestChartInfo::countAttributeKeys();
      for (int i = 0; i < kinds.size() && i < keys.size(); ++i)
        merged.insert(keys.at(i), QString::number(chart.getCollectionPatches(kinds.at(i)).size()));
    }
    // The film workflow's readings, the chart's too, are in the film layout
    // alone: the chart's targets here name where they lie.
    const bool targetsAlone = film && workflowMode_;
    // The places have to be in `merged` before the next call passes it to the stream.
    if (!targetsAlone)
      markMeasuredPatches(merged, core);
    if (!addCustomAttributes(merged))
      throw Exception(QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements(): saveCustomAttributes() failed."));
    // A chart without patches gets the placeholder target and ends here, with neither readings
    // saved nor the last used file recorded.
    if (core.isEmpty())
      return addUndefinedTarget();
    UniStringHolder target(QStringLiteral("Target"));
    // When a chart is only being measured, targets that cannot be added do not stop the save, as
    // the readings are what counts there; in the other workflows they do.
    const bool skipTargetFailure = session_.kind == WorkflowKind::MeasureChart;
    if (!addTargets(target.handle(), colorSpaceForDeviceColorSpace(chart.colorSpace), core) && !skipTargetFailure)
      return false;
    if (!addSpotColorNames(chart, target.handle()))
      return false;
    // A workflow saved before any reading keeps its chart without; readings
    // it holds are saved or the save fails.
    if (workflowMode_ && measuredPatchIndices(core).isEmpty() && readingsOutsideTheList(chart, core)) {
      reportError(MEASUREMENT_LOCATION, QStringLiteral("The chart holds readings that the saved patches do not: "
                                                       "the workflow would keep none of them."));
      return false;
    }
    // The order of the tests matters: the readings are saved only if neither exception applies. A
    // measurement file without readings therefore reaches saveAllMeasurements, which refuses it,
    // while a workflow without readings is accepted.
    if (targetsAlone || (workflowMode_ && measuredPatchIndices(core).isEmpty()) || saveAllMeasurements(chart)) {
      WorkflowSettings::instance()->setLastUsedFile(session_.kind, path_);
      return true;
    }
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Error saving measurements."));
  } catch (const std::exception& caught) {
    logCaughtException(log_, caught);
  } catch (...) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements: Unexpected exception."));
  }
  return false;
}

bool Cxf3MeasurementFile1_1::saveMeasurements(MeasurementDocumentModel& model, const QMap<QString, QString>& attributes) {
  TestChartInfo* chart = model.testChartInfo();
  return chart && saveMeasurements(*chart, attributes);
}

// The write runs only after the stream was filled completely, so a failed save does not reach the
// disk.
bool Cxf3MeasurementFile1_1::saveMeasurementsAndWrite(TestChartInfo& chart, const QMap<QString, QString>& attributes) {
  return saveMeasurements(chart, attributes) && write();
}

// Adds a single black L*a*b* reading under the name "MeasurementNotYetDefined", so that a workflow
// saved before any measurement still has a measurement entry. The placeholder list and `vec` stay
// in scope until the engine call has returned, since the colours passed come from them.
bool Cxf3MeasurementFile1_1::addUndefinedMeasurement() {
  QList<KvCT::Patch> placeholder;
  placeholder.append(KvCT::Patch());
  auto* black = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_Lab);
  if (!black)
    return false;
  black->setCoordinates({0.0, 0.0, 0.0});
  placeholder.first().addMeasuredColor(eIlluminationM0, black);
  std::vector<_KvColor*> colors;
  KvCT::PatchVec vec(placeholder);
  if (!vec.kvMeasurements(eIlluminationM0, KvCT::KvCS_Lab, colors)) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("kvMeasurements() failed."));
    return false;
  }
  UniStringHolder type(QStringLiteral("MeasurementNotYetDefined"));
  int64_t message = 0;
  int64_t err = 0;
  measurementEngine().call(VDT_FN(KvCxf3AddColors), stream_, type.handle(), reinterpret_cast<const int64_t*>(colors.data()),
      int32_t(colors.size()), int64_t(0), &message, &err);
  const QString text = cxfhandles::takeText(message);
  if (err != 0) {
    reportError(MEASUREMENT_LOCATION, QString("KvCxf3AddColors() failed. Error = %1, Msg=%2.").arg(err).arg(text));
    return false;
  }
  return true;
}

// Saves a workflow from the model's chart. `attributes` is changed for the caller too: it gains
// the chart's attributes and the keys for the measured places. A model without a chart throws into
// the handler below and gives false.
bool Cxf3MeasurementFile1_1::saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) {
  try {
    TestChartInfo* chart = model.testChartInfo();
    if (!chart)
      throw Exception(QString("%1: Error saving attributes.").arg(MEASUREMENT_LOCATION));
    patches_ = chart->getPatches(QStringLiteral("Core"), session_);
    // Has to be set before saveAllMeasurements, which otherwise would demand each condition on the
    // whole chart and fail for one measured in part.
    workflowMode_ = true;
    QMap<QString, QString> chartAttributes = chart->getAttributes();
    model.addChartGeometryAttributes(chartAttributes);
    // Keys the caller holds already keep the caller's value, once.
    for (auto it = chartAttributes.cbegin(); it != chartAttributes.cend(); ++it)
      if (!attributes.contains(it.key()))
        attributes.insert(it.key(), it.value());
    // Comes after the merge, because the chart's attributes may bring places from an earlier save,
    // and before the attributes enter the stream.
    markMeasuredPatches(attributes, patches_);
    if (!addCustomAttributes(attributes))
      throw Exception(QString("%1: Error saving attributes.").arg(MEASUREMENT_LOCATION));
    bool goOn = true;
    if (hasTargets()) {
      UniStringHolder target(QStringLiteral("Target"));
      if (!addTargets(target.handle(), colorSpaceForDeviceColorSpace(chart->colorSpace), patches_))
        throw Exception(QString("%1 : Error saving targets.").arg(MEASUREMENT_LOCATION));
      goOn = addSpotColorNames(*chart, target.handle());
    } else {
      addUndefinedTarget();
    }
    if (!goOn)
      return false;
    // One measured patch anywhere is enough to save real readings; the placeholder is for a chart
    // without any.
    if (measuredPatchIndices(patches_).isEmpty())
      addUndefinedMeasurement();
    else if (!saveAllMeasurements(*chart))
      throw Exception(QString("%1 : Error saving measurements.").arg(MEASUREMENT_LOCATION));
    write();
    return true;
  } catch (const std::exception& caught) {
    logCaughtException(log_, caught);
  } catch (...) {
    reportError(MEASUREMENT_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::saveMeasurements: Unexpected exception."));
  }
  return false;
}

bool Cxf3MeasurementFile1_1::saveMeasurementModel(MeasurementDocumentModel& model, const QMap<QString, QString>& attributes) {
  TestChartInfo* modelChart = model.testChartInfo();
  if (!modelChart)
    return false;
  // The paper patches are removed from a copy, so the chart in the model keeps them and can go on
  // being used.
  TestChartInfo copy(*modelChart);
  QList<int> positions = model.printQAPaperPatchPositions();
  if (!positions.isEmpty() && modelChart->getNumberOfPatches() == kReferencePatchCount) {
    copy.setPatches(modelChart->getPatches(QStringLiteral("Core"), session_), QStringLiteral("Core"));
    // From the last position to the first, so the earlier ones stay put.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    // The positions count from 1 and removePatch from 0. For positions 3 and 10, index 9 goes
    // first and then index 2; the other way round, the tenth patch would already have moved to
    // index 8.
    for (int position : positions)
      copy.removePatch(position - 1, QStringLiteral("Core"));
    copy.updateAllPatches();
  }
  return saveMeasurementsAndWrite(copy, attributes);
}
