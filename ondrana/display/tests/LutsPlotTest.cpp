/*
 * Checks a square plot of three colour curves, from its setup through its data to the spacing of
 * its axis labels. Each test builds its own plot and calls initPlot before it touches a curve, and
 * the curves are addressed by index, 0 for red, 1 for green and 2 for blue. The layout tests
 * follow a fixed order: axis font, initPlot, resize, show, then the event loop. Only after that do
 * they read the ticks, because the label step depends on both the font and the final size.
 */
#include "display/LutsPlot.h"

#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(LutsPlot, InitPlotGivesTheThreeFittedCurvesOnABlackGrid) {
  LutsPlot plot;
  plot.initPlot();
  plot.initPlot();  // once more: still one grid and three curves
  EXPECT_EQ(plot.canvasBackground().color(), QColor(Qt::black));
  ASSERT_NE(plot.grid(), nullptr);
  EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
  EXPECT_EQ(plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 3);
  const char* names[] = {"CurveR", "CurveG", "CurveB"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(plot.curve(i), nullptr);
    EXPECT_EQ(plot.curve(i)->title().text(), names[i]);
    // Red is drawn smoothed through its points; green and blue keep their
    // fitter but join the points with straight segments.
    EXPECT_EQ(plot.curve(i)->testCurveAttribute(QwtPlotCurve::Fitted), i == 0);
    EXPECT_NE(dynamic_cast<QwtSplineCurveFitter*>(plot.curve(i)->curveFitter()), nullptr);
    EXPECT_EQ(plot.curve(i)->yAxis(), int(QwtPlot::yRight));
  }
  // An index past the three curves gives null.
  EXPECT_EQ(plot.curve(3), nullptr);
  EXPECT_EQ(plot.objectName(), "_LutsPlot");
  EXPECT_EQ(plot.contextMenuPolicy(), Qt::NoContextMenu);
  for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft, QwtPlot::yRight}) {
    const QwtScaleDiv& div = plot.axisScaleDiv(axis);
    EXPECT_DOUBLE_EQ(div.lowerBound(), 0);
    EXPECT_DOUBLE_EQ(div.upperBound(), 256);
    // Steps of 32 from 0 to 256 make 256 / 32 + 1 = 9 ticks.
    EXPECT_EQ(div.ticks(QwtScaleDiv::MajorTick).size(), 9);
  }
  plot.setCurve(1, {0, 64, 128, 192, 255});
  EXPECT_EQ(plot.curve(1)->dataSize(), 5u);
  // The values are spread over the full axis: the last of five lies at 256, not at its index 4.
  EXPECT_DOUBLE_EQ(plot.curve(1)->sample(4).x(), 256);
  plot.setCurve(0, {1});  // a single value draws nothing
  EXPECT_EQ(plot.curve(0)->dataSize(), 0u);
}

TEST(LutsPlot, CurvesTakeTheirPointsAndACountOfZeroClearsThem) {
  LutsPlot plot;
  plot.initPlot();
  std::vector<double> x(256), y(256);
  for (int i = 0; i < 256; ++i) {
    x[size_t(i)] = i;
    // A gamma curve that runs from 0 to 255; y[2] is about 28, far from its x of 2, so swapped
    // coordinates would show.
    y[size_t(i)] = 255.0 * std::pow(i / 255.0, 1 / 2.2);
  }
  plot.setRedCurve(x.data(), y.data(), 256);
  plot.setGreenCurve(x.data(), y.data(), 256);
  // The count decides how much of the arrays is taken, here the first three of 256 points.
  plot.setBlueCurve(x.data(), y.data(), 3);
  EXPECT_EQ(plot.curve(0)->dataSize(), 256u);
  EXPECT_EQ(plot.curve(1)->dataSize(), 256u);
  ASSERT_EQ(plot.curve(2)->dataSize(), 3u);
  EXPECT_DOUBLE_EQ(plot.curve(2)->sample(2).y(), y[2]);
  EXPECT_TRUE(plot.autoReplot());
  plot.setGreenCurve(x.data(), y.data(), 0);
  EXPECT_EQ(plot.curve(1)->dataSize(), 0u);
  // A negative count clears the curve just as zero does.
  plot.setRedCurve(x.data(), y.data(), -4);
  EXPECT_EQ(plot.curve(0)->dataSize(), 0u);
}

TEST(LutsPlot, ThePlotStaysSquareAndLabelsASmallOneMoreSparsely) {
  // A small axis font, as the desktop the plot was laid out for: the steps of
  // 64 below 250 pixels and of 32 above.
  struct Case {
    QSize asked;
    int side;
    int step;
  };
  // The shorter side wins: 300 x 200 becomes 200 x 200 with steps of 64, and 400 x 300 becomes 300
  // x 300 with steps of 32.
  for (const Case& c : {Case{{300, 200}, 200, 64}, Case{{400, 300}, 300, 32}, Case{{240, 500}, 240, 64}}) {
    LutsPlot plot;
    QFont small = plot.axisWidget(QwtPlot::xBottom)->font();
    small.setPixelSize(8);
    plot.axisWidget(QwtPlot::xBottom)->setFont(small);
    plot.initPlot();
    plot.resize(c.asked);
    plot.show();
    // Pending resize and layout events are handled here; without this the size and ticks could
    // still be the old ones.
    QCoreApplication::processEvents();
    EXPECT_EQ(plot.size(), QSize(c.side, c.side)) << c.asked.width() << "x" << c.asked.height();
    const QList<double> ticks = plot.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
    ASSERT_GE(ticks.size(), 2);
    EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], c.step);
  }
}

TEST(LutsPlot, TheBottomLabelsNeverRunTogetherAtALargerFont) {
  // The labels ran together ("128160192224256") at this desktop's font.
  for (int pixels : {11, 14, 18, 24})
    for (int side : {200, 260, 300, 400}) {
      LutsPlot plot;
      QFont font = plot.axisWidget(QwtPlot::xBottom)->font();
      font.setPixelSize(pixels);
      plot.axisWidget(QwtPlot::xBottom)->setFont(font);
      plot.initPlot();
      plot.resize(side, side);
      plot.show();
      QCoreApplication::processEvents();
      const QList<double> ticks = plot.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
      ASSERT_GE(ticks.size(), 2) << pixels << " px, " << side;
      const QwtScaleMap map = plot.canvasMap(QwtPlot::xBottom);
      const QFontMetrics metrics(font);
      // Labels are centred on their ticks, so the pixel distance between two ticks must hold one
      // three-digit label plus a character's width as the gap.
      EXPECT_GE(map.transform(ticks[1]) - map.transform(ticks[0]),
                metrics.horizontalAdvance(QStringLiteral("256")) + metrics.averageCharWidth())
          << pixels << " px, " << side << " wide, step " << ticks[1] - ticks[0];
    }
}
