#include "Printing.h"

#include "ConfigurationUtilities.h"
#include "PrintDialogs.h"
#include "PrinterSetup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace Printing {

std::unique_ptr<Reports::PrinterSetup> LabelPageSetup;
std::unique_ptr<Reports::PrinterSetup> ReportPageSetup;

namespace {

Reports::PrinterSetup* pageSetup(std::unique_ptr<Reports::PrinterSetup>& kept, bool forceDialog) {
  if (kept && !forceDialog)
    return kept.get();
  auto fresh = std::make_unique<Reports::PrinterSetup>();
  fresh->MaxHorizontalResolution = -1;
  fresh->MaxVerticalResolution = -1;
  // The North American region prints on US Letter and measures in inches;
  // the printer's own default follows the desktop's language instead.
  if (ConfigurationUtilities::currentRegion == QLatin1String("NA")) {
    QPageLayout layout = fresh->Printer().pageLayout();
    layout.setUnits(QPageLayout::Inch);
    layout.setPageSize(QPageSize(QPageSize::Letter));
    fresh->Printer().setPageLayout(layout);
  }
  // Free-standing: no parent window.
  if (!Reports::PrintDialogs::Current().PageSetupDialog(*fresh, nullptr))
    return nullptr;
  kept = std::move(fresh);
  return kept.get();
}

} // namespace

Reports::PrinterSetup* GetQCLabelPageSetup(bool forceDialog) { return pageSetup(LabelPageSetup, forceDialog); }

Reports::PrinterSetup* GetReportPageSetup(bool forceDialog) { return pageSetup(ReportPageSetup, forceDialog); }

} // namespace Printing
