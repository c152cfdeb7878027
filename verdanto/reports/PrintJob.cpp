#include "PrintJob.h"

#include "Document.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace Reports {

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {}

PrintJob::~PrintJob() {
  if (painter_ && painter_->isActive())
    painter_->end();
}

void PrintJob::AddPage(const QPicture& page, double dpi) {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_))
      throw std::runtime_error("PrintJob: the printer cannot start the job");
  } else if (!printer_.newPage()) {
    throw std::runtime_error("PrintJob: the printer cannot start a new page");
  }
  painter_->save();
  // Playing a picture scales it by the device's dots per inch over the
  // picture's own (the screen's); the page is in dots already, so that is
  // undone, and a page laid out at another resolution is scaled to this one.
  const double factor = (dpi > 0 ? printer_.resolution() / dpi : 1) * page.logicalDpiX() /
                        double(std::max(1, printer_.logicalDpiX()));
  if (factor != 1)
    painter_->scale(factor, factor);
  painter_->drawPicture(0, 0, page);
  painter_->restore();
  ++pages_;
}

void PrintJob::AddDocument(const Document& document) {
  for (int n = 1; n <= document.PageCount(); ++n)
    AddPage(document.Page(n), document.Dpi());
}

bool PrintJob::Finish() {
  if (!painter_)
    return false;
  const bool ok = painter_->end();
  painter_.reset();
  return ok && printer_.printerState() != QPrinter::Error;
}

} // namespace Reports
