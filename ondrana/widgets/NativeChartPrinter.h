#pragma once
// The print session of the chart printer: prints a chart's page images (one
// TIFF file a page) through the platform's print system, with colour
// management by the system switched off so that the chart's device values
// reach the paper as they are.
//
// RGB pages are drawn into the printer at the image's physical size (pixels
// divided by its resolution), centred on the paper and never scaled, as the
// colour target tags them. CMYK pages for a printer queue become PostScript
// documents, one job a page, for a queue that takes PostScript; for a PDF or
// a file they are drawn as RGB pages are. Every list printed is laid on the
// virtual press, where the simulated instruments read the newest print.
//
// One printer object serves the session's whole life, so the paper, scale
// and printer chosen in one call stay for the next.

#include "settings/PrintColorTarget.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class ChartPrintDialogs;
class PostScriptQueue;
class QPainter;

namespace pressel {
struct PageImage;
}

class NativeChartPrinter {
  Q_DECLARE_TR_FUNCTIONS(NativeChartPrinter)

 public:
  // With the process's current dialogs and PostScript queue.
  NativeChartPrinter();
  NativeChartPrinter(std::shared_ptr<ChartPrintDialogs> dialogs, std::shared_ptr<PostScriptQueue> queue);
  ~NativeChartPrinter();
  NativeChartPrinter(const NativeChartPrinter&) = delete;
  NativeChartPrinter& operator=(const NativeChartPrinter&) = delete;

  void setOrientation(bool landscape);
  // An empty name leaves the printer and answers true; an unknown one leaves
  // it and answers false. Names are UTF-8.
  bool selectPrinter(const std::string& name);
  // Selects the printer, then shows the page set-up dialog; true when
  // confirmed.
  bool runPageLayout(const std::string& name);
  // The print dialog over the printer's first to last page; true when
  // confirmed.
  bool runPrintPanel();
  // Page p (from 1) is file p - 1 (UTF-8 paths). True when printing failed;
  // false when it succeeded and when the user cancelled the print dialog.
  bool print(const std::vector<std::string>& pages, const std::string& printerName, bool cmyk);
  // What made the last print fail, in words for the user; empty after a
  // print that worked or was cancelled.
  QString lastFailure() const { return failure_; }
  // True when the user cancelled the print dialog of the last print.
  bool lastCancelled() const { return cancelled_; }

  QPrinter& printer() { return printer_; }

 private:
  bool printPages(const std::vector<std::string>& pages, bool cmyk);
  // The named paper a chart page was laid out on, offered for the print.
  void takePaperOf(const std::string& page);
  bool drawPages(const std::vector<pressel::PageImage>& images, bool cmyk);
  void drawImage(QPainter& painter, const pressel::PageImage& page, bool cmyk);
  // An empty text when the page went to the queue, else what went wrong.
  QString printCmykPage(const std::string& page, const QString& queue, const QString& folder, int number);
  // Keeps what the user is told of a failed print; answers true (failed).
  bool failWith(const QString& told);

  std::shared_ptr<ChartPrintDialogs> dialogs_;
  std::shared_ptr<PostScriptQueue> queue_;
  PrintColorTarget colorTarget_;
  QPrinter printer_{QPrinter::HighResolution};
  QString failure_;
  bool cancelled_ = false;
};
