/*
 * Turns each asset kind into a folder and an extension and lists the matching files. Nearly all
 * list methods take a path from WorkspaceUtilities and end in filesOfFolder, which does the
 * reading, so a change there reaches every kind. The profile map is the one piece of state:
 * setProfileMap must have filled it before assetFolderOf can find a profile. For the trees,
 * addAssetItems passes names through appendAssetItems to insertAssetRow, which puts one item into
 * one row.
 */
#include "assets/AssetsModel.h"

#include "core/AssetFileNames.h"

#include "assets/KorvelStandardItem.h"
#include "workflow/StringsFactory.h"
#include "core/RunningWorkflow.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardItem>

#include <algorithm>

namespace {


// Read again at each call, so lists made without a colour space argument follow the workflow. A
// caller that needs another space has to use an overload that takes one.
int current() { return RunningWorkflow::testChartColorSpace(); }

// The extension is given with its dot, because filesOfFolder puts just a star before it: ".pxf"
// becomes the filter "*.pxf".
QString ext(const char* extension) { return QString::fromLatin1(extension); }

} // namespace

AssetsModel::AssetsModel() = default;
AssetsModel::~AssetsModel() = default;

// Until the first call the map is empty and assetFolderOf finds nothing. A later call drops the
// profiles that are not in the new map, and they then count as unlisted.
void AssetsModel::setProfileMap(const ProfileMap& profiles) { profiles_ = profiles; }

// Searches by value, since the key is a lower-case base name and has lost the extension and the
// case. For "Paper.icc" the key would be "paper", while the comparison here needs the full file
// name with its case. The separator at the end lets callers append the name directly.
QString AssetsModel::assetFolderOf(const QString& fileName) const {
  for (auto it = profiles_.cbegin(); it != profiles_.cend(); ++it) {
    if (it.value().fileName() == fileName)
      return QDir::toNativeSeparators(it.value().absolutePath()) + QDir::separator();
  }
  // The drag code takes an empty folder as a reason not to start a drag.
  return QString();
}

