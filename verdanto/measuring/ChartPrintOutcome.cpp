/*
 * Turns the printer's result code into the localised text for the user: the pages are printed
 * first, then the code picks the message.
 */
#include "ChartPrintOutcome.h"

#include "Localize.h"
#include "PIPrint.h"

#include <QDir>

QString chartPrintOutcome(int64_t result, const QString& pressFolder) {
  if (result == PIPrint::PIOK)
    return QString();
  if (result == PIPrint::PINoPrinter) {
    if (pressFolder.isEmpty())
      return Localize::lookup(QStringLiteral("ChartPrinting.klNoPrinter"),
                              QStringLiteral("No printer is set up: the chart was not printed."));
    // The path goes in after the lookup, so a translated text needs its own %1 or the folder is
    // lost.
    return Localize::lookup(QStringLiteral("ChartPrinting.klNoPrinterVirtualPress"),
                            QStringLiteral("No printer is set up, so the chart was not printed on paper. Its pages "
                                           "were laid on the virtual press, where the simulated instruments measure "
                                           "them:\n%1"))
        .arg(QDir::toNativeSeparators(pressFolder));
  }
  // Any code other than PIOK and PINoPrinter ends here, with no detail of the cause.
  return Localize::lookup(QStringLiteral("ChartPrinting.klPrintFailed"),
                          QStringLiteral("The chart could not be printed."));
}

QString printChartPages(PIPrint& printer, const QStringList& pages, int64_t orientation, int64_t paperSize,
                        const QString& name) {
  const int64_t result = printer.print(pages, PIPrint::PIColorSpaceCMYK, orientation, paperSize, name);
  // The folder is read after print returns, and only for PINoPrinter, the one result whose message
  // uses it.
  return chartPrintOutcome(result, result == PIPrint::PINoPrinter ? printer.pressFolder() : QString());
}
