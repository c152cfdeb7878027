#pragma once
// The tree of the asset browser: the road from a workspace file to a
// workflow page. Its load-in actions appear in the context menu that fits
// the current workflow kind and the first selected file's kind (its
// extension), and through Alt letters per workflow kind; each load-in slot
// checks the file's kind, builds its full path from the folder of that kind,
// animates the target step and emits one load-in signal with the path. A
// file whose folder is unknown (an unlisted profile, a kind without folder)
// is never loaded, and its file actions do nothing.

#include "assets/BaseAssetTreeView.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QStringList>

#include <optional>

class QMenu;

class AssetTreeView : public BaseAssetTreeView {
  Q_OBJECT
 public:
  explicit AssetTreeView(QWidget* parent = nullptr);
  ~AssetTreeView() override;

  // The number of load-in actions; they are numbered from 1.
  static constexpr int kLoadActionCount = 46;
  QAction* loadAction(int number) const;

  // The load-in actions (by number) the context menu offers for the first
  // selected file in a workflow kind: none at all (no menu), an empty list
  // (the file actions only) or the entries in menu order. Kind 13 with one
  // measurement that is not a reference switches the tree to extended
  // selection, as its menu does.
  std::optional<QList<int>> menuEntries(WorkflowKind workflowType);
  // The whole menu: the load-in entries, then Delete File, Rename File and
  // Show in Finder; empty when no menu is shown.
  QList<QAction*> contextMenuActions(WorkflowKind workflowType);
  // The load-in action an Alt letter triggers in a workflow kind; 0 when the
  // kind binds nothing to the letter.
  static int shortcutActionNumber(WorkflowKind workflowType, int key);

  // The full path of the first selected file for the small load-in slots;
  // empty when its kind is not theirs or its folder is unknown.
  virtual QString selectedAssetPath() const;
  // The folder of a named asset by its extension, ending in a separator;
  // empty for a kind without folder and for an unlisted profile.
  QString assetFolder(const QString& fileName) const { return folderOfFile(fileName); }

 signals:
  void sgLoadInControlWedgePage(const QString& path);
  void sgLoadInWedgeLayoutPage(const QString& path);
  void sgLoadInPatchSetPage(const QString& path);
  void sgLoadInTestChartPage(const QString& path);
  void sgLoadInMeasurementPage(const QString& path);
  void sgLoadInMeasurementPage(const QStringList& paths);
  void sgLoadInREZPage(const QString& path);
  void sgLoadInLinearizationResultsPage(const QString& path);
  void sgLoadInReferencePage(const QString& path);
  void sgLoadInLightingParametersPage(const QString& path);
  void sgLoadInProfileSettingsPage(const QString& path);
  void sgLoadInPrinterProfilePage(const QString& path);
  void sgLoadInTransTestChartPage(const QString& path);
  void sgLoadInTransLightBoxPage(const QString& path);
  void sgLoadInFirstMeasurementPage(const QString& path);
  void sgLoadInTransProfileSettingsPage(const QString& path);
  void sgLoadInSecondTransTestChartPage(const QString& path);
  void sgLoadInSecondMeasurementPage(const QString& path);
  void sgLoadInViewingLightBoxPage(const QString& path);
  void sgLoadInHoleyCheckerProfilePage(const QString& path);
  void sgLoadInPatchSetEditorPage(const QString& path);
  void sgLoadInDataSetAPage(const QString& path);
  void sgLoadInDataSetBPage(const QString& path);
  void sgLoadInDefineChartPage(const QString& path);
  void sgLoadInDefineChartMeasurementPage(const QString& path);
  void sgLoadInDisplayProfileOptionsPage(const QString& path);
  void sgLoadInDisplayProfileSettingsPage(const QString& path);
  void sgLoadInDisplayPatchSetPage(const QString& path);
  void sgLoadInDisplayMeasurementPage(const QString& path);
  void sgLoadInDisplayProfilePage(const QString& path);
  void sgLoadInSourceProfilePage(const QString& path);
  void sgLoadInDestinationProfilePage(const QString& path);
  void sgLoadInDeviceLinkProfileSettingsPage(const QString& path);
  void sgLoadInDeviceLinkProfilePage(const QString& path);
  void sgLoadWorkFlow(const QString& path);

 protected:
  void createActions() override;
  void handleAltShortcut(WorkflowKind workflowType, QKeyEvent* event) override;
  QString folderOfFile(const QString& fileName) const override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private slots:
  void onLoadInPatchSetPage();
  void onLoadInTestChartPage();
  void onLoadInMeasurementPage();
  void onLoadInTransTestChartPage();
  void onLoadInFirstMeasurementPage();
  void onLoadInSecondTransTestChartPage();
  void onLoadInSecondMeasurementPage();
  void onLoadInLightBoxPageAct();
  void onLoadInViewingLightBoxPageAct();
  void onLoadInReferencePage();
  void onLoadInLinearizationResultsPage();
  void onLoadInREZPage();
  void onLoadInLightingParametersPage();
  void onLoadInProfileSettingsPage();
  void onLoadInPrinterProfilePage();
  void onLoadInPrinterWorkflow();
  void onLoadInHoleyCheckerProfilePage();
  void onLoadInDataSetAPage();
  void onLoadInDataSetBPage();
  void onLoadInDisplaySettingsPage();
  void onLoadInDisplayProfileSettingsPage();
  void onLoadInDisplayPatchSetPage();
  void onLoadInDisplayMeasurementPage();
  void onLoadInDisplayProfilePage();
  void onLoadInDisplayWorkflow();
  void onLoadInProjectorSettingsPage();
  void onLoadInProjectorProfileSettingsPage();
  void onLoadInProjectorMeasurementPage();
  void onLoadInProjectorProfilePage();
  void onLoadInProjectorWorkflow();
  void onLoadInDefineChartPage();
  void onLoadInDefineChartMeasurementPage();
  void onLoadInDefineChartWorkflow();
  void onLoadInDefineReferencePage();
  void onLoadInDefineReferenceMeasurementPage();
  void onLoadInDefineReferenceWorkflow();
  void onLoadInSourceProfilePage();
  void onLoadInDestinationProfilePage();
  void onLoadInDeviceLinkSettingPage();
  void onLoadInDeviceLinkProfilePage();
  void onLoadInDeviceLinkWorkflow();
  void onLoadInPatchSetEditorPage();

 private:
  // The path of the first selected file when its kind is one of kinds
  // (extensions, "icc" for a profile) and its folder is known; else empty.
  QString acceptedPath(const QStringList& kinds) const;
  void animate(std::initializer_list<int> steps);

  QList<QAction*> loadActions_;
};
