#include "widgets/ChartFileDialog.h"

#include <QFileDialog>

namespace {

ChartFileDialog::Chooser& chooser() {
  static ChartFileDialog::Chooser current;
  return current;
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
