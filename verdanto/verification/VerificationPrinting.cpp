// The panel's print commands: labels and validation reports of every
// tolerance set of the group, all run first, then drawn into one job.
#include "VerificationPrinter.h"

#include "Document.h"
#include "Localize.h"
#include "PrintDialogs.h"
#include "PrintJob.h"
#include "PrinterSetup.h"
#include "Printing.h"
#include "QCLabel.h"
#include "ValidationReport.h"

#include <QLineEdit>
#include <QPrinter>

namespace {

// Switches label mode off again in every set a label print reached, however
// the command ends, so that a later run of the set as a report or an export
// does not run it as a label.
struct LabelModeReset {
  std::vector<QCPtr> reached;
  ~LabelModeReset() {
    for (const QCPtr& set : reached)
      set->setIsLabel(false);
  }
};

} // namespace

void VerificationPrinter::LabelPageSetup_Action() { Printing::GetQCLabelPageSetup(true); }

void VerificationPrinter::ReportPageSetup_Action() { Printing::GetReportPageSetup(true); }

void VerificationPrinter::tellRunFailed() {
  dialogs_->showMessage(Localize::lookup(QStringLiteral("VerificationPrinter.klRunFailed"),
                                         QStringLiteral("The verification results could not be laid out for "
                                                        "printing. Nothing was printed.")));
}

void VerificationPrinter::printDocuments(QPrinter& printer, const std::vector<Reports::Document>& documents,
                                         bool firstPageOnly) {
  Reports::PrintJob job(printer);
  for (const Reports::Document& document : documents) {
    const int last = firstPageOnly ? std::min(1, document.PageCount()) : document.PageCount();
    for (int n = 1; n <= last; ++n)
      job.AddPage(document.Page(n), document.Dpi());
  }
  // Nothing drawn: the job was never started and nothing reaches the printer.
  if (job.PagesDrawn() == 0)
    return;
  if (!job.Finish())
    dialogs_->showMessage(Localize::lookup(QStringLiteral("VerificationPrinter.klPrintFailed"),
                                           QStringLiteral("The print job could not be completed.")));
}

void VerificationPrinter::PrintLabel_Action() {
  const QCGroupPtr group = groupOrMessage();
  if (!group)
    return;
  Reports::PrinterSetup* const setup = Printing::GetQCLabelPageSetup(false);
  if (!setup)
    return;
  const std::unique_ptr<QPrinter> printer = Reports::PrintDialogs::Current().PrinterDialog(*setup, nullptr);
  if (!printer)
    return;

  std::vector<Reports::Document> documents;
  LabelModeReset reset;
  for (int64_t i = 0; i <= group->maxQCs(); ++i) {
    const QCPtr set = group->fetchQC(i);
    set->SetCustomFields(customerName_->text(), deviceName_->text(), deviceSerialNumber_->text());
    QCLabel label;
    set->setIsLabel(true);
    reset.reached.push_back(set);
    if (!label.Run(set.get(), setup)) {
      tellRunFailed();
      return;
    }
    documents.push_back(label.Document());
  }
  printDocuments(*printer, documents, true);
}

void VerificationPrinter::PrintReport_Action() {
  const QCGroupPtr group = groupOrMessage();
  if (!group)
    return;
  Reports::PrinterSetup* const setup = Printing::GetReportPageSetup(false);
  if (!setup)
    return;
  const std::unique_ptr<QPrinter> printer = Reports::PrintDialogs::Current().PrinterDialog(*setup, nullptr);
  if (!printer)
    return;

  std::vector<Reports::Document> documents;
  for (int64_t i = 0; i <= group->maxQCs(); ++i) {
    const QCPtr set = group->fetchQC(i);
    set->SetCustomFields(customerName_->text(), deviceName_->text(), deviceSerialNumber_->text());
    ValidationReport report;
    set->setIsLabel(false);
    if (!report.Run(set.get(), setup)) {
      tellRunFailed();
      return;
    }
    documents.push_back(report.Document());
  }
  printDocuments(*printer, documents, false);
}
