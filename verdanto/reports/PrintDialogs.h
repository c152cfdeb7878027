#pragma once
// The printing dialogs the reports need, behind one interface so that the
// commands run without a display in tests: the page set-up dialog, the
// printer dialog that yields the printer of a job, and a preview of pages.

#include <QString>

#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace Reports {

class Document;
class PrinterSetup;

class PrintDialogs {
 public:
  virtual ~PrintDialogs();

  // A modal page set-up dialog for the set-up, free-standing when parent is
  // null (Qt's dialogs still stand in front of the window they are opened
  // from); true when the user confirms (the set-up then holds the choice).
  virtual bool PageSetupDialog(PrinterSetup& setup, QWidget* parent = nullptr) = 0;
  // The printer dialog of a job on the set-up's pages: the printer to draw
  // the job on, laid out as the set-up and at its resolution; none when the
  // user cancels.
  virtual std::unique_ptr<QPrinter> PrinterDialog(const PrinterSetup& setup, QWidget* parent = nullptr) = 0;
  // Shows the pages of the documents in order, for inspection.
  virtual void Preview(const std::vector<const Document*>& documents, const PrinterSetup& setup,
                       QWidget* parent = nullptr) = 0;

  // The dialogs in use: Qt's own unless a replacement is installed.
  static PrintDialogs& Current();
  // Installs a replacement (not owned); null restores Qt's dialogs.
  static void SetCurrent(PrintDialogs* dialogs);
};

class QtPrintDialogs final : public PrintDialogs {
 public:
  bool PageSetupDialog(PrinterSetup& setup, QWidget* parent) override;
  std::unique_ptr<QPrinter> PrinterDialog(const PrinterSetup& setup, QWidget* parent) override;
  void Preview(const std::vector<const Document*>& documents, const PrinterSetup& setup, QWidget* parent) override;
};

// A printer for a job on the set-up's pages: its page layout, at its
// resolution; writing a PDF file when one is named. What the printer dialog
// starts from.
std::unique_ptr<QPrinter> JobPrinter(const PrinterSetup& setup, const QString& pdfFile = QString());

} // namespace Reports
