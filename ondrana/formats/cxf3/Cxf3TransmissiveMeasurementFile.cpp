/*
 * Writes transmissive film measurements to a CxF3 document and reads them back, builds the film
 * profile from them, and opens finished film profiles to get patches out of them. A chart is held
 * as patch lists, and a list's targets and readings go under names made from its kind, which is
 * how loading finds what saving wrote. Saving gathers parameters, attributes and lists in the
 * engine stream before the file is written; loading fills a local chart before it touches the
 * caller's. The profile build starts with the same saving step and goes on with the stream and
 * printer parameters that step leaves. Engine handles are plain integers released by hand, so an
 * early return has to free what was made before it.
 */
#include "formats/cxf3/Cxf3TransmissiveMeasurementFile.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfCaughtLog.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "core/MultiLogger.h"
#include "core/PatchCollection.h"
#include "core/PatchMeasurements.h"
#include "core/PatchVec.h"
#include "core/ProfileSettingsInfo.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "core/Settings.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <exception>
#include <vector>

// A macro and not a function, so that the line number is the one where the message is raised.
#define FILM_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

vdt::binder::Library& filmEngine() { return vdt::binder::vantor(); }

// The eight lists of a film chart, and the groups of them the workflow
// steps read.
const QStringList& filmKinds() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for callers that hold it.
  static const QStringList kinds{KvCT::kPatchKindCore,
                                 KvCT::kPatchKindSecondChart,
                                 KvCT::kPatchKindLightTable,
                                 KvCT::kPatchKindReflectiveSpot,
                                 KvCT::kPatchKindEmissiveSpot,
                                 KvCT::kPatchKindReflectiveBackspot,
                                 KvCT::kPatchKindViewingReflectiveSpot,
                                 KvCT::kPatchKindViewingEmissiveSpot};
  return kinds;
}

// What the first chart's steps know: the chart, the light box and the film's
// spot and back-side readings.
const QStringList& firstChartKinds() {
  // Leaves out the second chart and the two viewing light box spots. The step tables below add the
  // second chart themselves where a step needs it.
  static const QStringList kinds{KvCT::kPatchKindCore, KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot,
                                 KvCT::kPatchKindEmissiveSpot, KvCT::kPatchKindReflectiveBackspot};
  return kinds;
}

// The lists whose L*a*b* is seen relative to the light source.
bool seenAgainstLightSource(const QString& kind) {
  // The other kinds take the second half of loadPatchListMeasurements, where their readings are
  // converted to the anchor calibration instead of being given L*a*b* here.
  return kind == KvCT::kPatchKindCore || kind == KvCT::kPatchKindLightTable || kind == KvCT::kPatchKindSecondChart;
}

// Each reading of the patch that holds a spectrum gets its L*a*b* against
// the white, as the pages work it out on measuring; one the engine cannot
// convert is left without.
void addLabAgainst(KvCT::Patch& patch, KvCT::ColorValue& white) {
  // The readings are changed in place through the pointers the patch hands out, so the caller's
  // list holds the new L*a*b* afterwards. An index that yields no reading is passed over.
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColorByIndex(i, measured) || !measured)
      continue;
    // The catch sits inside the loop so that one failing conversion costs that reading its L*a*b*
    // and not the readings after it.
    try {
      PatchMeasurements::addLabAgainstWhite(*measured, white);
    } catch (...) {
    }
  }
}

// Takes the handle by reference and sets it to 0, so a second call on the same variable does
// nothing and a released handle cannot be used again by mistake.
void releaseFilmParams(int64_t& params) {
  if (params)
    filmEngine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
  params = 0;
}

// Handles of one condition's spectra of a list; they stay the patches'.
bool filmSpectra(QList<KvCT::Patch>& patches, int condition, std::vector<_KvColor*>& spectra) {
  // The vector holds bare handles, so the patches must outlive it. Asking for the same colours
  // again replaces their handles, and a vector filled earlier from that list must then be filled
  // anew before use.
  KvCT::PatchVec vec(patches);
  return vec.kvMeasurements(eIlluminationMode(condition), KvCT::KvCS_Spectral, spectra);
}

}  // namespace

// ---- Documents -------------------------------------------------------------

Cxf3TransmissiveMeasurementFile1_1::Cxf3TransmissiveMeasurementFile1_1(LogStream* log)
    : Cxf3MeasurementFile1_1(log) {}

Cxf3TransmissiveMeasurementFile1_1::~Cxf3TransmissiveMeasurementFile1_1() = default;

// Makes an empty document for a new file; nothing is written until a save. Version 1.0 throws
// because it cannot hold film data, and any other version but 1.1 gives nullptr, so callers must
// handle both. The document comes from a plain new and is not kept here, so the caller owns it.
Cxf3TransmissiveMeasurementFile1_1* Cxf3TransmissiveMeasurementFile1_1::create(const QString& path, int version) {
  if (version == kVersion1_0)
    throw Exception(QString("%1: v1.0 does not support this measurement file format.").arg(FILM_LOCATION));
  if (version != kVersion1_1)
    return nullptr;
  auto* document = new Cxf3TransmissiveMeasurementFile1_1(KvCT::ColorToolsLogger::getStream(0));
  document->setPath(path);
  return document;
}

// Sets version before it throws or returns nullptr, so the caller can still tell what was found.
// The file's content is parsed later, by load, addEveryList or holdsEveryList. The caller owns the
// document.
Cxf3TransmissiveMeasurementFile1_1* Cxf3TransmissiveMeasurementFile1_1::open(const QString& path, int& version) {
  version = fileVersion(path);
  if (version == kVersion1_0)
    throw Exception(QString("%1: v1.0 does not support this measurement file format.").arg(FILM_LOCATION));
  if (version != kVersion1_1)
    return nullptr;
  auto* document = new Cxf3TransmissiveMeasurementFile1_1(KvCT::ColorToolsLogger::getStream(0));
  // Drops just the last suffix: "film.a.cxf" gives the name "film.a". The name later becomes the
  // title of the loaded chart.
  document->setName(QFileInfo(path).completeBaseName());
  document->setPath(path);
  return document;
}

// Tells load which lists to read for a workflow step. A kind answered with false is stored as an
// empty list even if the file holds patches for it: at TransmissiveTestChart1, for instance, the
// second chart comes out empty. A step not named here gets all eight film kinds.
bool Cxf3TransmissiveMeasurementFile1_1::stepHasTargets(Step step, const QString& kind) {
  switch (step) {
    case Step::TransmissiveTestChart1:
    case Step::TransmissiveLightSource:
    case Step::TransmissiveMeasurement1:
    case Step::TransmissiveProfileSettings:
      return firstChartKinds().contains(kind);
    // From the second chart's steps on, the first chart's lists are still needed, so the second
    // chart is added to them and does not replace them.
    case Step::TransmissiveTestChart2:
    case Step::TransmissiveMeasurement2:
      return firstChartKinds().contains(kind) || kind == KvCT::kPatchKindSecondChart;
    case Step::TarvoTransPatchSet:
      return kind == KvCT::kPatchKindCore || kind == KvCT::kPatchKindLightTable ||
             kind == KvCT::kPatchKindReflectiveSpot || kind == KvCT::kPatchKindReflectiveBackspot ||
             kind == KvCT::kPatchKindViewingReflectiveSpot || kind == KvCT::kPatchKindViewingEmissiveSpot;
    case Step::TarvoTransTestChart:
      return kind == KvCT::kPatchKindCore || kind == KvCT::kPatchKindLightTable;
    case Step::TarvoTransMeasureMedia:
    case Step::TarvoTransLightBox:
    case Step::TarvoTransMeasurement:
      return kind == KvCT::kPatchKindCore || kind == KvCT::kPatchKindLightTable ||
             kind == KvCT::kPatchKindReflectiveSpot || kind == KvCT::kPatchKindReflectiveBackspot;
    default:
      return filmKinds().contains(kind);
  }
}

