#pragma once
// The page set-ups of printed verification labels and reports, kept for the
// run of the program and never saved: asked through the page set-up dialog
// the first time, and again whenever a page set-up button forces it.

#include "PrinterSetup.h"

#include <memory>

namespace Printing {

// The kept set-ups; empty at start. Only the two getters change them.
extern std::unique_ptr<Reports::PrinterSetup> LabelPageSetup;
extern std::unique_ptr<Reports::PrinterSetup> ReportPageSetup;

// The kept set-up when there is one and forceDialog is false (no dialog).
// Otherwise a fresh set-up with the platform's defaults and no resolution cap
// is shown in the page set-up dialog: confirmed, it replaces the kept one and
// is returned; cancelled, the answer is none and the kept one stays. Every
// caller gets the same object.
Reports::PrinterSetup* GetQCLabelPageSetup(bool forceDialog);
Reports::PrinterSetup* GetReportPageSetup(bool forceDialog);

} // namespace Printing
