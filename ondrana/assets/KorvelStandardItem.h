#pragma once
// The item of every asset tree: never editable in place by the item model,
// its tool tip under Qt::ToolTipRole, and two integer roles for saved
// workflows.

#include "core/WorkflowKind.h"

#include <QIcon>
#include <QStandardItem>
#include <QString>

class KorvelStandardItem : public QStandardItem {
 public:
  // Colour-space index of the workspace folders; -1 for files without one.
  static constexpr int ColorSpaceRole = Qt::UserRole + 2;
  // Workflow kind of a saved workflow.
  static constexpr int WorkflowTypeRole = Qt::UserRole + 3;

  KorvelStandardItem(const QIcon& icon, const QString& text, const QString& toolTip);
  KorvelStandardItem(const QIcon& icon, WorkflowKind workflowType, int colorSpace, const QString& text,
                     const QString& toolTip);
  // Text only; with an empty text and false it is the spacer row of the trees.
  KorvelStandardItem(const QString& text, bool enabled);
  ~KorvelStandardItem() override;

 private:
  void finish(const QString& toolTip);
};
