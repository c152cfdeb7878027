/*
 * Draws a curve with its control points on a Qwt chart and turns mouse input on the canvas into
 * selecting, adding and dragging those points. The picker filters the canvas events: a press goes
 * to select, a mouse move to move, which applies the curve's rules, emits the changed points and
 * writes them back through setKLValues. Plot and picker each hold the selected index; the picker
 * passes its own on, so that the Delete key, handled by the plot, names the same point. The curves
 * exist only once setupPlot has run, and until then the picker has no curve to work on.
 */
#include "printerprofile/BlackCurvePlot.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace blackcurveplot {

// Posted to the picker after each paint of the canvas.
constexpr QEvent::Type kAfterPaint = QEvent::User;

// Rounds to the nearest pixel, where a plain int conversion would cut off: 10.6 gives 11, not 10.
QPoint roundedPosition(const QMouseEvent* event) {
  return QPoint(int(std::lround(event->localPos().x())), int(std::lround(event->localPos().y())));
}

} // namespace blackcurveplot

// ---- BlackCurvePlot

BlackCurvePlot::BlackCurvePlot(QWidget* parent) : QwtPlot(parent) {
  setObjectName(QStringLiteral("_blackCurvePlot"));
  setEnabled(true);
}

BlackCurvePlot::~BlackCurvePlot() {
  // The canvas outlives this part of the plot: its last events must not
  // reach a picker that asks the plot.
  for (BlackCurvePicker* picker : findChildren<BlackCurvePicker*>(QString(), Qt::FindDirectChildrenOnly))
    canvas()->removeEventFilter(picker);
}

void BlackCurvePlot::setupPlot() {
  // Off while the chart is built, so that the single replot at the end draws the finished state.
  setAutoReplot(false);
  canvas()->setStyleSheet(QStringLiteral("background-color: black;"));
  canvas()->setCursor(Qt::ArrowCursor);

  auto* grid = new QwtPlotGrid;
  grid->enableXMin(true);
  QPen gridPen(QBrush(Qt::lightGray, Qt::SolidPattern), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
  gridPen.setCosmetic(true);
  grid->setMajorPen(gridPen);
  grid->attach(this);

  // Both curves are scaled by the right axis. The left one has the same 0 to 100 range and carries
  // the title and a colour bar.
  enableAxis(QwtPlot::yRight, true);
  for (int axis : {QwtPlot::yRight, QwtPlot::yLeft, QwtPlot::xBottom})
    setAxisScale(axis, 0, 100, 25);
  setAxisScaleEngine(QwtPlot::xBottom, new QwtLinearScaleEngine(10));

  splineCurve_ = new QwtPlotCurve(QStringLiteral("Spline"));
  splineCurve_->setRenderHint(QwtPlotItem::RenderAntialiased, true);
  splineCurve_->setPen(QPen(Qt::white, 3));
  splineCurve_->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
  // Without this attribute the curve ignores its fitter and joins the samples with straight lines.
  splineCurve_->setCurveAttribute(QwtPlotCurve::Fitted, true);
  auto* fitter = new QwtSplineCurveFitter;
  fitter->setFitMode(QwtSplineCurveFitter::ParametricSpline);
  splineCurve_->setCurveFitter(fitter);
  splineCurve_->attach(this);

  klCurve_ = new QwtPlotCurve(QStringLiteral("KL-Values"));
  klCurve_->setRenderHint(QwtPlotItem::RenderAntialiased, true);
  klCurve_->setPen(QPen(Qt::transparent));
  // No line between the control points: only their symbols are drawn.
  klCurve_->setStyle(QwtPlotCurve::NoCurve);
  klCurve_->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
  // The white squares stand out on the black canvas.
  klCurve_->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::transparent), QPen(Qt::white), QSize(8, 8)));
  klCurve_->attach(this);

  setAxisTitle(QwtPlot::yLeft, tr("K%"));
  setCurveColors(Qt::black, Qt::white);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAutoReplot(true);
  replot();
}

