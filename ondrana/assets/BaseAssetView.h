#pragma once
// The widget base of the asset panels (the asset browser and the saved-
// workflow picker): the panel's tree, the shared catalogue and the item
// model the tree shows, which the panel owns and rebuilds.

#include "core/Step.h"

#include <QStandardItemModel>
#include <QWidget>

class AssetsModel;
class BaseAssetTreeView;
class QStandardItem;

class BaseAssetView : public QWidget {
  Q_OBJECT
 public:
  // Takes the tree, which the panel places in its layout.
  BaseAssetView(QWidget* parent, BaseAssetTreeView* tree);
  ~BaseAssetView() override;

  BaseAssetTreeView* treeView() const { return tree_; }
  QStandardItemModel* itemModel() { return &model_; }
  AssetsModel* assetsModel() const { return assetsModel_; }

  // Appends a spacer row (empty text, not enabled) under the item model's
  // invisible root and returns that root.
  QStandardItem* appendSpacerRow();

 public slots:
  virtual void setAssetsModel(AssetsModel* model) = 0;
  void clearSelection();

 signals:
  void sgAnimateUpdate(Step workflowStep);
  void sgSetWidth(int width);

 protected:
  BaseAssetTreeView* tree_;
  AssetsModel* assetsModel_ = nullptr;
  QStandardItemModel model_;
};
