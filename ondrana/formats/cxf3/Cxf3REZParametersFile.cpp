/*
 * Reads and writes documents that hold a measured test chart together with a grey chart, and moves
 * them between the file or profile text and a model. The 1.0 class has the wrapper deserialize the
 * whole text into patches_, grayPatches_ and the attribute map, then applyToModel() fills the
 * model from them. The 1.1 class reads the chart and the grey chart from the engine stream, checks
 * both, and only then commits and goes through the same applyToModel(). Saving follows the same
 * split: 1.0 leaves the file to the model, while 1.1 adds to its stream and calls write() at the
 * end.
 */
#include "formats/cxf3/Cxf3REZParametersFile.h"
#include "ExportedFunctions.h"

#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfObjectLinks.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "core/REZInfo.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <memory>

// Being a macro, it expands where it is used, so a message carries the line of the report itself.
#define REZ_PARAMETERS_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

// The first name marks the grey targets, the second is the base from which the readings' object
// type is found per condition. Reading and saving share both constants, so a changed value would
// no longer find the grey chart in files saved before.
const char* const Cxf3REZParametersFile1_1::kGrayTargetType = "GrayTarget";
const char* const Cxf3REZParametersFile1_1::kGrayType = "Gray";

// Empty until other code assigns it, so it must be tested before it is called.
std::function<REZParametersAccess*()> REZHooks::programREZParameters;

namespace {

// Maps version 3 to the 1.1 document and 2 to the 1.0 one; anything else gives null, which the
// three factories below pass on. The new document belongs to whoever receives it.
Cxf3REZParametersFile* newREZParametersDocument(int version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  if (version == Cxf3PatchSetFile::kVersion1_1)
    return new Cxf3REZParametersFile1_1(log);
  if (version == Cxf3PatchSetFile::kVersion1_0)
    return new Cxf3REZParametersFile(log);
  return nullptr;
}

}  // namespace

Cxf3REZParametersFile::Cxf3REZParametersFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}

Cxf3REZParametersFile::~Cxf3REZParametersFile() { grayPatches_.clear(); }

Cxf3REZParametersFile* Cxf3REZParametersFile::create(const QString& path, int version) {
  Cxf3REZParametersFile* document = newREZParametersDocument(version);
  if (document)
    document->setPath(path);
  return document;
}

// `version` is set even when null is returned, so a caller can tell which stamp was found. Nothing
// is parsed yet; that waits for load().
Cxf3REZParametersFile* Cxf3REZParametersFile::open(const QString& path, int& version) {
  version = fileVersion(path);
  Cxf3REZParametersFile* document = newREZParametersDocument(version);
  if (document) {
    document->setName(QFileInfo(path).completeBaseName());
    document->setPath(path);
  }
  return document;
}

Cxf3REZParametersFile* Cxf3REZParametersFile::openFromProfile(const QString& iccPath, int& version) {
  const QString text = CxfWrapper::instance()->profileCxfData(iccPath);
  // A profile without CxF data leaves before `version` is assigned, so the caller's value stays as
  // it was.
  if (text.isEmpty())
    return nullptr;
  version = fileVersionOfText(text);
  Cxf3REZParametersFile* document = newREZParametersDocument(version);
  if (document) {
    document->setName(QFileInfo(iccPath).completeBaseName());
    // Only the name and the text are set, not the path. loadFromProfile() relies on that: an empty
    // path makes it use this text.
    document->setCxfText(text);
  }
  return document;
}

bool Cxf3REZParametersFile::readREZData(const QString& cxfText) {
  // A document that has read nothing yet knows no standard.
  eDeviceCalibrationStandard standard =
      calibrationStandard_ < 0 ? kCalibrationStandardUnknown : eDeviceCalibrationStandard(calibrationStandard_);
  // `standard` goes in as the best value known and is read back afterwards. It is a local copy, so
  // a failed call leaves calibrationStandard_ unchanged.
  if (!CxfWrapper::instance()->deSerializeREZDataFromCxf(cxfText, patches_, grayPatches_, customAttributesMap_,
                                                         standard, false, WorkflowKind::PrinterProfileREZ)) {
    reportError(REZ_PARAMETERS_LOCATION, QStringLiteral("deSerializeREZDataFromCxf() failed."));
    return false;
  }
  calibrationStandard_ = int(standard);
  return true;
}

