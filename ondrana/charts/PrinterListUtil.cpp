#include "PrinterListUtil.h"

#include <QPrinterInfo>

#include <optional>

namespace {

std::optional<QList<PrinterListEntry>>& printerListStore() {
  static std::optional<QList<PrinterListEntry>> list;
  return list;
}

QList<PrinterListEntry> printerListFromSystem() {
  QList<PrinterListEntry> list;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
    PrinterListEntry entry;
    entry.name = info.printerName();
    entry.driverName = info.makeAndModel();
    // The platform list says nothing about the inks; a driver that names
    // PostScript is the one hint it gives.
    entry.isPostScript = entry.driverName.contains(QLatin1String("PostScript"), Qt::CaseInsensitive);
    list << entry;
  }
  return list;
}

} // namespace

const QList<PrinterListEntry>& PrinterListUtil::printers() {
  auto& store = printerListStore();
  if (!store) store = printerListFromSystem();
  return *store;
}

bool PrinterListUtil::isCMYKPrinter(const QString& name) {
  for (const PrinterListEntry& entry : printers())
    if (entry.name == name) return entry.isCMYK;
  return false;
}

void PrinterListUtil::setPrinters(const QList<PrinterListEntry>& printers) { printerListStore() = printers; }
