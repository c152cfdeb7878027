/*
 * Derives layout resolution and printable size from the owned printer at each call, so a changed
 * page layout or cap takes effect at once.
 */
#include "PrinterSetup.h"

#include <QPrinter>

#include <algorithm>

namespace Reports {

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

namespace {
// A cap of 300 turns 1200 into 300 and leaves 203 as it is; a cap of 0 gives 1.
int capped(int resolution, int cap) { return cap < 0 ? resolution : std::max(1, std::min(resolution, cap)); }
} // namespace

int PrinterSetup::HorizontalResolution() const { return capped(printer_->resolution(), MaxHorizontalResolution); }

int PrinterSetup::VerticalResolution() const { return capped(printer_->resolution(), MaxVerticalResolution); }

QRectF PrinterSetup::PrintableInches() const { return printer_->pageLayout().paintRect(QPageLayout::Inch); }

QSizeF PrinterSetup::PrintableDots() const { return PrintableInches().size() * HorizontalResolution(); }

} // namespace Reports
