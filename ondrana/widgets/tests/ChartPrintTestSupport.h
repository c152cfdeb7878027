#pragma once
// What tests of chart printing stand in for: the print dialogs, answered as a
// user would (confirm, cancel, print into a PDF file, a page range, the queue
// chosen), and the PostScript queues, whose jobs are recorded with their
// documents. PrintIntoPdf installs both for the chart printers made while it
// lives.

#include "widgets/ChartPrintDialogs.h"
#include "widgets/PostScriptQueue.h"

#include <QFile>
#include <QPrinter>

#include <memory>
#include <vector>

namespace chartprinttest {

class ScriptedDialogs : public ChartPrintDialogs {
 public:
  bool runPageSetup(QPrinter& printer) override {
    ++pageSetups;
    setupPrinterName = printer.printerName();
    if (setupOrientation) printer.setPageOrientation(*setupOrientation);
    return confirmSetup;
  }
  bool runPrint(QPrinter& printer) override {
    ++prints;
    offeredFrom = printer.fromPage();
    offeredTo = printer.toPage();
    if (!confirmPrint) return false;
    if (!pdf.isEmpty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
    }
    if (from > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(from, to);
    }
    return true;
  }

  QString pdf;  // the file "Print to PDF" writes; empty: the printer as it is
  int from = 0, to = 0;  // a page range typed in the dialog; 0: all pages
  bool confirmPrint = true, confirmSetup = true;
  const QPageLayout::Orientation* setupOrientation = nullptr;  // chosen in the page set-up
  int prints = 0, pageSetups = 0;
  int offeredFrom = 0, offeredTo = 0;
  QString setupPrinterName;
};

class RecordingQueue : public PostScriptQueue {
 public:
  struct Job {
    QString printer, title;
    QByteArray document;
    Options options;
  };
  QString queueFor(const QPrinter& printer) override {
    return queue.isEmpty() ? CupsPostScriptQueue().queueFor(printer) : queue;
  }
  bool acceptsPostScript(const QString& printer) override {
    asked << printer;
    return postScript;
  }
  bool submit(const QString& printer, const QString& file, const QString& title, const Options& options) override {
    if (!takesJobs) return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    jobs.push_back({printer, title, f.readAll(), options});
    files << file;
    return true;
  }

  QString queue;  // the queue chosen in the print dialog; empty: none (a file)
  bool postScript = true;
  bool takesJobs = true;  // false: a queue that refuses every job
  QStringList asked, files;
  std::vector<Job> jobs;
};

struct PrintIntoPdf {
  explicit PrintIntoPdf(const QString& pdf) {
    dialogs->pdf = pdf;
    ChartPrintDialogs::replace(dialogs);
    PostScriptQueue::replace(queue);
  }
  ~PrintIntoPdf() {
    ChartPrintDialogs::replace(nullptr);
    PostScriptQueue::replace(nullptr);
  }
  PrintIntoPdf(const PrintIntoPdf&) = delete;
  PrintIntoPdf& operator=(const PrintIntoPdf&) = delete;

  std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
  std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
};

} // namespace chartprinttest
