// The reading side of the measurement documents: files, the CxF3 data of a
// profile and a profile's A2B table become patches with their calibration
// standard in the model that asked for them.

#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "ExportedFunctions.h"

#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfObjectLinks.h"

#include "Binder.h"
#include "SpectralGrid.h"
#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Product.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/MeasurementConditionNames.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "core/MultiLogger.h"
#include "core/PatchLocation.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"
#include "core/PrinterQAInfo.h"
#include "core/TestChartInfo.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#define LOADING_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

vdt::binder::Library& loadingEngine() { return vdt::binder::vantor(); }

// The conditions M0..M3 the first patch holds, and the one a data set takes
// from them: the highest of M1..M3, else M0, else none.
void conditionsOfFirstPatch(const QList<KvCT::Patch>& patches, QList<int>& offered, int& selected) {
  offered.clear();
  selected = -1;
  if (patches.isEmpty())
    return;
  for (int condition = eIlluminationM0; condition <= eIlluminationM3; ++condition) {
    KvCT::MeasuredColorValue* value = nullptr;
    if (patches.first().measuredColor(eIlluminationMode(condition), value))
      offered.append(condition);
  }
  for (int condition : offered)
    if (condition != eIlluminationM0)
      selected = condition;
  if (selected < 0 && offered.contains(eIlluminationM0))
    selected = eIlluminationM0;
}

KvCT::IlluminationModeList modeList(const QList<int>& conditions) {
  KvCT::IlluminationModeList modes;
  for (int condition : conditions)
    modes.append(eIlluminationMode(condition));
  return modes;
}

// The calibration value of data set 1 (role 1) or 2.
void setDataSetCalibration(DataAnalysisDocumentModel& model, bool first, int standard) {
  if (first)
    model.setDataSetACalibrationStandard(standard);
  else
    model.setDataSetBCalibrationStandard(standard);
}

// Whether the conditions' groups (`groupOf` names a condition's) hold,
// between them, one object per patch, those without a reading included: as
// the main program writes every patch once, in the group of its page's
// condition, or, for a page no reading came to, in the group of no
// condition (`withoutCondition`, "_Measurement"). A blank patch of its chart
// is a target without device values, which is no patch here, beside its
// object. An object dropped from the file leaves its patch without one.
bool onePatchObjectEach(int64_t stream, const std::function<bool(int, UniStringHolder&)>& groupOf,
                        const QString& withoutCondition, int patchCount) {
  const auto objectsOf = [stream](const QString& type) {
    UniStringHolder group(type);
    int32_t count = 0;
    int64_t err = 0;
    return loadingEngine().call(VDT_FN(KvCxf3GetObjectCount), stream, group.handle(), &count, &err) && err == 0
               ? int(count)
               : 0;
  };
  const int targets = withoutCondition == QLatin1String("_Measurement") ? objectsOf(QStringLiteral("Target")) : 0;
  if (targets > patchCount)
    patchCount = targets;
  int objects = objectsOf(withoutCondition);
  for (eIlluminationMode condition : MeasurementConditionNames::instance()->conditions()) {
    UniStringHolder group;
    if (!groupOf(condition, group))
      continue;
    int32_t count = 0;
    int64_t err = 0;
    if (!loadingEngine().call(VDT_FN(KvCxf3GetObjectCount), stream, group.handle(), &count, &err) || err != 0)
      return false;
    objects += count;
  }
  return objects == patchCount;
}

// The patches of readings that carry their place in the location tags the
// main program writes on both objects of a patch: there a condition's group
// holds only the patches measured under it (pages measured under different
// conditions, or a chart saved in part, whose unmeasured patches are objects
// without a reading). Each reading goes to the one patch of its location, and
// no patch takes two; empty when a reading has no location, or one that no
// patch or more than one has.
QList<int> placesOfLocations(_KvColor* const* handles, int readings, const QList<KvCT::Patch>& patches) {
  const auto key = [](const KvCT::PatchLocation& l) {
    return l.sampleId() < 1 ? QString()
                            : QStringLiteral("%1/%2/%3/%4").arg(l.page()).arg(l.row()).arg(l.column()).arg(l.sampleId());
  };
  QHash<QString, int> patchOf;
  for (int i = 0; i < patches.size(); ++i) {
    const QString k = key(patches.at(i).location());
    if (!k.isEmpty())
      patchOf.insert(k, patchOf.contains(k) ? -1 : i);
  }
  QList<int> places;
  QSet<int> taken;
  for (int i = 0; i < readings; ++i) {
    const int place = patchOf.value(key(KvCT::PatchLocation(handles[i])), -1);
    if (place < 0 || taken.contains(place))
      return {};
    taken.insert(place);
    places.append(place);
  }
  return places;
}

// The names of the targets of the patches a list of `baseName` holds, in the
// patches' order ("Target" for "Measurement", "Core_Target" for
// "Core_Measurement", "GrayTarget" for "Gray"); empty unless one each.
QString targetGroupOf(const QString& baseName) {
  return baseName.endsWith(QLatin1String("Measurement"))
             ? baseName.chopped(int(qstrlen("Measurement"))) + QStringLiteral("Target")
             : baseName + QStringLiteral("Target");
}

QStringList targetNamesOf(int64_t stream, const QString& baseName, int patchCount) {
  const QString group = targetGroupOf(baseName);
  UniStringHolder type(group);
  const int64_t* colors = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  const bool read = loadingEngine().call(VDT_FN(KvCxf3GetColors), stream, type.handle(), &colors, &count, &err);
  std::vector<int64_t> owned(colors, colors && count > 0 ? colors + count : colors);
  QStringList names;
  if (read && err == 0 && int(owned.size()) == patchCount && cxflinks::placeByLinks(owned, group).isEmpty())
    names = cxflinks::objectNames(owned);
  cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
  return names;
}

