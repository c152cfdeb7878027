#include "LutsPlot.h"

#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>

#include <QPen>

LutsPlot::LutsPlot(QWidget* parent) : QwtPlot(parent) {}

void LutsPlot::initPlot() {
  setAutoReplot(false);
  setCanvasBackground(QBrush(Qt::black));
  if (!grid_) {
    grid_ = new QwtPlotGrid;
    grid_->attach(this);
  }
  QPen gridPen(Qt::darkGray, 0, Qt::DotLine);
  gridPen.setCosmetic(true);
  grid_->setMajorPen(gridPen);
  for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
    setAxisScale(axis, 0, 256, 32);
  static const char* const names[] = {"CurveR", "CurveG", "CurveB"};
  static const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    if (curves_[i])
      continue;
    auto* curve = new QwtPlotCurve(QString::fromLatin1(names[i]));
    curve->setPen(QPen(colours[i], 1));
    curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    curve->setCurveFitter(new QwtSplineCurveFitter);
    curve->attach(this);
    curves_[i] = curve;
  }
  replot();
}

void LutsPlot::setCurve(int channel, const QVector<double>& values) {
  QwtPlotCurve* target = curve(channel);
  if (!target || values.size() < 2)
    return;
  QVector<double> x(values.size());
  for (int i = 0; i < values.size(); ++i)
    x[i] = 256.0 * i / (values.size() - 1);
  target->setSamples(x, values);
  replot();
}
