#pragma once
// The open-file question of the reference-chart workflow's Load button.
// Tests answer it with a chooser of their own; an empty chooser restores
// the modal file dialog.

#include <QString>

#include <functional>

class QWidget;

namespace ReferenceFileDialog {

// Returns the chosen path (empty when cancelled) and leaves the filter the
// user ended with in selectedFilter.
using Chooser = std::function<QString(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filters, QString* selectedFilter)>;

void setChooser(Chooser chooser);
QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filters,
                        QString* selectedFilter);

}  // namespace ReferenceFileDialog
