#pragma once
// What the asset browser's tests share: a private workspace and profile
// folders, the strings table filled, the catalogue and the browser the
// program makes, and small file helpers.

#include "app/ProgramRegistration.h"
#include "assets/AssetTreeView.h"
#include "assets/AssetView.h"
#include "assets/AssetsModel.h"
#include "core/FolderUtils.h"
#include "assets/KorvelStandardItem.h"
#include "workflow/StringsFactory.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QImage>
#include <QTreeView>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace assettest {

inline void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("x");
}

// The same icon: the same pixels.
inline bool sameIcon(const QIcon& a, const QString& resource) {
  return a.pixmap(16, 16).toImage() == QIcon(resource).pixmap(16, 16).toImage();
}

// The rows with a text that the tree, shown, draws blank where it lays them
// out.
inline QStringList rowsNotDrawn(QTreeView* tree) {
  QStringList missing;
  const QImage picture = tree->viewport()->grab().toImage();
  const QRgb base = tree->viewport()->palette().color(QPalette::Base).rgb();
  for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row)) {
    const QRect area = tree->visualRect(row) & picture.rect();
    if (row.data().toString().isEmpty() || area.isEmpty()) continue;
    bool inked = false;
    for (int y = area.top(); y <= area.bottom() && !inked; ++y)
      for (int x = area.left(); x <= area.right() && !inked; ++x) inked = picture.pixel(x, y) != base;
    if (!inked) missing << row.data().toString();
  }
  return missing;
}

class AssetBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The machine's profile folders stay out of every test.
    ASSERT_TRUE(systemIcc.isValid());
    qputenv("VDT_SYSTEM_ICC_FOLDER", systemIcc.path().toUtf8());
    StringsFactory::instance()->loadStrings();
    WorkflowSettings::instance()->setHotFolder({QStringLiteral("None")});
    // The scanning table's own tree is the film folder's, installed as at
    // the start.
    registerProgramServices();
    view = std::make_unique<AssetView>();
    view->setAssetsModel(&assets);
  }
  void TearDown() override {
    view.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    qunsetenv("VDT_SYSTEM_ICC_FOLDER");
  }

  void enter(WorkflowKind kind, int colorSpace) { WorkflowModel::setWorkflowType(kind, colorSpace); }

  void rebuild(WorkflowKind kind, int colorSpace) {
    enter(kind, colorSpace);
    view->onRebuildAssetView(kind);
  }

  // Removes every workspace file.
  static void clearWorkspace() { QDir(FolderUtils::instance()->productDataFolder()).removeRecursively(); }

  QStandardItemModel& items() { return *view->itemModel(); }
  AssetTreeView* tree() { return view->assetTreeView(); }

  QStringList nodeLabels() {
    QStringList labels;
    for (int row = 1; row < items().rowCount(); ++row) labels << items().item(row)->text();
    return labels;
  }
  QStringList childNames(int row) {
    QStringList names;
    QStandardItem* node = items().item(row);
    for (int i = 0; node && i < node->rowCount(); ++i) names << node->child(i)->text();
    return names;
  }
  // Shows the names as the files of one node and selects them all; the
  // first is the one pressed.
  void select(const QStringList& names) {
    items().clear();
    QStandardItem* root = view->appendSpacerRow();
    auto* node = new KorvelStandardItem(QStringLiteral("Node"), false);
    appendAssetItems(node, names, QIcon(), QString());
    root->appendRow(node);
    tree()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree()->selectionModel()->clearSelection();
    for (int i = 0; i < names.size(); ++i)
      tree()->selectionModel()->select(items().index(i, 0, items().index(1, 0)), QItemSelectionModel::Select);
    if (!names.isEmpty()) view->onAssetSelected(items().index(0, 0, items().index(1, 0)));
  }
  // Selects the item of a file under a node as a press does.
  void pick(int row, int child) {
    const QModelIndex index = items().index(child, 0, items().index(row, 0));
    ASSERT_TRUE(index.isValid());
    tree()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    view->onAssetSelected(index);
  }

  QTemporaryDir systemIcc;
  AssetsModel assets;
  std::unique_ptr<AssetView> view;
};

} // namespace assettest
