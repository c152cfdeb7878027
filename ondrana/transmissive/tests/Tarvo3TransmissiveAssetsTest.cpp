#include "Tarvo3TransmissiveAssets.h"

#include "AssetTreeView.h"
#include "StringsFactory.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QAction>
#include <QMenu>

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Tarvo3TransmissiveAssets, OneObjectRoutesFilesOfItsStepsOnly) {
  Tarvo3TransmissiveAssets* assets = Tarvo3TransmissiveAssets::instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(Tarvo3TransmissiveAssets::instance(), assets);
  QSignalSpy routed(assets, &Tarvo3TransmissiveAssets::sgLoadInStepPage);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("chart.txf"), 69);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("set.pxf"), 68);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("profile.icc"), 76);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("other.txf"), 67);
  assets->onTARVO3TransmissiveDragnDropped(QStringLiteral("other.txf"), 77);
  assets->onTARVO3TransmissiveDragnDropped(QString(), 70);
  ASSERT_EQ(routed.count(), 3);
  EXPECT_EQ(routed.at(0).at(0).toString(), QStringLiteral("chart.txf"));
  EXPECT_EQ(routed.at(0).at(1).toInt(), 69);
  EXPECT_EQ(routed.at(1).at(1).toInt(), 68);
  EXPECT_EQ(routed.at(2).at(0).toString(), QStringLiteral("profile.icc"));
  EXPECT_EQ(routed.at(2).at(1).toInt(), 76);
}

// ---- The asset side for the browser

namespace {

class ScanningTableAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    StringsFactory::instance()->loadStrings();
    WorkflowModel::setWorkflowType(30, 1);
  }
  void TearDown() override { WorkflowModel::setWorkflowType(0, -1); }
  Tarvo3TransmissiveAssets* assets = Tarvo3TransmissiveAssets::instance();
};

QStringList texts(const QList<QAction*>& actions) {
  QStringList list;
  for (QAction* action : actions) list << action->text();
  return list;
}

} // namespace

TEST_F(ScanningTableAssets, TheSevenActionsAreMadeOnce) {
  assets->createActions();
  QAction* first = assets->action(0);
  assets->createActions();
  EXPECT_EQ(assets->action(0), first);
  QStringList made, shortcuts;
  for (int i = 0; i < 7; ++i) {
    made << assets->action(i)->text();
    shortcuts << assets->action(i)->shortcut().toString();
  }
  EXPECT_EQ(made, (QStringList{"Select as Test Chart", "Select as Spot Measurements", "Select as Light Box Measurements",
                               "Select as Test Chart Measurements", "Select as Lighting",
                               "Select as Viewing Light Box Measurements", "Select as Profile Settings"}));
  EXPECT_EQ(shortcuts, (QStringList{"Alt+T", "Alt+O", "Alt+B", "Alt+T", "Alt+L", "Alt+V", "Alt+S"}));
  EXPECT_EQ(assets->action(7), nullptr);
}

TEST_F(ScanningTableAssets, FilesHaveTheFoldersOfTheWorkflow) {
  using W = WorkspaceUtilities;
  EXPECT_EQ(assets->assetFolder("a.PXF"), W::tableTransmissivePatchSetsPath(1));
  EXPECT_EQ(assets->assetFolder("a.txf"), W::tableTransmissiveTestChartsPath(1));
  for (const char* name : {"a.smxf", "a.lbxf", "a.tmxf", "a.lb2xf"})
    EXPECT_EQ(assets->assetFolder(name), W::tableTransmissiveMeasurementsPath(1)) << name;
  EXPECT_EQ(assets->assetFolder("a.lxf"), W::tableTransmissiveLightingParametersPath());
  EXPECT_EQ(assets->assetFolder("a.sxf"), W::tableTransmissiveProfileSettingsPath(1));
  EXPECT_TRUE(assets->assetFolder("a.mxf").isEmpty());
  EXPECT_TRUE(assets->assetFolder("a.icc").isEmpty());

  QSignalSpy loaded(assets, &Tarvo3TransmissiveAssets::sgLoadInPatchSetPage);
  assets->loadInPatchSetPage("set.pxf");
  assets->loadInPatchSetPage(QString());
  assets->loadInPatchSetPage("other.mxf");
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_EQ(loaded.at(0).at(0).toString(), W::tableTransmissivePatchSetsPath(1) + "set.pxf");
}

TEST_F(ScanningTableAssets, TheMenuChainsTheEntriesOfTheFileKind) {
  AssetTreeView tree;
  EXPECT_EQ(texts(assets->contextMenuActions(&tree, "a.tmxf")),
            (QStringList{"Select as Patch Set", "Select as Test Chart", "Select as Spot Measurements",
                         "Select as Light Box Measurements", "Select as Test Chart Measurements"}));
  EXPECT_EQ(assets->contextMenuActions(&tree, "a.pxf").value(0), tree.loadAction(3));
  EXPECT_TRUE(assets->contextMenuActions(&tree, "a.mxf").isEmpty());
  QMenu menu;
  assets->fillContextMenu(&tree, "a.icc", &menu);
  ASSERT_EQ(menu.actions().size(), 9);
  EXPECT_EQ(menu.actions().last(), tree.loadAction(19));
}

TEST_F(ScanningTableAssets, OpenNodesAreRememberedByTheirLabels) {
  QList<int> codes;
  assets->storeNodeExpanded("Spot Measurements ", true);
  assets->storeNodeExpanded("Profile Settings", true);
  assets->expandedNodeCodes(codes);
  EXPECT_TRUE(codes.isEmpty());
  assets->storeNodeExpanded("Lighting Settings", true);
  assets->expandedNodeCodes(codes);
  EXPECT_TRUE(codes.contains(74));
  assets->storeNodeExpanded("Lighting Settings", false);
  codes.clear();
  assets->expandedNodeCodes(codes);
  EXPECT_TRUE(codes.isEmpty());
}
