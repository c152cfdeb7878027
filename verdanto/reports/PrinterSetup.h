#pragma once
// A printer set-up: a printer with its paper, orientation and margins (the
// platform's defaults when made) and a cap on the resolution reports are laid
// out at. -1 lifts a cap: the printer's own resolution then counts.

#include <QRectF>

#include <memory>

class QPrinter;

namespace Reports {

class PrinterSetup {
 public:
  PrinterSetup();
  ~PrinterSetup();
  PrinterSetup(const PrinterSetup&) = delete;
  PrinterSetup& operator=(const PrinterSetup&) = delete;

  QPrinter& Printer() { return *printer_; }
  const QPrinter& Printer() const { return *printer_; }

  // The cap a new set-up starts with.
  static constexpr int kDefaultMaxResolution = 300;
  int MaxHorizontalResolution = kDefaultMaxResolution;
  int MaxVerticalResolution = kDefaultMaxResolution;

  // Dots per inch pages are laid out at: the printer's, capped.
  int HorizontalResolution() const;
  int VerticalResolution() const;
  // The printable area of a page, in inches from the paper's corner.
  QRectF PrintableInches() const;
  // Its size in dots at the horizontal resolution.
  QSizeF PrintableDots() const;

 private:
  std::unique_ptr<QPrinter> printer_;
};

} // namespace Reports
