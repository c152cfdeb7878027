#pragma once
// The workspace: one folder per asset kind under the product data folder,
// printer assets split by chart colour space, made on demand. Also the
// search for installed profiles that suit a workflow, the copy of an opened
// file into the workspace, file-name checks, the scanner reference files and
// the program bundle's resources and version. Never instantiated.

#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Profiles found by findProfiles: lower-case file name without its last
// suffix -> the file.
using ProfileMap = QMap<QString, QFileInfo>;

class WorkspaceUtilities : public QObject {
  Q_OBJECT
 public:
  WorkspaceUtilities() = delete;

  // ---- The builder of every asset folder: root / [subTree] / ["Transmissive"
  // while kind 29] / [colour-space folder of 0..5] / folderName /. The folder
  // is made with its parents when missing; a failure to make it is not
  // reported.
  static QString assetFolderPath(int colorSpace, const QString& folderName, const QString& subTree = QString());
  // "ColorSpaceRGB", "ColorSpaceCMYK", "ColorSpaceCMYK+1" .. "+4" for 0..5;
  // empty for every other value.
  static QString colorSpaceFolderName(int colorSpace);

  // ---- Printer asset folders, by chart colour space
  static QString patchSetsPath(int colorSpace);
  static QString optimizationPatchSetsPath(int colorSpace);
  static QString controlPatchesPath(int colorSpace);
  static QString linearizationPatchSetsPath(int colorSpace);
  static QString testChartsPath(int colorSpace);
  static QString optimizationTestChartsPath(int colorSpace);
  static QString linearizationTestChartsPath(int colorSpace);
  static QString wedgeLayoutsPath(int colorSpace);
  static QString measurementsPath(int colorSpace);
  static QString qaMeasurementsPath(int colorSpace);
  static QString optimizationMeasurementsPath(int colorSpace);
  static QString referenceMeasurementsPath(int colorSpace);
  static QString linearizationMeasurementsPath(int colorSpace);
  static QString linearizationResultsPath(int colorSpace);
  static QString rezParametersPath(int colorSpace);
  static QString profileSettingsPath(int colorSpace);
  static QString qaReportsPath(int colorSpace);
  static QString measureChartWorkflowsPath(int colorSpace);
  static QString measureChartMeasurementsPath(int colorSpace);
  static QString measureReferenceWorkflowsPath(int colorSpace);
  static QString measureReferenceMeasurementsPath(int colorSpace);
  static QString printerQAWorkflowsPath(int colorSpace);
  // The scanning-table transmissive assets, under "Tarvo3Transmissive".
  static QString tableTransmissivePatchSetsPath(int colorSpace);
  static QString tableTransmissiveTestChartsPath(int colorSpace);
  static QString tableTransmissiveMeasurementsPath(int colorSpace);
  static QString tableTransmissiveProfileSettingsPath(int colorSpace);
  static QString tableTransmissiveLightingParametersPath();

  // ---- Asset folders without a colour space
  static QString lightingParametersPath();
  static QString transmissiveProfileSettingsPath();
  static QString dataAnalysisWorkflowsPath();
  static QString displayPatchSetsPath();
  static QString displayQAReferenceMeasurementsPath();
  static QString displayProfileOptionsPath();
  static QString displayProfileSettingsPath();
  static QString displayMeasurementsPath();
  static QString displayUniformityMeasurementsPath();
  static QString displayQATrendingPath();
  static QString displayWorkflowsPath();
  static QString displayQAWorkflowsPath();
  static QString projectorProfileOptionsPath();
  static QString projectorProfileSettingsPath();
  static QString projectorMeasurementsPath();
  static QString projectorWorkflowsPath();
  static QString deviceLinkProfileSettingsPath();
  static QString deviceLinkProfilingWorkflowsPath();
  static QString calibrationsPath();

  // ---- Further folders
  // The printer workflows folder of a kind (5, 6, 7, 8, 9, 13, 29) in the
  // colour space; any other kind: empty, nothing made, an error logged.
  static QString workflowsPath(WorkflowKind workflow, int colorSpace);
  // The folder of an n by n uniformity grid: .../DisplayUniformityMeasurements/n_n/, made.
  static QString displayUniformityMeasurementFileName(int gridSize);
  // root/SpotColors/ straight from the root: no "Transmissive" level, not made.
  static QString spotColorsPath();
  static void createSpotColorsFolder();
  // The company data folder + subPath + separator, made when missing.
  static QString sharedDataFolderPath(const QString& subPath);
  static QString spectroAmbientMeasurementsPath();
  static QString backlightAmbientMeasurementsPath();
  static QString colorimeterAmbientMeasurementsPath();
  // The "ScannerReferenceFiles" asset folder (made) with the target kind's
  // folder appended (not made); the folder itself for an unknown kind.
  static QString scannerReferenceFilesPath(int targetKind);
  static QString scannerReferenceFileFilter(int targetKind);
  // The profile folders of the two domains: 0 all users, 1 this user.
  static QString colorSyncProfilesPath(int domain);
  static QString localColorSyncProfilesPath();
  static QString userColorSyncProfilesPath();

  // ---- The program bundle
  // <program folder>/../Resources, absolute with ".." resolved.
  static QString resourcesPath();
  static QString resourceSubfolderPath();
  // The plain files of the preview-images folder by name, case aside; empty
  // when it is missing.
  static QStringList resourceFileList();
  static QString defaultProfileSuffix();
  static QString canonicalNativePath(const QFileInfo& info);

  // ---- Profiles and asset files
  // The profile class bits a workflow kind can use in the colour space.
  static int assetCategoryMask(WorkflowKind workflow, int colorSpace);
  // The first colour-space branch (0..5) whose folder of the step holds the
  // file; the branch of colour space 5 when none does.
  static QString findAssetFile(const QString& fileName, WorkflowKind workflow, Step step);
  // Asks, then copies the source into the folder, replacing an existing file
  // only once the copy is complete. True when a copy was made.
  static bool copyFileToAssets(const QString& destinationFolder, const QString& source);
  // Copies source over destination through a temporary file beside it, so a
  // failed copy never leaves a half-written or emptied destination.
  static bool replaceWithCopy(const QString& source, const QString& destination);
  // Enters the profiles of the folder whose class shares a bit with one of
  // the wanted bits into the map; the number of entries in the map.
  static int findProfiles(const QString& folder, const QList<int>& assetBits, ProfileMap& profiles,
                          bool ownProfilesOnly, bool recursive);
  static int profilesForWorkflow(const QString& folder, int assetBit, ProfileMap& profiles, bool ownProfilesOnly,
                                 bool recursive);

  // ---- Names and versions
  // True when the name holds none of < > : | " / \ ? *; the message is set
  // in every case.
  static bool checkFileName(const QString& name, QString& message);
  // Reads CFBundleVersion of the bundle's Contents/Info.plist (beside the
  // program's folder) into the program's version; false, logged, when the
  // bundle or its version cannot be read.
  static bool bundleVersion();
  // The same from a named Info.plist.
  static bool bundleVersion(const QString& infoPlistPath);
};

// The largest decompressed text readGzipText accepts.
constexpr qint64 kMaxGzipTextBytes = 64 * 1024 * 1024;

// Reads a gzip-compressed (or plain) text file whole, up to its first NUL
// byte, as UTF-8. False with empty text when the file cannot be opened,
// holds nothing, is damaged, or decompresses to more than kMaxGzipTextBytes
// (logged).
bool readGzipText(const QString& path, QString& text);
