#pragma once
// The open and save questions of the test chart pages (chart files and page
// images). Tests answer them with a chooser of their own; an empty chooser
// restores the modal file dialogs.

#include <QString>

#include <functional>

class QWidget;

namespace ChartFileDialog {

enum class Mode { Open, Save };

// Returns the chosen path (empty when cancelled) and, when selectedFilter is
// given, leaves the filter the user ended with in it.
using Chooser = std::function<QString(Mode mode, QWidget* parent, const QString& caption, const QString& path,
                                      const QString& filters, QString* selectedFilter)>;

void setChooser(Chooser chooser);
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                        QString* selectedFilter = nullptr);
// A name typed without an extension the filters name comes back with the
// chosen filter's (the first filter's when none was chosen); a file of that
// name already there is asked about, and the dialog opens again when the
// user declines.
QString getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filters,
                        QString* selectedFilter = nullptr);
// The same rule over another save question: ask returns the name typed and
// leaves the filter chosen in its argument. Every save of the program's
// files goes through it, whichever dialog asks.
QString withTheKindsExtension(QWidget* parent, const QString& caption, const QString& filters,
                              QString* selectedFilter, const std::function<QString(QString* chosenFilter)>& ask);
// The name exactly as typed, for the one save whose file keeps it so.
QString getSaveFileNameAsTyped(QWidget* parent, const QString& caption, const QString& proposedPath,
                               const QString& filters, QString* selectedFilter = nullptr);

}  // namespace ChartFileDialog
