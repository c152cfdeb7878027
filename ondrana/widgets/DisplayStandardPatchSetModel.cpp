/*
 * Supplies the patches of a chosen standard, by one of two routes. The checker chart is read from
 * a built-in resource, converted to device colours and shown at once. A printed standard first
 * loads its layout into standardPatches_, and loadReference then matches a named reference
 * measurement to that layout and shows the result, so loadStandard has to come first. Both routes
 * take the target colours through the display profile with the same intent. Errors are logged and
 * reported as false, with engine exceptions caught around the file reading.
 */
#include "widgets/DisplayStandardPatchSetModel.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/Cxf3PatchSetFile.h"
#include "formats/cxf3/CxfWrapper.h"
#include "widgets/WidgetHooks.h"
#include "engine/Exception.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "widgets/MatchControlWedge.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/SpectralColorValue.h"
#include "widgets/StandardPatchSetFiles.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser,
// which must not end up inside a namespace.
static void initStandardPatchSetResources() { Q_INIT_RESOURCE(StandardPatchSetResources); }

namespace {

// Runs the initialiser once per process, even when several threads arrive together.
// buildCheckerPatches calls it before opening the checker chart, whose path lies inside the
// resources.
void registerStandardPatchSetResources() {
  static std::once_flag once;
  std::call_once(once, initStandardPatchSetResources);
}

// The printed standards live in the CMYK asset folders.
constexpr int kStandardCmykColorSpace = 1;
// Passed as the first argument of the analysis-condition hook.
constexpr int kStandardDataSetB = 2;

// A display is read relative to its own white, adapted to D50; the colours
// painted for the references must be taken through its profile the same way,
// or every patch carries the gap between D50 and the display's white.
constexpr int kMediaRelativeIntent = 1;

// The analysis condition is recorded for these two workflows alone; in others the patches load
// without it.
bool standardIsDisplayCheck(WorkflowKind kind) {
  return kind == WorkflowKind::DisplayQA || kind == WorkflowKind::ProjectorQA;
}

// A reference is chosen by name inside its folder; a name that could lead
// out of it is refused.
bool standardReferenceNameIsPlain(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

// The leading colon marks a Qt resource path, which can be opened only after the resources are
// registered.
const char* const DisplayStandardPatchSetModel::kCheckerResourcePath = ":/text/tabula24_spectral.cxf";

DisplayStandardPatchSetModel::DisplayStandardPatchSetModel() = default;
DisplayStandardPatchSetModel::~DisplayStandardPatchSetModel() = default;

// Looks the type up in the table, whose wedgeLayout flag picks the folder. The file name is
// appended directly, so the folder path has to end in a separator. A type without an entry gives
// an empty string.
QString DisplayStandardPatchSetModel::standardFilePath(int type) {
  for (const StandardPatchSetFile& entry : kStandardPatchSetFiles)
    if (entry.type == type)
      return (entry.wedgeLayout ? WorkspaceUtilities::wedgeLayoutsPath(kStandardCmykColorSpace)
                                : WorkspaceUtilities::testChartsPath(kStandardCmykColorSpace)) +
             QString::fromUtf8(entry.fileName);
  return QString();
}

void DisplayStandardPatchSetModel::installShippedStandards(const QString& resourcesFolder) {
  for (const StandardPatchSetFile& entry : kStandardPatchSetFiles) {
    const QString destination = standardFilePath(entry.type);
    // A file already in the workspace is kept, even if its content differs from the shipped one.
    if (QFileInfo::exists(destination))
      continue;
    const QString shipped = QDir(resourcesFolder).filePath(QStringLiteral("%1/%2/%3").arg(
        QString::fromLatin1(kShippedStandardsFolder), QString::fromLatin1(standardLayoutFolderName(entry)),
        QString::fromUtf8(entry.fileName)));
    // QFile::copy never replaces a file; a missing shipped copy leaves the
    // workspace without it, and choosing that standard reports the path.
    QFile::copy(shipped, destination);
  }
  const QDir references(QDir(resourcesFolder).filePath(QStringLiteral("%1/%2").arg(
      QString::fromLatin1(kShippedStandardsFolder), QString::fromLatin1(kShippedReferencesFolder))));
  const QString folder = WorkspaceUtilities::referenceMeasurementsPath(kStandardCmykColorSpace);
  // The references are not listed in the table: any .mxf file in the shipped folder is copied
  // under its own name, unless the workspace already has one of that name.
  for (const QString& name : references.entryList({QStringLiteral("*.mxf")}, QDir::Files)) {
    const QString destination = folder + name;
    if (!QFileInfo::exists(destination))
      QFile::copy(references.filePath(name), destination);
  }
}

QString DisplayStandardPatchSetModel::standardDisplayName(int type) {
  for (const StandardPatchSetFile& entry : kStandardPatchSetFiles)
    if (entry.type == type)
      return tr(entry.listedAs);
  // Type 4 is built from the resource and gets its name here when the table has no entry for it.
  if (type == 4)
    return tr("Korvel Tabula\u00ae Classic");
  return QString();
}

// Goes back to type 4 and drops the layout too, so a reference of the earlier standard has nothing
// left to match. The checker patches are not built here; that takes a call of loadStandard.
void DisplayStandardPatchSetModel::reset() {
  standardPatchSetType_ = 4;
  standardPatches_.clear();
  clearPatches(false);
}

// Types 4 and 5 build the checker chart, 0 to 3 read a layout file, and others fail. The type is
// stored and fromFile is set before any loading, so both hold after a failure: loadStandard(7, &f)
// stores 7, sets f to true and returns false.
bool DisplayStandardPatchSetModel::loadStandard(int type, bool* fromFile) {
  standardPatchSetType_ = type;
  if (type == 4 || type == 5) {
    if (fromFile)
      *fromFile = false;
    return buildCheckerPatches();
  }
  if (fromFile)
    *fromFile = true;
  if (type < 0 || type > 3) {
    // The layout belongs to the stored type: none for an unknown one.
    standardPatches_.clear();
    logError(LOG_LOCATION, QStringLiteral("Unsupported standardPatchSetType"));
    return false;
  }
  return loadStandardLayout(standardFilePath(type));
}

bool DisplayStandardPatchSetModel::loadStandardLayout(const QString& path) {
  // A failed read leaves no layout, so no reference can be matched against
  // the layout of the standard chosen before.
  standardPatches_.clear();
  try {
    int version = 0;
    std::unique_ptr<Cxf3PatchSetFile> document;
    // A path that is not a file leaves document null and is reported below, without an attempt to
    // open it.
    if (QFileInfo(path).isFile())
      document.reset(Cxf3PatchSetFile::open(path, version));
    if (!document) {
      logError(LOG_LOCATION, QStringLiteral("Error opening stream from file: %1").arg(path));
      return false;
    }
    TestChartInfo chart;
    document->setSession(RunningWorkflow::session());
    if (!document->loadPatchSet(chart)) {
      logError(LOG_LOCATION, QStringLiteral("Failed to deserialize and update from file: %1").arg(path));
      return false;
    }
    // This fills the layout alone. patches_ stays as it is until loadReference has matched a
    // reference to it.
    standardPatches_ = chart.getPatches(QStringLiteral("Core"), RunningWorkflow::session());
    return true;
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    logError(LOG_LOCATION, QStringLiteral("Error opening stream from file: %1").arg(path));
    return false;
  }
}

bool DisplayStandardPatchSetModel::buildCheckerPatches() {
  const QString profile = targetColorProfilePath();
  const QString resource = QString::fromLatin1(kCheckerResourcePath);
  // The profile is needed for the device colours further down, so the chart is not even opened
  // without one.
  if (profile.isEmpty() || !QFileInfo(profile).isFile()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No display profile active for DisplayName: %1").arg(profile));
    patches_.clear();
    return false;
  }
  patches_.clear();
  registerStandardPatchSetResources();
  CxfWrapper* cxf = CxfWrapper::instance();
  // Zero means failure. Any other value is an open stream, which each later return has to close
  // exactly once.
  const int64_t stream = cxf->validateCxfFile(resource);
  if (!stream) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Error opening Checker Color Chart resource: %1").arg(resource));
    return false;
  }
  QVector<int64_t> colors;
  if (!cxf->readMeasurementColors(stream, colors)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Error reading Checker Color Chart resource: %1").arg(resource));
    cxf->closeStream(stream);
    return false;
  }
  // Built aside: the shown list changes only when the whole chart converted.
  KvCT::PatchList_t built;
  QVector<_KvColor*> handles;
  // The wrapper hands the colours over as 64-bit integers that hold the engine's pointers.
  for (int64_t color : colors)
    handles.append(reinterpret_cast<_KvColor*>(color));
  KvCT::PatchVec vec(built);
  const bool added = vec.kvAddMeasurements(eIlluminationEmissive, handles.constData(), handles.size());
  // Released whether or not the adding worked, so the code below may use built but not the
  // handles.
  for (_KvColor* handle : handles)
    KvCT::Engine::colorRelease(handle);
  // The count must match as well: 24 colours read but 23 patches added is a failure, since a patch
  // would be missing from the chart.
  if (!added || built.size() != colors.size()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("kvAddMeasurements() failed or size mismatch: %1").arg(resource));
    cxf->closeStream(stream);
    return false;
  }
  cxf->closeStream(stream);

