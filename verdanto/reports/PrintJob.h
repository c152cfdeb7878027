#pragma once
// One print job: pages drawn one after another onto a printer, at (0, 0) of
// each sheet, with a new sheet only between pages. Nothing is started until
// the first page, so a job without pages leaves no output behind.

#include <QPicture>

#include <memory>

class QPainter;
class QPrinter;

namespace Reports {

class Document;

class PrintJob {
 public:
  explicit PrintJob(QPrinter& printer);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // A page laid out at dpi dots per inch; scaled when the printer's
  // resolution differs. A printer that cannot start raises runtime_error.
  void AddPage(const QPicture& page, double dpi);
  // Every page of the document, in order.
  void AddDocument(const Document& document);
  int PagesDrawn() const { return pages_; }
  // Ends the job; true when a page was drawn and the printer finished.
  bool Finish();

 private:
  QPrinter& printer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
};

} // namespace Reports