// Each reading's L*a*b* against the first patch's first spectrum as the
// light (a copy: the first reading is marked in turn); a reading the engine
// cannot convert keeps the one it has.
void seeAgainstFirstReading(QList<KvCT::Patch>& patches) {
  KvCT::MeasuredColorValue* first = nullptr;
  KvCT::ColorValue* value = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (patches.isEmpty() || !patches.first().measuredColorByIndex(0, first) || !first ||
      !first->colorValue(KvCT::KvCS_Spectral, value) || !value || !value->toSpectral(spectral) || !spectral)
    return;
  KvCT::SpectralColorValue light(*spectral);
  light.setEmissive(true);
  for (KvCT::Patch& patch : patches)
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* reading = nullptr;
      KvCT::SpectralColorValue* spectrum = nullptr;
      if (!patch.measuredColorByIndex(i, measured) || !measured || !measured->colorValue(KvCT::KvCS_Spectral, reading) ||
          !reading || !reading->toSpectral(spectrum) || !spectrum)
        continue;
      spectrum->setEmissive(true);
      auto lab = std::make_unique<KvCT::LabColorValue>();
      std::vector<double> work;
      try {
        if (!spectrum->convertToD50(*lab, light, work))
          continue;
      } catch (...) {
        continue;
      }
      lab->setEmissive(true);
      lab->setParentPatch(measured->parentPatch());
      measured->color().setColorValue(lab.release());
    }
}

}  // namespace

int Cxf3MeasurementFile1_1::groupObjectCount(UniStringHolder& group) {
  const int64_t* colors = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  const bool read = loadingEngine().call(VDT_FN(KvCxf3GetColors), stream_, group.handle(), &colors, &count, &err);
  cxfhandles::Colors held;
  held.take(colors, count);
  return read && err == 0 ? int(held.count()) : 0;
}

QString Cxf3MeasurementFile1_1::targetCountDamage(int targets) {
  const QStringList& keys = TestChartInfo::countAttributeKeys();
  const QString damage = targetCountDamage(targets, QStringLiteral("Target"), keys);
  if (damage.isEmpty() || (session_.kind != WorkflowKind::PrinterTransmissiveProfile &&
                           session_.kind != WorkflowKind::PrinterTarvoTransmissiveProfile))
    return damage;
  // A film workflow file of an earlier version holds the chart's own kinds
  // (the first three counts) alone, beside the counts of every film list it
  // did not write: its chart reads, cut by those counts, and the film lists
  // are none. Any other length is damage.
  qint64 own = 0;
  for (int i = 0; i < keys.size(); ++i) {
    bool number = true;
    const int count = customAttributesMap_.value(keys.at(i), QStringLiteral("0")).trimmed().toInt(&number);
    if (!number || count < 0)
      return damage;
    if (i < 3)
      own += count;
  }
  return own > 0 && own == targets ? QString() : damage;
}

QString Cxf3MeasurementFile1_1::targetCountFirst(const QString& objectType, int count) {
  // The counts are the document's own, read here ahead of the attributes'
  // turn; a document without them is told so there.
  if (objectType != QLatin1String("Target") || !readCustomAttributes(customAttributesMap_))
    return QString();
  return targetCountDamage(count);
}

QString Cxf3MeasurementFile1_1::targetCountDamage(int targets, const QString& group, const QStringList& keys) {
  qint64 named = 0;
  QStringList counts;
  for (const QString& key : keys) {
    const auto it = customAttributesMap_.constFind(key);
    if (it == customAttributesMap_.constEnd())
      continue;
    const std::optional<int> count = TestChartInfo::wholeNumber(it.value(), std::numeric_limits<int>::max());
    if (!count)
      return QStringLiteral("The chart's count \"%1\" = \"%2\" is no number of patches.").arg(key, it.value());
    named += *count;
    // A count of none is named too, where it stands alone over targets.
    if (*count > 0 || counts.isEmpty())
      counts << QStringLiteral("\"%1\" = \"%2\"").arg(key, it.value());
  }
  // A file that names no count at all (an earlier version's) is placed by
  // its targets; one whose counts name none while it holds targets is not.
  if (counts.isEmpty() || named == targets)
    return QString();
  UniStringHolder undefined(QStringLiteral("TargetNotYetDefined"));
  if (targets == 0 && groupObjectCount(undefined) > 0)
    return QString();
  return QStringLiteral("The file holds %1 targets (\"%2\") for the chart's %3 patches (%4).")
      .arg(targets)
      .arg(group)
      .arg(named)
      .arg(counts.join(QStringLiteral(", ")));
}

// ---- Version 1.0 ---------------------------------------------------------

bool Cxf3MeasurementFile::loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) {
  if (!parse())
    return false;
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
  if (!CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream_, patches_, customAttributesMap_, standard, false,
                                                              eDeviceCalibrationStandard(-1), WorkflowKind::Unknown)) {
    reportError(LOADING_LOCATION, QStringLiteral("deSerializeMeasurementsFromCxf() failed."));
    return false;
  }
  calibrationStandard_ = standard;
  chart.setCalibrationStandard(standard, workflowType);
  chart.setSelectedMeasurementCondition(eIlluminationM2);
  chart.setPatches(patches_, QStringLiteral("Core"));
  chart.setAttributes(QMap<QString, QString>(customAttributesMap_), workflowType, Step::Measurement);
  chart.setFileTitle(QFileInfo(path_).completeBaseName());
  chart.setTitle(name_);
  return true;
}

bool Cxf3MeasurementFile::readMeasurements(QList<KvCT::Patch>& patches, QMap<QString, QString>& attributes) {
  if (!parse())
    return false;
  if (!CxfWrapper::instance()->deSerializeMeasurementsFromCxf(toText(), patches, attributes)) {
    reportError(LOADING_LOCATION, QString("Failed to deSerialize and update from file: %1").arg(path_));
    return false;
  }
  return true;
}

