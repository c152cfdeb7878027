/*
 * Shows Qt's modal page set-up and print dialogs unless one process-wide pointer holds a
 * replacement. While that pointer is empty, current() makes a new Qt object on each call; callers
 * share ownership of whatever they get.
 */
#include "widgets/ChartPrintDialogs.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace chartprintdialogs {

std::shared_ptr<ChartPrintDialogs>& replacement() {
  static std::shared_ptr<ChartPrintDialogs> dialogs;
  return dialogs;
}

} // namespace chartprintdialogs

std::shared_ptr<ChartPrintDialogs> ChartPrintDialogs::current() {
  if (const auto& dialogs = chartprintdialogs::replacement()) return dialogs;
  return std::make_shared<ChartPrintQtDialogs>();
}

void ChartPrintDialogs::replace(std::shared_ptr<ChartPrintDialogs> dialogs) {
  chartprintdialogs::replacement() = std::move(dialogs);
}

bool ChartPrintQtDialogs::runPageSetup(QPrinter& printer) {
  QPageSetupDialog dialog(&printer, MessagePresenter::ownerWindow());
  return dialog.exec() == QDialog::Accepted;
}

bool ChartPrintQtDialogs::runPrint(QPrinter& printer) {
  QPrintDialog dialog(&printer, MessagePresenter::ownerWindow());
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                    QAbstractPrintDialog::PrintShowPageSize);
  // The range offered is the one the printer already holds, so it is set before the call: with
  // pages 1 to 4 set, the user chooses within 1 to 4.
  dialog.setMinMax(printer.fromPage(), printer.toPage());
  return dialog.exec() == QDialog::Accepted;
}
