/*
 * Sends each file or folder question to one chooser shared by the whole process, or to Qt's modal
 * dialogs while that chooser is empty. The chooser is looked up at every call, so replacing it
 * affects the next question.
 */
#include "widgets/WorkflowFileDialog.h"

#include "widgets/ChartFileDialog.h"

#include <QFileDialog>

namespace WorkflowFileDialog {
namespace {
// Built on first use and empty until setChooser fills it; access is not locked.
Chooser& workflowFileChooser() {
  static Chooser chooser;
  return chooser;
}
} // namespace

void setChooser(Chooser chooser) { workflowFileChooser() = std::move(chooser); }

QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  if (workflowFileChooser())
    return workflowFileChooser()(Mode::Open, parent, caption, folder, filter);
  return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
  // The question is passed as a callback, so a chooser's answer goes through the same extension
  // rule as a name typed in the dialog.
  return ChartFileDialog::withTheKindsExtension(parent, caption, filter, nullptr, [&](QString*) {
    return getSaveFileNameAsTyped(parent, caption, folder, filter);
  });
}

QString getSaveFileNameAsTyped(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter) {
  if (workflowFileChooser())
    return workflowFileChooser()(Mode::Save, parent, caption, folder, filter);
  return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) {
  if (workflowFileChooser())
    return workflowFileChooser()(Mode::Folder, parent, caption, folder, QString());
  return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
}

} // namespace WorkflowFileDialog