// Tells load whether a list's readings are read as well as its targets. For most kinds load asks
// this after stepHasTargets, so a true here has no effect on a list whose targets the step does
// not read.
bool Cxf3TransmissiveMeasurementFile1_1::stepHasMeasurements(Step step, const QString& kind) {
  switch (step) {
    case Step::TransmissiveTestChart1:
      return false;
    // At this step the light is known but the film is not: the chart itself and the back side of
    // the film are left without readings.
    case Step::TransmissiveLightSource:
      return kind == KvCT::kPatchKindLightTable || kind == KvCT::kPatchKindReflectiveSpot ||
             kind == KvCT::kPatchKindEmissiveSpot;
    // TransmissiveTestChart2 belongs in this group because the second chart then has targets but
    // no readings yet. Its targets are read by the table above, and its readings only from
    // TransmissiveMeasurement2 on.
    case Step::TransmissiveMeasurement1:
    case Step::TransmissiveProfileSettings:
    case Step::TransmissiveTestChart2:
      return firstChartKinds().contains(kind);
    case Step::TransmissiveMeasurement2:
      return firstChartKinds().contains(kind) || kind == KvCT::kPatchKindSecondChart;
    case Step::TransmissiveBacklight:
      return filmKinds().contains(kind);
    // The Tarvo steps end up here, and stepHasTargets is what narrows their lists.
    default:
      return true;
  }
}

// Fills patchLists_ with pointers to the chart's own lists, not copies. They hold only while the
// chart lives and its lists are not replaced, so this is called right before the lists are saved.
void Cxf3TransmissiveMeasurementFile1_1::collectPatchLists(TestChartInfo& chart, bool measuredOnly) {
  patchLists_.clear();
  for (const QString& kind : chart.collection().getKinds()) {
    // Empty lists are left out, so no group is written for them and patchLists_ being empty means
    // the chart has no patches at all.
    QList<KvCT::Patch>& list = chart.getCollectionPatches(kind);
    if (list.isEmpty())
      continue;
    if (!measuredOnly || chart.hasMeasuredColors(list))
      patchLists_.append({kind, &list});
  }
}

// ---- Saving ----------------------------------------------------------------

bool Cxf3TransmissiveMeasurementFile1_1::saveChart(TestChartInfo& chart) {
  // The file is written only if everything went into the stream. A throw from saveMeasurements
  // passes through to the caller, also without a write.
  return saveMeasurements(chart) && write();
}

// Puts the whole chart into the stream but does not write the file. The order is parameters, then
// attributes, then the lists. saveProfile relies on what is left behind: the filled stream_ and a
// live profileParams_.
bool Cxf3TransmissiveMeasurementFile1_1::saveMeasurements(TestChartInfo& chart) {
  auto& engine = filmEngine();
  // A document can be saved more than once, for example as a chart and then as a profile; the
  // parameters of the run before are freed here or they would leak.
  releaseFilmParams(profileParams_);
  int colorSpaceIndex = chart.colorSpace;
  profileParams_ =
      VantorSDKWrapper::instance()->createPrinterProfileParamsForKind(colorSpaceIndex, chart.getPlusNColorInfo());
  // Without parameters the save still goes on: the file then holds no profile parameters, and
  // saveCollectedLists skips the spot colour names for the same reason.
  if (profileParams_) {
    CxfWrapper::instance()->setExtraColorNames(profileParams_, chart);
    int64_t err = 0;
    engine.call(VDT_FN(KvCxf3AddProfileParams), stream_, profileParams_, &err);
    if (err != 0)
      throw Exception(
          QString("Cxf3TransmissiveMeasurementFile1_1::saveMeasurements(): KvCxf3AddProfileParams() failed. Error = %1.")
              .arg(err));
  }
  // A chart or light-box file written over a list measured in part keeps
  // its readings as Save Workflow does, their places named; an export of a
  // list's readings writes them whole or fails.
  QMap<QString, QString> attributes = chart.getAttributes();
  // Attributes that came from a loaded file may still name places from that time. If 4 of 10
  // patches were measured then and all 10 are now, a key left in place would describe the wrong
  // readings.
  for (const QString& kind : chart.collection().getKinds())
    attributes.remove(listPlacesKey(kind + QStringLiteral("_Measurement")));
  if (!readingsWhole_)
    attributes.insert(placesOfListsInPart(chart));
  if (!addCustomAttributes(attributes))
    throw Exception(
        QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveMeasurements(): saveCustomAttributes() failed."));
  collectPatchLists(chart, false);
  // A chart without patches is still a valid file, marked as having no targets yet.
  if (patchLists_.isEmpty())
    return addUndefinedTarget();
  return saveCollectedLists(chart, readingsWhole_);
}

// Maps an attribute key to the indices of the measured patches, for lists measured in part. With
// 10 patches of which 0 to 5 are measured, the list gets an entry; with none or all 10 measured it
// gets none, since the readings then need no places.
QMap<QString, QString> Cxf3TransmissiveMeasurementFile1_1::placesOfListsInPart(TestChartInfo& chart) {
  QMap<QString, QString> places;
  for (const QString& kind : chart.collection().getKinds()) {
    const QList<KvCT::Patch>& list = chart.getCollectionPatches(kind);
    const QList<int> measured = measuredPatchIndices(list);
    if (!measured.isEmpty() && measured.size() < list.size())
      places.insert(listPlacesKey(kind + QStringLiteral("_Measurement")), patchIndexRanges(measured));
  }
  return places;
}

// Writes targets, spot colour names and readings for the lists in patchLists_, so
// collectPatchLists must have run for this same chart. It stops at the first list that fails and
// leaves what was already added in the stream; the callers then do not write the file.
bool Cxf3TransmissiveMeasurementFile1_1::saveCollectedLists(TestChartInfo& chart, bool readingsWhole) {
  // When a chart is simply being measured, targets that cannot be added do not stop the save, and
  // no spot colour names are added.
  const bool measurePrintChart = session_.kind == WorkflowKind::MeasureChart;
  const int targetSpace = colorSpaceForDeviceColorSpace(chart.colorSpace);
  bool anyReadingsSaved = false;
  for (const auto& [kind, list] : patchLists_) {
    // The holder owns the engine's form of the name, so it has to live until the last call in this
    // pass that uses its handle.
    UniStringHolder target(kind + QStringLiteral("_Target"));
    const bool added = addTargets(target.handle(), targetSpace, *list);
    if (!added && !measurePrintChart) {
      // Every list is written in the record's colour space: say which one
      // could not be.
      logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveCollectedLists(): Error saving "
                                             "the %1 targets in the chart's colour space (%2).")
                                  .arg(kind)
                                  .arg(chart.colorSpace));
      return false;
    }
    // Comes after addTargets because the names are attached to the target group of the same name.
    if (!measurePrintChart && profileParams_) {
      int64_t err = 0;
      filmEngine().call(VDT_FN(KvCxf3AddSpotColorNames), stream_,
                        target.handle(), profileParams_, &err);
      if (err != 0) {
        reportError(FILM_LOCATION,
                    QString("%1 -> Error adding spot color names. Error code: %2").arg(FILM_LOCATION).arg(err));
        return false;
      }
    }
    // A list measured only in part keeps the readings of its measured
    // patches alone (the attributes name their places); an export of
    // readings writes them all or fails. A list whose readings cannot be
    // kept fails the save, and says which.
    const bool withReadings = chart.hasAnyMeasuredColor(*list);
    // With 10 patches, 6 of them measured, and readingsWhole false, inPart is true and just those
    // 6 are copied and saved. With readingsWhole true all 10 are passed on and the check at the
    // end of the pass decides. With 0 or 10 measured the list itself is used.
    const QList<int> measured = measuredPatchIndices(*list);
    const bool inPart = !readingsWhole && !measured.isEmpty() && measured.size() < list->size();
    QList<KvCT::Patch> measuredOnly;
    for (int place : inPart ? measured : QList<int>())
      measuredOnly.append(list->at(place));
    const bool readingsSaved =
        savePatchListMeasurements(chart, inPart ? measuredOnly : *list, kind + QStringLiteral("_Measurement"));
    anyReadingsSaved = anyReadingsSaved || readingsSaved;
    // savePatchListMeasurements also returns false for a list with nothing to save. withReadings
    // tells the two apart, so an unmeasured list lets the save go on.
    if (withReadings && !readingsSaved && !readingsWhole) {
      logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveCollectedLists(): the %1 "
                                             "readings could not be saved.")
                                  .arg(kind));
      return false;
    }
    // A save that succeeded is not enough here: the list must also have readings throughout, or an
    // export would pass for complete with patches left out.
    if (readingsWhole && withReadings && (!readingsSaved || !chart.hasMeasuredColors(*list))) {
      logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveCollectedLists(): the %1 "
                                             "readings could not be saved whole.")
                                  .arg(kind));
      return false;
    }
  }
  // An entire chart without readings is no error; it is noted in the log and the targets are kept.
  if (!anyReadingsSaved && log_)
    log_->message(QStringLiteral("No measurements to save."));
  return true;
}