void BlackCurvePlot::setCurveColors(const QColor& bar, const QColor& curve) {
  for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
    // Each scale widget takes ownership of its map, so the two axes cannot share one.
    auto* map = new QwtLinearColorMap(Qt::white, bar, QwtColorMap::RGB);
    QwtScaleWidget* scale = axisWidget(axis);
    scale->setColorBarEnabled(true);
    scale->setColorMap(QwtInterval(0, 100), map);
  }
  // Null until setupPlot has created the curve.
  if (splineCurve_)
    splineCurve_->setPen(QPen(curve, 3));
  replot();
}

void BlackCurvePlot::replaceSamples(QwtPlotCurve* curve, const double* x, const double* y, int count) {
  if (!curve)
    return;
  // setSamples would trigger a replot of its own with auto-replot on; the caller's setting is
  // restored before the one explicit replot. The samples are copied, so the caller's arrays may go
  // away afterwards.
  const bool autoReplotWas = autoReplot();
  setAutoReplot(false);
  if (count > 0 && x && y)
    curve->setSamples(x, y, count);
  else
    curve->setSamples(QVector<QPointF>());
  setAutoReplot(autoReplotWas);
  replot();
}

void BlackCurvePlot::setSplineValues(const double* x, const double* y, int count) {
  replaceSamples(splineCurve_, x, y, count);
}

void BlackCurvePlot::setKLValues(const double* x, const double* y, int count) {
  replaceSamples(klCurve_, x, y, count);
}

void BlackCurvePlot::setYAxisTitle(const QString& title) { setAxisTitle(QwtPlot::yLeft, title); }

void BlackCurvePlot::resizeEvent(QResizeEvent* event) { QwtPlot::resizeEvent(event); }

void BlackCurvePlot::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    // Keys the focused canvas leaves unhandled reach the plot as its parent. The index is sent as
    // it stands, -1 when nothing is selected.
    emit sgRemovePoint(selectedPoint_);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---- BlackCurvePicker

BlackCurvePicker::BlackCurvePicker(BlackCurvePlot* plot) : QObject(plot), selectedCurve_(plot->klCurve()) {
  QWidget* canvas = plot->canvas();
  canvas->installEventFilter(this);
  canvas->setFocusPolicy(Qt::StrongFocus);
  canvas->setCursor(Qt::ArrowCursor);
  canvas->setFocus(Qt::OtherFocusReason);
  canvas->setWhatsThis(tr("Move points with left mouse button"));
}

// The cast relies on the constructor having made the plot the parent, so the picker must not be
// given another one.
BlackCurvePlot* BlackCurvePicker::plot() const { return static_cast<BlackCurvePlot*>(parent()); }

// Lets the receiver of sgAddPoint report the new point's index, so that the same press can go on
// to drag it.
void BlackCurvePicker::onSelectKLPoint(int index) {
  selectedPoint_ = index;
  plot()->setSelectedPoint(index);
}

bool BlackCurvePicker::event(QEvent* event) {
  if (event->type() == blackcurveplot::kAfterPaint) {
    // Fetches the curve again, as a picker built before setupPlot starts with a null one.
    selectedCurve_ = plot()->klCurve();
    return true;
  }
  return QObject::event(event);
}

// Returning true keeps the event from the canvas; false lets the canvas handle it as well.
bool BlackCurvePicker::eventFilter(QObject* watched, QEvent* event) {
  QWidget* canvas = plot()->canvas();
  if (watched != canvas)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    plot()->replot();
    select(blackcurveplot::roundedPosition(static_cast<QMouseEvent*>(event)));
    return true;
  // The selection survives the release, so that Delete can still remove the point.
  case QEvent::MouseButtonRelease:
    canvas->setCursor(Qt::CrossCursor);
    return true;
  case QEvent::MouseMove:
    move(blackcurveplot::roundedPosition(static_cast<QMouseEvent*>(event)));
    return true;
  case QEvent::FocusIn:
    selectedCurve_ = plot()->klCurve();
    canvas->setCursor(Qt::CrossCursor);
    return false;
  case QEvent::Paint:
    // The filter runs before the canvas paints, so the event is posted, to arrive once painting is
    // over.
    QCoreApplication::postEvent(this, new QEvent(blackcurveplot::kAfterPaint));
    return false;
  default:
    return false;
  }
}

