/*
 * Builds tree items in three forms that all end in finish(), which applies the settings they
 * share.
 */
#include "assets/KorvelStandardItem.h"

KorvelStandardItem::KorvelStandardItem(const QIcon& icon, const QString& text, const QString& toolTip)
    : QStandardItem(icon, text) {
  finish(toolTip);
}

// Only this form sets the two workflow roles; on other items they hold an invalid QVariant, whose
// toInt() is 0, not -1.
KorvelStandardItem::KorvelStandardItem(const QIcon& icon, WorkflowKind workflowType, int colorSpace, const QString& text,
                                       const QString& toolTip)
    : QStandardItem(icon, text) {
  setData(toNumber(workflowType), WorkflowTypeRole);
  setData(colorSpace, ColorSpaceRole);
  finish(toolTip);
}

KorvelStandardItem::KorvelStandardItem(const QString& text, bool enabled) : QStandardItem(text) {
  setEnabled(enabled);
  finish(QString());
}

KorvelStandardItem::~KorvelStandardItem() = default;

void KorvelStandardItem::finish(const QString& toolTip) {
  setEditable(false);
  setData(toolTip, Qt::ToolTipRole);
  sortChildren(0, Qt::AscendingOrder);
}
