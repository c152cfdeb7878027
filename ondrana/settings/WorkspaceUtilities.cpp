/*
 * Finds the folders in which the program keeps its assets, creating most of them when asked for
 * their path, and works on the files in them: searching, copying, collecting ICC profiles,
 * checking names and unpacking gzip text. Most folder functions end in assetFolderPath, which also
 * looks at the running workflow, so the same call can give another folder once the workflow
 * changes. Folder paths from there end with a separator and callers append file names directly.
 * Version reading takes the bundle's property list and passes the result to Utilities.
 */
#include "settings/WorkspaceUtilities.h"

#include "PropertyList.h"

#include "core/Product.h"
#include "core/FolderUtils.h"
#include "core/CoreHooks.h"
#include "core/Logger.h"
#include "core/RunningWorkflow.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>

namespace {

Logger* workspaceLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

QString withSeparator(const QString& path) { return path + QDir::separator(); }

// One alternative per character, so the pattern reads like the message.
const QRegularExpression& illegalCharacters() {
  static const QRegularExpression pattern(QStringLiteral("<|>|:|\\||\"|/|\\\\|\\?|\\*"));
  return pattern;
}

const QString& illegalCharacterText() {
  // The text the user sees in checkFileName's message. It has to list the same nine characters as
  // the pattern above, or the message would name the wrong ones.
  static const QString text = QStringLiteral("<>:|\"/\\?*");
  return text;
}

// A scanner target's subfolder of "ScannerReferenceFiles" and the file filters for it. ";;"
// separates several filters in one string, the form Qt's file dialogs use.
struct ScannerTarget {
  const char* folder;
  const char* filter;
};

// A row's position is the targetKind code: 0 is "Tabula 24", 2 is "Drevlin_Reflective", 15 is the
// last row. Inserting or reordering rows changes what existing codes mean; new rows belong at the
// end.
constexpr ScannerTarget kScannerTargets[] = {
    {"Tabula 24", "*.txt"},
    {"Tabula SG", "*.txt"},
    {"Drevlin_Reflective", "*DRVR*.txt;;*DRVR*.qorf;;*.txt"},
    {"Drevlin_Transmissive", "*DRVT*.txt"},
    {"Kodak_Reflective", "*.Q60"},
    {"Kodak_4x5_Transmissive", "*E1*.Q60"},
    {"Kodak_35mm_Transmissive", "*E3*.Q60"},
    {"Varnholt_Reflective", "*.IT8;;*.txt"},
    {"Varnholt_4x5_Transmissive", "*.IT8;;*.txt"},
    {"Varnholt_35mm_Transmissive", "*.IT8;;*.txt"},
    {"LaserSoft_Reflective", "*.txt"},
    {"LaserSoft_4x5_Transmissive", "*.txt"},
    {"LaserSoft_35mm_Transmissive", "*.txt"},
    {"HutchColor_HCT_Reflective", "*.*;;*.txt"},
    {"HutchColor_4x5_Transmissive", "*.*;;*.txt"},
    {"HutchColor_35mm_Transmissive", "*.*;;*.txt"},
};
// Computed from the table, so the range checks on targetKind follow when rows are added.
constexpr int kScannerTargetCount = int(sizeof(kScannerTargets) / sizeof(kScannerTargets[0]));

} // namespace

// ---- Asset folders

QString WorkspaceUtilities::colorSpaceFolderName(int colorSpace) {
  switch (colorSpace) {
    case 0: return QStringLiteral("ColorSpaceRGB");
    case 1: return QStringLiteral("ColorSpaceCMYK");
    // The number after the plus sign is the code less one: 2 gives "ColorSpaceCMYK+1" and 5 gives
    // "ColorSpaceCMYK+4".
    case 2: case 3: case 4: case 5: return QStringLiteral("ColorSpaceCMYK+%1").arg(colorSpace - 1);
    // The empty name makes assetFolderPath leave out the colour space level, which is how callers
    // passing -1 get a folder without one.
    default: return QString();
  }
}

