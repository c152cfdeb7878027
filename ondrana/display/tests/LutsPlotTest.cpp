#include "LutsPlot.h"

#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>

#include <gtest/gtest.h>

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
    EXPECT_TRUE(plot.curve(i)->testCurveAttribute(QwtPlotCurve::Fitted));
    EXPECT_NE(dynamic_cast<QwtSplineCurveFitter*>(plot.curve(i)->curveFitter()), nullptr);
  }
  EXPECT_EQ(plot.curve(3), nullptr);
  for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
    const QwtScaleDiv& div = plot.axisScaleDiv(axis);
    EXPECT_DOUBLE_EQ(div.lowerBound(), 0);
    EXPECT_DOUBLE_EQ(div.upperBound(), 256);
    EXPECT_EQ(div.ticks(QwtScaleDiv::MajorTick).size(), 9);
  }
  plot.setCurve(1, {0, 64, 128, 192, 255});
  EXPECT_EQ(plot.curve(1)->dataSize(), 5u);
  EXPECT_DOUBLE_EQ(plot.curve(1)->sample(4).x(), 256);
  plot.setCurve(0, {1});  // a single value draws nothing
  EXPECT_EQ(plot.curve(0)->dataSize(), 0u);
}
