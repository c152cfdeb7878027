#include "analysis/AnalysisFileDialog.h"

#include <QFileDialog>

namespace {

AnalysisFileDialog::Chooser& chooser() {
  static AnalysisFileDialog::Chooser current;
  return current;
}

}  // namespace

void AnalysisFileDialog::setChooser(Chooser replacement) { chooser() = std::move(replacement); }

QString AnalysisFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                            const QString& filters, QString* selectedFilter) {
  if (chooser())
    return chooser()(parent, caption, proposedPath, filters, selectedFilter);
  return QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, selectedFilter);
}
