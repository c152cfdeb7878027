#pragma once
// The open and save questions for workflow files of the main frame's status
// bar, and the choice of a folder. Tests answer them with a chooser of their
// own; an empty chooser restores the modal file dialogs.

#include <QString>

#include <functional>

class QWidget;

namespace WorkflowFileDialog {

enum class Mode { Open, Save, Folder };

// Returns the chosen path, empty when cancelled.
using Chooser = std::function<QString(Mode mode, QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter)>;

void setChooser(Chooser chooser);
// QFileDialog::getOpenFileName / getSaveFileName without selected filter and
// without options, unless a chooser is set.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// A name typed bare takes the filter's extension (ChartFileDialog's rule).
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// The name exactly as typed, for the save that adds its extension and asks
// in words of its own.
QString getSaveFileNameAsTyped(QWidget* parent, const QString& caption, const QString& folder,
                               const QString& filter);
// QFileDialog::getExistingDirectory showing folders only, unless a chooser
// is set (asked with Mode::Folder and an empty filter).
QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder);

} // namespace WorkflowFileDialog
