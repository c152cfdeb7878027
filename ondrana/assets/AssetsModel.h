#pragma once
// The one catalogue of workspace asset files of the process: the files of
// each asset kind, listed fresh at every call from the kind's workspace
// folder by their extension; the map of the ICC profiles the asset panel
// shows, through which a listed profile's folder is found; the items the
// trees add; and the signals that have the asset panels rebuilt after files
// change. Made once through the model factory; lives until the process ends.
//
// "Current" colour space below is the workflow model's test-chart colour
// space at the moment of the call. Every list holds bare file names, files
// only (no folders, no hidden files), extensions matched in any case,
// sorted by name ignoring case. A kind without a folder lists nothing.

#include "settings/WorkspaceUtilities.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

class QStandardItem;

class AssetsModel : public QObject {
  Q_OBJECT
 public:
  AssetsModel();
  ~AssetsModel() override;

  // ---- Profiles the asset panel lists
  // Replaces the map (lower-case base name -> profile) whole.
  void setProfileMap(const ProfileMap& profiles);
  const ProfileMap& profileMap() const { return profiles_; }
  // The folder, ending in the native separator, of the listed profile whose
  // file name is exactly fileName; empty when none is listed.
  Q_INVOKABLE QString assetFolderOf(const QString& fileName) const;

  // ---- Printer assets, by chart colour space
  QStringList patchSetFiles() const;
  QStringList patchSetFiles(const QString& folder) const;
  QStringList optimizationPatchSetFiles() const;
  QStringList linearizationPatchSetFiles() const;
  QStringList testChartFiles() const;
  QStringList testChartFiles(const QString& folder) const;
  QStringList optimizationTestChartFiles() const;
  QStringList linearizationTestChartFiles() const;
  QStringList wedgeLayoutFiles() const;
  // which 1 lists ".t1xf", any other value ".t2xf".
  QStringList transmissiveTestChartFiles(int which) const;
  QStringList transmissiveTestChartFiles(int which, int colorSpace) const;
  QStringList chartMeasurementFiles() const;
  QStringList chartMeasurementFiles(int colorSpace) const;
  QStringList chartMeasurementFilesWithExtension(int colorSpace, const QString& extension) const;
  // which 1 lists ".lb1xf", any other value ".lb2xf".
  QStringList lightBoxMeasurementFiles(int which) const;
  QStringList lightBoxMeasurementFiles(int which, int colorSpace) const;
  // which 1 lists ".tm1xf", any other value ".tm2xf".
  QStringList transmissiveMeasurementFiles(int which) const;
  QStringList measurementFiles(const QString& folder) const;
  QStringList qaMeasurementFiles(int colorSpace) const;
  QStringList optimizationMeasurementFiles() const;
  QStringList optimizationMeasurementFiles(int colorSpace) const;
  // These three are always those of the CMYK folders.
  QStringList referenceMeasurementFiles() const;
  QStringList linearizationMeasurementFiles() const;
  QStringList linearizationResultFiles() const;
  QStringList displayQAReferenceMeasurementFiles() const;
  QStringList rezParameterFiles() const;
  QStringList measureChartMeasurementFiles(int colorSpace) const;
  QStringList measureChartWorkflowFiles(int colorSpace) const;
  QStringList measureReferenceMeasurementFiles(int colorSpace) const;
  QStringList measureReferenceWorkflowFiles(int colorSpace) const;
  QStringList deviceLinkWorkflowFiles() const;
  QStringList deviceLinkProfileSettingsFiles() const;
  // The files of the saved-workflow folder of a workflow kind; empty for a
  // kind that has no such folder.
  QStringList workflowFiles(WorkflowKind workflowType, int colorSpace, const QString& extension) const;
  QStringList printerWorkflowFiles(WorkflowKind workflowType, int colorSpace) const;
  QStringList printerQAWorkflowFiles() const;
  QStringList projectorWorkflowFiles() const;
  QStringList displayWorkflowFiles() const;
  // Every file of the folder.
  QStringList displayQAWorkflowFiles() const;
  QStringList qaReportFiles() const;
  QStringList lightingParameterFiles() const;
  QStringList profileSettingsFiles() const;

  // ---- Display and projector assets
  QStringList displayProfileOptionsFiles() const;
  QStringList displayProfileSettingsFiles() const;
  QStringList displayPatchSetFiles() const;
  QStringList displayMeasurementFiles() const;
  QStringList displayUniformityFiles() const;
  QStringList uniformityFiles(const QString& folder) const;
  // The ".duxf" files of the folder of the gridSize by gridSize grid.
  QStringList uniformityMeasurementFiles(int gridSize) const;
  // The ".duxf" files of every grid size's folder, the smaller grids first.
  QStringList savedUniformityMeasurementFiles() const;
  QStringList projectorProfileOptionsFiles() const;
  QStringList projectorProfileSettingsFiles() const;
  QStringList projectorMeasurementFiles() const;

  // ---- Any folder; an empty extension lists every file
  QStringList filesOfFolder(const QString& folder, const QString& extension) const;
  QStringList lightingParametersFilesIn(const QString& folder, const QString& extension) const;
  QStringList profileSettingsFilesIn(const QString& folder, const QString& extension) const;

  // ---- Tree items
  // Appends one item per name under the parent, with the icon and the drag
  // tool tip of the shared strings table.
  void addAssetItems(QStandardItem* parentItem, const QStringList& fileNames, const QIcon& icon) const;

 signals:
  void sgRebuildAssetView(WorkflowKind workflowType);
  void sgRebuildWorkflowSelector(bool rebuild);
  void sgRefreshAssetView(WorkflowKind workflowType, Step workflowStep);

 private:
  ProfileMap profiles_;
};

// Inserts the item as a new one-column row at the row position under parent.
void insertAssetRow(QStandardItem* parentItem, int row, QStandardItem* item);
// Appends one item per name under the parent with the icon; each tool tip
// is toolTip with "%1" replaced by the name (a text without "%1" as it is).
void appendAssetItems(QStandardItem* parentItem, const QStringList& fileNames, const QIcon& icon,
                      const QString& toolTip);
