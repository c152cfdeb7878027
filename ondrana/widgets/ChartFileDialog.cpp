#include "widgets/ChartFileDialog.h"

#include "core/Product.h"
#include "settings/MessagePresenter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

ChartFileDialog::Chooser& chooser() {
  static ChartFileDialog::Chooser current;
  return current;
}

// The extension of a filter's first pattern: ".txf" of "Test chart files
// (*.txf)"; empty when it names none.
QString extensionOf(const QString& filter) {
  const int pattern = filter.indexOf(QLatin1String("(*."));
  if (pattern < 0) return {};
  const int dot = pattern + 2;
  int end = dot + 1;
  while (end < filter.size() && filter.at(end).isLetterOrNumber()) ++end;
  return end > dot + 1 ? filter.mid(dot, end - dot) : QString();
}

}  // namespace

void ChartFileDialog::setChooser(Chooser replacement) { chooser() = std::move(replacement); }

QString ChartFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filters, QString* selectedFilter) {
  if (chooser()) return chooser()(Mode::Open, parent, caption, folder, filters, selectedFilter);
  return QFileDialog::getOpenFileName(parent, caption, folder, filters, selectedFilter);
}

QString ChartFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                         const QString& filters, QString* selectedFilter) {
  if (chooser()) return chooser()(Mode::Save, parent, caption, proposedPath, filters, selectedFilter);
  return QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, selectedFilter);
}

QString ChartFileDialog::getSaveFileNameOfKind(QWidget* parent, const QString& caption, const QString& proposedPath,
                                               const QString& filters, QString* selectedFilter) {
  for (;;) {
    QString chosen = selectedFilter ? *selectedFilter : QString();
    const QString path = getSaveFileName(parent, caption, proposedPath, filters, &chosen);
    if (selectedFilter) *selectedFilter = chosen;
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    const QString extended =
        path + extensionOf(chosen.isEmpty() ? filters.section(QStringLiteral(";;"), 0, 0) : chosen);
    // The dialog asked about the name as typed, not about the file written.
    if (extended == path || !QFileInfo::exists(extended) ||
        MessagePresenter::askYesNo(parent, Product::applicationName(),
                                   QCoreApplication::translate("ChartFileDialog", "%1 already exists; over-write?")
                                       .arg(extended)))
      return extended;
  }
}
