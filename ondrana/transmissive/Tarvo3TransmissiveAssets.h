#pragma once
// The asset side of the scanning-table transmissive workflow: the tree the
// asset browser shows for it, the folders of its files, the steps a dragged
// file can go to, its "Select as" entries, the remembered open nodes, the
// help of its steps, and the routing of a file dropped on one of its steps,
// double-clicked in the tree or chosen from the menu to the page of that
// step. One object; the browser, the workflow pane's buttons and the main
// frame call it only while the workflow is the scanning table's; the asset
// pane reaches it through the look-up the program's start installs
// (ScanningTableAssetTree).

#include "assets/ScanningTableAssetTree.h"
#include "core/Step.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class AssetTreeView;
class AssetView;
class KvGlossyButton;
class QAction;
class QMenu;
class QModelIndex;
class Tarvo3TransmissiveWorkflow;

class Tarvo3TransmissiveAssets : public QObject, public ScanningTableAssetTree {
  Q_OBJECT
 public:
  // The single object, made on first use.
  static Tarvo3TransmissiveAssets* instance();

  // Makes the seven load-in actions once; later calls keep them.
  void createActions() override;
  // The load-in entries the context menu offers for a file (the browser's
  // "Select as Patch Set" and "Select as ICC Profile" among them); none for
  // a name the workflow does not know.
  QList<QAction*> contextMenuActions(AssetTreeView* tree, const QString& fileName) override;
  void addContextMenuActions(AssetTreeView* tree, const QString& fileName, QMenu* menu);
  // The folder, ending in a separator, of a file of the workflow by its
  // ending; empty for any other name and for an unlisted profile.
  QString folderOfFile(const QString& fileName) const override;
  // Emit sgLoadInPatchSetPage, or sgAnimateUpdate(69) and
  // sgLoadInTestChartPage, with the file's path when its folder is known.
  void loadInPatchSetPage(const QString& fileName) override;
  void loadInTestChartPage(const QString& fileName);
  // Builds the workflow's tree into the panel's item model: the spacer, then
  // nine nodes; the panel keeps the model.
  void rebuildAssetView(AssetView* view) override;
  // Keeps whether the node of a label was left open (not the spacer's nor
  // "Profile Settings").
  void setNodeExpanded(const QString& nodeLabel, bool expanded) override;
  // Appends the steps of the nodes left open, in the order 68 to 74, 76.
  void expandedNodeSteps(QList<int>& steps) const override;
  // The row of the tree that the node of a step has; 0 for none.
  static int rowOfStep(Step step);
  int rowOfTableStep(Step step) const override { return rowOfStep(step); }
  // The full path of the file the panel's tree last picked; empty when
  // none or when its folder is unknown (patch sets load through the
  // browser's own action).
  QString selectedFilePath() const;
  // The workflow's pages as the receivers of the load-in signals; made
  // once, when the workflow makes its pages.
  void connectPages(Tarvo3TransmissiveWorkflow* workflow);
  // The buttons the last drag lit up.
  const QList<KvGlossyButton*>& highlightedButtons() const { return highlighted_; }
  // The steps whose buttons a dragged asset of a kind lights; empty for a
  // kind the workflow does not take.
  static QList<int> dragTargetSteps(int assetType);

  QAction* action(int index) const { return actions_.value(index); }

 public slots:
  // Routes a file (its full path, wherever it lies) dropped on a step 68 to
  // 76 to the page of that step, then turns the loading wheel.
  void onTarvo3TransmissiveDragnDropped(const QString& path, Step workflowStep);
  // A double click on a file of the tree: loaded into the current step's
  // page (".sxf" only on step 75).
  void onFileSelectedForLoading(const QModelIndex& index);
  // Lights the steps a dragged asset can go to.
  void onAssetDragged(int assetType);
  void showLoadingWheel();
  // The help topic of the current step; empty outside 68 to 76.
  QString helpKey() const;

 signals:
  void sgLoadInPatchSetPage(const QString& path);
  void sgLoadInTestChartPage(const QString& path);
  void sgLoadInSpotMeasurementViewPage(const QString& path);
  void sgLoadInLightBoxMeasurementViewPage(const QString& path);
  void sgLoadInTestChartMeasurementViewPage(const QString& path);
  void sgLoadInViewingLightBoxMeasurementViewPage(const QString& path);
  void sgLoadInLightingParametersPage(const QString& path);
  void sgLoadInProfileSettingsPage(const QString& path);
  void sgIccProfileDropped(const QString& path);
  void sgTestChartUpdate();
  void sgAnimateUpdate(Step workflowStep);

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
  // The load of a file into the page of a step 68 to 76, by its signal.
  void emitStepLoad(Step step, const QString& path);
  // Animates the button of a step on the workflow pane.
  static void animateStep(Step step, int durationMs);

  QList<QAction*> actions_;
  QList<KvGlossyButton*> highlighted_;
  QPointer<AssetView> view_;
  QPointer<Tarvo3TransmissiveWorkflow> connectedWorkflow_;
};