// Joins the levels in a fixed order: data folder, subTree, "Transmissive", colour space, folder
// name. For colour space 3 and "PatchSets" in the transmissive printer workflow that is
// "Transmissive/ColorSpaceCMYK+2/PatchSets/" below the data folder. The data folder's path must
// already end with a separator, since the first level is appended straight to it. The path is
// returned whether or not mkpath succeeded.
QString WorkspaceUtilities::assetFolderPath(int colorSpace, const QString& folderName, const QString& subTree) {
  QString path = FolderUtils::instance()->productDataFolder();
  if (!subTree.isEmpty())
    path += withSeparator(subTree);
  // Decided by the workflow that is running now, not by an argument, so it also affects the
  // folders without a colour space.
  if (RunningWorkflow::kind() == WorkflowKind::PrinterTransmissiveProfile)
    path += withSeparator(QStringLiteral("Transmissive"));
  const QString space = colorSpaceFolderName(colorSpace);
  if (!space.isEmpty())
    path += withSeparator(space);
  path += withSeparator(folderName);
  if (!QFileInfo::exists(path))
    QDir().mkpath(path);
  return path;
}

// Defines one member per asset folder, so each differs only in its folder name. The name must be a
// string literal because QStringLiteral builds its data at compile time.
#define VDT_ASSET_FOLDER(function, name) \
  QString WorkspaceUtilities::function(int colorSpace) { return assetFolderPath(colorSpace, QStringLiteral(name)); }
VDT_ASSET_FOLDER(patchSetsPath, "PatchSets")
VDT_ASSET_FOLDER(optimizationPatchSetsPath, "OptimizationPatchSets")
VDT_ASSET_FOLDER(controlPatchesPath, "ControlPatches")
VDT_ASSET_FOLDER(linearizationPatchSetsPath, "LinearizationPatchSets")
VDT_ASSET_FOLDER(testChartsPath, "TestCharts")
VDT_ASSET_FOLDER(optimizationTestChartsPath, "OptimizationTestCharts")
VDT_ASSET_FOLDER(linearizationTestChartsPath, "LinearizationTestCharts")
VDT_ASSET_FOLDER(wedgeLayoutsPath, "WedgeLayouts")
VDT_ASSET_FOLDER(measurementsPath, "Measurements")
VDT_ASSET_FOLDER(qaMeasurementsPath, "QAMeasurements")
VDT_ASSET_FOLDER(optimizationMeasurementsPath, "OptimizationMeasurements")
VDT_ASSET_FOLDER(referenceMeasurementsPath, "ReferenceMeasurements")
VDT_ASSET_FOLDER(linearizationMeasurementsPath, "LinearizationMeasurements")
VDT_ASSET_FOLDER(linearizationResultsPath, "LinearizationResults")
VDT_ASSET_FOLDER(rezParametersPath, "REZParameters")
VDT_ASSET_FOLDER(profileSettingsPath, "ProfileSettings")
VDT_ASSET_FOLDER(qaReportsPath, "QAReports")
VDT_ASSET_FOLDER(measureChartWorkflowsPath, "MeasureChartWorkflows")
VDT_ASSET_FOLDER(measureChartMeasurementsPath, "MeasureChartMeasurements")
VDT_ASSET_FOLDER(measureReferenceWorkflowsPath, "MeasureReferenceWorkflows")
VDT_ASSET_FOLDER(measureReferenceMeasurementsPath, "MeasureReferenceMeasurements")
VDT_ASSET_FOLDER(printerQAWorkflowsPath, "PrinterQAWorkflows")
#undef VDT_ASSET_FOLDER

#define VDT_TABLE_FOLDER(function, name)                                                            \
  QString WorkspaceUtilities::function(int colorSpace) {                                            \
    return assetFolderPath(colorSpace, QStringLiteral(name), QStringLiteral("Tarvo3Transmissive")); \
  }
