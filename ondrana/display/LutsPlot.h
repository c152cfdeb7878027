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

  // Major steps of the bottom scale: wider on a small plot, and wider still
  // where the labels would touch at the font in use.
  static constexpr int kNarrowStep = 64;
  static constexpr int kWideStep = 32;
  static constexpr int kNarrowBelow = 250;

  // Black canvas, a grid, both axes 0 to 256 in steps of 32 and the three
  // spline-fitted curves "CurveR", "CurveG" and "CurveB" (empty until set).
  void initPlot();
  // One channel's curve (0 red, 1 green, 2 blue) over equally spaced inputs.
  void setCurve(int channel, const QVector<double>& values);
  // Replaces the curve's points by (x[i], y[i]); none for a count of 0 or
  // less. One redraw at the end.
  void setRedCurve(const double* x, const double* y, int count) { setPoints(0, x, y, count); }
  void setGreenCurve(const double* x, const double* y, int count) { setPoints(1, x, y, count); }
  void setBlueCurve(const double* x, const double* y, int count) { setPoints(2, x, y, count); }

  QwtPlotCurve* curve(int channel) const { return channel >= 0 && channel < 3 ? curves_[channel] : nullptr; }
  QwtPlotGrid* grid() const { return grid_; }

 protected:
  // Keeps the plot square at the smaller side.
  void resizeEvent(QResizeEvent* event) override;

 private:
  int bottomStep(int side) const;
  void setPoints(int channel, const double* x, const double* y, int count);

  QwtPlotCurve* curves_[3] = {nullptr, nullptr, nullptr};
  QwtPlotGrid* grid_ = nullptr;
};
