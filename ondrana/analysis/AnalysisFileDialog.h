#pragma once
// The save questions of the data-analysis page's reports and exports.
// Tests answer them with a chooser of their own; an empty chooser restores
// the platform's save dialog.

#include <QString>

#include <functional>

class QWidget;

namespace AnalysisFileDialog {

// Returns the chosen path (empty when cancelled) and, when selectedFilter is
// given, leaves the filter the user ended with in it.
using Chooser = std::function<QString(QWidget* parent, const QString& caption, const QString& proposedPath,
                                      const QString& filters, QString* selectedFilter)>;

void setChooser(Chooser chooser);
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filters,
                        QString* selectedFilter);

}  // namespace AnalysisFileDialog
