#include "analysis/AnalysisFileDialog.h"

#include "widgets/ChartFileDialog.h"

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
  // A name typed bare takes the chosen filter's extension, as every save of
  // the program's files does.
  return ChartFileDialog::withTheKindsExtension(parent, caption, filters, selectedFilter, [&](QString* chosen) {
    if (chooser()) return chooser()(parent, caption, proposedPath, filters, chosen);
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filters, chosen);
  });
}
