/*
 * Builds a chart generator from colour handles, gives it a fixed page layout through a series of
 * engine calls, and renders, marks or prints the result. The generator has to exist before the
 * layout, so createChart makes it first and stops if that fails. Rendering remembers its size,
 * which lets a refresh draw the page again after the marks have changed.
 */
#include "printing/HoleyCheckerChart.h"
#include "ExportedFunctions.h"

#include "widgets/ChartEngineCalls.h"
#include "core/Logger.h"
#include "core/Settings.h"
#include "widgets/TestChartPrint.h"
#include "core/UniStringHolder.h"

#include <QCoreApplication>
#include <QStringList>

HoleyCheckerChart::HoleyCheckerChart() : printer_(std::make_unique<TestChartPrint>()) {}

HoleyCheckerChart::~HoleyCheckerChart() = default;

bool HoleyCheckerChart::createChart(const int64_t* colors, int count) {
  if (!makeGenerator(colors, count))
    return false;
  return setupLayout();
}

bool HoleyCheckerChart::setupLayout() {
  using chartengine::engine;
  const int64_t chart = generator();
  int64_t status = 0;
  // The holder is a member so that the string outlives this method; the next layout replaces it.
  infoFormat_ = std::make_unique<UniStringHolder>(
      QCoreApplication::translate("QObject", "Ondrana Test Chart Page: %d of %d; Size: %.3lg x %.3lg %s"));
  engine().call(VDT_FN(KvTestChartGeneratorSetInfoFormat), chart, infoFormat_->handle(),
                &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error occurred setting Chart Info string: %1").arg(status));
    return false;
  }
  struct Step {
    vdt::binder::Exported<void(int64_t, int32_t, int64_t*)> call;
    int32_t value;
    const char* failure;
  };
  // These three settings share one call signature, so they run from a table, in this order. The
  // first non-zero status logs its own message and ends the layout, leaving the later settings and
  // the margins unset.
  const Step steps[] = {
      {VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), kTargetLayout, "Error setting the Tabula chart layout: %1"},
      {VDT_FN(KvTestChartGeneratorSetPaperOrientation), 0, "Error setting the paper orientation: %1"},
      {VDT_FN(KvTestChartGeneratorSetPaperFormat), kLetterPaper, "Error setting the paper type: %1"},
  };
  for (const Step& step : steps) {
    engine().call(step.call, chart, step.value, &status);
    if (status != 0) {
      logError(LOG_LOCATION, QString::fromLatin1(step.failure).arg(status));
      return false;
    }
  }
  engine().call(VDT_FN(KvTestChartGeneratorSetPrintMargins), chart,
                0.0, 0.0, 0.0, 0.0, &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting the print margins: %1").arg(status));
    return false;
  }
  return true;
}

QPixmap HoleyCheckerChart::pagePixmap(int width, int height) {
  if (!hasGenerator())
    return lastPageImage();
  // Stored before rendering so that refreshPagePixmap can repeat the same size.
  previewSize_ = QSize(width, height);
  createPageImage(width, height);
  return lastPageImage();
}

QPixmap HoleyCheckerChart::refreshPagePixmap() {
  // Before the first preview there is no size to render again at.
  if (previewSize_.isEmpty())
    return lastPageImage();
  return pagePixmap(previewSize_.width(), previewSize_.height());
}

TestChartPrint::Result HoleyCheckerChart::print(const QString& imagePath, int engineColorSpace) {
  return printer_->printTestChart(QStringList{imagePath}, deviceColorSpaceForColorSpace(engineColorSpace), 0,
                                  QString());
}

void HoleyCheckerChart::setGamutWarnings(const std::vector<int>& marks) {
  if (!hasGenerator())
    return;
  // The engine takes 32-bit values, hence the copy. An empty list is passed as a null pointer with
  // count 0, which clears the marks. The picture is not rendered again here; refreshPagePixmap
  // does that.
  const std::vector<int32_t> values(marks.begin(), marks.end());
  int64_t status = 0;
  chartengine::engine().call(VDT_FN(KvChartGeneratorSetGamutWarning), generator(), values.empty() ? nullptr : values.data(),
      int32_t(values.size()), &status);
  if (status != 0)
    logError(LOG_LOCATION, QStringLiteral("Error setting the out-of-gamut marks: %1").arg(status));
}
