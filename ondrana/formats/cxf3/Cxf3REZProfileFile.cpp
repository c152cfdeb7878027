/*
 * Builds brightener-corrected printer profiles through the engine and reads, checks and writes the
 * workflow documents that go with them. The version 1.0 class passes whole workflow texts through
 * CxfWrapper, while the 1.1 class works on the document's own stream and parameter handle. A 1.1
 * build corrects copies of the chart's patches, checks their M2 spectra, stores settings and
 * measurements in the stream and only then calls the engine on that stream. A 1.1 load runs the
 * other way: it reads into scratch objects first and hands them to the program's models once each
 * part has been accepted. The damage check shares the parameter reader with that load, so both
 * judge the profile settings alike.
 */
#include "formats/cxf3/Cxf3REZProfileFile.h"
#include "ExportedFunctions.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfEngineHandles.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LightingInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/PatchVec.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "formats/cxf3/REZParametersAccess.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "core/WorkflowNames.h"
#include "engine/VantorSDKWrapper.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <memory>

#include <vector>

// A macro rather than a function, so that the file and line are those of the reporting statement.
#define REZ_PROFILE_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

namespace {

// The engine's answer to a build stopped through the progress control.
constexpr int kStoppedByUser = 53;

// Both factories come through here and get null for an unknown version, so they must test the
// result before setting a path or name.
Cxf3REZProfileFile* newREZProfileDocument(int version) {
  LogStream* log = KvCT::ColorToolsLogger::getStream(0);
  if (version == Cxf3PatchSetFile::kVersion1_1)
    return new Cxf3REZProfileFile1_1(log);
  if (version == Cxf3PatchSetFile::kVersion1_0)
    return new Cxf3REZProfileFile(log);
  return nullptr;
}

// Asks for the spectral form in particular: a patch with an M2 reading that holds no spectrum
// answers false. The null tests after each lookup guard the next step, so a lookup that succeeds
// without giving an object also counts as missing.
bool hasSpectralM2(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* spectral = nullptr;
  return patch.measuredColor(eIlluminationM2, measured) && measured &&
         measured->colorValue(KvCT::KvCS_Spectral, spectral) && spectral;
}

}  // namespace

// Does not look at the file, so the path may be one that is still to be written. The name is left
// unset here, unlike in open.
Cxf3REZProfileFile* Cxf3REZProfileFile::create(const QString& path, int version) {
  Cxf3REZProfileFile* document = newREZProfileDocument(version);
  if (document)
    document->setPath(path);
  return document;
}

// The version is stored before a document is made, so the caller learns which version was found
// even when the result is null. A file "proof.v2.oxf" gives the name "proof.v2", as only the last
// suffix is dropped.
Cxf3REZProfileFile* Cxf3REZProfileFile::open(const QString& path, int& version) {
  version = fileVersion(path);
  Cxf3REZProfileFile* document = newREZProfileDocument(version);
  if (document) {
    document->setName(QFileInfo(path).completeBaseName());
    document->setPath(path);
  }
  return document;
}

// Leaves err as the caller passed it, so only the return value tells of the refusal.
bool Cxf3REZProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, REZInfo&, int64_t,
                                     int&) {
  reportError(REZ_PROFILE_LOCATION,
              QString("Cxf3REZProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(path_));
  return false;
}

// Tries the same text as a printer workflow first and as a print-QA workflow second. The first
// failure is logged before the second attempt, so a QA workflow that loads well still leaves one
// error line in the log.
bool Cxf3REZProfileFile::loadWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                                      LightingInfo& lighting, QMap<QString, QString>& attributes, PrinterQAInfo& qa) {
  setWorkflowMode(true);
  if (!parse())
    return false;
  if (cxfText().isEmpty()) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Cxf3REZParametersFile::loadWorkflow(): No CxF data."));
    return false;
  }
  CxfWrapper* cxf = CxfWrapper::instance();
  const WorkflowKind workflowType = session().kind;
  if (cxf->deserializePrinterWorkflowFromCxf(cxfText(), chart, rez, settings, lighting, workflowType,
                                             attributes)) {
    // The file title follows the path while the title follows the document's name; the two agree
    // after open, which takes both from the same base name.
    chart.setFileTitle(QFileInfo(path_).completeBaseName());
    chart.setTitle(name_);
    return true;
  }
  reportError(REZ_PROFILE_LOCATION,
              QStringLiteral("Cxf3REZParametersFile::loadWorkflow(): deserializePrinterWorkflowFromCxf() failed."));
  // On this branch the results are in qa and attributes; of the chart only the colour space is set
  // here.
  if (cxf->deSerializePrinterQAWorkflowFromCxf(cxfText(), qa, attributes)) {
    chart.colorSpace = 1;
    return true;
  }
  reportError(REZ_PROFILE_LOCATION,
              QStringLiteral("Cxf3REZParametersFile::loadWorkflow(): deSerializePrinterQAWorkflowFromCxf() failed."));
  return false;
}