// Saves a list's readings, one measurement condition at a time, then sets the calibration standard
// on their group. The first patch decides which conditions are saved. False means either a failure
// or simply no readings, so callers must check for readings themselves to know which.
bool Cxf3TransmissiveMeasurementFile1_1::savePatchListMeasurements(TestChartInfo& chart, QList<KvCT::Patch>& patches,
                                                                   const QString& baseName) {
  if (patches.isEmpty()) {
    reportError(FILM_LOCATION, QStringLiteral("No measurements to save."));
    return false;
  }
  // Because the first patch stands for the list, one measured from patch 3 on would look
  // unmeasured. That is why saveCollectedLists passes a reduced list that starts with a measured
  // patch.
  const KvCT::Patch& first = patches.first();
  if (first.measuredColorCount() == 0) {
    // A list not measured (in this run) is no failed save: the log names it,
    // and says "No measurements to save." only when no list has any.
    if (log_) {
      const QString suffix = QStringLiteral("_Measurement");
      const QString list = baseName.endsWith(suffix) ? baseName.chopped(suffix.size()) : baseName;
      log_->message(QStringLiteral("The %1 list holds no readings to save.").arg(list));
    }
    return false;
  }
  // Keeps the order of the colour spaces while dropping repeats.
  ColorSpaceList spaces;
  for (KvCT::KvColorSpace space : KvCT::ColorValue::printMeasurementColorSpaces())
    if (!spaces.contains(space))
      spaces.append(space);
  // -1 means no reading seen yet. The condition is taken before the colour space check below, so
  // it is the first reading's condition even if that reading has no value that can be saved.
  int firstCondition = -1;
  for (int i = 0; i < first.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!first.measuredColorByIndex(i, measured) || !measured)
      continue;
    if (firstCondition < 0)
      firstCondition = measured->measurementCondition();
    // A reading without a value in one of the wanted colour spaces is passed over and does not
    // fail the list.
    KvCT::ColorValue* value = nullptr;
    if (!findColorValueOfTypes(measured, spaces, value))
      continue;
    const int condition = measured->measurementCondition();
    if (!save(condition, baseName, patches, chart)) {
      reportError(FILM_LOCATION, QString("Error saving measurements (condition=%1).").arg(condition));
      return false;
    }
  }
  UniStringHolder group;
  // The group is looked up after the save loop, by the first condition's name, since the
  // calibration can only be set on a group that is already in the stream.
  if (!measurementObjectType(firstCondition, baseName, group)) {
    reportError(FILM_LOCATION, QStringLiteral("Error getting color group ID."));
    return false;
  }
  // An empty group name means there is nothing to attach a calibration to, and the list still
  // counts as saved.
  if (!group.text().isEmpty() &&
      !CxfWrapper::instance()->setCalibrationStandard(stream_, group.text(),
                                                      eDeviceCalibrationStandard(chart.getCalibrationStandard()))) {
    reportError(FILM_LOCATION, QString("Error adding calibration to %1 in measurement file.").arg(group.text()));
    return false;
  }
  return true;
}

