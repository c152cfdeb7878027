/*
 * Joins a tree to the item model it shows and controls the order in which the two are destroyed.
 */
#include "assets/BaseAssetView.h"

#include "assets/BaseAssetTreeView.h"
#include "assets/KorvelStandardItem.h"

#include <QVBoxLayout>

BaseAssetView::BaseAssetView(QWidget* parent, BaseAssetTreeView* tree) : QWidget(parent), tree_(tree) {
  setObjectName(QStringLiteral("_assetView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
}

// Left to Qt, the tree would die in the QWidget destructor, after the member model_ is already
// gone.
BaseAssetView::~BaseAssetView() {
  // The tree goes first: it shows the item model.
  delete tree_;
}

QStandardItem* BaseAssetView::appendSpacerRow() {
  QStandardItem* root = model_.invisibleRootItem();
  root->appendRow(new KorvelStandardItem(QString(), false));
  return root;
}

void BaseAssetView::clearSelection() { tree_->clearSelection(); }