QStringList AssetsModel::filesOfFolder(const QString& folder, const QString& extension) const {
  // An empty folder name would be the process's working folder, which holds
  // no assets.
  if (folder.isEmpty()) return {};
  // A folder that does not exist gives an empty list, not an error, so callers cannot tell it from
  // an empty folder.
  QDir dir(folder);
  // The dot in the filter keeps related kinds apart: "*.mxf" takes "a.mxf" but not "a.cmxf". With
  // no extension the filter is left unset and every file passes.
  if (!extension.isEmpty()) dir.setNameFilters({QLatin1Char('*') + extension});
  return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList AssetsModel::lightingParametersFilesIn(const QString& folder, const QString& extension) const {
  return filesOfFolder(folder, extension);
}

QStringList AssetsModel::profileSettingsFilesIn(const QString& folder, const QString& extension) const {
  return filesOfFolder(folder, extension);
}

QStringList AssetsModel::patchSetFiles() const { return patchSetFiles(WorkspaceUtilities::patchSetsPath(current())); }
QStringList AssetsModel::patchSetFiles(const QString& folder) const { return filesOfFolder(folder, ext(".pxf")); }
QStringList AssetsModel::optimizationPatchSetFiles() const {
  return patchSetFiles(WorkspaceUtilities::optimizationPatchSetsPath(current()));
}
QStringList AssetsModel::linearizationPatchSetFiles() const {
  return patchSetFiles(WorkspaceUtilities::linearizationPatchSetsPath(current()));
}
QStringList AssetsModel::testChartFiles() const { return testChartFiles(WorkspaceUtilities::testChartsPath(current())); }
QStringList AssetsModel::testChartFiles(const QString& folder) const { return filesOfFolder(folder, ext(".txf")); }
QStringList AssetsModel::optimizationTestChartFiles() const {
  return testChartFiles(WorkspaceUtilities::optimizationTestChartsPath(current()));
}
QStringList AssetsModel::linearizationTestChartFiles() const {
  return testChartFiles(WorkspaceUtilities::linearizationTestChartsPath(current()));
}
// Wedge layouts carry the same ".txf" extension as test charts, so just the folder tells the two
// kinds apart.
QStringList AssetsModel::wedgeLayoutFiles() const {
  return testChartFiles(WorkspaceUtilities::wedgeLayoutsPath(current()));
}
QStringList AssetsModel::transmissiveTestChartFiles(int which) const {
  return transmissiveTestChartFiles(which, current());
}
QStringList AssetsModel::transmissiveTestChartFiles(int which, int colorSpace) const {
  // These charts lie in the same folder as the ordinary ".txf" charts; here the extension alone
  // separates them.
  return filesOfFolder(WorkspaceUtilities::testChartsPath(colorSpace), which == 1 ? ext(".t1xf") : ext(".t2xf"));
}
QStringList AssetsModel::chartMeasurementFiles() const { return chartMeasurementFiles(current()); }
QStringList AssetsModel::chartMeasurementFiles(int colorSpace) const {
  return chartMeasurementFilesWithExtension(colorSpace, ext(".mxf"));
}
// Chart, light box and transmissive measurements share this one folder per colour space, so the
// caller's extension decides which of them is listed.
QStringList AssetsModel::chartMeasurementFilesWithExtension(int colorSpace, const QString& extension) const {
  return filesOfFolder(WorkspaceUtilities::measurementsPath(colorSpace), extension);
}
QStringList AssetsModel::lightBoxMeasurementFiles(int which) const { return lightBoxMeasurementFiles(which, current()); }
QStringList AssetsModel::lightBoxMeasurementFiles(int which, int colorSpace) const {
  return chartMeasurementFilesWithExtension(colorSpace, which == 1 ? ext(".lb1xf") : ext(".lb2xf"));
}
QStringList AssetsModel::transmissiveMeasurementFiles(int which) const {
  return chartMeasurementFilesWithExtension(current(), which == 1 ? ext(".tm1xf") : ext(".tm2xf"));
}
QStringList AssetsModel::measurementFiles(const QString& folder) const { return filesOfFolder(folder, ext(".mxf")); }
QStringList AssetsModel::qaMeasurementFiles(int colorSpace) const {
  return measurementFiles(WorkspaceUtilities::qaMeasurementsPath(colorSpace));
}
QStringList AssetsModel::optimizationMeasurementFiles() const { return optimizationMeasurementFiles(current()); }
QStringList AssetsModel::optimizationMeasurementFiles(int colorSpace) const {
  return measurementFiles(WorkspaceUtilities::optimizationMeasurementsPath(colorSpace));
}
QStringList AssetsModel::referenceMeasurementFiles() const {
  return measurementFiles(WorkspaceUtilities::referenceMeasurementsPath(kCmykAssetColorSpace));
}
QStringList AssetsModel::linearizationMeasurementFiles() const {
  return measurementFiles(WorkspaceUtilities::linearizationMeasurementsPath(kCmykAssetColorSpace));
}
QStringList AssetsModel::linearizationResultFiles() const {
  return filesOfFolder(WorkspaceUtilities::linearizationResultsPath(kCmykAssetColorSpace), ext(".rxf"));
}
QStringList AssetsModel::displayQAReferenceMeasurementFiles() const {
  return measurementFiles(WorkspaceUtilities::displayQAReferenceMeasurementsPath());
}
QStringList AssetsModel::rezParameterFiles() const {
  return filesOfFolder(WorkspaceUtilities::rezParametersPath(current()), ext(".oxf"));
}
QStringList AssetsModel::measureChartMeasurementFiles(int colorSpace) const {
  return filesOfFolder(WorkspaceUtilities::measureChartMeasurementsPath(colorSpace), ext(".cmxf"));
}
QStringList AssetsModel::measureChartWorkflowFiles(int colorSpace) const {
  return filesOfFolder(WorkspaceUtilities::measureChartWorkflowsPath(colorSpace), ext(".cwxf"));
}
QStringList AssetsModel::measureReferenceMeasurementFiles(int colorSpace) const {
  return filesOfFolder(WorkspaceUtilities::measureReferenceMeasurementsPath(colorSpace), ext(".rmxf"));
}
QStringList AssetsModel::measureReferenceWorkflowFiles(int colorSpace) const {
  return filesOfFolder(WorkspaceUtilities::measureReferenceWorkflowsPath(colorSpace), ext(".rwxf"));
}
QStringList AssetsModel::deviceLinkWorkflowFiles() const {
  return filesOfFolder(WorkspaceUtilities::deviceLinkProfilingWorkflowsPath(), ext(".lwxf"));
}
QStringList AssetsModel::deviceLinkProfileSettingsFiles() const {
  return filesOfFolder(WorkspaceUtilities::deviceLinkProfileSettingsPath(), ext(".lsxf"));
}
QStringList AssetsModel::workflowFiles(WorkflowKind workflowType, int colorSpace, const QString& extension) const {
  // For a kind without a saved-workflow folder the path is empty, and the guard in filesOfFolder
  // turns that into an empty list. Without that guard the working folder would be listed.
  return filesOfFolder(WorkspaceUtilities::workflowsPath(workflowType, colorSpace), extension);
}
QStringList AssetsModel::printerWorkflowFiles(WorkflowKind workflowType, int colorSpace) const {
  return workflowFiles(workflowType, colorSpace, ext(".pwxf"));
}
// Uses the same ".pwxf" extension as printerWorkflowFiles but a folder of its own.
QStringList AssetsModel::printerQAWorkflowFiles() const {
  return filesOfFolder(WorkspaceUtilities::printerQAWorkflowsPath(kCmykAssetColorSpace), ext(".pwxf"));
}
QStringList AssetsModel::projectorWorkflowFiles() const {
  return filesOfFolder(WorkspaceUtilities::projectorWorkflowsPath(), ext(".pjxf"));
}
QStringList AssetsModel::displayWorkflowFiles() const {
  return filesOfFolder(WorkspaceUtilities::displayWorkflowsPath(), ext(".dwxf"));
}
QStringList AssetsModel::displayQAWorkflowFiles() const {
  // The empty extension switches the name filter off, so files of any type are listed.
  return filesOfFolder(WorkspaceUtilities::displayQAWorkflowsPath(), QString());
}
QStringList AssetsModel::qaReportFiles() const {
  return filesOfFolder(WorkspaceUtilities::qaReportsPath(current()), QString());
}
QStringList AssetsModel::lightingParameterFiles() const {
  return filesOfFolder(WorkspaceUtilities::lightingParametersPath(), ext(".lxf"));
}
QStringList AssetsModel::profileSettingsFiles() const {
  return filesOfFolder(WorkspaceUtilities::profileSettingsPath(current()), ext(".sxf"));
}
QStringList AssetsModel::displayProfileOptionsFiles() const {
  return filesOfFolder(WorkspaceUtilities::displayProfileOptionsPath(), ext(".dpxf"));
}
QStringList AssetsModel::displayProfileSettingsFiles() const {
  return filesOfFolder(WorkspaceUtilities::displayProfileSettingsPath(), ext(".dpsf"));
}
QStringList AssetsModel::displayPatchSetFiles() const {
  return filesOfFolder(WorkspaceUtilities::displayPatchSetsPath(), ext(".dptf"));
}
QStringList AssetsModel::displayMeasurementFiles() const {
  return filesOfFolder(WorkspaceUtilities::displayMeasurementsPath(), ext(".dmxf"));
}
// Looks just at files directly in the uniformity folder. Those kept in the subfolders per grid
// size come from savedUniformityMeasurementFiles.
QStringList AssetsModel::displayUniformityFiles() const {
  return uniformityFiles(WorkspaceUtilities::displayUniformityMeasurementsPath());
}
QStringList AssetsModel::uniformityFiles(const QString& folder) const { return filesOfFolder(folder, ext(".duxf")); }
QStringList AssetsModel::uniformityMeasurementFiles(int gridSize) const {
  // The value of this path helper is used as a folder, in spite of its name.
  return uniformityFiles(WorkspaceUtilities::displayUniformityMeasurementFileName(gridSize));
}
QStringList AssetsModel::savedUniformityMeasurementFiles() const {
  // The back reference asks for the same number on both sides: "5_5" matches and yields 5, while
  // "5_7" or "5_5_old" is passed over.
  static const QRegularExpression gridFolder(QStringLiteral("^(\\d+)_\\1$"));
  QList<int> sizes;
  for (const QString& folder :
       QDir(WorkspaceUtilities::displayUniformityMeasurementsPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (const QRegularExpressionMatch grid = gridFolder.match(folder); grid.hasMatch())
      sizes << grid.captured(1).toInt();
  // Sorted as numbers, because by name "10_10" would come before "5_5". With sizes 10 and 5 the
  // order here is 5, 10.
  std::sort(sizes.begin(), sizes.end());
  QStringList files;
  // Names are sorted within one grid size, not across the whole list. As they are bare names, a
  // file name used under two sizes appears twice.
  for (int size : sizes)
    files << uniformityMeasurementFiles(size);
  return files;
}
QStringList AssetsModel::projectorProfileOptionsFiles() const {
  return filesOfFolder(WorkspaceUtilities::projectorProfileOptionsPath(), ext(".ppxf"));
}
QStringList AssetsModel::projectorProfileSettingsFiles() const {
  return filesOfFolder(WorkspaceUtilities::projectorProfileSettingsPath(), ext(".ppsf"));
}
QStringList AssetsModel::projectorMeasurementFiles() const {
  return filesOfFolder(WorkspaceUtilities::projectorMeasurementsPath(), ext(".pmxf"));
}

void AssetsModel::addAssetItems(QStandardItem* parentItem, const QStringList& fileNames, const QIcon& icon) const {
  // The tip text is read at each call, so items made after the strings table changes get the new
  // text.
  appendAssetItems(parentItem, fileNames, icon, StringsFactory::instance()->dragDataFileTip);
}

void appendAssetItems(QStandardItem* parentItem, const QStringList& fileNames, const QIcon& icon,
                      const QString& toolTip) {
  // An unfilled strings table gives every item an empty tool tip.
  const bool filled = toolTip.contains(QLatin1String("%1"));
  // The row count is read anew for each name, which keeps the items in list order after any rows
  // already there. The tip is copied before the replacement because replace changes its string in
  // place: "Drag %1" with "a.pxf" gives "Drag a.pxf", and the template stays whole for the next
  // name.
  for (const QString& name : fileNames)
    insertAssetRow(parentItem, parentItem->rowCount(),
                   new KorvelStandardItem(icon, name, filled ? QString(toolTip).replace(QLatin1String("%1"), name) : toolTip));
}

void insertAssetRow(QStandardItem* parentItem, int row, QStandardItem* item) {
  // The parent takes ownership of the item, so the caller must not delete it. The row must lie
  // between 0 and the parent's row count.
  parentItem->insertRow(row, QList<QStandardItem*>{item});
}