// Writes the workflow in two layouts: the single chart under "Target" with its measurements, then
// the film lists. The attributes parameter is changed too: it comes back with the chart's
// attributes merged in. Failures to add data are thrown, not returned.
bool Cxf3TransmissiveMeasurementFile1_1::saveWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) {
  TestChartInfo* chart = model.testChartInfo();
  if (!chart)
    throw Exception(QString("%1: Error saving attributes.").arg(FILM_LOCATION));
  patches_ = chart->getPatches(KvCT::kPatchKindCore, session_);
  workflowMode_ = true;
  QMap<QString, QString> chartAttributes = chart->getAttributes();
  model.addChartGeometryAttributes(chartAttributes);
  // The places of the readings of each list measured in part, as they stand.
  for (const QString& kind : chart->collection().getKinds()) {
    // The key is removed from both maps because the caller's value wins in the merge below; a
    // stale range in either one would otherwise end up in the file.
    const QString key = listPlacesKey(kind + QStringLiteral("_Measurement"));
    attributes.remove(key);
    chartAttributes.remove(key);
    const QList<KvCT::Patch>& list = chart->getCollectionPatches(kind);
    const QList<int> measured = measuredPatchIndices(list);
    // Places are named only along with targets. Without targets the lists are saved below without
    // being reduced to their measured patches, so places would not match them.
    if (hasTargets() && !measured.isEmpty() && measured.size() < list.size())
      attributes.insert(key, patchIndexRanges(measured));
  }
  // Keys the caller holds already keep the caller's value, once.
  for (auto it = chartAttributes.cbegin(); it != chartAttributes.cend(); ++it)
    if (!attributes.contains(it.key()))
      attributes.insert(it.key(), it.value());
  if (!addCustomAttributes(attributes))
    throw Exception(QString("%1: Error saving attributes.").arg(FILM_LOCATION));
  // Either real targets or the mark for undefined ones is written, and the measurements below
  // follow the same pattern, so a workflow saved early can still be told apart from a damaged one.
  if (hasTargets()) {
    UniStringHolder target(QStringLiteral("Target"));
    if (!addTargets(target.handle(), colorSpaceForDeviceColorSpace(chart->colorSpace), patches_))
      throw Exception(QString("%1 : Error saving targets.").arg(FILM_LOCATION));
  } else {
    addUndefinedTarget();
  }
  if (!hasMeasurements())
    addUndefinedMeasurement();
  else if (!saveAllMeasurements(*chart))
    throw Exception(QString("%1 : Error saving measurements.").arg(FILM_LOCATION));
  // Every list in the film layout too: the workflow load reads lists, not
  // the single chart above, so without them the file could not be reopened.
  collectPatchLists(*chart, false);
  // Without targets just the readings are added, and the results are not looked at: a list that
  // has none yet is normal at this stage.
  if (!hasTargets())
    for (const auto& entry : patchLists_)
      savePatchListMeasurements(*chart, *entry.second, entry.first + QStringLiteral("_Measurement"));
  else if (!saveCollectedLists(*chart))
    throw Exception(QString("%1 : Error saving targets.").arg(FILM_LOCATION));
  write();
  return true;
}

// Adds the film lists to a file that already exists, which is why it is parsed first: the new
// groups join the content already there. Nothing is written back unless all the lists went in.
bool Cxf3TransmissiveMeasurementFile1_1::addEveryList(TestChartInfo& chart) {
  if (!parse())
    return false;
  workflowMode_ = true;
  // The attributes are touched only if some list is measured in part; otherwise those already in
  // the file stay as they are.
  const QMap<QString, QString> places = placesOfListsInPart(chart);
  if (!places.isEmpty() && !addCustomAttributes(places))
    return false;
  collectPatchLists(chart, false);
  return saveCollectedLists(chart) && write();
}

// Returns true at the first film kind whose target group holds at least one object; it does not
// require all eight. This tells a file in the film layout from one with just the single chart.
bool Cxf3TransmissiveMeasurementFile1_1::holdsEveryList() {
  if (!parse())
    return false;
  for (const QString& kind : filmKinds()) {
    UniStringHolder group(kind + QStringLiteral("_Target"));
    if (groupObjectCount(group) > 0)
      return true;
  }
  return false;
}

// ---- Loading ---------------------------------------------------------------

bool Cxf3TransmissiveMeasurementFile1_1::loadChartAttributes(TestChartInfo& chart, Step step) {
  // Refills customAttributesMap_ from the parsed document, so parse must have run. load calls this
  // twice, first for its local chart and then for the caller's, and listsDamage reads the map in
  // between.
  if (!readCustomAttributes(customAttributesMap_))
    return false;
  chart.setAttributes(QMap<QString, QString>(customAttributesMap_), session_.kind, step);
  return true;
}

// The suffix must match the one saveCollectedLists writes, or the targets are not found.
bool Cxf3TransmissiveMeasurementFile1_1::readPatchListTargets(const QString& kind, QList<KvCT::Patch>& patches) {
  return readTargetsOf(kind + QStringLiteral("_Target"), patches);
}

// Tries the known measurement conditions one by one. The two output lists run in parallel:
// objectTypes at index i is the group name in which conditions at index i was found. False can
// mean no readings or damage, and damage() tells the caller which.
bool Cxf3TransmissiveMeasurementFile1_1::readPatchListConditions(const QString& kind, QList<KvCT::Patch>& patches,
                                                                 QList<int>& conditions, QStringList& objectTypes) {
  // An empty list is read too: a file without targets ("TargetNotYetDefined")
  // still holds the list's measurements, which then make its patches.
  conditions.clear();
  objectTypes.clear();
  const QString baseName = kind + QStringLiteral("_Measurement");
  for (eIlluminationMode condition : MeasurementConditionNames::instance()->conditions()) {
    QString name;
    if (readMeasurementsOfCondition(condition, baseName, patches, name)) {
      conditions.append(condition);
      objectTypes.append(name);
    } else if (!damage().isEmpty()) {
      // Whatever was read before the damage is dropped too, so that a caller does not go on with
      // some of the conditions.
      conditions.clear();
      objectTypes.clear();
      return false;
    }
  }
  return !conditions.isEmpty();
}

// Reads one list's readings and stores the list in the chart in the form its kind needs: L*a*b*
// against the light for the lists seen against it, the anchor calibration for the others. A list
// without readings returns true and is left for load to store.
bool Cxf3TransmissiveMeasurementFile1_1::loadPatchListMeasurements(TestChartInfo& chart, WorkflowKind workflowType,
                                                                   const QString& kind, QList<KvCT::Patch>& patches) {
  QList<int> conditions;
  QStringList objectTypes;
  if (!readPatchListConditions(kind, patches, conditions, objectTypes)) {
    // A damaged list refuses the file; only one without readings reads on.
    if (!damage().isEmpty())
      return false;
    if (!workflowMode_ && log_)
      log_->message(QStringLiteral("No measurements found for ") + kind);
    return true;
  }
  // Runs before the calibration standard is asked of the chart further down, as the chart is
  // handed to this call.
  for (int i = 0; i < conditions.size(); ++i)
    if (!readConditionCalibration(objectTypes.at(i), conditions.at(i), chart, workflowType))
      return false;

  // The first core or light table list that has readings supplies the light source, and the count
  // check keeps later lists from replacing it.
  if ((kind == KvCT::kPatchKindCore || kind == KvCT::kPatchKindLightTable) &&
      lightSourcePatch_.measuredColorCount() == 0 && !patches.isEmpty()) {
    // The spectrum pointer is taken from this member and not from the list, because the list
    // belongs to one pass of the loop in load and is gone after it.
    lightSourcePatch_ = patches.first();
    lightSourceSpectrum_ = nullptr;
    // Ends at the first reading that has a spectrum. If none has one, the pointer stays null and
    // the L*a*b* step below is skipped.
    for (int i = 0; i < lightSourcePatch_.measuredColorCount() && !lightSourceSpectrum_; ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* spectrum = nullptr;
      if (lightSourcePatch_.measuredColorByIndex(i, measured) && measured &&
          measured->colorValue(KvCT::KvCS_Spectral, spectrum))
        lightSourceSpectrum_ = spectrum;
    }
    if (lightSourceSpectrum_)
      lightSourceSpectrum_->setEmissive(true);
  }

  // This branch returns before the calibration conversion, so these lists keep their readings as
  // they were read.
  if (seenAgainstLightSource(kind)) {
    // The light box's own readings are seen against its white once every
    // list is read (`load`): that white is the light's spot reading, read
    // after the box.
    if (lightSourceSpectrum_ && kind != KvCT::kPatchKindLightTable)
      for (KvCT::Patch& patch : patches)
        addLabAgainst(patch, *lightSourceSpectrum_);
    chart.setPatches(patches, kind);
    return true;
  }

  // The declared standard is the one the readings are in and the anchor is the one they should be
  // in. Both are read before the chart's standard is changed below.
  const auto declared = eDeviceCalibrationStandard(chart.getCalibrationStandard());
  const auto anchor = eDeviceCalibrationStandard(chart.getAnchorCalibration());
  if (!CxfWrapper::declareAndConvertCalibration(patches, declared, anchor)) {
    reportError(FILM_LOCATION, QString("tciLocal.getAnchorCalibration()(): convertCalibration from %1 to %2 failed.")
                                   .arg(declared)
                                   .arg(anchor));
    return false;
  }
  // The readings are now in the anchor standard, so the chart has to name that one. With the old
  // value left, they would be taken for readings of the declared standard.
  chart.setCalibrationStandard(anchor, workflowType);
  chart.setPatches(patches, kind);
  return true;
}

