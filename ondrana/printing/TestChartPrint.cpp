#include "TestChartPrint.h"

#include "Customization.h"
#include "MessagePresenter.h"
#include "PIPrint.h"

#include <QApplication>

TestChartPrint::TestChartPrint() = default;

TestChartPrint::~TestChartPrint() = default;

PIPrint& TestChartPrint::printer() {
  if (!printer_) printer_ = std::make_unique<PIPrint>();
  return *printer_;
}

bool TestChartPrint::printable(int colorSpace, QWidget* parent) const {
  if (colorSpace == 0 || colorSpace == 1) return true;
  MessagePresenter::show(MessagePresenter::Kind::Information, parent, Customization::instance()->applicationName(),
                         tr("Application only supports printing RGB or CYMK test charts"));
  return false;
}

void TestChartPrint::printTestChart(const QStringList& files, int colorSpace, int orientation,
                                    const QString& printerName) {
  QWidget* parent = QApplication::activeWindow();
  if (!printable(colorSpace, parent)) return;
  if (files.isEmpty()) {
    MessagePresenter::show(MessagePresenter::Kind::Information, parent, Customization::instance()->applicationName(),
                           tr("No images to print."));
    return;
  }
  // The pages carry their own paper size; the printer the user picks is
  // the platform's default for now, the chart's printer name titles the job.
  printer().print(files, PIPrint::PIColorSpaceCMYK, orientation == 1 ? PIPrint::PILandscape : PIPrint::PIPortrait,
                  PIPrint::PIPaperImage, printerName);
}

void TestChartPrint::pageSetup(int colorSpace, int orientation, const QString& printerName, QWidget* parent) {
  if (!printable(colorSpace, parent)) return;
  printer().runPageSetupDialog(PIPrint::PIColorSpaceCMYK, orientation == 1 ? PIPrint::PILandscape : PIPrint::PIPortrait,
                               PIPrint::PIPaperImage, printerName);
}