// Shared last step of both versions: it replaces the contents of the model's chart and grey data
// with what the document holds. Both pointers are checked before the first reset, so a model
// lacking either one is left untouched.
bool Cxf3REZParametersFile::applyToModel(REZParametersAccess& model) {
  TestChartInfo* chart = model.measurementChart();
  REZInfo* rez = model.rezInfo();
  if (!chart || !rez) {
    reportError(REZ_PARAMETERS_LOCATION, QStringLiteral("Cxf3REZParametersFile::applyToModel(): No model to fill."));
    return false;
  }
  const WorkflowKind workflowType = model.runningWorkflowType();
  // The reset has to come before the setters, or it would wipe what they have just stored.
  chart->reset();
  chart->setCorePatches(patches_);
  chart->setAttributes(QMap<QString, QString>(customAttributesMap_), workflowType, Step::Measurement);
  // The file title comes from the path and the title from the document's name. For a document made
  // by openFromProfile() the path was not set, so only the name carries the profile's base name.
  chart->setFileTitle(QFileInfo(path_).completeBaseName());
  chart->setTitle(name_);
  chart->setCalibrationStandard(calibrationStandard_, workflowType);

  rez->reset();
  rez->setPatches(grayPatches_);
  rez->setAttributes(customAttributesMap_);
  rez->onGrayChartUpdated(TestChartInfo::grayChartTypeForDevice(chart->measurementDeviceCode()));
  // The result is the model's own answer, and a false here comes after the chart and the grey data
  // have already been replaced.
  return model.dataLoaded();
}

bool Cxf3REZParametersFile::load(REZParametersAccess& model) {
  if (!parse())
    return false;
  if (cxfText().isEmpty()) {
    reportError(REZ_PARAMETERS_LOCATION,
                QStringLiteral("Cxf3REZParametersFile::loadFromProfile(): No CxF measurement data."));
    return false;
  }
  return readREZData(cxfText()) && applyToModel(model);
}

bool Cxf3REZParametersFile::loadFromProfile(REZParametersAccess& model) {
  // With a path, the text is fetched from the profile at that path; without one, the text handed
  // over by openFromProfile() is used.
  const QString text = path_.isEmpty() ? cxfText() : CxfWrapper::instance()->profileCxfData(path_);
  if (text.isEmpty()) {
    reportError(REZ_PARAMETERS_LOCATION,
                QStringLiteral("Cxf3REZParametersFile::loadFromProfile(): No CxF measurement data."));
    return false;
  }
  // The model is touched only if the text was read, since && stops at the first failure.
  return readREZData(text) && applyToModel(model);
}

bool Cxf3REZParametersFile::saveREZMeasurements(REZParametersAccess& model) {
  return model.saveMeasurementFileWithREZ(path_);
}

bool Cxf3REZParametersFile::saveREZParameters(REZParametersAccess& model) {
  // The 1.0 file is written whole by the model; writing this document's
  // empty stream after it would replace the data just saved.
  return saveREZMeasurements(model);
}

// ---- Version 1.1 ---------------------------------------------------------

bool Cxf3REZParametersFile1_1::applyREZAttributes(REZInfo& rez) {
  rez.setAttributes(QMap<QString, QString>(customAttributesMap_));
  return true;
}

bool Cxf3REZParametersFile1_1::readGrayMeasurements(int condition) {
  QString measurementName;
  // The readings are put into grayPatches_, so the targets should be in place first;
  // readGrayChart() keeps that order. The measurement name is required by the call and dropped
  // here.
  return readMeasurementsOfCondition(condition, QString::fromLatin1(kGrayType), grayPatches_, measurementName);
}