bool Cxf3MeasurementFile::readAnchoredMeasurements(eDeviceCalibrationStandard& standard) {
  if (!parse())
    return false;
  standard = kCalibrationStandardUnknown;
  if (!CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream_, patches_, customAttributesMap_, standard, true,
                                                              eDeviceCalibrationStandard(-1), WorkflowKind::Unknown)) {
    reportError(LOADING_LOCATION, QString("Failed to deSerialize and update from file: %1").arg(path_));
    return false;
  }
  return true;
}

bool Cxf3MeasurementFile::load(TestChartInfo& chart) {
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
  if (!readAnchoredMeasurements(standard))
    return false;
  chart.setAnchorCalibration(standard);
  chart.setCalibrationStandard(standard, session_.kind);
  if (workflowConditionOffer_)
    workflowConditionOffer_(modeList({eIlluminationM2}), eIlluminationM2);
  return true;
}

bool Cxf3MeasurementFile::load(DataAnalysisDocumentModel& model, int role) {
  if (!parse())
    return false;
  const bool first = role == 1;
  QList<KvCT::Patch>& patches = first ? model.getDataSetA() : model.getDataSetB();
  patches.clear();
  setDataSetCalibration(model, first, 0);
  QMap<QString, QString> attributes;
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
  if (!CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream_, patches, attributes, standard, false,
                                                              eDeviceCalibrationStandard(-1), WorkflowKind::Unknown)) {
    reportError(LOADING_LOCATION, QString("Error deserializing CxF measurement data from file: %1.").arg(path_));
    return false;
  }
  if (first)
    model.setDataSetAFileName(path_);
  else
    model.setDataSetBFileName(path_);
  setDataSetCalibration(model, first, standard);
  QList<int> offered;
  int selected = -1;
  conditionsOfFirstPatch(patches, offered, selected);
  model.setMeasurementConditionChoices(role, modeList(offered));
  model.setSelectedMeasurementCondition(role, selected);
  return true;
}

bool Cxf3MeasurementFile::load(PrintQAReferenceDocumentModel& model) {
  eDeviceCalibrationStandard standard = kCalibrationStandardUnknown;
  if (!readAnchoredMeasurements(standard))
    return false;
  // The document is the reference measurement: it fills the model's
  // reference chart, against which the wedge chart is matched.
  TestChartInfo* reference = model.referenceChart();
  if (!reference)
    return false;
  TestChartInfo& sample = *reference;
  sample.setPatches(patches_, QStringLiteral("Core"));
  sample.setAnchorCalibration(standard);
  sample.setAttributes(QMap<QString, QString>(customAttributesMap_), session_.kind, Step::Measurement);
  sample.setFileTitle(QFileInfo(path_).completeBaseName());
  sample.setTitle(name_);
  if (TestChartInfo* wedge = model.wedgeChart())
    wedge->setAnchorCalibration(standard);
  // The reference is judged in M2 where it holds M2 readings, else in the
  // condition it was saved with; the chart says the same, so that the
  // reference page shows the condition the report uses.
  if (sample.getMeasurementConditions(session_).contains(eIlluminationM2))
    sample.setSelectedMeasurementCondition(eIlluminationM2);
  if (DataAnalysisDocumentModel* analysis = model.dataAnalysis()) {
    // The reference's condition comes last: when it differs from the
    // wedge's, the user settles the pair, and nothing after that may set the
    // wedge's condition back.
    if (TestChartInfo* wedge = model.wedgeChart())
      analysis->setSelectedMeasurementCondition(1, wedge->getSelectedMeasurementCondition());
    analysis->setSelectedMeasurementCondition(2, sample.getSelectedMeasurementCondition());
  }
  return true;
}

bool Cxf3MeasurementFile::getMeasuredColors(const QString& objectType, int colorSpace, int condition,
                                            QList<KvCT::Patch>& patches) {
  const int64_t* colors = nullptr;
  int32_t count = 0;
  if (!getColorObjects(objectType, colorSpace, colors, count, false)) {
    reportError(LOADING_LOCATION, QStringLiteral("getMeasuredColors(): getColorObjects() failed."));
    return false;
  }
  const std::vector<int64_t> owned(colors, colors ? colors + count : colors);
  patches.clear();
  KvCT::PatchVec vec(patches);
  const bool added =
      vec.kvAddMeasurements(eIlluminationMode(condition), reinterpret_cast<_KvColor* const*>(owned.data()),
                            int(owned.size()));
  cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
  return added;
}

bool Cxf3MeasurementFile::readProfileCxfData(int64_t iccPath, QList<KvCT::Patch>& patches, int targetColorSpace,
                                             int condition) {
  int64_t err = 0;
  const int64_t buffer = loadingEngine().call(VDT_FN(KvProfileGetCxfDataBuffer), iccPath, &err);
  if (!buffer || err != 0) {
    cxfhandles::takeText(buffer);
    return false;
  }
  const QString text = cxfhandles::takeText(buffer);
  if (text.isEmpty())
    return false;
  // A private folder of this call, removed with it: a fixed name in the
  // shared temporary folder could be read or replaced by another process
  // and was left behind.
  QTemporaryDir folder;
  if (!folder.isValid())
    return false;
  const QString file = folder.filePath(QStringLiteral("tmp.cxf"));
  {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
      return false;
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
    if (!out.commit())
      return false;
  }
  CxfFile reader;
  if (!reader.open(file) || !reader.parse())
    return false;
  QStringList targetGroups, measurementGroups;
  reader.getColorGroups({5, 9, 13, 14, 15, 16}, targetGroups);
  reader.getColorGroups({1, 12}, measurementGroups);
  bool result = false;
  if (!targetGroups.isEmpty() && !measurementGroups.isEmpty())
    result = reader.getTargetColors(targetGroups.first(), targetColorSpace, patches) &&
             reader.getMeasuredColors(measurementGroups.first(), patches, eIlluminationMode(condition));
  reader.close();
  return result;
}