  // Takes each patch from its emissive spectrum to L*a*b* and on to the profile's device colour.
  // The first failure ends the method before setPatches, so a partly converted chart is never
  // shown.
  for (KvCT::Patch& patch : built) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColor(eIlluminationEmissive, measured)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("MeasuredColor(Emissive) failed."));
      return false;
    }
    KvCT::ColorValue* value = nullptr;
    KvCT::SpectralColorValue* spectral = nullptr;
    if (!measured->colorValue(KvCT::KvCS_Spectral, value) || !value->toSpectral(spectral)) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("Error converting spectral to lab; Spectral not available: %1").arg(resource));
      return false;
    }
    KvCT::LabColorValue lab;
    if (!spectral->convertTo(lab, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Error converting spectral to lab: %1").arg(resource));
      return false;
    }
    // On success the measured colour takes over the new value; when it refuses, the value still
    // belongs to this method and is deleted. Adding it lets the L*a*b* be read beside the spectrum
    // later.
    auto* reference = new KvCT::LabColorValue(lab);
    if (!measured->addColorValue(reference))
      delete reference;
    KvCT::ColorValue* device = nullptr;
    if (!lab.convertWithProfile(profile, device, kMediaRelativeIntent) || !device) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("Error converting Lab to device: %1; ProfileName: ").arg(resource) + profile);
      return false;
    }
    // addTargetColor takes over device on success, unlike setTargetColor in loadReference, which
    // is lent a pointer the caller deletes.
    if (!patch.addTargetColor(device))
      delete device;
  }
  if (standardIsDisplayCheck(RunningWorkflow::kind()))
    selectConditionForDataSetB(eIlluminationEmissive);
  setPatches(built, QStringLiteral("Tabula") + QChar(0x00AE) + QStringLiteral(" 24 Patch"));
  return true;
}

