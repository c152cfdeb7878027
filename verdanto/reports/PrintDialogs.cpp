#include "PrintDialogs.h"

#include "DialogStacking.h"
#include "Document.h"
#include "PrintJob.h"
#include "PrinterSetup.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

namespace Reports {

namespace {
PrintDialogs* replacement = nullptr;
} // namespace

PrintDialogs::~PrintDialogs() = default;

PrintDialogs& PrintDialogs::Current() {
  static QtPrintDialogs qt;
  return replacement ? *replacement : qt;
}

void PrintDialogs::SetCurrent(PrintDialogs* dialogs) { replacement = dialogs; }

std::unique_ptr<QPrinter> JobPrinter(const PrinterSetup& setup, const QString& pdfFile) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QPrinter& model = setup.Printer();
  // The output comes first: changing it starts the printer afresh.
  if (!pdfFile.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfFile);
  } else if (model.outputFormat() == QPrinter::NativeFormat && !model.printerName().isEmpty()) {
    printer->setPrinterName(model.printerName());
  }
  printer->setPageLayout(model.pageLayout());
  printer->setResolution(setup.HorizontalResolution());
  return printer;
}

namespace {

// Runs a modal dialog in front of the window it was opened from. One without
// an owner is still stacked above that window: otherwise a window manager
// may raise the window the dialog blocks over it at the next click there,
// and the dialog, hidden, keeps the keyboard with its default button (Print)
// for the next Enter or Space.
int runInFront(QDialog& dialog, QWidget* parent) {
  if (!parent)
    vdt::desktop::standInFrontOfOpener(&dialog);
  else
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
  return dialog.exec();
}

} // namespace

bool QtPrintDialogs::PageSetupDialog(PrinterSetup& setup, QWidget* parent) {
  QPageSetupDialog dialog(&setup.Printer(), parent);
  return runInFront(dialog, parent) == QDialog::Accepted;
}

std::unique_ptr<QPrinter> QtPrintDialogs::PrinterDialog(const PrinterSetup& setup, QWidget* parent) {
  auto printer = JobPrinter(setup);
  QPrintDialog dialog(printer.get(), parent);
  if (runInFront(dialog, parent) != QDialog::Accepted)
    return nullptr;
  return printer;
}

void QtPrintDialogs::Preview(const std::vector<const Document*>& documents, const PrinterSetup& setup,
                             QWidget* parent) {
  auto printer = JobPrinter(setup);
  QPrintPreviewDialog dialog(printer.get(), parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&documents](QPrinter* target) {
    PrintJob job(*target);
    for (const Document* d : documents)
      if (d)
        job.AddDocument(*d);
    job.Finish();
  });
  dialog.exec();
}

} // namespace Reports