bool Cxf3MeasurementFile::readAToBColors(int64_t iccPath, cxfhandles::Colors& deviceColors,
                                         cxfhandles::Colors& labColors) {
  const int64_t* device = nullptr;
  const int64_t* lab = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  loadingEngine().call(VDT_FN(KvProfileGetColorDataFromAtoB), iccPath, &device, &lab, &count, &err);
  // The arrays are the engine's until its next call; the colours are ours.
  deviceColors.take(device, count);
  labColors.take(lab, count);
  if (err != 0 || !device || !lab || count <= 0) {
    logError(LOADING_LOCATION, QString("Failed to read data from A2B tag for profile %1. Error code: %2")
                                   .arg(UniStringHolder(iccPath).text())
                                   .arg(err));
    return false;
  }
  return true;
}

bool Cxf3MeasurementFile::readProfileAToB(int64_t iccPath, QList<KvCT::Patch>& patches, int condition) {
  cxfhandles::Colors deviceColors;
  cxfhandles::Colors labColors;
  if (!readAToBColors(iccPath, deviceColors, labColors))
    return false;
  KvCT::PatchVec vec(patches);
  return vec.kvAddTargets(deviceColors.data(), deviceColors.count()) &&
         vec.kvSetMeasurements(eIlluminationMode(condition), labColors.data(), labColors.count());
}

// ---- Version 1.1 ---------------------------------------------------------

bool Cxf3MeasurementFile1_1::loadAttributes(TestChartInfo& chart) { return loadAttributes(chart, session_.kind); }

bool Cxf3MeasurementFile1_1::loadAttributes(TestChartInfo& chart, WorkflowKind workflowType) {
  if (!readCustomAttributes(customAttributesMap_))
    return false;
  const QString damage = TestChartInfo::attributeDamage(customAttributesMap_);
  if (!damage.isEmpty()) {
    reportDamage(LOADING_LOCATION, damage);
    return false;
  }
  chart.setAttributes(QMap<QString, QString>(customAttributesMap_), workflowType, Step::Measurement);
  return true;
}

bool Cxf3MeasurementFile1_1::readMeasurementsOfCondition(int condition, const QString& baseName,
                                                         QList<KvCT::Patch>& patches, QString& measurementName) {
  QString damage;
  const ConditionRead read = readConditionOf(condition, baseName, patches, measurementName, damage);
  if (read == ConditionRead::Damaged)
    reportDamage(LOADING_LOCATION, damage);
  return read == ConditionRead::Read;
}

