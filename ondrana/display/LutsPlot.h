#pragma once
// The video-card curves of a display profile on a Qwt plot: red, green and
// blue, 0 to 256 on both axes.

#include <qwt_plot.h>

#include <QVector>

class QwtPlotCurve;
class QwtPlotGrid;

class LutsPlot : public QwtPlot {
  Q_OBJECT

 public:
  explicit LutsPlot(QWidget* parent = nullptr);

  // Black canvas, a grid, both axes 0 to 256 in steps of 32 and the three
  // spline-fitted curves "CurveR", "CurveG" and "CurveB" (empty until set).
  void initPlot();
  // One channel's curve (0 red, 1 green, 2 blue) over equally spaced inputs.
  void setCurve(int channel, const QVector<double>& values);

  QwtPlotCurve* curve(int channel) const { return channel >= 0 && channel < 3 ? curves_[channel] : nullptr; }
  QwtPlotGrid* grid() const { return grid_; }

 private:
  QwtPlotCurve* curves_[3] = {nullptr, nullptr, nullptr};
  QwtPlotGrid* grid_ = nullptr;
};
