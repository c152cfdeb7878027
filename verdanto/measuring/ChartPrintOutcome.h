#pragma once
// What the user is told after a chart went to the chart printer. Without a
// printer nothing comes out of any machine, so the program says so, and
// where the pages went instead: the simulated instruments' virtual press.

#include <QString>
#include <QStringList>

#include <cstdint>

class PIPrint;

// The message for the chart printer's result; empty when the chart printed.
// pressFolder is where the print was laid on the virtual press, or empty.
QString chartPrintOutcome(int64_t result, const QString& pressFolder);

// Prints the pages with the printer object and returns the message for the
// outcome (empty when it printed).
QString printChartPages(PIPrint& printer, const QStringList& pages, int64_t orientation, int64_t paperSize,
                        const QString& name);
