/*
 * Screens chart print jobs by colour space and passes the accepted ones to a single native print
 * session. Page set-up and printing both admit colour spaces 0 and 1 alone, and both set the
 * orientation before they start the session's work. On the way to the session the colour space
 * shrinks to a CMYK flag and the file names become standard strings in their given order.
 */
#include "TestChartPrint.h"

#include "Logger.h"
#include "MessagePresenter.h"
#include "NativeChartPrinter.h"

#include <QApplication>

#include <string>
#include <vector>

namespace testchartprint {

const char kOnlyRgbOrCmyk[] = "Application only supports printing RGB or CYMK test charts";

} // namespace testchartprint

TestChartPrint::TestChartPrint() : printer_(std::make_unique<NativeChartPrinter>()) {}

// Defaulted here and not in the header, because the unique_ptr's deleter needs NativeChartPrinter
// as a complete type and the header only forward-declares it.
TestChartPrint::~TestChartPrint() = default;

void TestChartPrint::pageSetup(int colorSpace, int orientation, const QString& printerName) {
  // A refusal here is only logged, with no message box, and the dialog stays closed.
  if (colorSpace != 0 && colorSpace != 1) {
    logError(LOG_LOCATION, QLatin1String(testchartprint::kOnlyRgbOrCmyk));
    return;
  }
  printer_->setOrientation(orientation != 0);
  // What the user confirms stays in the session; a cancel changes nothing.
  printer_->runPageLayout(printerName.toStdString());
}

void TestChartPrint::printTestChart(const QStringList& files, int colorSpace, int orientation,
                                    const QString& printerName) {
  if (files.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No images to print."));
    MessagePresenter::warning(QApplication::activeWindow(), tr("Error"), tr("No images to print."));
    return;
  }
  if (colorSpace != 0 && colorSpace != 1) {
    logError(LOG_LOCATION, QLatin1String(testchartprint::kOnlyRgbOrCmyk));
    MessagePresenter::warning(QApplication::activeWindow(), tr("Error"),
                              tr("Application only supports printing RGB or CYMK test charts."));
    return;
  }
  // Only 0 and 1 get this far, so a false flag means RGB.
  printChartImages(files, orientation, printerName, colorSpace == 1);
}

void TestChartPrint::printChartImages(const QStringList& files, int orientation, const QString& printerName,
                                      bool cmyk) {
  std::vector<std::string> pages;
  pages.reserve(static_cast<size_t>(files.size()));
  for (const QString& file : files) pages.push_back(file.toStdString());
  // The chart's orientation holds over one chosen in the page set-up.
  printer_->setOrientation(orientation != 0);
  // The session logs what failed; nothing more is told the user.
  if (printer_->print(pages, printerName.toStdString(), cmyk))
    logError(LOG_LOCATION, QStringLiteral("Printing the test chart failed (%1 pages).").arg(files.size()));
}