// Returns a description of the first list that does not fit its count, or an empty string if
// nothing was found. It needs customAttributesMap_ and so must run after loadChartAttributes.
QString Cxf3TransmissiveMeasurementFile1_1::listsDamage() {
  // A file marked as having no targets yet has nothing to count, and its lists are built from the
  // readings instead.
  UniStringHolder undefined(QStringLiteral("TargetNotYetDefined"));
  if (groupObjectCount(undefined) > 0)
    return QString();
  // Each list is a group of its own: its targets against the one count
  // that names it, whatever the step reads. A list cut or lost would read
  // as a list of another length, or none, with every other list whole.
  const QStringList kinds = KvCT::PatchCollection().getKinds();
  const QStringList& keys = TestChartInfo::countAttributeKeys();
  for (int i = 0; i < kinds.size() && i < keys.size(); ++i) {
    UniStringHolder group(kinds.at(i) + QStringLiteral("_Target"));
    const int targets = groupObjectCount(group);
    // With 24 targets and no count attribute the file is refused here. With 0 targets and no
    // attribute this test passes and the next one decides.
    if (targets > 0 && !customAttributesMap_.contains(keys.at(i)))
      return QStringLiteral("The file holds %1 targets (\"%2\") and names no count of them (\"%3\").")
          .arg(targets)
          .arg(group.text(), keys.at(i));
    if (const QString damage = targetCountDamage(targets, group.text(), {keys.at(i)}); !damage.isEmpty())
      return damage;
  }
  return QString();
}

// Fills a local chart first, so a file that turns out damaged halfway leaves the caller's chart
// untouched. The attributes come first because they say which lists exist, then the lists are
// checked and read, then the light box gets its L*a*b*, and last the result is copied over.
bool Cxf3TransmissiveMeasurementFile1_1::load(TestChartInfo& chart, Step step) {
  if (!parse())
    return false;
  TestChartInfo local;
  if (!loadChartAttributes(local, step)) {
    reportDamage(FILM_LOCATION, QStringLiteral("The chart's attributes (\"kv:CustomAttributes\") do not read."));
    return false;
  }
  // Done before the lists are read, so a list that was cut short is reported as damage and not
  // loaded as a shorter one.
  if (const QString damaged = listsDamage(); !damaged.isEmpty()) {
    reportDamage(FILM_LOCATION, damaged);
    return false;
  }
  const WorkflowKind workflowType = session_.kind;
  const QStringList kinds = local.collection().getKinds();
  for (const QString& kind : kinds) {
    // The counts come from the attributes just loaded. A kind without patches is skipped, and the
    // copy at the end then passes on its empty list.
    if (local.collection().getStoredPatchCount(kind) == 0)
      continue;
    QList<KvCT::Patch> list;
    if (stepHasTargets(step, kind)) {
      if (!readPatchListTargets(kind, list))
        return false;
      // The targets must be read first: the readings are added to the patches they made. With an
      // "undefined target" file the list is still empty here and the readings make the patches.
      if (stepHasMeasurements(step, kind) && !loadPatchListMeasurements(local, workflowType, kind, list))
        return false;
    }
    // Stores the list in all cases: empty if the step does not read it, and with its targets alone
    // if no readings were found. After a full read it stores the same patches again.
    local.setPatches(list, kind);
  }
  // The light box as its page measured it: against the light's spot
  // reading, or without one, against the box's first reading.
  KvCT::SpectralColorValue* spectral = nullptr;
  if (stepHasMeasurements(step, KvCT::kPatchKindLightTable))
    if (KvCT::ColorValue* white = PatchMeasurements::lightBoxWhite(local); white && white->toSpectral(spectral)) {
      // A copy: the white may be the box's first reading, marked in turn.
      KvCT::SpectralColorValue light(*spectral);
      for (KvCT::Patch& patch : local.getLightTablePatches())
        addLabAgainst(patch, light);
    }
  // From here on the caller's chart is changed. The attributes are read again for it, because the
  // first read went to the local chart.
  if (!loadChartAttributes(chart, step))
    return false;
  // Goes over all the kinds, not just those that were read, so lists from an earlier load do not
  // remain in the chart.
  for (const QString& kind : kinds)
    chart.setPatches(local.getCollectionPatches(kind), kind);
  // Reading the lists may have changed the standard in the local chart to the anchor, so it must
  // travel together with the readings.
  chart.setCalibrationStandard(local.getCalibrationStandard(), workflowType);
  chart.setAnchorCalibration(local.getAnchorCalibration());
  chart.updateAllPatches();
  chart.setTitle(name_);
  chart.setFileTitle(QFileInfo(path_).completeBaseName());
  return true;
}

// The mode is set before load so that lists without readings, normal partway through a workflow,
// are not logged. On success the caller's attributes are replaced, not merged; on failure they are
// left alone.
bool Cxf3TransmissiveMeasurementFile1_1::loadWorkflowAtStep(MeasurementDocumentModel& model,
                                                            QMap<QString, QString>& attributes, Step step) {
  workflowMode_ = true;
  TestChartInfo* chart = model.testChartInfo();
  if (!chart || !load(*chart, step))
    return false;
  chart->setAttributes(QMap<QString, QString>(customAttributesMap_), session_.kind, step);
  // The counterpart of addChartGeometryAttributes in saveWorkflow: the geometry travels in the
  // custom attributes.
  model.setChartGeometry(customAttributesMap_);
  attributes = customAttributesMap_;
  return true;
}

