#include "RealCharts.h"

#include "KvTestChartGeneratorRef.h"
#include "Vantor.h"

#include <QColor>

#include <algorithm>

namespace cxf3charts {

QVector<double> spectrumOf(int64_t patchId, int condition) {
  QVector<double> values;
  for (int w = 0; w < 36; ++w)
    values << 0.05 + 0.02 * w + double(patchId % 997) / 2000.0 + 0.003 * condition + 1e-17 * w;
  return values;
}

QVector<double> labOf(int64_t patchId, int condition) {
  return {20.0 + double(patchId % 71), 0.25 * double(patchId % 40) - 5.0, -1.0 / 3 + condition};
}

int conditionCode(const kvPageGridPtr& page) {
  const QString illumination = page->getProperties().value(QStringLiteral("Illumination")).toString();
  return illumination.size() == 2 && illumination.startsWith(QLatin1Char('M')) ? illumination.mid(1).toInt() : -1;
}

QList<int> conditionsRead(const kvChartMeasurementGrid& chart) {
  QList<int> codes;
  for (int64_t p = 0; p < chart.getPageCount(); ++p)
    for (const kvMeasuredPatchPtr& patch : chart.getPageAtIndex(p)->placedPatches()) {
      const KvColorRefPtr spectrum = patch->getAveragedSpectral();
      if (spectrum && !spectrum->getCoordinates().isEmpty() && !codes.contains(conditionCode(chart.getPageAtIndex(p))))
        codes.append(conditionCode(chart.getPageAtIndex(p)));
    }
  std::sort(codes.begin(), codes.end());
  return codes;
}

void measure(kvChartMeasurementGrid& chart, const Measuring& measuring) {
  for (int64_t p = 0; p < chart.getPageCount(); ++p) {
    const kvPageGridPtr page = chart.getPageAtIndex(p);
    const QString condition = p == chart.getPageCount() - 1 && !measuring.lastPageCondition.isEmpty()
                                  ? measuring.lastPageCondition
                                  : measuring.conditions.at(int(std::min<int64_t>(p, measuring.conditions.size() - 1)));
    if (!page || condition.isEmpty())
      continue;
    // The conditions a page takes with its first reading.
    page->setProperty(QStringLiteral("Profile"), chart.getTestChartName());
    page->setProperty(QStringLiteral("Illumination"), condition);
    page->setProperty(QStringLiteral("MMode"), condition.mid(1));
    page->setProperty(QStringLiteral("UVMode"), QStringLiteral("0"));
    page->setProperty(QStringLiteral("Device"), QStringLiteral("ZaDav 2"));
    page->setProperty(QStringLiteral("Mode"), QStringLiteral("Reflective"));
    page->setProperty(QStringLiteral("Geometry"), QStringLiteral("45:0"));
    page->setProperty(QStringLiteral("Observer"), QStringLiteral("2"));
    page->setProperty(QStringLiteral("Range"), QStringLiteral("380,730"));
    const int code = condition.mid(1).toInt();
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        if (!patch || patch->getIsBlank())
          continue;
        patch->setMeasuredValue(
            std::make_shared<KvColorRef>(labOf(patch->OriginalPatchID, code), Vantor::kvColorSpaceLab),
            QColor(10, 20, 30),
            std::make_shared<KvColorRef>(spectrumOf(patch->OriginalPatchID, code), Vantor::kvColorSpaceSpectral));
      }
  }
  const int64_t clearedPage = measuring.clearedPage == -2 ? chart.getPageCount() - 1 : measuring.clearedPage;
  if (const kvPageGridPtr cleared = chart.getPageAtIndex(clearedPage); clearedPage >= 0 && cleared)
    cleared->clearMeasurements();
}