Cxf3MeasurementFile1_1::ConditionRead Cxf3MeasurementFile1_1::readConditionOf(int condition, const QString& baseName,
                                                                             QList<KvCT::Patch>& patches,
                                                                             QString& measurementName,
                                                                             QString& damage) {
  UniStringHolder group;
  UniStringHolder measurement;
  if (!measurementObjectType(condition, baseName, group) || !spectralObjectType(group.text(), measurement))
    return ConditionRead::Absent;
  const int64_t* colors = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  const bool read = loadingEngine().call(VDT_FN(KvCxf3GetColorsByMeasurementID), stream_, measurement.handle(), &colors, &count, &err);
  if (!read || err != 0) {
    // Readings of the condition's group that no specification of it holds
    // (its Id or theirs damaged) are damage, never a condition less.
    const int held = groupObjectCount(group);
    if (held == 0) {
      // The main program writes the patches of a chart's page it cleared as
      // objects of the page's condition without a reading, beside one object
      // for every other patch: the condition then holds none, and its
      // patches are read without one.
      int32_t objects = 0;
      int64_t countErr = 0;
      if (baseName == QLatin1String("Measurement") && !patches.isEmpty() &&
          loadingEngine().call(VDT_FN(KvCxf3GetObjectCount), stream_, group.handle(), &objects, &countErr) &&
          countErr == 0 && objects > 0 &&
          onePatchObjectEach(
              stream_, [&](int c, UniStringHolder& g) { return measurementObjectType(c, baseName, g); },
              QStringLiteral("_") + baseName, patches.size()))
        return ConditionRead::Absent;
      // A specification that the file holds without any reading lost them:
      // a list of one patch would read as never measured.
      int64_t holder = 0;
      int64_t specErr = 0;
      loadingEngine().call(VDT_FN(KvCxf3GetColorGroupForMeasurement), stream_, measurement.handle(), &holder, &specErr);
      cxfhandles::takeText(holder);
      if (specErr != KV_ERR_NO_COLORGROUP_FOR_COLORSPEC)
        return ConditionRead::Absent;
      damage = QStringLiteral("The measurement condition \"%1\" holds no readings: %2 is missing.")
                   .arg(measurement.text(), group.text());
      return ConditionRead::Damaged;
    }
    damage = QStringLiteral("%1 holds %2 readings under no measurement condition: the file has no specification "
                            "\"%3\" with readings.")
                 .arg(group.text())
                 .arg(held)
                 .arg(measurement.text());
    return ConditionRead::Damaged;
  }
  std::vector<int64_t> owned(colors, colors ? colors + count : colors);
  // Each reading is taken in the order of its object's number, wherever the
  // document holds it, and only from its own condition's group. The number
  // names the reading's patch where each reading is tagged with its patch
  // (the main program's, which holds a condition's patches only, and its
  // blank patches as targets without values), else its place among the
  // condition's readings.
  const int numbered =
      !patches.isEmpty() && cxflinks::everyTagged(owned)
          ? std::max(int(patches.size()), cxflinks::objectCount(stream_, targetGroupOf(baseName)))
          : int(owned.size());
  damage = cxflinks::placeByLinks(owned, group.text(), numbered);
  // The objects without a reading hold their patches too (the main
  // program's unmeasured ones), which no reading of the group may take.
  if (damage.isEmpty() && cxflinks::objectCount(stream_, group.text()) > int(owned.size()))
    damage = cxflinks::groupObjectsDamage(cxfText(), group.text(), cxflinks::objectNames(owned));
  KvCT::PatchVec vec(patches);
  const auto* handles = reinterpret_cast<_KvColor* const*>(owned.data());
  const int readings = int(owned.size());
  // A workflow saved on a chart measured only in part names the places of
  // its readings; a condition that fewer patches hold names its own.
  // A film list measured in part names its own.
  const QString conditionPlaces = conditionPlacesKey(condition);
  const QString listPlaces = listPlacesKey(baseName);
  // The chart's own places are not a film list's: a film workflow file
  // holds both, and a list without places of its own is placed by its
  // readings' locations.
  const bool ownList = listPlaces == measuredPatchesKey();
  const QString placesKey = !ownList && customAttributesMap_.contains(listPlaces) ? listPlaces
                            : !conditionPlaces.isEmpty() && customAttributesMap_.contains(conditionPlaces)
                                ? conditionPlaces
                            : ownList ? measuredPatchesKey()
                                      : listPlaces;
  const QString conditionName = group.text();
  // Readings that name their patch's SampleID, as its target does, lie on
  // that patch.
  QList<int> places;
  QList<int> linked;
  if (damage.isEmpty() && !patches.isEmpty() && readings <= patches.size())
    linked = cxflinks::placesBySampleIds(owned, patches, conditionName, damage);
  if (readings == patches.size())
    places = linked;
  // Readings one per patch that the file neither numbers nor tags lie on
  // the patch of the target they are named as.
  if (damage.isEmpty() && places.isEmpty() && !patches.isEmpty() && readings == patches.size())
    places = cxflinks::placesByTargetNames(
        owned, [&] { return targetNamesOf(stream_, baseName, patches.size()); }, conditionName, damage);
  if (damage.isEmpty() && !patches.isEmpty() && readings != patches.size()) {
    // Readings that are not one per patch must each have a place: a count
    // or place list that does not match is damage, never a condition less.
    // Lists other than the chart's measurement lists (the grey chart's) are
    // saved whole and name no places.
    const QString ranges = customAttributesMap_.value(placesKey);
    const bool placed = baseName.endsWith(QLatin1String("Measurement"));
    places = placed && readings < patches.size() ? patchIndicesOfRanges(ranges, patches.size()) : QList<int>();
    if (placed && readings < patches.size() && !customAttributesMap_.contains(placesKey) &&
        onePatchObjectEach(
            stream_, [&](int c, UniStringHolder& g) { return measurementObjectType(c, baseName, g); },
            QStringLiteral("_") + baseName, patches.size()))
      places = placesOfLocations(handles, readings, patches);
    if (readings > patches.size() || !placed)
      damage = QStringLiteral("%1 holds %2 readings for %3 patches.").arg(conditionName).arg(readings).arg(patches.size());
    else if (!customAttributesMap_.contains(placesKey) && places.isEmpty())
      damage = QStringLiteral("%1 holds %2 readings for %3 patches and names no places (\"%4\").")
                   .arg(conditionName)
                   .arg(readings)
                   .arg(patches.size())
                   .arg(placesKey);
    else if (places.isEmpty())
      damage = QStringLiteral("The places of %1 (\"%2\" = \"%3\") do not read.").arg(conditionName, placesKey, ranges);
    else if (places.size() != readings)
      damage = QStringLiteral("The places of %1 (\"%2\" = \"%3\") name %4 patches for %5 readings.")
                   .arg(conditionName, placesKey, ranges)
                   .arg(places.size())
                   .arg(readings);
  }
  // A list of places that the readings' own tags contradict leaves the
  // place of each in doubt.
  if (damage.isEmpty() && !linked.isEmpty() && !places.isEmpty() && places != linked)
    damage = QStringLiteral("The places of %1 (\"%2\") are not those that its readings' SampleID tags name.")
                 .arg(conditionName, placesKey);
  // A spectrum that lies wholly outside the chart's range holds no value of
  // it: read onto the chart it would stand for readings never taken. One off
  // the chart's wavelengths (its first wavelength or its condition's step
  // changed) is none the programs write.
  for (int i = 0; damage.isEmpty() && i < readings; ++i) {
    double start = 0, end = 0, step = 0;
    int64_t status = 0;
    if (KvCT::Engine::colorGetColorSpace(handles[i], status) != KvCT::KvCS_Spectral ||
        !KvCT::Engine::colorGetSpectralParams(handles[i], start, end, step, status) || status != 0)
      continue;
    const int patch = places.isEmpty() ? i + 1 : places.at(i) + 1;
    if (vdt::engine::spectrumOutsideGrid(start, end))
      damage = QStringLiteral("The spectrum of patch %1 in %2, %3 to %4 nm, lies outside the chart's range "
                              "(%5 to %6 nm).")
                   .arg(patch)
                   .arg(conditionName)
                   .arg(start)
                   .arg(end)
                   .arg(vdt::engine::kEngineGridFirst)
                   .arg(vdt::engine::kEngineGridLast);
    else if (end > start && !vdt::engine::onChartWavelengths(start, step))
      damage = QStringLiteral("The spectrum of patch %1 in %2, from %3 nm every %4 nm, lies off the chart's "
                              "wavelengths (every %5 nm from %6 nm).")
                   .arg(patch)
                   .arg(conditionName)
                   .arg(start)
                   .arg(step)
                   .arg(vdt::engine::kEngineGridStep)
                   .arg(vdt::engine::kEngineGridFirst);
  }
  bool result = false;
  if (damage.isEmpty())
    result = patches.isEmpty()  ? vec.kvAddMeasurements(eIlluminationMode(condition), handles, readings)
             : places.isEmpty() ? vec.kvSetMeasurements(eIlluminationMode(condition), handles, readings)
                                : vec.kvSetMeasurementsAt(eIlluminationMode(condition), handles, places);
  cxfhandles::releaseColors(owned.data(), int32_t(owned.size()));
  if (!damage.isEmpty())
    return ConditionRead::Damaged;
  if (!result) {
    damage = QStringLiteral("The readings of %1 do not read.").arg(conditionName);
    return ConditionRead::Damaged;
  }
  measurementName = measurement.text();
  return ConditionRead::Read;
}