VDT_TABLE_FOLDER(tableTransmissivePatchSetsPath, "PatchSets")
VDT_TABLE_FOLDER(tableTransmissiveTestChartsPath, "TestCharts")
VDT_TABLE_FOLDER(tableTransmissiveMeasurementsPath, "Measurements")
VDT_TABLE_FOLDER(tableTransmissiveProfileSettingsPath, "ProfileSettings")
#undef VDT_TABLE_FOLDER

QString WorkspaceUtilities::tableTransmissiveLightingParametersPath() {
  return assetFolderPath(-1, QStringLiteral("LightingParameters"), QStringLiteral("Tarvo3Transmissive"));
}

// The -1 is outside the colour space codes 0 to 5, so these folders have no colour space level.
#define VDT_PLAIN_FOLDER(function, name) \
  QString WorkspaceUtilities::function() { return assetFolderPath(-1, QStringLiteral(name)); }
VDT_PLAIN_FOLDER(lightingParametersPath, "LightingParameters")
VDT_PLAIN_FOLDER(transmissiveProfileSettingsPath, "TransmissiveProfileSettings")
VDT_PLAIN_FOLDER(dataAnalysisWorkflowsPath, "DataAnalysisWorkflows")
VDT_PLAIN_FOLDER(displayPatchSetsPath, "DisplayPatchSets")
VDT_PLAIN_FOLDER(displayQAReferenceMeasurementsPath, "DisplayQAReferenceMeasurements")
VDT_PLAIN_FOLDER(displayProfileOptionsPath, "DisplayProfileOptions")
VDT_PLAIN_FOLDER(displayProfileSettingsPath, "DisplayProfileSettings")
VDT_PLAIN_FOLDER(displayMeasurementsPath, "DisplayMeasurements")
VDT_PLAIN_FOLDER(displayUniformityMeasurementsPath, "DisplayUniformityMeasurements")
VDT_PLAIN_FOLDER(displayQATrendingPath, "DisplayQATrending")
VDT_PLAIN_FOLDER(displayWorkflowsPath, "DisplayWorkflows")
VDT_PLAIN_FOLDER(displayQAWorkflowsPath, "DisplayQAWorkflows")
VDT_PLAIN_FOLDER(projectorProfileOptionsPath, "ProjectorProfileOptions")
VDT_PLAIN_FOLDER(projectorProfileSettingsPath, "ProjectorProfileSettings")
VDT_PLAIN_FOLDER(projectorMeasurementsPath, "ProjectorMeasurements")
VDT_PLAIN_FOLDER(projectorWorkflowsPath, "ProjectorWorkflows")
VDT_PLAIN_FOLDER(deviceLinkProfileSettingsPath, "DeviceLinkProfileSettings")
VDT_PLAIN_FOLDER(deviceLinkProfilingWorkflowsPath, "DeviceLinkProfilingWorkflows")
VDT_PLAIN_FOLDER(calibrationsPath, "Calibrations")
#undef VDT_PLAIN_FOLDER

// ---- Further folders

QString WorkspaceUtilities::workflowsPath(WorkflowKind workflow, int colorSpace) {
  // Stays null only on the way to the default branch, which logs the workflow and returns an empty
  // path. Callers must check for that before appending a file name, or the name would become a
  // relative path.
  const char* folder = nullptr;
  switch (workflow) {
    case WorkflowKind::PrinterProfileEasy:
    // The easy and the pro workflow share one folder, so each sees the other's saved workflows.
    case WorkflowKind::PrinterProfilePro: folder = "PrinterProfileWorkflows"; break;
    case WorkflowKind::PrinterProfileOptimization: folder = "PrinterProfileOptimizationWorkflows"; break;
    case WorkflowKind::PrinterProfileREZ: folder = "PrinterProfileREZWorkflows"; break;
    case WorkflowKind::PrinterProfileLinearization: folder = "PrinterProfileLinearizationWorkflows"; break;
    case WorkflowKind::PrinterQA: folder = "PrinterQAWorkflows"; break;
    case WorkflowKind::PrinterTransmissiveProfile: folder = "TransmissiveProfileWorkflows"; break;
    default:
      workspaceLog()->error(LOG_LOCATION,
                            QStringLiteral("Undefined printer workflow type %1 used.").arg(toNumber(workflow)));
      return QString();
  }
  return assetFolderPath(colorSpace, QString::fromLatin1(folder));
}

