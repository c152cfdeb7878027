/*
 * Checks a print request for a test chart and passes it to the native printer object, then turns
 * the outcome into a Result. Page set-up and printing share that one object, so the layout
 * confirmed in pageSetup() is at hand for a later print. Problems are logged, and printing also
 * shows them to the user.
 */
#include "widgets/TestChartPrint.h"

#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "widgets/NativeChartPrinter.h"

#include <QApplication>

#include <string>
#include <vector>

namespace testchartprint {

// Text for the log; the message box in printTestChart() has its own translated wording, to be
// changed along with it.
const char kOnlyRgbOrCmyk[] = "Application only supports printing RGB or CYMK test charts";

} // namespace testchartprint

TestChartPrint::TestChartPrint() : printer_(std::make_unique<NativeChartPrinter>()) {}

// Defined here, where NativeChartPrinter is a complete type, as unique_ptr needs in order to
// delete it.
TestChartPrint::~TestChartPrint() = default;

void TestChartPrint::pageSetup(int colorSpace, int orientation, const QString& printerName) {
  if (colorSpace != 0 && colorSpace != 1) {
    logError(LOG_LOCATION, QLatin1String(testchartprint::kOnlyRgbOrCmyk));
    return;
  }
  // Set before the layout dialog runs; any value other than 0 counts as the second orientation.
  printer_->setOrientation(orientation != 0);
  // What the user confirms stays in the session; a cancel changes nothing.
  printer_->runPageLayout(printerName.toStdString());
}

TestChartPrint::Result TestChartPrint::printTestChart(const QStringList& files, int colorSpace, int orientation,
                                                      const QString& printerName) {
  if (files.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No images to print."));
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Error"), tr("No images to print."));
    return Result::Failed;
  }
  if (colorSpace != 0 && colorSpace != 1) {
    logError(LOG_LOCATION, QLatin1String(testchartprint::kOnlyRgbOrCmyk));
    MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Error"),
                              tr("Application only supports printing RGB or CYMK test charts."));
    return Result::Failed;
  }
  // Past the check colorSpace is 0 or 1, so this comparison is true for CMYK and false for RGB.
  return printChartImages(files, orientation, printerName, colorSpace == 1);
}

TestChartPrint::Result TestChartPrint::printChartImages(const QStringList& files, int orientation,
                                                        const QString& printerName, bool cmyk) {
  std::vector<std::string> pages;
  pages.reserve(static_cast<size_t>(files.size()));
  for (const QString& file : files) pages.push_back(file.toStdString());
  // The chart's orientation holds over one chosen in the page set-up.
  printer_->setOrientation(orientation != 0);
  // A false return covers both a finished and a cancelled print, which lastCancelled() tells
  // apart; true leads on to the failure message.
  if (!printer_->print(pages, printerName.toStdString(), cmyk))
    return printer_->lastCancelled() ? Result::Cancelled : Result::Printed;
  // The session logged the details; the user learns what failed and that
  // the chart is still there to print again.
  logError(LOG_LOCATION, QStringLiteral("Printing the test chart failed (%1 pages).").arg(files.size()));
  MessagePresenter::warning(MessagePresenter::ownerWindow(), tr("Error"),
                            tr("The test chart was not printed.\n\n%1\n\nThe chart is kept: print it again when "
                               "the printer is ready.")
                                .arg(printer_->lastFailure()));
  return Result::Failed;
}