void BlackCurvePicker::select(const QPoint& position) {
  if (!selectedCurve_)
    return;
  double distance = 1e10;
  const int index = selectedCurve_->closestPoint(position, &distance);
  const int count = int(selectedCurve_->dataSize());
  // Cleared before any signal goes out: a slot may set the index during sgAddPoint, and clearing
  // it later would lose that.
  selectedPoint_ = -1;
  if (index >= 0 && distance < kSelectDistance) {
    selectedPoint_ = index;
    plot()->canvas()->setCursor(Qt::ClosedHandCursor);
    // The first two points and the last do not switch the mode: of 5 points, only indices 2 and 3
    // do.
    if (index >= 2 && index < count - 1)
      emit sgSwitch2CustomMode();
  } else {
    // Converts the pixel to chart units on the curve's own axes; the signal carries them cut to
    // whole numbers, so 42.9 becomes 42.
    const double x = plot()->invTransform(selectedCurve_->xAxis(), position.x());
    const double y = plot()->invTransform(selectedCurve_->yAxis(), position.y());
    if (count < kMaximumPoints)
      emit sgAddPoint(int(x), int(y));
  }
  // An accepted new point has come back through onSelectKLPoint meanwhile.
  plot()->setSelectedPoint(selectedPoint_);
}

// Works on copies of the points: places the dragged one, lowers left neighbours above it, limits
// it against the right neighbour, then emits the changes and updates the chart.
void BlackCurvePicker::move(const QPoint& position) {
  if (selectedPoint_ < 0 || !selectedCurve_ || selectedCurve_->dataSize() == 0)
    return;
  const int s = selectedPoint_;
  const int n = int(selectedCurve_->dataSize());
  // An index at or beyond n is left from a longer curve.
  if (s == 0 || s >= n)
    return;  // the paper-white anchor never moves
  std::vector<double> X(static_cast<size_t>(n));
  std::vector<double> Y(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const QPointF sample = selectedCurve_->sample(size_t(i));
    X[size_t(i)] = sample.x();
    Y[size_t(i)] = sample.y();
  }
  // The moved point in whole chart units (what the model is told), inside
  // the chart: a drag past the canvas edge must not push points below 0.
  const auto wanted = [&](int axis, int pixel) {
    // Cuts to a whole number, then limits: 57.8 becomes 57 and -7.3 becomes 0.
    return std::clamp(double(int(plot()->invTransform(axis, pixel))), 0.0, 100.0);
  };
  const double px = wanted(selectedCurve_->xAxis(), position.x());
  const double py = wanted(selectedCurve_->yAxis(), position.y());
  if (s == 1) {
    // The black start: only its tone position moves, its black stays 0.
    X[1] = px;
    Y[1] = 0;
  } else if (s == n - 1) {
    // The full black: only its amount moves.
    X[size_t(s)] = 100;
    Y[size_t(s)] = py;
  } else {
    // Strictly right of the left neighbour: the curve needs distinct tone
    // positions.
    X[size_t(s)] = std::max(px, std::min(100.0, X[size_t(s - 1)] + 1));
    Y[size_t(s)] = py;
  }
  // The curve never falls to the left of the moved point.
  for (int j = s - 1; j >= 0; --j) {
    // With amounts 0, 0, 20, 35, 60, dragging index 3 down to 15 also lowers index 2 from 20 to
    // 15.
    if (Y[size_t(j)] > Y[size_t(s)]) {
      Y[size_t(j)] = Y[size_t(s)];
      emit sgPointChanged(j, int(X[size_t(j)]), int(Y[size_t(j)]));
    }
  }
  if (s < n - 1) {
    // At least 1 left of and strictly below the right neighbour.
    if (X[size_t(s)] >= X[size_t(s + 1)] - 1)
      X[size_t(s)] = X[size_t(s + 1)] - 1;
    // Index 1 is exempt because its amount is fixed at 0. With the right neighbour at 60, a drag
    // to 75 ends at 59; with it at 0, the result stays 0 rather than -1.
    if (s > 1 && Y[size_t(s)] >= Y[size_t(s + 1)])
      Y[size_t(s)] = std::max(0.0, Y[size_t(s + 1)] - 1);
  }
  emit sgPointChanged(s, int(X[size_t(s)]), int(Y[size_t(s)]));
  // Comes after the signals, so the chart ends up with the points computed here even if a directly
  // connected slot has replaced them meanwhile.
  plot()->setKLValues(X.data(), Y.data(), n);
}