// Loads the chart, tells the caller through chartRead, and then fills settings and lighting from
// newly created engine parameters, not from the file. If that last part fails it returns false
// although the chart is already loaded.
bool Cxf3TransmissiveMeasurementFile1_1::loadChartWithDefaultSettings(TestChartInfo& chart,
                                                                      ProfileSettingsInfo* settings,
                                                                      LightingInfo* lighting,
                                                                      const std::function<void()>& chartRead) {
  workflowMode_ = false;
  if (!load(chart, session_.step)) {
    reportError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::load() failed."));
    return false;
  }
  // The chart is complete at this point, so a standard exception from the callback is logged and
  // the settings are still filled.
  try {
    if (chartRead)
      chartRead();
  } catch (const std::exception& caught) {
    logCaughtException(log_, caught);
  }
  auto& engine = filmEngine();
  int64_t err = 0;
  int64_t params = engine.call(VDT_FN(KvProfilePrinterParamsCreate), &err);
  if (err != 0 || !params) {
    // The engine may report an error and still hand out a handle; the helper frees it and does
    // nothing for 0.
    releaseFilmParams(params);
    return false;
  }
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // A null settings or lighting stops the chain before it is dereferenced and is reported below
  // like a failed fill.
  const bool filled = settings && lighting &&
                      wrapper->populatePrinterProfileSettingsWithProfileParams(params, *settings, true) &&
                      wrapper->viewingIlluminantFromParams(params, *lighting);
  // Released before the result is checked, so both ways out are covered.
  releaseFilmParams(params);
  if (!filled) {
    reportError(FILM_LOCATION, QStringLiteral("Unknown error in populatePrinterProfileSettingsWithProfileParams()"));
    return false;
  }
  return true;
}

// ---- Building the film profile ----------------------------------------------

bool Cxf3TransmissiveMeasurementFile1_1::saveProfile(const QString& profilePath, TestChartInfo& chart,
                                                     ProfileSettingsInfo* settings, LightingInfo* lighting,
                                                     int64_t progress, int* err) {
  // Uses the session's workflow; the longer form lets the caller name another one, which decides
  // where the light source is read from.
  return saveProfile(profilePath, chart, settings, lighting, progress, err, session_.kind);
}

