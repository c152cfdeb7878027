#include "widgets/SpectralCurvePlot.h"

#include "widgets/SpectralCurve.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

QVector<double> flat(double value) { return QVector<double>(SpectralCurvePlot::kSpectrumSize, value); }

QList<double> majorTicks(const QwtPlot& plot, int axis) {
  return plot.axisScaleDiv(axis).ticks(QwtScaleDiv::MajorTick);
}

} // namespace

TEST(SpectralCurvePlot, TheModesSetTheValueAndWavelengthScales) {
  const struct {
    int mode;
    double upper;
    QList<double> ticks;
  } cases[] = {
      {1, 1, {0, 0.5, 1}},
      {2, 1, {0, 0.5, 1}},
      {0, 1.2, {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2}},
      {5, 1.2, {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2}},
  };
  for (const auto& c : cases) {
    SpectralCurvePlot plot;
    plot.setupPlot(c.mode, true);
    EXPECT_EQ(plot.mode(), c.mode);
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yLeft).upperBound(), c.upper) << c.mode;
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::yRight).upperBound(), c.upper) << c.mode;
    const QList<double> ticks = majorTicks(plot, QwtPlot::yLeft);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.mode;
    for (int i = 0; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9) << c.mode;
    // Qwt puts the ticks of step 100 on its multiples.
    EXPECT_EQ(majorTicks(plot, QwtPlot::xBottom), (QList<double>{400, 500, 600, 700}));
    EXPECT_DOUBLE_EQ(plot.axisScaleDiv(QwtPlot::xBottom).upperBound(), 730);
    EXPECT_TRUE(plot.axisEnabled(QwtPlot::yLeft));
    EXPECT_FALSE(plot.axisEnabled(QwtPlot::yRight));
    EXPECT_EQ(plot.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(plot.autoReplot());
    ASSERT_NE(plot.grid(), nullptr);
    EXPECT_TRUE(plot.grid()->xMinEnabled());
    EXPECT_EQ(plot.grid()->majorPen().style(), Qt::DotLine);
  }
}

TEST(SpectralCurvePlot, TheSpectrumBackgroundAddsARainbowAndAGreyBarInTheAbsoluteMode) {
  SpectralCurvePlot plot;
  plot.spectrumBackground = true;
  plot.setupPlot(0, true);
  EXPECT_TRUE(plot.canvas()->styleSheet().contains(QLatin1String("qlineargradient")));
  EXPECT_TRUE(plot.axisWidget(QwtPlot::yLeft)->isColorBarEnabled());
  EXPECT_DOUBLE_EQ(plot.axisWidget(QwtPlot::yLeft)->colorBarInterval().maxValue(), 1.2);
  SpectralCurvePlot plain;
  plain.setupPlot(0, false);
  EXPECT_FALSE(plain.axisEnabled(QwtPlot::yLeft));
  EXPECT_TRUE(plain.canvas()->styleSheet().isEmpty());
  EXPECT_FALSE(plain.axisWidget(QwtPlot::yLeft)->isColorBarEnabled());
}

