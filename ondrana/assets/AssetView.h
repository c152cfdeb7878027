#pragma once
// The asset browser: the side panel that lists, as a two-level tree, the
// workspace files and ICC profiles the current workflow kind can use. Row 0
// is a spacer; each further top-level row is a node of one asset kind
// holding one item per file. Each node of a kind carries a step code (a
// workflow step): under it the panel keeps whether the user left the node
// open, per workflow kind and chart colour space, and opens it again after
// every rebuild; pages ask for the node of a step by that code.

#include "assets/BaseAssetView.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QModelIndex>
#include <QStringList>

class AssetTreeView;
class KorvelStandardItem;

class AssetView : public BaseAssetView {
  Q_OBJECT
 public:
  explicit AssetView(QWidget* parent = nullptr);
  ~AssetView() override;

  AssetTreeView* assetTreeView() const;

  // The codes of the nodes to open after a rebuild of the kind: those whose
  // stored flag is set (kinds 18, 19 and 26: always), in the kind's order.
  QList<int> expandedNodeCodes(WorkflowKind workflowType) const;
  // The top-level row that holds the node of a code in a kind's tree.
  static int rowOfCode(WorkflowKind workflowType, int code);
  // The code under which a node label's flag is kept in a kind; 0 when the
  // label keeps no flag there.
  static int codeOfNodeLabel(WorkflowKind workflowType, const QString& label);

 public slots:
  void setAssetsModel(AssetsModel* model) override;
  void onAssetSelected(const QModelIndex& index);
  void onNodeExpanded(const QModelIndex& index);
  void onRefreshAssetView(WorkflowKind workflowType, Step workflowStep);
  void onRefreshAssetView(WorkflowKind workflowType, const QList<int>& stepList);
  void onRebuildAssetView(WorkflowKind workflowType);
  // Fills the node with the profiles of the current kind and replaces the
  // catalogue's profile map with them.
  void buildIccProfileAssets(KorvelStandardItem* node);
  void createSavedDisplayWorkflowItem(KorvelStandardItem* node);

 private slots:
  void setDisplayNodeSettings(const QString& currentNode, bool expanded);
  void setProjectorNodeSettings(const QString& currentNode, bool expanded);
  void setTransmissiveNodeSettings(const QString& currentNode, bool expanded);
  void setPrinterNodeSettings(const QString& currentNode, bool expanded);
  void setPrinterLinearizationNodeSettings(const QString& currentNode, bool expanded);
  void setDisplayQANodeSettings(const QString& currentNode, bool expanded);
  void setDisplayUniformityNodeSettings(const QString& currentNode, bool expanded);
  void setPrinterQANodeSettings(const QString& currentNode, bool expanded);
  void setTabulaNodeSettings(const QString& currentNode, bool expanded);
  void setPatchSetEditorNodeSettings(const QString& currentNode, bool expanded);
  void setDataAnalysisNodeSettings(const QString& currentNode, bool expanded);
  void setDeviceLinkNodeSettings(const QString& currentNode, bool expanded);

 private:
  // The node families whose labels map to codes.
  enum class Family {
    Display, Projector, Transmissive, Printer, PrinterLinearization, DisplayQA, DisplayUniformity, PrinterQA,
    Tabula, PatchSetEditor, DataAnalysis, DeviceLink,
  };
  static int codeOfLabel(Family family, const QString& label);
  static void storeNodeFlag(Family family, const QString& label, bool expanded);

  // Builds the nodes of a kind under the root, which already holds the spacer.
  void buildTree(WorkflowKind workflowType, QStandardItem* root);
  void buildPrinterTree(WorkflowKind workflowType, QStandardItem* root);
  void buildDeviceLinkTree(QStandardItem* root);
  void buildTransmissiveTree(QStandardItem* root);
  void createSavedProjectorWorkflowItem(KorvelStandardItem* node);
  void createSavedWorkflowItem(KorvelStandardItem* node);
  void addSavedMeasureChartWorkflowItem(QStandardItem* parent);
  void addSavedMeasureReferenceWorkflowItem(QStandardItem* parent);
  void addProfilesOfCategories(KorvelStandardItem* node, const QList<int>& categories);
  void updateProfileMap(const QList<int>& categories);
};