// Returns a folder in spite of its name, created if missing and ending with a separator: grid size
// 5 gives "DisplayUniformityMeasurements/5_5/". Both %1 markers are filled by the single arg()
// call.
QString WorkspaceUtilities::displayUniformityMeasurementFileName(int gridSize) {
  const QString path = displayUniformityMeasurementsPath() + withSeparator(QStringLiteral("%1_%1").arg(gridSize));
  QDir().mkpath(path);
  return path;
}

// Only names the folder; createSpotColorsFolder makes it. The path is built without
// assetFolderPath and so does not depend on the running workflow.
QString WorkspaceUtilities::spotColorsPath() {
  return FolderUtils::instance()->productDataFolder() + withSeparator(QStringLiteral("SpotColors"));
}

void WorkspaceUtilities::createSpotColorsFolder() {
  const QString path = spotColorsPath();
  if (!QFileInfo::exists(path))
    QDir().mkpath(path);
}

// Works below the company data folder and ignores workflow and colour space. subPath may hold
// several levels, as in "AmbientMeasurements/Qe Display"; mkpath creates each one that is missing.
QString WorkspaceUtilities::sharedDataFolderPath(const QString& subPath) {
  const QString path = FolderUtils::instance()->companyDataFolder() + withSeparator(subPath);
  if (!QFileInfo::exists(path))
    QDir().mkpath(path);
  return path;
}

QString WorkspaceUtilities::spectroAmbientMeasurementsPath() {
  return sharedDataFolderPath(QStringLiteral("AmbientMeasurements/Za Dav"));
}

QString WorkspaceUtilities::backlightAmbientMeasurementsPath() {
  return sharedDataFolderPath(QStringLiteral("BacklightAmbientMeasurements/Za Dav"));
}

QString WorkspaceUtilities::colorimeterAmbientMeasurementsPath() {
  return sharedDataFolderPath(QStringLiteral("AmbientMeasurements/Qe Display"));
}

// For a known target the path has no separator at its end, and only the parent folder is created,
// not the target's own. A code outside the table gives the parent, which does end with a
// separator.
QString WorkspaceUtilities::scannerReferenceFilesPath(int targetKind) {
  const QString folder = assetFolderPath(-1, QStringLiteral("ScannerReferenceFiles"));
  if (targetKind < 0 || targetKind >= kScannerTargetCount)
    return folder;
  return folder + QString::fromLatin1(kScannerTargets[targetKind].folder);
}

QString WorkspaceUtilities::scannerReferenceFileFilter(int targetKind) {
  if (targetKind < 0 || targetKind >= kScannerTargetCount)
    return QStringLiteral("*.txt");
  return QString::fromLatin1(kScannerTargets[targetKind].filter);
}

QString WorkspaceUtilities::colorSyncProfilesPath(int domain) { return ProfileFolders::profileFolder(domain); }
QString WorkspaceUtilities::localColorSyncProfilesPath() { return colorSyncProfilesPath(0); }
QString WorkspaceUtilities::userColorSyncProfilesPath() { return colorSyncProfilesPath(1); }

// ---- The program bundle

