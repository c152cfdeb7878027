#pragma once
// The saved-workflow picker: in place of the asset browser, a tree of the
// workspace's saved workflow files grouped by workflow kind (display,
// projector, RGB printer, CMYK and extra-ink printer, printer quality,
// device link). A left-button press on a file reopens it: the picker
// animates the step the workflow will show and hands the file's full path
// on. Each file item carries its workflow kind and colour-space index, from
// which its folder follows.

#include "assets/BaseAssetTreeView.h"
#include "assets/BaseAssetView.h"
#include "core/Product.h"
#include "core/Step.h"
#include "core/WorkflowKind.h"

#include <QList>
#include <QString>

class QAction;
class QContextMenuEvent;

class WorkflowAssetTreeView : public BaseAssetTreeView {
  Q_OBJECT
 public:
  explicit WorkflowAssetTreeView(QWidget* parent = nullptr);
  ~WorkflowAssetTreeView() override;

  QAction* loadWorkflowAction() const { return loadWorkflowAction_; }

  // Where a saved workflow of a kind lives and the step its reopening
  // animates; an empty folder and step 0 for a kind the picker does not list.
  struct LoadTarget {
    QString folder;
    Step step = Step::Unknown;
  };
  static LoadTarget loadTarget(WorkflowKind workflowType, int colorSpace);

  // The context menu for the current item: Select as workflow and the three
  // file actions for ".pwxf", ".dwxf" and ".pjxf" files (the name becomes the
  // selected file); empty, and no menu, for anything else.
  QList<QAction*> contextMenuActions();

 public slots:
  // Reopens the first selected file from the folder of the current item's
  // kind and colour space.
  void onLoadWorkflow();

 signals:
  void sgLoadWorkFlow(const QString& path);

 protected:
  void createActions() override;
  void triggerLoadAction() override;
  // By extension, from the current item's kind and colour space.
  QString folderOfFile(const QString& fileName) const override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QAction* loadWorkflowAction_ = nullptr;
};

class WorkflowAssetView : public BaseAssetView {
  Q_OBJECT
 public:
  explicit WorkflowAssetView(QWidget* parent = nullptr);
  ~WorkflowAssetView() override;

  WorkflowAssetTreeView* workflowTreeView() const;

  // Rebuilds the groups that the edition lists.
  void rebuild(const Product::Edition& edition);

 public slots:
  void setAssetsModel(AssetsModel* model) override;
  void onWorkFlowSelected(const QModelIndex& index);
  // Rebuilds by the process-wide customisation; the argument is not used.
  void onRebuildWorkflowSelector(bool show);

 signals:
  void sgLoadWorkFlow(const QString& path);

 private:
  QStandardItem* appendGroup(QStandardItem* parent, const QString& title);
  void appendWorkflows(QStandardItem* group, const QStringList& files, const char* icon, WorkflowKind workflowType,
                       int colorSpace);
  void appendPrinterGroup(QStandardItem* group, int firstColorSpace, int lastColorSpace);
};