// Saves the chart to the stream, makes a viewing backlight from the light source, puts it and the
// settings into the printer parameters, and has the engine build the profile at profilePath. The
// steps depend on each other in that order. All failures handled here return false through answer,
// which also sets err.
bool Cxf3TransmissiveMeasurementFile1_1::saveProfile(const QString& profilePath, TestChartInfo& chart,
                                                     ProfileSettingsInfo* settings, LightingInfo* lighting,
                                                     int64_t progress, int* err, WorkflowKind workflow) {
  // Starts at 1 so that a failure found here, without an engine code, still gives the caller a
  // nonzero err. Engine failures overwrite it, and a successful build sets it to 0.
  int64_t engineErr = 1;
  // Captures by reference, so it reports the code as it stands at the moment of return. err may be
  // null.
  const auto answer = [&](bool result) {
    if (err)
      *err = int(engineErr);
    return result;
  };
  bool saved = false;
  try {
    // Besides storing the data, this creates the profileParams_ that the later steps fill in, so
    // it cannot be moved after them.
    saved = saveMeasurements(chart);
  } catch (const std::exception& caught) {
    logCaughtException(log_, caught);
  }
  if (!saved) {
    reportError(FILM_LOCATION, QStringLiteral("Error saving measurement data"));
    return answer(false);
  }
  auto& engine = filmEngine();
  UniStringHolder outputPath(profilePath);

  QList<KvCT::Patch>& lightTable = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  std::vector<_KvColor*> lightBoxSpectra;
  if (!filmSpectra(lightTable, eIlluminationEmissive, lightBoxSpectra)) {
    logError(FILM_LOCATION,
             QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: kvBacklightMeasuredColors() failed."));
    return answer(false);
  }
  // Passed to the engine along with the array of light box spectra, which carries no length of its
  // own.
  const int lightBoxCount = lightTable.size();

  QList<KvCT::Patch>& reflectiveSpot = chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot);
  std::vector<_KvColor*> reflectiveSpectra;
  if (!filmSpectra(reflectiveSpot, eIlluminationM0, reflectiveSpectra)) {
    logError(FILM_LOCATION,
             QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: kvReflectiveSpotMeasuredColors() failed."));
    return answer(false);
  }

  const WorkflowKind workflowType = workflow;
  const bool viewingBox = chart.getViewingLightboxMeasurementsUsed();
  const int mediaType = chart.getMediaType();
  // With a viewing box both workflows read the viewing emissive spot. Without one, the Tarvo
  // workflow reads the light table and the other reads the emissive spot. Any other workflow
  // leaves the name empty and is refused below.
  QString lightSourceKind;
  if (workflowType == WorkflowKind::PrinterTarvoTransmissiveProfile)
    lightSourceKind = viewingBox ? KvCT::kPatchKindViewingEmissiveSpot : KvCT::kPatchKindLightTable;
  else if (workflowType == WorkflowKind::PrinterTransmissiveProfile)
    lightSourceKind = viewingBox ? KvCT::kPatchKindViewingEmissiveSpot : KvCT::kPatchKindEmissiveSpot;
  if (lightSourceKind.isEmpty()) {
    logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: not transmissive workflow"));
    return answer(false);
  }
  QList<KvCT::Patch>& lightSource = chart.getCollectionPatches(lightSourceKind);
  if (lightSource.isEmpty()) {
    logError(FILM_LOCATION, QStringLiteral(
                                "Cxf3TransmissiveMeasurementFile1_1::saveProfile: emissive spot measurement doesn't exist"));
    return answer(false);
  }
  // The condition groups as (mediaType == 2 && viewingBox): type 2 with a viewing box reads
  // ambient, type 2 without one reads emissive, and type 1 reads emissive either way.
  const int lightCondition = mediaType == 2 && viewingBox ? eIlluminationAmbient : eIlluminationEmissive;
  std::vector<_KvColor*> lightSpectra;
  // An empty result is refused as well, because the first spectrum is taken without a further
  // check when the illuminant is made.
  if (!filmSpectra(lightSource, lightCondition, lightSpectra) || lightSpectra.empty()) {
    logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: the %1 readings of the "
                                           "light source are missing.")
                                .arg(lightSourceKind));
    return answer(false);
  }

  int64_t status = 0;
  int64_t illuminant = engine.call(VDT_FN(KvIlluminantCreateForCustom),
                                   int64_t(lightSpectra.front()), &status);
  if (status != 0 || !illuminant) {
    // A null handle with status 0 would otherwise be reported as error 0, which reads as success.
    engineErr = status ? status : 1;
    logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: "
                                           "KvIlluminantCreateForCustom() failed with error code: %1")
                                .arg(engineErr));
    return answer(false);
  }
  int64_t backlight = 0;
  status = 0;
  // Type 0 needs the light alone. The other types also need the film's reflectance from both
  // sides, here from the M1 readings.
  if (mediaType == 0) {
    backlight = engine.call(VDT_FN(KvViewingBacklightCreateWithIlluminant), illuminant, &status);
  } else {
    // The viewing box's reflective spot is used just for type 1 with a viewing box. Type 2 with a
    // viewing box still reads the film's own reflective spot.
    const QString reflectiveKind = viewingBox && mediaType == 1 ? KvCT::kPatchKindViewingReflectiveSpot
                                                                : KvCT::kPatchKindReflectiveSpot;
    std::vector<_KvColor*> reflective, backSide;
    if (!filmSpectra(chart.getCollectionPatches(reflectiveKind), eIlluminationM1, reflective) || reflective.empty() ||
        !filmSpectra(chart.getCollectionPatches(KvCT::kPatchKindReflectiveBackspot), eIlluminationM1, backSide) ||
        backSide.empty()) {
      // The illuminant is normally released after the backlight is made, so this early return has
      // to do it itself.
      engine.call(VDT_FN(KvIlluminantRelease), illuminant);
      logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: the reflective "
                                             "readings of the substrate are missing."));
      return answer(false);
    }
    backlight = engine.call(VDT_FN(KvViewingBacklightCreateWithIlluminantAndReflectance), illuminant, int64_t(reflective.front()),
        int64_t(backSide.front()), 1.0, &status);
  }
  // Needed only to make the backlight, and released before the status is checked so that success
  // and failure are both covered.
  engine.call(VDT_FN(KvIlluminantRelease), illuminant);
  if (status != 0 || !backlight) {
    if (backlight)
      engine.call(VDT_FN(KvViewingBacklightRelease), backlight);
    engineErr = status ? status : 1;
    logError(FILM_LOCATION, QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: the viewing backlight "
                                           "was not made, error code: %1")
                                .arg(engineErr));
    return answer(false);
  }
  // The backlight is ours until the parameters take it.
  const auto dropBacklight = [&]() {
    // The returns between here and the point where the parameters receive the backlight must call
    // this. Setting the handle to 0 makes a repeated call harmless.
    if (backlight)
      engine.call(VDT_FN(KvViewingBacklightRelease), backlight);
    backlight = 0;
  };

  // Stays 0 for type 0 and for an empty list, and is passed to the engine as no reading. Unlike
  // the backlight above, it is taken from the M0 readings.
  int64_t backSpot = 0;
  if (mediaType != 0) {
    std::vector<_KvColor*> backSpots;
    if (!filmSpectra(chart.getCollectionPatches(KvCT::kPatchKindReflectiveBackspot), eIlluminationM0, backSpots)) {
      logError(FILM_LOCATION,
               QStringLiteral("TransmissiveChartGenerator::saveProfile(): kvReflectiveBackspotMeasuredColors() failed."));
      dropBacklight();
      return answer(false);
    }
    backSpot = backSpots.empty() ? 0 : int64_t(backSpots.front());
  }

  // Joins both charts in a copy, leaving the chart's own lists unchanged. Targets and measurements
  // are then taken from this one list, so index i is the same patch in both: with 100 and 50
  // patches, index 100 is the second chart's first patch and chartCount is 150.
  QList<KvCT::Patch> chartPatches = chart.getCollectionPatches(KvCT::kPatchKindCore);
  chartPatches.append(chart.getCollectionPatches(KvCT::kPatchKindSecondChart));
  const int chartCount = chartPatches.size();
  KvCT::PatchVec chartVec(chartPatches);
  std::vector<_KvColor*> targets, measurements;
  if (!chartVec.kvTargets(targets)) {
    logError(FILM_LOCATION, QStringLiteral("TransmissiveChartGenerator::saveProfile(): kvTargets() failed."));
    dropBacklight();
    return answer(false);
  }
  if (!chartVec.kvMeasurements(eIlluminationEmissive, KvCT::KvCS_Spectral, measurements)) {
    logError(FILM_LOCATION, QStringLiteral("TransmissiveChartGenerator::saveProfile(): kvMeasurements() failed."));
    dropBacklight();
    return answer(false);
  }

  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // Null settings or lighting ends in the failure branch below without a call to the wrapper.
  bool settled = settings && lighting;
  if (settled && !wrapper->setPrinterProfileParams(profileParams_, *settings)) {
    // The wrapper has released the parameters on its failure: they are no
    // longer the document's to use or release.
    profileParams_ = 0;
    settled = false;
  }
  // Unlike the call before it, a failure here leaves profileParams_ in place, to be released by
  // its usual owner, the document.
  if (settled && !wrapper->setViewingIlluminant(profileParams_, *lighting))
    settled = false;
  if (!settled) {
    logError(FILM_LOCATION, QStringLiteral("TransmissiveChartGenerator::saveProfile(): save settingsInfo failed."));
    dropBacklight();
    return answer(false);
  }

  status = 0;
  engine.call(VDT_FN(KvProfilePrinterParamsSetViewingBacklight), profileParams_,
              backlight, &status);
  // Dropped before the status is looked at, so the later returns no longer have to think of it.
  dropBacklight();
  if (status != 0) {
    engineErr = status;
    return answer(false);
  }

  status = 0;
  const int64_t metadata = engine.call(VDT_FN(KvNameValueMapCreate), &status);
  // Starts as a failure, so that a map that could not be made, and was therefore not filled, is
  // caught by the same check.
  int creatorErr = 1;
  if (status == 0 && metadata)
    wrapper->addCreatorApp(metadata, &creatorErr);
  // Does not clear the handle, unlike dropBacklight, so it must be called exactly once on each way
  // out.
  const auto dropMetadata = [&]() {
    if (metadata)
      engine.call(VDT_FN(KvNameValueMapRelease), metadata);
  };
  if (status != 0 || !metadata || creatorErr != 0) {
    reportError(FILM_LOCATION, QStringLiteral("Error attaching meta data"));
    dropMetadata();
    return answer(false);
  }

  // saveMeasurements already added the parameters, but before the settings, the illuminant and the
  // backlight were in them. They are added again so that the stream holds what the profile is
  // built with.
  status = 0;
  engine.call(VDT_FN(KvProfilePrinterParamsSetEnableCxfData), profileParams_,
              uint8_t(settings->enableCxfData() ? 1 : 0), &status);
  if (status == 0)
    engine.call(VDT_FN(KvCxf3AddProfileParams), stream_, profileParams_, &status);
  if (status != 0) {
    reportError(FILM_LOCATION, QStringLiteral("Error adding profile params"));
    dropMetadata();
    engineErr = status;
    return answer(false);
  }

  const QList<QPair<QString, QString>> logs{
      {KvCT::kPatchKindLightTable, QStringLiteral("BacklightMeasurements-profile.csv")},
      {KvCT::kPatchKindCore, QStringLiteral("FirstChartMeasurements-profile.csv")},
      {KvCT::kPatchKindSecondChart, QStringLiteral("SecondChartMeasurements-profile.csv")},
      {KvCT::kPatchKindReflectiveSpot, QStringLiteral("BacklightReflectiveSpot-profile.csv")},
      {KvCT::kPatchKindEmissiveSpot, QStringLiteral("BacklightEmissiveSpot-profile.csv")},
      {KvCT::kPatchKindReflectiveBackspot, QStringLiteral("BackspotMeasurementSpot-profile.csv")},
      {KvCT::kPatchKindViewingReflectiveSpot, QStringLiteral("ViewingLightboxReflectiveSpot-profile.csv")},
      {KvCT::kPatchKindViewingEmissiveSpot, QStringLiteral("ViewingLightboxEmissiveSpot-profile.csv")}};
  // These logs do not affect the build: no result is checked and empty lists are passed along too.
  for (const auto& [kind, file] : logs) {
    QString fileName = file;
    PatchMeasurements::writeMeasurementLog(chart.getCollectionPatches(kind), fileName, true, chartColorSpace_);
  }

  // Each colour's handle is made anew whenever it is asked for, and the one
  // before it dropped: without a viewing box the table's light source above
  // is the light table's list, so its handles are taken again for the build.
  lightBoxSpectra.clear();
  if (!filmSpectra(lightTable, eIlluminationEmissive, lightBoxSpectra)) {
    logError(FILM_LOCATION,
             QStringLiteral("Cxf3TransmissiveMeasurementFile1_1::saveProfile: kvBacklightMeasuredColors() failed."));
    dropMetadata();
    return answer(false);
  }

  status = 0;
  // The handle arrays are passed as 64-bit integers, which requires pointers of eight bytes. The
  // engine gets chartCount for both targets and measurements, so the two must be of equal length.
  // With no reflective reading a 0 is passed in its place.
  const int64_t result = engine.call(VDT_FN(KvCxf3CreateProfileWithBacklightAdv), stream_, reinterpret_cast<const int64_t*>(lightBoxSpectra.data()),
      reflectiveSpectra.empty() ? int64_t(0) : int64_t(reflectiveSpectra.front()),
      reinterpret_cast<const int64_t*>(targets.data()), reinterpret_cast<const int64_t*>(measurements.data()),
      backSpot, 1.0, int32_t(1), int32_t(mediaType == 0 ? 4 : 5), outputPath.handle(), int32_t(chartCount),
      int32_t(lightBoxCount), profileParams_, metadata, progress, &status);
  dropMetadata();
  // Set before the check, so err carries the engine's own code on failure and 0 when the build
  // succeeded.
  engineErr = status;
  if (!result || status != 0) {
    reportError(FILM_LOCATION,
                QString("Error saving profile. KvCxf3CreateProfileWithBacklightAdv with error code: %1").arg(status));
    if (result)
      engine.call(VDT_FN(KvDeviceProfileRelease), result);
    return answer(false);
  }
  // The handle is used here just as a sign that the build worked, so it is released on success
  // too.
  engine.call(VDT_FN(KvDeviceProfileRelease), result);
  return answer(true);
}