QString WorkspaceUtilities::resourcesPath() {
  // cleanPath removes the ".." textually, so ".../Contents/MacOS/../Resources" becomes
  // ".../Contents/Resources". The result has no separator at its end.
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

QString WorkspaceUtilities::resourceSubfolderPath() {
  return resourcesPath() + QDir::separator() + QStringLiteral("preview-images");
}

QStringList WorkspaceUtilities::resourceFileList() {
  return QDir(resourceSubfolderPath()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString WorkspaceUtilities::defaultProfileSuffix() { return QStringLiteral(".icc"); }

// canonicalFilePath() resolves symbolic links and is empty for a file that does not exist, such as
// the target of a broken link. findProfiles skips entries on that empty result.
QString WorkspaceUtilities::canonicalNativePath(const QFileInfo& info) {
  return QDir::toNativeSeparators(info.canonicalFilePath());
}

// ---- Profiles and asset files

int WorkspaceUtilities::assetCategoryMask(WorkflowKind workflow, int colorSpace) {
  // A result of 0 has no bit in common with any device class, so findProfiles would accept nothing
  // for it.
  switch (workflow) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
    case WorkflowKind::PrinterProfileOptimization:
    case WorkflowKind::PrinterProfileREZ:
    case WorkflowKind::PrinterProfileLinearization:
    case WorkflowKind::PrinterQA:
    case WorkflowKind::TabulaProof:
    case WorkflowKind::DataAnalysis:
    case WorkflowKind::Lighting:
    case WorkflowKind::PatchSetEditor:
    case WorkflowKind::PrinterTransmissiveProfile:
    // One bit per colour space, starting at 4: code 0 gives 4, code 1 gives 8 and code 5 gives
    // 128.
    case WorkflowKind::PrinterTarvoTransmissiveProfile: return colorSpace >= 0 && colorSpace <= 5 ? 4 << colorSpace : 0;
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicDisplayProfile:
    case WorkflowKind::BasicProjectorProfile:
    case WorkflowKind::DisplayQA:
    case WorkflowKind::ProjectorQA: return kProfileKindDisplay;
    case WorkflowKind::DeviceLinkProfile: return kProfileKindDeviceLink;
    default:
      return 0;
  }
}

// Returns the folder that holds the file, not the file's path. Colour spaces are tried from 0 to
// 5, and the first match wins when several folders hold the same name. Each folder tried is
// created by its path function if it was missing.
QString WorkspaceUtilities::findAssetFile(const QString& fileName, WorkflowKind workflow, Step step) {
  QString candidate;
  const WorkflowKind kind = workflow;
  const Step named = step;
  for (int colorSpace = 0; colorSpace <= 5; ++colorSpace) {
    // Data analysis looks only among measurements, whatever the step.
    if (kind == WorkflowKind::DataAnalysis) {
      candidate = measurementsPath(colorSpace);
    } else if (kind == WorkflowKind::PrinterProfileOptimization) {
      candidate = named == Step::Measurement ? optimizationMeasurementsPath(colorSpace)
                  : named == Step::TestChart ? optimizationTestChartsPath(colorSpace)
                  : named == Step::PatchSet  ? optimizationPatchSetsPath(colorSpace)
                                             : QString();
    } else {
      candidate = named == Step::Measurement ? measurementsPath(colorSpace)
                  : named == Step::TestChart ? testChartsPath(colorSpace)
                  : named == Step::PatchSet  ? patchSetsPath(colorSpace)
                                             : QString();
    }
    if (!candidate.isEmpty() && QFileInfo::exists(candidate + fileName))
      return candidate;
  }
  // Reached when no folder holds the file. The result is then colour space 5's folder, or empty
  // for a step without a folder, so a non-empty answer does not prove that the file was found.
  return candidate;
}

// Offers to copy a file into an asset folder and returns true only when the copy was made. False
// covers a refused kind of file, a file already in place, a user who declined and a failed copy
// alike.
bool WorkspaceUtilities::copyFileToAssets(const QString& destinationFolder, const QString& source) {
  if (destinationFolder.isEmpty() || source.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
    return false;
  const QFileInfo sourceInfo(source);
  const QString nativeSource = QDir::toNativeSeparators(sourceInfo.absoluteFilePath());
  const QString suffix = sourceInfo.suffix();
  if (suffix.endsWith(QLatin1String("icc"), Qt::CaseInsensitive) ||
      suffix.endsWith(QLatin1String("icm"), Qt::CaseInsensitive)) {
    // Profiles already in one of the two ColorSync folders are left where they are.
    if (nativeSource.contains(QDir::toNativeSeparators(localColorSyncProfilesPath())) ||
        nativeSource.contains(QDir::toNativeSeparators(userColorSyncProfilesPath())))
      return false;
  } else {
    // Matches the organization and application folders anywhere in the path. The separators at
    // both ends keep a folder whose name merely begins with the application's name from matching.
    const QString workspaceTail = QDir::separator() + Product::organizationName() + QDir::separator() +
                                  Product::applicationName() + QDir::separator();
    if (nativeSource.contains(workspaceTail))
      return false;
  }
  QString destination = destinationFolder;
  if (!destination.endsWith(QLatin1Char('/')) && !destination.endsWith(QDir::separator()))
    destination += QDir::separator();
  destination += sourceInfo.fileName();
  // Raises when no workflow is current; nothing is copied then.
  if (CoreHooks::requireWorkflow) CoreHooks::requireWorkflow();
  // The question depends on whether the destination exists, so the user is told before a file is
  // overwritten.
  const QString question =
      QFileInfo::exists(destination)
          ? tr("Would you like to overwrite the existing file?")
          : tr("Would you like to copy this file to the %1 Assets?").arg(Product::applicationName());
  if (!MessagePresenter::askYesNoOverActiveWindow(question)) return false;
  return replaceWithCopy(source, destination);
}

// QSaveFile writes to a temporary file and puts it in place of the destination only in commit().
// Until then an existing destination keeps its contents, so a failed read or write does not leave
// it half written.
bool WorkspaceUtilities::replaceWithCopy(const QString& source, const QString& destination) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly))
    return false;
  QByteArray chunk;
  // Copies in pieces of 1 MiB, so large files are not held in memory whole.
  while (!(chunk = in.read(1 << 20)).isEmpty()) {
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return false;
    }
  }
  // read() returns an empty array both at the end of the file and on an error; only the error
  // state tells them apart. Without this check a truncated copy would be committed.
  if (in.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

// Adds to the profiles the caller's map already holds and returns the map's total size, not the
// number found by this call. Recursion relies on this: each subfolder fills the same map.
int WorkspaceUtilities::findProfiles(const QString& folder, const QList<int>& assetBits, ProfileMap& profiles,
                                     bool ownProfilesOnly, bool recursive) {
  QDir dir(folder);
  dir.setNameFilters({QStringLiteral("*.icc"), QStringLiteral("*.icm")});
  // With AllDirs the name filters pick files only; without CaseSensitive
  // they ignore case.
  dir.setFilter(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot);
  dir.setSorting(QDir::Unsorted);
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  const bool wantsREZ = RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ;
  for (const QFileInfo& entry : dir.entryInfoList()) {
    if (entry.isDir()) {
      if (recursive)
        findProfiles(entry.filePath(), assetBits, profiles, ownProfilesOnly, recursive);
      continue;
    }
    const QString path = canonicalNativePath(entry);
    if (path.isEmpty())
      continue;
    // The class is a bit value, compared with each wanted bit below; a profile is accepted as soon
    // as one bit passes all conditions.
    const int deviceClass = wrapper->profileDeviceClass(path);
    bool accepted = false;
    // Each profile's metadata is read at most once, and only when a bit matched.
    int own = -1;
    for (int bit : assetBits) {
      if ((bit & deviceClass) == 0)
        continue;
      if (!ownProfilesOnly) {
        accepted = true;
        break;
      }
      if (own < 0)
        own = wrapper->isOptimizableProfile(path) ? 1 : 0;
      // With ownProfilesOnly a device link passes without the optimizable test, while other kinds
      // need it. In the REZ workflow both must also be REZ profiles.
      if ((bit == kProfileKindDeviceLink || own == 1) && (!wantsREZ || wrapper->isREZProfile(path))) {
        accepted = true;
        break;
      }
    }
    if (accepted)
      profiles.insert(entry.completeBaseName().toLower(), QFileInfo(path));
  }
  return profiles.size();
}

int WorkspaceUtilities::profilesForWorkflow(const QString& folder, int assetBit, ProfileMap& profiles,
                                            bool ownProfilesOnly, bool recursive) {
  return findProfiles(folder, {assetBit}, profiles, ownProfilesOnly, recursive);
}

// ---- Names and versions

bool WorkspaceUtilities::checkFileName(const QString& name, QString& message) {
  // The message is filled in even when the name is accepted, so callers should show it only on a
  // false result. An empty name contains no illegal character and passes.
  message = tr("Filename contains one or more of the following illegal characters: %1").arg(illegalCharacterText());
  return !illegalCharacters().match(name).hasMatch();
}

bool WorkspaceUtilities::bundleVersion() {
  // The program lies in <bundle>/Contents/MacOS; its Info.plist in Contents.
  return bundleVersion(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Info.plist")));
}

// Takes the version from a property list and hands it to Utilities; on false the stored version is
// unchanged.
bool WorkspaceUtilities::bundleVersion(const QString& infoPlistPath) {
  QVariantMap info;
  // Only a missing file ends here. One that exists but cannot be read continues to the version
  // lookup, which reports a missing version if info holds none.
  if (!vdt::desktop::readPropertyList(infoPlistPath, info) && !QFileInfo::exists(infoPlistPath)) {
    workspaceLog()->error(LOG_LOCATION, QStringLiteral("couldn't get main bundle CFBundleGetMainBundle() failed."));
    return false;
  }
  const QVariant value = info.value(QStringLiteral("CFBundleVersion"));
  // The entry must be stored as a string; a version written as a number counts as not found. The
  // type is tested before the content, so a missing and an empty version get different log lines.
  const bool found = value.type() == QVariant::String;
  const QString version = value.toString();
  if (!found) {
    workspaceLog()->error(LOG_LOCATION, QStringLiteral("couldn't get type short string "
                                                       "CFBundleGetValueForInfoDictionaryKey(mainBundle, "
                                                       "CFSTR(\"CFBundleVersion\")) failed."));
    return false;
  }
  if (version.isEmpty()) {
    workspaceLog()->error(LOG_LOCATION, QStringLiteral("failed all attempts at converting version from CFString to c string"));
    return false;
  }
  Utilities::setApplicationVersion(version);
  return true;
}

// Reads a gzip file as UTF-8 text; zlib passes a file that is not compressed through unchanged. On
// false, text is empty, because it is cleared first and set only at the end.
bool readGzipText(const QString& path, QString& text) {
  text.clear();
  gzFile file = gzopen(path.toUtf8().constData(), "rb");
  if (!file)
    return false;
  QByteArray data;
  bool failed = false;
  bool tooLarge = false;
  char buffer[1 << 16];
  for (;;) {
    const int n = gzread(file, buffer, sizeof buffer);
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0)
      break;
    // Tested before appending, so data never grows past the limit, while a text of exactly that
    // size is still accepted. The size of the compressed file would not do as a test, since a
    // small one can expand enormously.
    if (data.size() + n > kMaxGzipTextBytes) {
      tooLarge = true;
      break;
    }
    data.append(buffer, n);
  }
  // All ways out of the loop lead here, so the file is closed once before any result is returned.
  gzclose(file);
  if (tooLarge) {
    workspaceLog()->error(LOG_LOCATION, QStringLiteral("%1 decompresses to more than %2 bytes; it was not read.")
                                            .arg(path)
                                            .arg(kMaxGzipTextBytes));
    return false;
  }
  // Data read before an error is discarded, so callers do not get part of a text. A file without
  // content also counts as unreadable.
  if (failed || data.isEmpty())
    return false;
  // The text ends at the first zero byte: "abc", a zero and "def" give "abc". If the very first
  // byte is zero, the text is empty but the result is true.
  const int nul = data.indexOf('\0');
  text = QString::fromUtf8(nul < 0 ? data : data.left(nul));
  return true;
}
