#pragma once
// What the chart printer asks of its user, behind an interface so that it
// prints without a display in tests: the page set-up dialog and the print
// dialog, both modal over the printer's settings. The program's own are Qt's
// dialogs over the application's active window; a replacement stands for
// them process-wide (as the message presenter does for message boxes).

#include <memory>

class QPrinter;

class ChartPrintDialogs {
 public:
  virtual ~ChartPrintDialogs() = default;
  // Paper, orientation and margins of the printer; true when confirmed.
  virtual bool runPageSetup(QPrinter& printer) = 0;
  // Printer, output file, copies and the page range within the printer's
  // first and last page; true when confirmed.
  virtual bool runPrint(QPrinter& printer) = 0;

  // The dialogs the chart printers made from now on use; an empty pointer
  // restores Qt's.
  static std::shared_ptr<ChartPrintDialogs> current();
  static void replace(std::shared_ptr<ChartPrintDialogs> dialogs);
};

class ChartPrintQtDialogs : public ChartPrintDialogs {
 public:
  bool runPageSetup(QPrinter& printer) override;
  bool runPrint(QPrinter& printer) override;
};