namespace {

QVector<KvColorRefPtr> cmykColours(int count) {
  QVector<KvColorRefPtr> colours;
  for (int i = 0; i < count; ++i)
    colours << std::make_shared<KvColorRef>(
        QVector<double>{double(i * 7 % 101), double(i * 13 % 101), double(i * 29 % 101), double(i * 3 % 41)},
        Vantor::kvColorSpaceCMYK);
  return colours;
}

// A chart of the chart generator, as the chart selection lays it out.
kvChartMeasurementGridPtr generated(int count, int layout, int paper, int orientation) {
  const QVector<KvColorRefPtr> colours = cmykColours(count);
  auto generator = std::make_shared<KvTestChartGeneratorRef>(&colours);
  if (!generator->isValid())
    return nullptr;
  generator->SetInstrumentLayoutType(layout);
  generator->SetPatchWidthPercent(100);
  generator->SetPatchHeightPercent(100);
  generator->SetDSCABarcode(layout == 13 || layout == 14);
  generator->SetTestChartName(QStringLiteral("Round trip %1").arg(count));
  generator->SetDimensionsUnit(0);
  generator->SetPaperFormat(paper);
  generator->SetPaperOrientation(orientation);
  generator->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
  if (generator->GetNumberOfPages() <= 0 || generator->GetNumberPatchRows() <= 0 ||
      generator->GetNumberPatchColumns() <= 0)
    return nullptr;
  return std::make_shared<kvChartMeasurementGrid>(generator, Vantor::kvColorSpaceCMYK);
}

// A chart of the chart constructor: patches on pages of rows by columns.
kvChartMeasurementGridPtr constructed(int count, int pages, int columns, int rows, int layout, int blank = -1) {
  QStringList names;
  QVector<KvColorRefPtr> references;
  for (int i = 0; i < count; ++i) {
    names << QStringLiteral("P%1").arg(i + 1);
    references << std::make_shared<KvColorRef>(QVector<double>{50.0 + i % 40, 1.25, -2.5}, Vantor::kvColorSpaceLab);
  }
  QVector<KvColorRefPtr> sources = cmykColours(count);
  // A patch without a colour is blank: it is printed empty and takes no reading.
  if (blank >= 0)
    sources[blank] = nullptr;
  auto chart = std::make_shared<kvChartMeasurementGrid>(names, sources, references, pages, columns, rows, layout, false);
  chart->setPaperFormat(2);
  chart->setPaperOrientation(0);
  chart->setTestChartFormat(QStringLiteral("Constructed %1").arg(count));
  chart->setTestChartName(QStringLiteral("Constructed %1").arg(count));
  return chart;
}

} // namespace

QVector<RealChart> realCharts() {
  const Measuring whole{QStringLiteral("whole"), {QStringLiteral("M1")}};
  const Measuring byPage{QStringLiteral("M0 then M2"), {QStringLiteral("M0"), QStringLiteral("M2")}};
  const Measuring threeByPage{QStringLiteral("M0 M1 M2"),
                              {QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")}};
  // Saved part-way: the pages after the first never measured.
  const Measuring firstPageOnly{QStringLiteral("first page only"), {QStringLiteral("M1"), QString()}};
  // The last page measured under a condition of its own, then cleared.
  const Measuring lastCleared{QStringLiteral("M1, last page M2 cleared"), {QStringLiteral("M1")}, -2,
                              QStringLiteral("M2")};
  const Measuring lastClearedOne{QStringLiteral("last page cleared"), {QStringLiteral("M2")}, -2};
  const QVector<Measuring> every{whole, byPage, threeByPage, firstPageOnly, lastCleared, lastClearedOne};

  QVector<RealChart> out;
  const auto add = [&out](const QString& name, const kvChartMeasurementGridPtr& chart, const Measuring& m) {
    if (!chart || chart->getPageCount() <= 0)
      return;
    measure(*chart, m);
    out.append({name + QStringLiteral(", ") + m.name, chart});
  };
  // A chart of several A4 pages for the handheld, a short last page, every
  // way of measuring.
  for (const Measuring& m : every)
    add(QStringLiteral("A4 handheld 150"), generated(150, 4, 2, 0), m);
  // The chart constructor: 30 patches on pages of 3 x 4 (the last 2 x 4),
  // 100 on 6 x 6, and the layouts read page by page and row by row.
  for (const Measuring& m : every)
    add(QStringLiteral("constructed 30 on 3 x 4"), constructed(30, 3, 4, 3, 0), m);
  add(QStringLiteral("constructed 100 on 6 x 6"), constructed(100, 3, 6, 6, 0), lastCleared);
  add(QStringLiteral("constructed 30 with a blank patch"), constructed(30, 3, 4, 3, 0, 4), byPage);
  add(QStringLiteral("constructed 50 read by pages"), constructed(50, 2, 5, 6, 13), byPage);
  add(QStringLiteral("constructed 50 row by row"), constructed(50, 2, 6, 4, 18), byPage);
  // Every instrument layout of the generator on A4, and every paper format
  // with the handheld.
  for (int layout : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18})
    add(QStringLiteral("A4 layout %1").arg(layout), generated(60, layout, 2, 0), whole);
  // (A5 of 90 patches on four pages, the last of one row, is kept as a save
  // of an earlier commit.)
  for (int paper = 1; paper <= 25; ++paper)
    add(QStringLiteral("%1 handheld").arg(Vantor::PaperFormatName(paper)),
        generated(paper == 1 ? 90 : 40, 4, paper, paper % 2), whole);
  return out;
}

} // namespace cxf3charts