// Rebuilds grayPatches_ from the stream in three steps: fetch the targets, put them in patch order
// by their links, then add the M0 and M2 readings. Damaged means a reason was reported through
// damage(), while Absent means that the engine gave no targets and no reading produced a patch.
Cxf3REZParametersFile1_1::GrayChartRead Cxf3REZParametersFile1_1::readGrayChart() {
  grayPatches_.clear();
  UniStringHolder type{QString::fromLatin1(kGrayTargetType)};
  const int64_t* colors = nullptr;
  int32_t count = 0;
  int64_t err = 0;
  cxfhandles::engine().call(VDT_FN(KvCxf3GetColors), stream_, type.handle(), &colors, &count, &err);
  cxfhandles::Colors read;
  read.take(colors, count);
  // Each grey target is its patch by its name or tag, wherever the document holds it.
  // The grey chart names no count: its patches are as many as its targets
  // or, where a target is lost, as its readings under a condition, which
  // then tell it.
  std::vector<int64_t> placed(colors, colors && count > 0 ? colors + count : colors);
  // The largest of the counts wins. With 23 targets returned, 23 objects in the document and 24 M0
  // readings, places becomes 24, so the gap left by the missing target can be noticed.
  int places = std::max(int(placed.size()), cxflinks::objectCount(stream_, QString::fromLatin1(kGrayTargetType)));
  for (int condition : {int(eIlluminationM0), int(eIlluminationM2)}) {
    UniStringHolder readings;
    if (measurementObjectType(condition, QString::fromLatin1(kGrayType), readings))
      places = std::max(places, groupObjectCount(readings));
  }
  if (const QString links = cxflinks::placeByLinks(placed, QString::fromLatin1(kGrayTargetType), places);
      !links.isEmpty()) {
    reportDamage(REZ_PARAMETERS_LOCATION, links);
    return GrayChartRead::Damaged;
  }
  // Targets are added only if the engine fetched them without error. An error alone is not damage,
  // as a document may have no grey chart, and the final return sorts that case out.
  if (err == 0 && !KvCT::PatchVec(grayPatches_).kvAddTargets(reinterpret_cast<_KvColor* const*>(placed.data()),
                                                             int(placed.size()))) {
    reportDamage(REZ_PARAMETERS_LOCATION, QStringLiteral("The grey chart's targets (\"%1\") do not read.")
                                              .arg(QString::fromLatin1(kGrayTargetType)));
    return GrayChartRead::Damaged;
  }
  // Each condition whole or absent: a damaged one refuses the document.
  for (int condition : {int(eIlluminationM0), int(eIlluminationM2)}) {
    // False with an empty damage() means that the condition is not there, and the loop goes on;
    // false with a text ends the reading.
    if (!readGrayMeasurements(condition) && !damage().isEmpty())
      return GrayChartRead::Damaged;
  }
  // Read does not promise patches: an error-free fetch of zero targets also counts as Read. That
  // is why load() tests grayPatches_ for emptiness before it calls first().
  return err == 0 || !grayPatches_.isEmpty() ? GrayChartRead::Read : GrayChartRead::Absent;
}

QString Cxf3REZParametersFile1_1::rezDamage() {
  if (const QString chart = chartDamage(); !chart.isEmpty())
    return chart;
  // The returned state is not needed, because a damaged grey chart leaves its reason in damage()
  // and an absent one leaves it empty. The call does refill grayPatches_.
  readGrayChart();
  return damage();
}

