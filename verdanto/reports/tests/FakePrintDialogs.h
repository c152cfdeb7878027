#pragma once
// The printing dialogs answered without a display: each call is counted, the
// page set-up dialog confirms or cancels as told (after an optional change
// of the set-up), and the printer dialog hands back a PDF printer writing a
// file in a temporary folder.

#include "PrintDialogs.h"
#include "PrinterSetup.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

namespace reporttest {

class FakePrintDialogs : public Reports::PrintDialogs {
 public:
  FakePrintDialogs() { Reports::PrintDialogs::SetCurrent(this); }
  ~FakePrintDialogs() override { Reports::PrintDialogs::SetCurrent(nullptr); }

  bool PageSetupDialog(Reports::PrinterSetup& setup, QWidget* parent) override {
    ++pageSetupCalls;
    pageSetupParents.push_back(parent);
    setupsShown.push_back(&setup);
    if (changeSetup)
      changeSetup(setup);
    return confirmPageSetup;
  }
  std::unique_ptr<QPrinter> PrinterDialog(const Reports::PrinterSetup& setup, QWidget*) override {
    ++printerCalls;
    if (!confirmPrinter)
      return nullptr;
    outputFile = folder.filePath(QStringLiteral("job%1.pdf").arg(printerCalls));
    return Reports::JobPrinter(setup, outputFile);
  }
  void Preview(const std::vector<const Reports::Document*>&, const Reports::PrinterSetup&, QWidget*) override {
    ++previewCalls;
  }

  bool confirmPageSetup = true;
  bool confirmPrinter = true;
  std::function<void(Reports::PrinterSetup&)> changeSetup;
  int pageSetupCalls = 0;
  int printerCalls = 0;
  int previewCalls = 0;
  std::vector<QWidget*> pageSetupParents;
  std::vector<const Reports::PrinterSetup*> setupsShown;
  QTemporaryDir folder;
  QString outputFile;
};

} // namespace reporttest

#include "Document.h"
#include "PrintJob.h"

#include <QPageLayout>
#include <QPageSize>

namespace reporttest {

// A set-up of US Letter pages with even margins, at dpi with no cap.
inline void useLetter(Reports::PrinterSetup& setup, int dpi, double marginInches = 0,
                      QPageSize::PageSizeId size = QPageSize::Letter) {
  QPrinter& p = setup.Printer();
  if (p.outputFormat() != QPrinter::PdfFormat)
    p.setOutputFormat(QPrinter::PdfFormat);
  p.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait,
                              QMarginsF(marginInches, marginInches, marginInches, marginInches), QPageLayout::Inch));
  p.setResolution(dpi);
  setup.MaxHorizontalResolution = setup.MaxVerticalResolution = -1;
}

// Prints every page of the documents, in order, into one PDF file.
inline bool printToPdf(const std::vector<const Reports::Document*>& documents, const Reports::PrinterSetup& setup,
                       const QString& file) {
  auto printer = Reports::JobPrinter(setup, file);
  Reports::PrintJob job(*printer);
  for (const auto* d : documents)
    job.AddDocument(*d);
  return job.Finish();
}

} // namespace reporttest
