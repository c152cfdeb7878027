#pragma once
// The tree of the asset panels: keeps the names of the selected files,
// offers Delete File, Rename File (edited in place), Show in Finder and a
// Save As slot on them, turns keys into those actions, and asks the shared
// catalogue to have the panels rebuilt after a change on disk. A file's
// path is always folderOfFile(name) followed by the name; a name whose
// folder is unknown is never acted on, so no action touches a file outside
// the workspace's asset folders and the listed profiles.

#include "assets/AssetType.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QModelIndex>
#include <QPoint>
#include <QStringList>
#include <QTreeView>

class AssetsModel;
class BaseAssetView;
class QAction;
class QKeyEvent;
class QMimeData;
class QMouseEvent;

class BaseAssetTreeView : public QTreeView {
  Q_OBJECT
 public:
  BaseAssetTreeView(const QString& objectName, QWidget* parent);
  ~BaseAssetTreeView() override;

  // Stores the shared catalogue and the panel whose item model the tree
  // shows; a different catalogue held before is deleted.
  void setAssetsModel(AssetsModel* model, BaseAssetView* owner);
  AssetsModel* assetsModel() const { return assetsModel_; }

  // The bare names of the selected files; empty when nothing is selected.
  const QStringList& selectedFiles() const { return selectedFiles_; }

  // The folders, ending in a separator, of a patch set, the test charts and
  // a measurement in the current workflow kind and chart colour space.
  QString patchSetFolder(const QString& fileName) const;
  QString testChartFolder() const;
  QString measurementFolder(const QString& fileName) const;

  QAction* deleteAction() const { return deleteAction_; }
  QAction* renameAction() const { return renameAction_; }
  QAction* showInFinderAction() const { return showInFinderAction_; }

  // The full path of a listed file: its folder followed by the name; empty
  // when the folder is unknown.
  QString filePath(const QString& fileName) const;

  // What dragging the file under the pointer carries, by its extension and
  // the current workflow kind: its path, the picture under the pointer and
  // the kind sent with sgAssetDragged (AssetNone: none). A file whose folder
  // is unknown is not dragged. Narrows the selected files to the one name
  // where the drag takes only that file.
  struct AssetDrag {
    bool start = false;
    QString path;
    QString picture;
    int assetType = AssetNone;
  };
  AssetDrag assetDrag(const QString& fileName);
  // The drag's data: the file as one local-file URL.
  static QMimeData* dragMimeData(const QString& path);

 public slots:
  // Takes the pressed item's name, or every selected measurement's name
  // when the pressed item is a measurement.
  void onFileSelected(const QModelIndex& index);
  // Ends an in-place rename: moves the file to the typed name.
  void onUpdateFileName();

 signals:
  void sgAssetDragged(int assetType);
  void sgAssetReleased();
  void sgAnimateUpdate(Step workflowStep);

 protected:
  virtual void createActions();
  // Alt+W; nothing here.
  virtual void triggerLoadAction();
  // A key released with Alt in a workflow kind other than 0; nothing here.
  virtual void handleAltShortcut(WorkflowKind workflowType, QKeyEvent* event);
  // The folder, ending in a separator, of a listed file; empty here.
  virtual QString folderOfFile(const QString& fileName) const;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  // Asks the catalogue to have the asset panel rebuilt for the current kind.
  void requestRebuild();

  QStringList selectedFiles_;
  QAction* deleteAction_ = nullptr;
  QAction* renameAction_ = nullptr;
  QAction* showInFinderAction_ = nullptr;
  QPoint pressPos_;
  bool dragDone_ = false;
  bool shiftExtended_ = false;

 private slots:
  void onShowInFinder();
  void onDeleteFile();
  void onRenameFile();
  void onSaveAsFile();

 private:
  void restoreEditedName(const QString& name);

  AssetsModel* assetsModel_ = nullptr;
  BaseAssetView* assetView_ = nullptr;
  QModelIndex editIndex_;
  QString renamePath_;
  bool editing_ = false;
};