bool Cxf3REZProfileFile::holdsChartTargets() {
  UniStringHolder target(QStringLiteral("Target"));
  return groupObjectCount(target) > 0;
}

// The caller keeps ownership of the parameter handle. A false answer has two meanings: with chart
// targets present the damage has been recorded, without them nothing is reported.
bool Cxf3REZProfileFile::readWorkflowParams(int64_t params) {
  int64_t held = params;
  int64_t err = 0;
  cxfhandles::engine().call(VDT_FN(KvCxf3GetDisplayProfileParams), stream_, &held, &err);
  if (err == 0)
    return true;
  // Without a chart the file is no profiling workflow to be damaged as one.
  if (!holdsChartTargets())
    return false;
  reportDamage(REZ_PROFILE_LOCATION, QStringLiteral("The profile settings (\"kv:PrinterParams\") are missing or do not "
                                                    "read (error %1).")
                                         .arg(err));
  return false;
}

// Checks run from the text to the chart, the workflow kind and finally the settings, and the first
// damage found ends the check, so the user sees the cause rather than its consequences.
QString Cxf3REZProfileFile::workflowDamage() {
  if (!parse()) {
    reportUnreadText(REZ_PROFILE_LOCATION);
    return damage();
  }
  // A file without the chart's targets is a print-QA workflow (its wedge and
  // reference lists), which its own reader decides on, unless it holds
  // neither and names the chart's patches the targets would be.
  if (!holdsChartTargets()) {
    UniStringHolder wedge(QStringLiteral("ControlWedgeTarget"));
    UniStringHolder reference(QStringLiteral("ReferenceTarget"));
    // The attributes are read only when both QA lists are empty, and attributes that do not read
    // end the check with no damage. Example: no targets, no wedge, no reference, but attributes
    // naming patches leads on to the count check with 0 targets.
    if (groupObjectCount(wedge) > 0 || groupObjectCount(reference) > 0 || !readCustomAttributes(customAttributesMap_))
      return QString();
    if (const QString missing = targetCountDamage(0); !missing.isEmpty())
      reportDamage(REZ_PROFILE_LOCATION, missing);
    return damage();
  }
  if (const QString parts = rezDamage(); !parts.isEmpty())
    return parts;
  // A kind the file names that is none would be found only after the chart
  // was taken over, and the workflow left with no kind and no word.
  if (const auto type = customAttributesMap_.constFind(QStringLiteral("WorkflowType"));
      type != customAttributesMap_.constEnd() && WorkflowNames::typeForName(type.value()) == WorkflowKind::Unknown) {
    reportDamage(REZ_PROFILE_LOCATION,
                 QStringLiteral("The workflow's kind (\"WorkflowType\" = \"%1\") is no kind of workflow.").arg(type.value()));
    return damage();
  }
  int64_t err = 0;
  // Scratch parameters, dropped on return. The reader's own result can be ignored because it
  // records any damage, which the final line returns.
  cxfhandles::PrinterParams params(cxfhandles::engine().call(VDT_FN(KvProfilePrinterParamsCreate), &err));
  if (err == 0 && params)
    readWorkflowParams(params.get());
  return damage();
}

// The text is made before the file is touched, and QSaveFile replaces the target only on commit,
// so a failure at any step leaves an existing workflow file as it was.
bool Cxf3REZProfileFile::saveWorkflow(TestChartInfo& chart, REZInfo& rez, ProfileSettingsInfo& settings,
                                      LightingInfo& lighting, const QMap<QString, QString>& attributes) {
  const QString text = CxfWrapper::instance()->serializePrinterWorkflowToCxf(chart, rez, settings, lighting,
                                                                             attributes);
  if (text.isEmpty())
    return false;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  {
    // The inner scope matters: the text stream buffers, and its destructor flushes into the file.
    // Committing while it is still alive could lose the end of the text.
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
  }
  return file.commit();
}

// ---- Version 1.1 ---------------------------------------------------------