bool Cxf3MeasurementFile1_1::readConditionMeasurements(QList<KvCT::Patch>& patches, QList<int>& conditions,
                                                       QStringList& names) {
  conditions.clear();
  names.clear();
  if (const QString damage = targetCountDamage(patches.size()); !damage.isEmpty()) {
    reportDamage(LOADING_LOCATION, damage);
    return false;
  }
  // The file's conditions are read whole or not at all: one damaged
  // condition refuses the file instead of leaving it out unseen.
  for (eIlluminationMode condition : MeasurementConditionNames::instance()->conditions()) {
    QString name;
    QString damage;
    const ConditionRead read = readConditionOf(condition, QStringLiteral("Measurement"), patches, name, damage);
    if (read == ConditionRead::Damaged) {
      conditions.clear();
      names.clear();
      reportDamage(LOADING_LOCATION, damage);
      return false;
    }
    if (read == ConditionRead::Read) {
      conditions.append(condition);
      names.append(name);
    }
  }
  return !conditions.isEmpty();
}

QString Cxf3MeasurementFile1_1::chartDamage() {
  if (!parse()) {
    // A document the engine does not read at all is damaged too.
    reportUnreadText(LOADING_LOCATION);
    return damage();
  }
  QList<KvCT::Patch> patches;
  // A measured chart without its targets is no chart to read.
  if (!readTargets(patches)) {
    reportDamage(LOADING_LOCATION, QStringLiteral("The chart's targets (\"Target\") do not read."));
    return damage();
  }
  if (!readCustomAttributes(customAttributesMap_))
    return QString();
  QList<int> conditions;
  QStringList names;
  readConditionMeasurements(patches, conditions, names);
  return damage();
}

bool Cxf3MeasurementFile1_1::readMeasurements(QList<KvCT::Patch>& patches, QMap<QString, QString>& attributes) {
  // The attributes first: they name the places of readings taken in part.
  if (!parse() || !readTargets(patches) || !readCustomAttributes(customAttributesMap_))
    return false;
  if (const QString damage = targetCountDamage(patches.size()); !damage.isEmpty()) {
    reportDamage(LOADING_LOCATION, damage);
    return false;
  }
  bool found = false;
  for (int condition = eIlluminationM0; condition <= eIlluminationM3; ++condition) {
    QString name;
    QString damage;
    const ConditionRead read = readConditionOf(condition, QStringLiteral("Measurement"), patches, name, damage);
    if (read == ConditionRead::Damaged) {
      reportDamage(LOADING_LOCATION, damage);
      return false;
    }
    found = read == ConditionRead::Read || found;
  }
  if (found)
    attributes = customAttributesMap_;
  return found;
}

bool Cxf3MeasurementFile1_1::readCalibrationStandard(const QString& measurementName, TestChartInfo& chart,
                                                     WorkflowKind workflowType) {
  UniStringHolder measurement(measurementName);
  int64_t group = 0;
  int64_t err = 0;
  if (!loadingEngine().call(VDT_FN(KvCxf3GetColorGroupForMeasurement), stream_, measurement.handle(), &group, &err))
    return false;
  UniStringHolder groupName(cxfhandles::takeText(group));
  try {
    int64_t standardName = 0;
    err = 0;
    loadingEngine().call(VDT_FN(KvCxf3GetCalibrationStandard), stream_,
                         groupName.handle(), &standardName, &err);
    const QString name = cxfhandles::takeText(standardName);
    if (err != 0)
      throw Exception(QCoreApplication::translate("Cxf3MeasurementFile",
                                                  "Error reading the calibration standard from the CxF file.\nError: %1")
                          .arg(err));
    // A condition without the standard the file's other conditions name
    // would be taken in another standard than it was read in.
    if (name.trimmed().isEmpty() && calibrationStandard_ != -1) {
      reportDamage(LOADING_LOCATION, QStringLiteral("The measurement condition \"%1\" names no calibration standard "
                                                    "(\"cc:CalibrationStandard\"), where the file's others do.")
                                         .arg(measurementName));
      return false;
    }
    chart.setCalibrationStandard(CxfWrapper::calibrationStandardFromText(name), workflowType);
    return true;
  } catch (const Exception& caught) {
    reportError(LOADING_LOCATION, caught.message());
    CxfImportQuestions::current().critical(Product::applicationName(), caught.message());
  } catch (...) {
    reportError(LOADING_LOCATION, QStringLiteral("Unexpected error processing the CxF calibration standard."));
  }
  return false;
}

bool Cxf3MeasurementFile1_1::readColorGroupCalibration(const QString& measurementName, TestChartInfo& chart,
                                                       WorkflowKind workflowType) {
  UniStringHolder measurement(measurementName);
  int64_t group = 0;
  int64_t err = 0;
  if (!loadingEngine().call(VDT_FN(KvCxf3GetColorGroupForMeasurement), stream_, measurement.handle(), &group, &err))
    return false;
  const QString groupName = cxfhandles::takeText(group);
  int target = chart.getAnchorCalibration();
  int source = chart.getCalibrationStandard();
  if (!CxfWrapper::instance()->checkCalibrationStandard(stream_, groupName, target, source, false, workflowType))
    return false;
  chart.setCalibrationStandard(source, workflowType);
  chart.setAnchorCalibration(target);
  return true;
}

bool Cxf3MeasurementFile1_1::readConditionCalibration(const QString& measurementName, int, TestChartInfo& chart,
                                                      WorkflowKind workflowType) {
  if (!workflowMode_ && workflowType != WorkflowKind::PrinterProfileOptimization) {
    if (calibrationStandard_ != -1)
      return true;
    if (!readColorGroupCalibration(measurementName, chart, workflowType))
      return false;
  } else if (!readCalibrationStandard(measurementName, chart, workflowType)) {
    return false;
  }
  calibrationStandard_ = eDeviceCalibrationStandard(chart.getCalibrationStandard());
  return true;
}