// ---- Film profiles read back --------------------------------------------------

Cxf3TransmissiveProfileFile::~Cxf3TransmissiveProfileFile() {
  // The document owns the profile handle from openProfile until it is destroyed or another profile
  // is opened.
  if (profile_)
    filmEngine().call(VDT_FN(KvProfileRelease), profile_);
}

// Opens a finished profile through the CxF text embedded in it. A profile without such text is
// opened as well, with version set to 1, since its patches can still be taken from its tables. A
// version above 1.1 gives nullptr; an unknown one or 1.0 is logged and goes on. The caller owns
// the document.
Cxf3TransmissiveProfileFile* Cxf3TransmissiveProfileFile::openFromProfile(const QString& iccPath, int& version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  UniStringHolder path(iccPath);
  int64_t err = 0;
  const QString text =
      cxfhandles::takeText(filmEngine().call(VDT_FN(KvProfileGetCxfDataBuffer), path.handle(), &err));
  if (text.isEmpty()) {
    version = 1;
  } else {
    version = fileVersionOfText(text);
    if (version > kVersion1_1)
      return nullptr;
    if ((version == kVersionUnknown || version == kVersion1_0) && log)
      log->message(QStringLiteral("Unsupported cxf but continue getting patches"));
  }
  auto* document = new Cxf3TransmissiveProfileFile(log);
  // Nobody else has the document yet, so it is deleted here if the profile does not open.
  if (!document->openProfile(iccPath, text)) {
    delete document;
    return nullptr;
  }
  return document;
}

// The new profile is opened before the old one is released, so a failed open leaves the document
// as it was.
bool Cxf3TransmissiveProfileFile::openProfile(const QString& iccPath, const QString& cxfText) {
  UniStringHolder path(iccPath);
  int64_t err = 0;
  const int64_t profile = filmEngine().call(VDT_FN(KvProfileFromPathCreate), path.handle(), &err);
  if (err != 0 || !profile) {
    if (profile)
      filmEngine().call(VDT_FN(KvProfileRelease), profile);
    return false;
  }
  if (profile_)
    filmEngine().call(VDT_FN(KvProfileRelease), profile_);
  setName(QFileInfo(iccPath).completeBaseName());
  profile_ = profile;
  setCxfText(cxfText);
  profilePath_ = iccPath;
  return true;
}

// code is written only on success; the caller's value stays as it was if no profile is open or the
// engine reports an error.
bool Cxf3TransmissiveProfileFile::profileColorSpace(int& code) {
  if (!profile_)
    return false;
  int64_t err = 0;
  const int32_t space = filmEngine().call(VDT_FN(KvProfileGetColorSpace), profile_, &err);
  if (err != 0) {
    reportError(FILM_LOCATION, QString("KvProfileGetColorSpace() failed, error = %1.").arg(err));
    return false;
  }
  code = space;
  return true;
}

// Makes a chart from the profile's own table when there are no stored readings to use: the device
// colours become the targets and the L*a*b* values their measurements. The caller's chart is not
// changed until both have gone in.
bool Cxf3TransmissiveProfileFile::loadFromAToB(TestChartInfo& chart, int condition) {
  cxfhandles::Colors deviceColors;
  cxfhandles::Colors labColors;
  if (!readAToBColors(profilePath_.handle(), deviceColors, labColors))
    return false;
  QList<KvCT::Patch> patches;
  // Works directly on the list above, so patches holds the result without being copied back.
  KvCT::PatchVec vec(patches);
  if (!vec.kvAddTargets(deviceColors.data(), deviceColors.count())) {
    reportError(FILM_LOCATION, QStringLiteral("Failed to add targets"));
    return false;
  }
  if (condition == -1) {
    const int chosen = CxfImportQuestions::current().measurementCondition();
    // -1 asks for the condition chosen in the import questions. M0 and M1 are taken as chosen and
    // anything else becomes M2, so an ambient choice gives M2. A condition named by the caller is
    // used unchanged.
    condition = chosen == eIlluminationM0 || chosen == eIlluminationM1 ? chosen : eIlluminationM2;
  }
  // Must follow kvAddTargets, which makes the patches that these measurements are set on.
  if (!vec.kvSetMeasurements(eIlluminationMode(condition), labColors.data(), labColors.count())) {
    reportError(FILM_LOCATION, QStringLiteral("Failed to add measurements"));
    return false;
  }
  chart.setSelectedMeasurementCondition(condition);
  chart.setPatches(patches, KvCT::kPatchKindCore);
  // Qt keeps override cursors on a stack; this takes off the topmost one and does nothing if there
  // is none.
  QGuiApplication::restoreOverrideCursor();
  return true;
}