bool Cxf3REZProfileFile1_1::storeProfileData(REZParametersAccess& model, ProfileSettingsInfo& settings,
                                             const QMap<QString, QString>& attributes, LightingInfo& lighting) {
  // The steps add to the document one after another and nothing is taken back on failure. After a
  // false the document may be partly filled, so callers must neither build from it nor write it.
  if (!saveREZMeasurements(model)) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Error saving Measurements"));
    return false;
  }
  if (!addCustomAttributes(settings.toMap())) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Error adding profile settings attributes"));
    return false;
  }
  // Empty for a profile build, where only the settings are embedded; a workflow save passes the
  // workflow's own attributes.
  if (!addCustomAttributes(attributes)) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Error saving custom workflow attributes"));
    return false;
  }
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // Lighting and settings go into the same parameter handle. A failure here leaves the handle with
  // the document, unlike a failure of the settings call below.
  if (!wrapper->setViewingIlluminant(profileParams_, lighting)) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Error saving Lighting params"));
    return false;
  }
  if (!wrapper->setPrinterProfileParams(profileParams_, settings)) {
    // The wrapper released the parameters: the document must neither use
    // nor release them again.
    profileParams_ = 0;
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Error saving profile settings params"));
    return false;
  }
  // Has to follow both wrapper calls, since they fill the parameters that it works with.
  setProfileParams();
  return true;
}

// Takes the program's REZ data and the session at the moment of the call and passes them on; the
// build itself looks up neither.
bool Cxf3REZProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                        REZInfo& rez, int64_t progressControl, int& err) {
  return saveProfile(chart, settings, lighting, rez, progressControl, err, REZHooks::programREZ(), session());
}

// Several steps before the engine build return false without writing err, so callers must judge by
// the return value first and use err only for detail.
bool Cxf3REZProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                        REZInfo& rez, int64_t progressControl, int& err,
                                        REZParametersAccess* program, const WorkflowSession& session) {
  // The measurements the build stores are saved for the build's workflow.
  setSession(session);
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  UniStringHolder outputPath(path_);
  QList<KvCT::Patch>& core = chart.getPatches(QStringLiteral("Core"), session);
  const int count = core.size();

  int64_t mapErr = 0;
  cxfhandles::NameValueMap metadata(cxfhandles::engine().call(VDT_FN(KvNameValueMapCreate), &mapErr));
  int creatorErr = 0;
  if (mapErr == 0 && metadata)
    wrapper->addREZCreatorType(metadata.get(), &creatorErr);
  if (mapErr != 0 || !metadata || creatorErr != 0) {
    // The map's own error wins over the creator error: 0 and 7 give 7, while 5 and 0 give 5.
    err = int(mapErr != 0 ? mapErr : creatorErr);
    reportError(REZ_PROFILE_LOCATION,
                QStringLiteral("Cxf3REZParametersFile1_1::saveProfile(): KvNameValueMapCreate() failed."));
    return false;
  }

  const std::vector<int64_t> grayIndices = rez.getGrayIndices();
  // Narrowed to int because the wrapper takes a plain int array.
  std::vector<int> indices(grayIndices.begin(), grayIndices.end());
  QList<KvCT::Patch> gray = rez.getPatches();
  // The correction works on copies: the chart keeps the readings it was
  // measured with, so building again corrects them once, not twice.
  QList<KvCT::Patch> measured = core;
  // Receives the correction's output and is read again by the loop below. The lists are declared
  // before the PatchVecs over them, so they also outlive them.
  QList<KvCT::Patch> corrected;
  KvCT::PatchVec measuredVec(measured);
  KvCT::PatchVec grayVec(gray);
  KvCT::PatchVec correctedVec(corrected);
  if (!wrapper->getREZCorrectedMeasurements(measuredVec, grayVec, indices.data(), int(indices.size()),
                                            correctedVec)) {
    reportError(REZ_PROFILE_LOCATION,
                QStringLiteral("Cxf3REZParametersFile1_1::saveProfile(): getREZCorrectedMeasurements() failed."));
    return false;
  }
  // Counts by the chart, not by the output: with 100 chart patches and 99 corrected ones, the
  // check fails at i = 99. Both sides need an M2 spectrum, since a corrected value is only
  // accepted for a patch that was measured that way.
  for (int i = 0; i < count; ++i) {
    if (i >= corrected.size() || !hasSpectralM2(corrected.at(i)) || !hasSpectralM2(core.at(i))) {
      reportError(REZ_PROFILE_LOCATION, QStringLiteral("Cxf3REZProfileFile1_1::saveProfile(): M2 lookup failed."));
      return false;
    }
  }

  std::vector<_KvColor*> targets;
  std::vector<_KvColor*> readings;
  if (!correctedVec.kvTargets(targets) || !correctedVec.kvMeasurements(eIlluminationM2, KvCT::KvCS_Spectral, readings))
    return false;
  // The engine gets one count for both arrays, so a shorter one would be read past its end.
  if (int(targets.size()) < count || int(readings.size()) < count)
    return false;

  // Without the user's settings and the REZ data in the stream the profile
  // would be built on defaults and still reported as built.
  if (!program || !storeProfileData(*program, settings, QMap<QString, QString>(), lighting))
    return false;

  int64_t buildErr = 0;
  // Uses the stream and the parameters that storeProfileData has just filled, which is why that
  // call must come first.
  const int64_t profile =
      cxfhandles::engine().call(VDT_FN(KvCxf3CreateProfileAdv), stream_, cxfhandles::handles(targets), cxfhandles::handles(readings),
          outputPath.handle(), int32_t(count), profileParams_, metadata.get(), progressControl, &buildErr);
  err = int(buildErr);
  bool result = true;
  // Three outcomes: 53 is logged and keeps the result true, 0 with a profile is success, and any
  // other code, or 0 without a profile, is a failure.
  if (buildErr == kStoppedByUser) {
    reportError(REZ_PROFILE_LOCATION, QString("KvCxf3CreateProfileAdv() canceled by user. %1").arg(buildErr));
  } else if (!profile || buildErr != 0) {
    reportError(REZ_PROFILE_LOCATION,
                QString("Error creating profile in KvCxf3CreateProfileAdv(). Error %11").arg(buildErr));
    result = false;
  }
  // Released whatever the outcome, as a handle may come back along with an error; the caller gets
  // the profile through the output path, not through this handle.
  if (profile)
    cxfhandles::engine().call(VDT_FN(KvDeviceProfileRelease), profile);
  return result;
}