TEST(SpectralCurvePlot, TheValueAxisStepFollowsTheLargestValue) {
  const struct {
    double max, step;
  } cases[] = {{150, 20}, {100, 10}, {60, 10}, {30, 5}, {25, 2}, {11, 2}, {10, 1}, {6, 1}, {5, 0.5}, {3, 0.5},
               {2, 0.2}, {0.5, 0.2}};
  for (const auto& c : cases)
    EXPECT_EQ(SpectralCurvePlot::valueAxisStep(c.max), c.step) << c.max;
  SpectralCurvePlot plot;
  plot.setupPlot(0, true);
  plot.setValueAxisMaximum(30);
  EXPECT_EQ(majorTicks(plot, QwtPlot::yLeft), (QList<double>{0, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(majorTicks(plot, QwtPlot::yRight), (QList<double>{0, 5, 10, 15, 20, 25, 30}));
  // A normalised plot keeps 0 … 1.
  SpectralCurvePlot normalised;
  normalised.setupPlot(2, true);
  normalised.setValueAxisMaximum(30);
  EXPECT_EQ(majorTicks(normalised, QwtPlot::yLeft), (QList<double>{0, 0.5, 1}));
}

TEST(SpectralCurvePlot, CurveColoursGoByCountUnlessTheNameNamesAMeasurementCondition) {
  const struct {
    int before;
    const char* name;
    Qt::GlobalColor color;
  } cases[] = {
      {0, "a", Qt::white},         {1, "b", Qt::red},          {5, "c", Qt::magenta},
      {15, "d", Qt::gray},         {16, "seventeenth", Qt::white}, {3, "sample M1", Qt::magenta},
      {0, "M2 and M0", Qt::red},   {7, "M2", Qt::green},       {2, "m1", Qt::green},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpectralCurvePlot::curveColor(c.before, QLatin1String(c.name)), QColor(c.color)) << c.name;
  SpectralCurvePlot plot;
  plot.setupPlot(0, true);
  for (int i = 0; i < 17; ++i)
    plot.addSpectrum(flat(0.5), QStringLiteral("curve %1").arg(i));
  ASSERT_EQ(plot.curves().size(), 17);
  EXPECT_EQ(plot.curves().at(16)->pen().color(), QColor(Qt::white));
  EXPECT_EQ(plot.curves().at(16)->pen().width(), 2);
  EXPECT_TRUE(plot.curves().at(16)->testCurveAttribute(QwtPlotCurve::Fitted));
  EXPECT_EQ(plot.curves().at(16)->yAxis(), int(QwtPlot::yRight));
  EXPECT_EQ(plot.curves().at(16)->symbol(), nullptr);
}

TEST(SpectralCurvePlot, NormalisedModesScaleTheHighestValueToOneOverOnePointOne) {
  const struct {
    QVector<double> values;
    double firstExpected, lastExpected;
  } cases[] = {
      {flat(0), 4 / 4.4, 4 / 4.4},  // lo = 0: the offset is -4
      {[] {
         QVector<double> v = flat(10);
         v[0] = 2;
         v[35] = 12;
         return v;
       }(),
       0, 1 / 1.1},
  };
  for (const auto& c : cases) {
    SpectralCurvePlot plot;
    plot.setupPlot(2, false);
    plot.addSpectrum(c.values, QStringLiteral("x"));
    ASSERT_EQ(plot.curves().size(), 1);
    const QwtSeriesData<QPointF>* samples = plot.curves().first()->data();
    ASSERT_EQ(samples->size(), size_t(36));
    EXPECT_DOUBLE_EQ(samples->sample(0).x(), 380);
    EXPECT_DOUBLE_EQ(samples->sample(35).x(), 730);
    EXPECT_NEAR(samples->sample(0).y(), c.firstExpected, 1e-12);
    EXPECT_NEAR(samples->sample(35).y(), c.lastExpected, 1e-12);
  }
}

TEST(SpectralCurvePlot, AnM1CurveIsDrawnMagentaWhereTheAxisPutsItsValue) {
  SpectralCurvePlot plot;
  plot.resize(500, 360);
  plot.setupPlot(0, true);
  plot.addSpectrum(flat(0.6), QStringLiteral("Paper M1"));
  plot.replot();
  const QImage image = plot.canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  if (!qEnvironmentVariableIsEmpty("WIDGET_SNAPSHOT_DIR"))
    plot.grab().save(qEnvironmentVariable("WIDGET_SNAPSHOT_DIR") + QStringLiteral("/spectral-plot.png"));
  const int expectedRow = qRound(plot.canvasMap(QwtPlot::yLeft).transform(0.6));
  int magenta = 0, offRow = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.blue() > 200 && c.green() < 80) {
        ++magenta;
        if (qAbs(y - expectedRow) > 2)
          ++offRow;
      }
    }
  EXPECT_GT(magenta, image.width() / 2);  // a line across the canvas
  EXPECT_EQ(offRow, 0);
  EXPECT_NEAR(expectedRow, image.height() * (1 - 0.6 / 1.2), 3);
}

TEST(SpectralCurvePlot, ClearingRemovesTheCurvesButKeepsGridAndUvItems) {
  SpectralCurvePlot plot;
  plot.setupPlot(0, true);
  plot.clearCurves();  // nothing to clear
  EXPECT_TRUE(plot.curves().isEmpty());
  plot.showUvMarker(true);
  plot.addSpectrum(flat(0.2), QStringLiteral("a"));
  plot.addSpectrum(flat(0.3), QStringLiteral("b"));
  plot.addSpectrum(QVector<double>(31, 0.3), QStringLiteral("short"));  // not drawn
  EXPECT_EQ(plot.curves().size(), 2);
  plot.clearCurves();
  EXPECT_TRUE(plot.curves().isEmpty());
  const QwtPlotItemList items = plot.itemList();
  EXPECT_EQ(items.size(), 3);
  EXPECT_TRUE(items.contains(plot.grid()));
  EXPECT_TRUE(items.contains(plot.uvMarker()));
  EXPECT_TRUE(items.contains(plot.uvLegendCurve()));
  // Setting up again keeps one grid.
  plot.setupPlot(2, true);
  EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
}

TEST(SpectralCurvePlot, TheUvMarkerIsMadeOnceAndRemovedWithItsLegendCurve) {
  SpectralCurvePlot plot;
  plot.setupPlot(0, true);
  plot.showUvMarker(true);
  QwtPlotMarker* marker = plot.uvMarker();
  ASSERT_NE(marker, nullptr);
  plot.showUvMarker(true);
  EXPECT_EQ(plot.uvMarker(), marker);
  EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotMarker).size(), 1);
  EXPECT_EQ(marker->lineStyle(), QwtPlotMarker::HLine);
  EXPECT_EQ(marker->linePen().color(), QColor(Qt::magenta));
  EXPECT_EQ(marker->linePen().style(), Qt::DashDotLine);
  ASSERT_NE(marker->symbol(), nullptr);
  EXPECT_EQ(marker->symbol()->style(), QwtSymbol::Diamond);
  EXPECT_EQ(marker->symbol()->size(), QSize(10, 10));
  ASSERT_NE(plot.uvLegendCurve(), nullptr);
  EXPECT_EQ(plot.uvLegendCurve()->title().text(), QStringLiteral("UV ON"));
  EXPECT_EQ(plot.uvLegendCurve()->dataSize(), size_t(0));
  EXPECT_EQ(plot.uvLegendCurve()->symbol()->size(), QSize(5, 5));
  plot.showUvMarker(false);
  EXPECT_EQ(plot.uvMarker(), nullptr);
  EXPECT_EQ(plot.uvLegendCurve(), nullptr);
  EXPECT_TRUE(plot.itemList(QwtPlotItem::Rtti_PlotMarker).isEmpty());
  plot.showUvMarker(false);  // nothing left to remove
}

TEST(SpectralCurvePlot, ShowCurveSetsTheItemsVisibility) {
  SpectralCurvePlot plot;
  plot.setupPlot(0, true);
  plot.addSpectrum(flat(0.2), QStringLiteral("a"));
  plot.onShowCurve(plot.curves().first(), false);
  EXPECT_FALSE(plot.curves().first()->isVisible());
  plot.onShowCurve(plot.curves().first(), true);
  EXPECT_TRUE(plot.curves().first()->isVisible());
}