bool Cxf3REZParametersFile1_1::load(REZParametersAccess& model) {
  TestChartInfo* chart = model.measurementChart();
  REZInfo* rez = model.rezInfo();
  const WorkflowKind workflowType = model.runningWorkflowType();
  // The chart and the grey chart are read whole before either is given: a
  // document refused in its grey chart leaves the chart as it was too.
  std::unique_ptr<TestChartInfo> read(chart ? new TestChartInfo(*chart) : nullptr);
  // The null tests must stay ahead of readTestChart(): without a chart, `read` is null too and
  // must not be dereferenced.
  if (!chart || !rez || !readTestChart(*read, workflowType)) {
    reportError(REZ_PARAMETERS_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::load() failed."));
    return false;
  }

  KvCT::MeasuredColorValue* m0 = nullptr;
  KvCT::MeasuredColorValue* m2 = nullptr;
  // Only the first patch is asked for both conditions, and the emptiness test guards first(). The
  // pointers m0 and m2 just receive the answers; the checks use the returned bool alone.
  if (patches_.isEmpty() || !patches_.first().measuredColor(eIlluminationM0, m0) ||
      !patches_.first().measuredColor(eIlluminationM2, m2)) {
    reportError(REZ_PARAMETERS_LOCATION,
                QStringLiteral("Cxf3REZParametersFile1_1::load(): Both M0 and M2 measurements are required for REZ."));
    return false;
  }
  if (readGrayChart() != GrayChartRead::Read || grayPatches_.isEmpty())
    return false;
  if (!grayPatches_.first().measuredColor(eIlluminationM0, m0) ||
      !grayPatches_.first().measuredColor(eIlluminationM2, m2)) {
    reportError(REZ_PARAMETERS_LOCATION,
                QStringLiteral("Cxf3REZParametersFile1_1::load(): Both M0 and M2 gray measurements are required for REZ."));
    return false;
  }
  // The first change to the caller's chart. Every return above leaves it as it was, so a new check
  // that can refuse the document belongs before this line.
  commitTestChart(*chart, *read);
  // The loaded readings may have been converted to another standard: they
  // are labelled with the one they are in now.
  calibrationStandard_ = chart->getCalibrationStandard();
  model.clearRunningMeasurementCondition();
  rez->setPatches(grayPatches_);
  if (!applyREZAttributes(*rez))
    return false;
  return applyToModel(model);
}

bool Cxf3REZParametersFile1_1::loadFromProfile(REZParametersAccess& model) { return load(model); }

bool Cxf3REZParametersFile1_1::saveREZMeasurements(REZParametersAccess& model) {
  TestChartInfo* chart = model.measurementChart();
  // The chart is saved with an empty attribute map; the attributes held by the grey data are added
  // further down, after the grey targets.
  if (!chart || !saveMeasurements(*chart, QMap<QString, QString>()))
    return false;
  REZInfo* rez = model.rezInfo();
  // Without grey data, or with an empty grey chart, the save counts as complete with the chart
  // alone.
  if (!rez)
    return true;
  QList<KvCT::Patch>& gray = rez->grayPatches();
  if (gray.isEmpty())
    return true;
  // The grey chart is written whole or not at all: each condition's group
  // holds one reading per grey patch, and the file names no places for the
  // grey chart's readings. Written in part, the save failed without a word,
  // or, with the first patch unread, left every grey reading out.
  const QMap<int, QList<int>> holders = conditionHolders(gray);
  for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
    // With 30 grey patches and 28 of them listed under key 2, the sizes differ and the save is
    // refused, telling that 2 of its 30 patches hold no M2 reading.
    if (it.value().size() == gray.size())
      continue;
    refuseSave(REZ_PARAMETERS_LOCATION,
               QCoreApplication::translate("Cxf3REZParametersFile",
                                           "The grey chart is measured in part: %1 of its %2 patches hold no M%3 "
                                           "reading. Measure the grey chart whole, then save again.")
                   .arg(gray.size() - it.value().size())
                   .arg(gray.size())
                   .arg(it.key()));
    return false;
  }
  UniStringHolder targetType{QString::fromLatin1(kGrayTargetType)};
  // The grey targets are written in the colour space of the main chart, since the grey patches
  // bring none of their own to this call.
  if (!addTargets(targetType.handle(), colorSpaceForDeviceColorSpace(chart->colorSpace), gray)) {
    logError(REZ_PARAMETERS_LOCATION,
             QStringLiteral("Cxf3REZParametersFile1_1::saveREZMeasurements(): Error saving targets"));
    return false;
  }
  if (!addCustomAttributes(rez->getAttributes())) {
    logError(REZ_PARAMETERS_LOCATION,
             QStringLiteral("Cxf3REZParametersFile1_1::saveREZMeasurements(): Error saving custom attributes."));
    return false;
  }
  // Filled by saveEachCondition(), so that the message below can name the condition that failed.
  int condition = -1;
  if (!saveEachCondition(QString::fromLatin1(kGrayType), gray, *chart, condition)) {
    logError(REZ_PARAMETERS_LOCATION,
             QString("Cxf3REZParametersFile1_1::saveREZMeasurements(): Error saving measurements (condition=%1).")
                 .arg(condition));
    return false;
  }
  return true;
}

bool Cxf3REZParametersFile1_1::saveREZParameters(REZParametersAccess& model) {
  // write() runs only after every part was added: a refused or failed save stops at && and this
  // step is not reached.
  return saveREZMeasurements(model) && write();
}