// Writing comes last, so a part that cannot be stored ends the save before write is reached.
bool Cxf3REZProfileFile1_1::saveWorkflow(TestChartInfo&, REZInfo&, ProfileSettingsInfo& settings,
                                         LightingInfo& lighting, const QMap<QString, QString>& attributes) {
  setWorkflowMode(true);
  REZParametersAccess* program = REZHooks::programREZ();
  if (!program || !storeProfileData(*program, settings, attributes, lighting))
    return false;
  return write();
}

bool Cxf3REZProfileFile1_1::loadWorkflow(TestChartInfo&, REZInfo&, ProfileSettingsInfo& settings,
                                         LightingInfo& lighting, QMap<QString, QString>& attributes, PrinterQAInfo&) {
  setWorkflowMode(true);
  REZParametersAccess* program = REZHooks::programREZ();
  TestChartInfo* chart = program ? program->measurementChart() : nullptr;
  // Every part is read before any is given: a document refused in its grey
  // chart or its parameters leaves the workflow's chart as it was too.
  std::unique_ptr<TestChartInfo> read(chart ? new TestChartInfo(*chart) : nullptr);
  // The null test must stay first, because without a chart there is no scratch copy to read into.
  if (!chart || !readTestChart(*read, program->runningWorkflowType())) {
    reportError(REZ_PROFILE_LOCATION, QStringLiteral("Cxf3MeasurementFile1_1::load() failed."));
    return false;
  }
  REZInfo* rez = program->rezInfo();
  // Only damage stops the load; a document without a grey chart goes on. Without a REZ record the
  // grey chart is not read at all.
  if (rez && readGrayChart() == GrayChartRead::Damaged)
    return false;
  if (!readCustomAttributes(attributes))
    return false;
  int64_t err = 0;
  cxfhandles::PrinterParams params(
      cxfhandles::engine().call(VDT_FN(KvProfilePrinterParamsCreate), &err));
  if (err != 0 || !params || !readWorkflowParams(params.get()))
    return false;
  if (!loadWorkflowAttributes())
    return false;

  // The last check is behind this point: from here on the results are handed over, and no step
  // returns false any more. A new check that can refuse the document belongs above this line.
  commitTestChart(*chart, *read);
  program->clearRunningMeasurementCondition();
  if (rez) {
    rez->setPatches(grayPatches_);
    applyREZAttributes(*rez);
  }
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  wrapper->populatePrinterProfileSettingsWithProfileParams(params.get(), settings, true);
  wrapper->viewingIlluminantFromParams(params.get(), lighting);
  // Runs after the engine parameters have filled the settings, so whatever it takes from the
  // attributes replaces the value set from them.
  settings.loadFromMap(attributes, true);
  return true;
}

// Copies by assignment, so the snapshot holds what REZInfo's assignment carries over; a new field
// that a build reads has to be covered there.
std::shared_ptr<REZInfo> copyREZInfoForBuild(const REZInfo& rez) {
  auto copy = std::make_shared<REZInfo>();
  *copy = rez;
  return copy;
}
