#pragma once
// The asset side of the scanning-table transmissive workflow: the tree the
// asset browser shows for it, the folders of its files, its "Select as"
// entries, the remembered open nodes, and the routing of a file dropped on
// one of the workflow's steps to the page of that step. One object.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AssetTreeView;
class AssetView;
class QAction;
class QMenu;

class Tarvo3TransmissiveAssets : public QObject {
  Q_OBJECT
 public:
  // The single object, made on first use.
  static Tarvo3TransmissiveAssets* instance();

  // Makes the seven load-in actions once; later calls keep them.
  void createActions();
  // The load-in entries the context menu offers for a file (the browser's
  // "Select as Patch Set" and "Select as ICC Profile" among them); none for
  // a name the workflow does not know.
  QList<QAction*> contextMenuActions(AssetTreeView* tree, const QString& fileName);
  void fillContextMenu(AssetTreeView* tree, const QString& fileName, QMenu* menu);
  // The folder, ending in a separator, of a file of the workflow by its
  // ending; empty for any other name and for an unlisted profile.
  QString assetFolder(const QString& fileName) const;
  // Emits sgLoadInPatchSetPage with the file's path when its folder is known.
  void loadInPatchSetPage(const QString& fileName);
  // Builds the workflow's tree into the panel's item model: the spacer, then
  // nine nodes, which the step codes 68 to 76 name in row order.
  void buildAssetTree(AssetView* view);
  // Keeps whether the node of a label was left open.
  void storeNodeExpanded(const QString& nodeLabel, bool expanded);
  // Appends the codes of the nodes left open, in the order 68 to 76.
  void expandedNodeCodes(QList<int>& codes) const;

  QAction* action(int index) const { return actions_.value(index); }

 public slots:
  // Routes a file (its name without folder) dropped on a step 68 to 76 to
  // the page of that step; any other step is ignored.
  void onTARVO3TransmissiveDragnDropped(const QString& fileName, int step);

 signals:
  // The page of the step is to load the file.
  void sgLoadInStepPage(const QString& fileName, int step);
  void sgLoadInPatchSetPage(const QString& path);
  void sgLoadInTestChartPage(const QString& path);
  void sgLoadInSpotMeasurementViewPage(const QString& path);
  void sgLoadInLightBoxMeasurementViewPage(const QString& path);
  void sgLoadInTestChartMeasurementViewPage(const QString& path);
  void sgLoadInViewingLightBoxMeasurementViewPage(const QString& path);
  void sgLoadInLightingParametersPage(const QString& path);
  void sgLoadInProfileSettingsPage(const QString& path);
  void sgAnimateUpdate(int workflowStep);

 private slots:
  void onLoadInTestChartPage();
  void onloadInSpotMeasurementsPageAct();
  void onloadInLightBoxMeasurementsPageAct();
  void onloadInTestChartMeasurementsPageAct();
  void onLoadInLightingParametersPageAct();
  void onloadInViewingLightBoxMeasurementsPageAct();
  void onloadInProfileSettingsPageAct();

 private:
  Tarvo3TransmissiveAssets() = default;
  // The path of the file the panel's tree last picked, for the action slots.
  QString selectedFilePath() const;

  QList<QAction*> actions_;
  QPointer<AssetView> view_;
};