bool Cxf3MeasurementFile1_1::loadMeasurements(TestChartInfo& chart, WorkflowKind workflowType) {
  QList<int> conditions;
  QStringList names;
  if (!readConditionMeasurements(patches_, conditions, names)) {
    if (workflowMode_ && damage().isEmpty())
      return true;
    reportError(LOADING_LOCATION, QStringLiteral("No measurements found."));
    return false;
  }
  chart.setPatches(patches_, QStringLiteral("All"));
  for (int i = 0; i < conditions.size(); ++i)
    if (!readConditionCalibration(names.at(i), conditions.at(i), chart, workflowType))
      return false;
  const eDeviceCalibrationStandard declared = eDeviceCalibrationStandard(chart.getCalibrationStandard());
  const eDeviceCalibrationStandard anchor = eDeviceCalibrationStandard(chart.getAnchorCalibration());
  if (!CxfWrapper::declareAndConvertCalibration(patches_, declared, anchor)) {
    reportError(LOADING_LOCATION,
                QString("tciLocal.getAnchorCalibration()(): convertCalibration from %1 to %2 failed.")
                    .arg(declared)
                    .arg(anchor));
    return false;
  }
  chart.setCalibrationStandard(anchor, workflowType);
  // A film chart's readings are the light through the film: their L*a*b* is
  // seen against the light, as the film workflow's own document reads them,
  // never as light of their own (L* far above 100). A file of an earlier
  // version holds no light box: the chart's first reading stands for it, as
  // it does when the film workflow's document is read.
  if (workflowType == WorkflowKind::PrinterTransmissiveProfile ||
      workflowType == WorkflowKind::PrinterTarvoTransmissiveProfile)
    seeAgainstFirstReading(patches_);
  chart.setPatches(patches_, QStringLiteral("All"));
  return true;
}

bool Cxf3MeasurementFile1_1::readTestChart(TestChartInfo& read, WorkflowKind workflowType) {
  // Each refusal of the program's own document says why.
  if (!parse()) {
    reportUnreadText(LOADING_LOCATION);
    return false;
  }
  if (!loadTargets(read)) {
    // Without any target list the chart's targets are missing; a file of
    // other lists (a print-QA workflow's) is another reader's.
    QStringList groups;
    getObjectTypes(groups);
    const bool otherLists = std::any_of(groups.cbegin(), groups.cend(),
                                        [](const QString& group) { return group.endsWith(QLatin1String("Target")); });
    if (!otherLists && readCustomAttributes(customAttributesMap_))
      if (const QString missing = targetCountDamage(0); !missing.isEmpty())
        reportDamage(LOADING_LOCATION, missing);
    return false;
  }
  if (!loadAttributes(read, workflowType)) {
    reportDamage(LOADING_LOCATION, QStringLiteral("The chart's attributes (\"kv:CustomAttributes\") do not read."));
    return false;
  }
  // A file that names no counts holds core patches alone: cut by the counts
  // of the chart read into, it would lose targets.
  const QStringList& keys = TestChartInfo::countAttributeKeys();
  const bool counted = std::any_of(keys.cbegin(), keys.cend(),
                                   [this](const QString& key) { return customAttributesMap_.contains(key); });
  // A film workflow's file holds the list of one step, which only its counts
  // name: without them a light box would be read as the chart.
  const bool film = workflowType == WorkflowKind::PrinterTransmissiveProfile ||
                    workflowType == WorkflowKind::PrinterTarvoTransmissiveProfile;
  if (!counted && film) {
    reportDamage(LOADING_LOCATION, QStringLiteral("The file names no counts of its film lists (\"%1\" ...).")
                                       .arg(keys.first()));
    return false;
  }
  if (!counted && read.getNumberOfPatches() < patches_.size()) {
    read.clearPatches();
    read.setPatches(patches_, QStringLiteral("Core"));
  } else if (counted && film) {
    // The targets were cut by the counts of the chart read into; the file's
    // own counts say which film list they are (a file without readings is
    // not cut again below).
    read.setPatches(patches_, QStringLiteral("All"));
  }

  if (withMeasurements_ && !loadMeasurements(read, workflowType))
    return false;
  read.setFileTitle(QFileInfo(path_).completeBaseName());
  read.setTitle(name_);
  return true;
}

void Cxf3MeasurementFile1_1::commitTestChart(TestChartInfo& chart, const TestChartInfo& read) {
  commitReadChart(chart, read);
}

bool Cxf3MeasurementFile1_1::loadTestChart(TestChartInfo& chart, WorkflowKind workflowType) {
  // Targets, attributes and measurements are read into a copy: a file that
  // fails part way leaves the caller's chart, with its measurements, as it was.
  TestChartInfo read(chart);
  if (!readTestChart(read, workflowType))
    return false;
  commitReadChart(chart, read);
  return true;
}

bool Cxf3MeasurementFile1_1::loadWorkflow(MeasurementDocumentModel& model, QMap<QString, QString>& attributes) {
  workflowMode_ = true;
  TestChartInfo* chart = model.testChartInfo();
  if (!chart || !loadTestChart(*chart, session_.kind)) return false;
  chart->setAttributes(QMap<QString, QString>(customAttributesMap_), session_.kind, Step::Measurement);
  if (workflowAttributesModel_)
    workflowAttributesModel_->updateFromAttributeMap(customAttributesMap_);
  model.setChartGeometry(customAttributesMap_);
  attributes = customAttributesMap_;
  return true;
}

