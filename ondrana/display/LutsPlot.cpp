/*
 * Draws three colour channels on a square Qwt plot. initPlot has to run first, because it creates
 * the curves that the setters look up, and until then they return without effect. Each resize
 * picks the bottom scale's step again and pulls the widget back to a square.
 */
#include "display/LutsPlot.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>

#include <QFontMetrics>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>

LutsPlot::LutsPlot(QWidget* parent) : QwtPlot(parent) {
  setObjectName(QStringLiteral("_LutsPlot"));
  setEnabled(true);
}

void LutsPlot::initPlot() {
  // Held off during the set-up so that the many changes below do not each redraw. It is switched
  // on again at the end, followed by one replot.
  setAutoReplot(false);
  setCanvasBackground(QBrush(Qt::black));
  canvas()->setStyleSheet(QStringLiteral("background-color: black;"));
  canvas()->setCursor(Qt::ArrowCursor);
  // The grid and the curves are created only when missing, so a second call does not stack
  // duplicates. Once attached they belong to the plot, which deletes them.
  if (!grid_) {
    grid_ = new QwtPlotGrid;
    grid_->attach(this);
  }
  grid_->enableXMin(true);
  QPen gridPen(Qt::lightGray, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
  gridPen.setCosmetic(true);
  grid_->setMajorPen(gridPen);
  enableAxis(QwtPlot::yLeft, true);
  for (int axis : {QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom})
    setAxisScale(axis, 0, 256, kWideStep);
  setAxisScaleEngine(QwtPlot::xBottom, new QwtLinearScaleEngine(10));
  static const char* const names[] = {"CurveR", "CurveG", "CurveB"};
  static const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    if (curves_[i])
      continue;
    auto* curve = new QwtPlotCurve(QString::fromLatin1(names[i]));
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    // The curves are measured against the right axis while the labels stand on the left one. Both
    // have the same 0 to 256 scale, and changing just one would make the labels wrong.
    curve->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
    curve->setPen(QPen(colours[i], 1));
    // The red curve is drawn smoothed; green and blue join their points.
    curve->setCurveAttribute(QwtPlotCurve::Fitted, i == 0);
    // Each curve owns its fitter, but Qwt uses it only where the Fitted attribute is set.
    curve->setCurveFitter(new QwtSplineCurveFitter);
    curve->attach(this);
    curves_[i] = curve;
  }
  for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
    QwtScaleWidget* scale = axisWidget(axis);
    scale->setColorBarEnabled(true);
    scale->setColorMap(QwtInterval(0, 256), new QwtLinearColorMap(Qt::black, Qt::white));
  }
  setContextMenuPolicy(Qt::NoContextMenu);
  setAutoReplot(true);
  replot();
}

void LutsPlot::setCurve(int channel, const QVector<double>& values) {
  QwtPlotCurve* target = curve(channel);
  // Two values are the least that span the axis, and a single one would divide by zero below. A
  // shorter list leaves the old curve standing.
  if (!target || values.size() < 2)
    return;
  QVector<double> x(values.size());
  // Spreads the inputs so that the first lands on 0 and the last on 256: five values sit at 0, 64,
  // 128, 192 and 256.
  for (int i = 0; i < values.size(); ++i)
    x[i] = 256.0 * i / (values.size() - 1);
  target->setSamples(x, values);
  replot();
}

void LutsPlot::setPoints(int channel, const double* x, const double* y, int count) {
  QwtPlotCurve* target = curve(channel);
  if (!target)
    return;
  // With automatic redraw on, setSamples would already redraw, so it is paused and then restored
  // to the caller's setting before the single replot.
  const bool autoReplotWas = autoReplot();
  setAutoReplot(false);
  // Qwt copies the points here, so the arrays need only last for this call. A null array empties
  // the curve just as a count of 0 does.
  if (count > 0 && x && y)
    target->setSamples(x, y, count);
  else
    target->setSamples(QVector<QPointF>());
  setAutoReplot(autoReplotWas);
  replot();
}

int LutsPlot::bottomStep(int side) const {
  int step = side < kNarrowBelow ? kNarrowStep : kWideStep;
  // Fonts differ between desktops: where the labels of that step would touch
  // at the font in use, the scale is labelled more sparsely until they read
  // apart.
  const QFontMetrics metrics(axisWidget(QwtPlot::xBottom)->font());
  // Room for the widest label plus a gap of two average characters.
  const int needed = metrics.horizontalAdvance(QStringLiteral("256")) + 2 * metrics.averageCharWidth();
  int width = side;
  for (int axis : {QwtPlot::yLeft, QwtPlot::yRight})
    if (axisEnabled(axis))
      width -= axisWidget(axis)->sizeHint().width();
  // With side 240 and a left axis 60 wide, 180 pixels remain and step 64 gives 45 per label. If 50
  // are needed, the step doubles to 128, which gives 90. It stops at 256, where only the two ends
  // are labelled.
  while (step < 256 && width * step / 256 < needed)
    step *= 2;
  return step;
}

void LutsPlot::resizeEvent(QResizeEvent* event) {
  const int side = std::min(event->size().width(), event->size().height());
  setAxisScale(QwtPlot::xBottom, 0, 256, bottomStep(side));
  // A 400 by 300 plot becomes 300 by 300. The event that follows has equal sides and skips this
  // branch, so the correction does not repeat.
  if (event->size() != QSize(side, side))
    resize(side, side);
  QwtPlot::resizeEvent(event);
}
