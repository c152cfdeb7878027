#include "widgets/ChartFileDialog.h"

#include "settings/MessagePresenter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

ChartFileDialog::Chooser& chooser() {
  static ChartFileDialog::Chooser current;
  return current;
}

// The extensions a filter list names, "Measurement Files (*.mxf);;CxF Files
// (*.cxf)" giving mxf and cxf, in their order; the dialogs take ";;" and a
// new line alike between filters.
QStringList filterExtensions(const QString& filters) {
  static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
  QStringList extensions;
  for (auto it = pattern.globalMatch(filters); it.hasNext();) extensions << it.next().captured(1);
  return extensions;
}

}  // namespace

void ChartFileDialog::setChooser(Chooser replacement) { chooser() = std::move(replacement); }

QString ChartFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filters, QString* selectedFilter) {
  if (chooser()) return chooser()(Mode::Open, parent, caption, folder, filters, selectedFilter);
  return QFileDialog::getOpenFileName(parent, caption, folder, filters, selectedFilter);
}

QString ChartFileDialog::getSaveFileNameAsTyped(QWidget* parent, const QString& caption, const QString& proposedPath,
                                                const QString& filters, QString* selectedFilter) {
  if (chooser()) return chooser()(Mode::Save, parent, caption, proposedPath, filters, selectedFilter);
  return QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, selectedFilter);
}

QString ChartFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                         const QString& filters, QString* selectedFilter) {
  return withTheKindsExtension(parent, caption, filters, selectedFilter, [&](QString* chosenFilter) {
    return getSaveFileNameAsTyped(parent, caption, proposedPath, filters, chosenFilter);
  });
}

QString ChartFileDialog::withTheKindsExtension(QWidget* parent, const QString& caption, const QString& filters,
                                               QString* selectedFilter,
                                               const std::function<QString(QString* chosenFilter)>& ask) {
  const QString initialFilter = selectedFilter ? *selectedFilter : QString();
  for (;;) {
    QString chosenFilter = initialFilter;
    QString path = ask(&chosenFilter);
    if (selectedFilter) *selectedFilter = chosenFilter;
    if (path.isEmpty()) return path;
    // A name typed without the kind's extension takes the chosen filter's:
    // the asset tree and the Load dialogs list a file by its extension.
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty() && filterExtensions(filters).contains(suffix, Qt::CaseInsensitive)) return path;
    QStringList extensions = filterExtensions(chosenFilter);
    if (extensions.isEmpty()) extensions = filterExtensions(filters);
    if (extensions.isEmpty()) return path;
    path += QLatin1Char('.') + extensions.first();
    // The dialog asked about the name as typed, if at all: a file of the
    // name written is replaced only when the user says so, else the dialog
    // opens again.
    if (!QFileInfo::exists(path) ||
        MessagePresenter::askYesNo(parent, caption,
                                   QCoreApplication::translate("ChartFileDialog", "%1 already exists; over-write?")
                                       .arg(path)))
      return path;
  }
}