bool Cxf3MeasurementFile1_1::readMeasuredChart(TestChartInfo& chart, QList<int>& conditions, QStringList& names) {
  if (!parse() || !loadTargets(chart) || !loadAttributes(chart))
    return false;
  if (!readConditionMeasurements(patches_, conditions, names)) {
    reportError(LOADING_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::load(): Did not find measurements."));
    return false;
  }
  if (!readCalibrationStandard(names.first(), chart, session_.kind)) {
    reportError(LOADING_LOCATION,
                QString("Cxf3MeasurementFile1_1::load(): getCalibrationStandardOnly(%1) failed.").arg(names.first()));
    return false;
  }
  return true;
}

bool Cxf3MeasurementFile1_1::load(TestChartInfo& chart) {
  QList<int> conditions;
  QStringList names;
  if (!readMeasuredChart(chart, conditions, names))
    return false;
  const eDeviceCalibrationStandard standard = eDeviceCalibrationStandard(chart.getCalibrationStandard());
  chart.setAnchorCalibration(standard);
  TestChartInfo* reference = workflowMeasuredChart_;
  if (!reference)
    return false;
  const int referenceStandard = reference->getCalibrationStandard();
  if (referenceStandard == 0 || referenceStandard == -1) {
    reportError(LOADING_LOCATION,
                QStringLiteral("Cxf3MeasurementFile1_1::load(): Reference measurements do not have a known calibration."));
    return false;
  }
  if (!CxfWrapper::declareAndConvertCalibration(reference->getPatches(QStringLiteral("Core"), session_),
                                                eDeviceCalibrationStandard(referenceStandard), standard)) {
    reportError(LOADING_LOCATION, QString("Cxf3MeasurementFile1_1::load(): convertCalibration from %1 to %2 failed.")
                                      .arg(referenceStandard)
                                      .arg(standard));
    return false;
  }
  reference->setAnchorCalibration(standard);
  reference->setCalibrationStandard(standard, session_.kind);
  chart.setPatches(patches_, QStringLiteral("Core"));
  chart.setAnchorCalibration(standard);
  chart.setFileTitle(QFileInfo(path_).completeBaseName());
  chart.setTitle(name_);
  const int selected = chart.getSelectedMeasurementCondition();
  if (workflowConditionOffer_)
    workflowConditionOffer_(modeList({selected}), selected);
  return true;
}

bool Cxf3MeasurementFile1_1::load(DataAnalysisDocumentModel& model, int role) {
  if (!parse())
    return false;
  TestChartInfo local;
  // The attributes name the places of readings taken in part.
  if (!loadTargets(local) || !readCustomAttributes(customAttributesMap_))
    return false;
  QList<int> conditions;
  QStringList names;
  QList<KvCT::Patch>& core = local.getPatches(QStringLiteral("Core"), session_);
  if (!readConditionMeasurements(core, conditions, names)) {
    if (workflowMode_ && damage().isEmpty())
      return true;
    reportError(LOADING_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::load(): Did not find measurements."));
    return false;
  }
  if (!readConditionCalibration(names.first(), conditions.first(), local, session_.kind)) {
    reportError(LOADING_LOCATION, QString());
    return false;
  }
  // The new data set is held in the chart's anchor standard, as every other
  // load keeps its patches.
  const eDeviceCalibrationStandard declared = eDeviceCalibrationStandard(local.getCalibrationStandard());
  const eDeviceCalibrationStandard anchor = eDeviceCalibrationStandard(local.getAnchorCalibration());
  if (!CxfWrapper::declareAndConvertCalibration(core, declared, anchor)) {
    reportError(LOADING_LOCATION,
                QString("tciLocal.getAnchorCalibration()(): convertCalibration from %1 to %2 failed.")
                    .arg(declared)
                    .arg(anchor));
    return false;
  }
  if (role == 1) {
    model.getDataSetA() = core;
    model.setDataSetAFileName(path_);
    model.setDataSetACalibrationStandard(anchor);
  } else if (role == 2) {
    model.getDataSetB() = core;
    model.setDataSetBFileName(path_);
    model.setDataSetBCalibrationStandard(anchor);
  }
  model.setMeasurementConditionChoices(role, modeList(conditions));
  model.setSelectedMeasurementCondition(role, conditions.first());
  return true;
}

bool Cxf3MeasurementFile1_1::load(PrintQAReferenceDocumentModel& model) {
  // The document is the reference measurement: it fills the model's
  // reference chart; the program's chart holds the measured wedge.
  TestChartInfo* referenceChart = model.referenceChart();
  if (!referenceChart)
    return false;
  TestChartInfo& sample = *referenceChart;
  QList<int> conditions;
  QStringList names;
  if (!readMeasuredChart(sample, conditions, names))
    return false;
  const eDeviceCalibrationStandard standard = eDeviceCalibrationStandard(sample.getCalibrationStandard());
  sample.setAnchorCalibration(model.anchorCalibration());
  TestChartInfo* reference = model.workflowMeasuredChart();
  if (!reference)
    return false;
  const int referenceStandard = reference->getCalibrationStandard();
  if (referenceStandard == 0 || referenceStandard == -1) {
    reportError(LOADING_LOCATION,
                QStringLiteral("Cxf3MeasurementFile1_1::load(): Reference measurements do not have a known calibration."));
    return false;
  }
  QList<KvCT::Patch>& referencePatches = reference->getPatches(QStringLiteral("Core"), session_);
  if (!CxfWrapper::declareAndConvertCalibration(referencePatches, eDeviceCalibrationStandard(referenceStandard),
                                                standard)) {
    reportError(LOADING_LOCATION, QString("Cxf3MeasurementFile1_1::load(): convertCalibration from %1 to %2 failed.")
                                      .arg(referenceStandard)
                                      .arg(standard));
    return false;
  }
  reference->setAnchorCalibration(standard);
  sample.setPatches(patches_, QStringLiteral("Core"));
  sample.setAnchorCalibration(standard);
  sample.setFileTitle(QFileInfo(path_).completeBaseName());
  sample.setTitle(name_);
  const int selected = model.offerWorkflowConditions(modeList(conditions), conditions.first());
  sample.setSelectedMeasurementCondition(selected);
  DataAnalysisDocumentModel* analysis = model.dataAnalysis();
  if (!analysis)
    return false;
  analysis->setSelectedMeasurementCondition(2, selected);
  if (PrinterQAInfo* qa = analysis->printerQAInfo())
    qa->setControlWedgePatches(referencePatches);
  analysis->setDataSetACalibrationStandard(standard);
  return true;
}
