#pragma once
// The scanning table's own tree in the asset pane: its nodes and their
// expansion, the folders of its files, their context menu and their loads
// into the table workflow's pages. The film folder keeps it
// (Tarvo3TransmissiveAssets) and the program's start installs its look-up.
// A hook: the film folder includes the asset pane's views (transmissive ->
// assets -> transmissive otherwise). While none is installed the table's
// kind shows an empty tree whose files have no folder and no menu entries.

#include "core/Step.h"

#include <QList>
#include <QString>

#include <functional>

class AssetTreeView;
class AssetView;
class QAction;

class ScanningTableAssetTree {
 public:
  virtual ~ScanningTableAssetTree() = default;

  // Makes the tree's load-in actions once; later calls keep them.
  virtual void createActions() = 0;
  // The load-in entries the context menu offers for a file of the tree.
  virtual QList<QAction*> contextMenuActions(AssetTreeView* tree, const QString& fileName) = 0;
  // The folder, ending in a separator, of a file of the workflow by its
  // ending; empty for any other name.
  virtual QString folderOfFile(const QString& fileName) const = 0;
  virtual void loadInPatchSetPage(const QString& fileName) = 0;
  // Builds the tree into the pane's item model.
  virtual void rebuildAssetView(AssetView* view) = 0;
  virtual void setNodeExpanded(const QString& nodeLabel, bool expanded) = 0;
  // Appends the steps of the nodes left open.
  virtual void expandedNodeSteps(QList<int>& steps) const = 0;
  // The row of the tree that the node of a step has; 0 for none.
  virtual int rowOfTableStep(Step step) const = 0;

  // The program's look-up of the tree (made on first use).
  static void setLookup(std::function<ScanningTableAssetTree*()> lookup);
  static bool hasLookup();
  // The tree, or null while no look-up is installed.
  static ScanningTableAssetTree* current();
};