// Opens the named reference, matches it to the layout from loadStandard and turns the matched
// L*a*b* values into target colours. The layout, the shown list and the name are replaced only
// when all patches went through.
bool DisplayStandardPatchSetModel::loadReference(const QString& name) {
  const QString path = WorkspaceUtilities::referenceMeasurementsPath(kStandardCmykColorSpace) + name +
                       QStringLiteral(".mxf");
  std::unique_ptr<Cxf3MeasurementFile> document;
  TestChartInfo record;
  try {
    int version = 0;
    // The name is checked before the path is used: "a/b" and ".." are refused, while "press.v1"
    // passes. A refused name ends in the same error as a missing file.
    if (standardReferenceNameIsPlain(name) && QFileInfo(path).isFile())
      document.reset(Cxf3MeasurementFile::open(path, version));
    if (!document) {
      logError(LOG_LOCATION, QStringLiteral("Error opening stream from file: %1").arg(path));
      return false;
    }
    if (!document->loadTestChart(record, RunningWorkflow::kind())) {
      logError(LOG_LOCATION, QStringLiteral("Failed to deserialize and update from file: %1").arg(path));
      return false;
    }
  } catch (const Exception& error) {
    logError(LOG_LOCATION, error.message());
    logError(LOG_LOCATION, QStringLiteral("Failed to deserialize and update from file: %1").arg(path));
    return false;
  }
  if (standardIsDisplayCheck(RunningWorkflow::kind()))
    selectConditionForDataSetB(record.getSelectedMeasurementCondition());

  // Matched on a copy: a refused reference leaves the layout as it was.
  KvCT::PatchList_t matched = standardPatches_;
  KvCT::PatchList_t reference = record.getPatches(QStringLiteral("Core"), RunningWorkflow::session());
  // matched is changed in place; the loop below reads the measured colours from it.
  bool ok = matchControlWedge(matched, reference, QSet<int>());
  KvCT::PatchList_t shown;
  if (ok) {
    const QString profile = targetColorProfilePath();
    for (const KvCT::Patch& standard : matched) {
      // The target colour goes into a copy, so the layout kept in standardPatches_ does not
      // receive the profile's device colours.
      KvCT::Patch copy(standard);
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* value = nullptr;
      KvCT::LabColorValue* lab = nullptr;
      KvCT::ColorValue* device = nullptr;
      // The steps run from left to right, and each fills the pointer the next one uses, so their
      // order cannot change. One patch without a usable L*a*b* refuses the whole reference.
      if (!copy.measuredColorByIndex(0, measured) || !measured->colorValue(KvCT::KvCS_Lab, value) ||
          !value->toLab(lab) || !lab->convertWithProfile(profile, device, kMediaRelativeIntent) || !device) {
        ok = false;
        break;
      }
      // Deletes the device colour at the end of the pass, also when setTargetColor refuses it.
      std::unique_ptr<KvCT::ColorValue> owned(device);
      if (!copy.setTargetColor(owned.get())) {
        ok = false;
        break;
      }
      shown.append(copy);
    }
  }
  // The three members change together, so the name always belongs to the list shown.
  if (ok) {
    standardPatches_ = matched;
    patches_ = shown;
    patchSetName_ = name;
  }
  // Sent after a refused match too, with the earlier list still in place. The returns above for a
  // file that cannot be read send nothing.
  emit sgPatchesChanged();
  return ok;
}

void DisplayStandardPatchSetModel::selectConditionForDataSetB(int condition) {
  // The hook is optional; with none set, loading goes on without recording a condition.
  if (!WidgetHooks::selectAnalysisCondition)
    return;
  // An exception stops here, so a condition that cannot be recorded does not make the loading of
  // the patches fail.
  try {
    WidgetHooks::selectAnalysisCondition(kStandardDataSetB, condition);
  } catch (const Exception& error) {
    // Without a current workflow there is nothing to record it in.
    logError(LOG_LOCATION, error.message());
  }
}
