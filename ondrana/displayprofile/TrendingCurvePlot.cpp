/*
 * Draws a trend as one curve point per day and lets the user pick a point and ask for its day to
 * be removed. setupPlot has to run before setTrendData, which uses the curve and the marker
 * unchecked. setTrendData fills the key, x and y lists in step and then calls setThreshold, which
 * draws background and axes from them. Hovering and the context menu go through selectPoint, which
 * stores an index into those lists as the mark; onRemoveDate works on that mark. A removal only
 * emits the day: the point stays until setTrendData is called again.
 */
#include "displayprofile/TrendingCurvePlot.h"

#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "settings/MessagePresenter.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Pause between sgRemoveDate and the next pick at the last mouse position, so that a receiver can
// set the shortened trend first.
constexpr int kRedrawMarkerMs = 800;

// Curve and marker each take ownership of the symbol they are given and delete their former one,
// so every call has to make a new object.
QwtSymbol* trendSymbol(const QColor& color, int size) {
  return new QwtSymbol(QwtSymbol::Ellipse, QBrush(color), QPen(color), QSize(size, size));
}

}  // namespace

DateScaleDraw::~DateScaleDraw() = default;

// The cast drops any fraction, so an axis value of 2.9 is labelled as base plus 2 days.
QwtText DateScaleDraw::label(double value) const {
  const QDate day = base_.addDays(static_cast<qint64>(value));
  return QwtText(QLocale::system().toString(day, QLocale::ShortFormat), QwtText::AutoText);
}

TrendingCurvePlot::TrendingCurvePlot(QWidget* parent) : QwtPlot(parent) {
  setEnabled(true);
  setObjectName(QStringLiteral("_trendingCurvePlot"));
  setMouseTracking(true);
}

void TrendingCurvePlot::setupPlot() {
  // Attaching an item replots when auto replot is on, so it stays off until the whole set is in
  // place.
  setAutoReplot(false);

  auto* grid = new QwtPlotGrid;
  grid->enableXMin(false);
  QPen gridPen(Qt::black, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
  grid->setMajorPen(gridPen);
  grid->attach(this);

  marker_ = new QwtPlotMarker(QString());
  marker_->setSymbol(trendSymbol(Qt::black, 5));
  marker_->attach(this);
  // Hidden also means that nothing is marked: onRemoveDate refuses to work while the marker is
  // invisible.
  marker_->hide();

  curve_ = new QwtPlotCurve(QStringLiteral("CurveDeltaE"));
  curve_->setRenderHint(QwtPlotItem::RenderAntialiased);
  curve_->setPen(QPen(Qt::white));
  curve_->setYAxis(QwtPlot::yLeft);
  curve_->setSymbol(trendSymbol(Qt::white, 10));
  curve_->attach(this);

  removeAction_ = new QAction(tr("Remove Date"), this);
  assertConnect(removeAction_, SIGNAL(triggered()), this, SLOT(onRemoveDate()));

  // The mouse is over the canvas, a child widget, so tracking on the plot alone would bring no
  // moves without a pressed button.
  canvas()->setMouseTracking(true);
  canvas()->setCursor(Qt::ArrowCursor);
  setAutoReplot(true);
}

// "2024 03 07 - 09:05:01" splits at the blanks into five parts, of which the first three are year,
// month and day. The bare day "2024 03 07" has exactly ten characters and gives an invalid date,
// so removalKey_ cannot be fed back in here.
QDate TrendingCurvePlot::dateFromKey(const QString& key) {
  if (key.size() <= 10)
    return QDate();
  const QStringList parts = key.split(QLatin1Char(' '), Qt::KeepEmptyParts);
  if (parts.size() < 3)
    return QDate();
  return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

void TrendingCurvePlot::setThreshold(double t) {
  threshold_ = t;
  if (yMax_ < 1.0)
    yMax_ = 1.0;
  // The threshold's place measured from the top of the canvas: 3 on an axis up to 12 gives 0.75,
  // red above and green below. The clamp keeps the stops at f - 0.01 and f + 0.01 within 0 to 1,
  // even for a threshold beyond the axis.
  const double f = std::clamp(1.0 - t / yMax_, 0.01, 0.99);
  canvas()->setStyleSheet(
      QStringLiteral("background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, \t\t\t\t\t\t\t\t\t\t  "
                     "stop:0     rgba(255, 0, 0, 50), \t\t\t\t\t\t\t\t\t\t  "
                     "stop:%1    rgba(255, 0, 0, 50), \t\t\t\t\t\t\t\t\t\t  "
                     "stop:%2    rgba(255, 255, 0, 200), \t\t\t\t\t\t\t\t\t\t  "
                     "stop:%3    rgba(0, 255, 0, 50), \t\t\t\t\t\t\t\t\t\t  "
                     "stop:1.0   rgba(0, 255, 0, 50));")
          .arg(QString::number(f - 0.01), QString::number(f), QString::number(f + 0.01)));
  // The gradient spans the canvas, so the canvas has to end where the scales end, or the colour
  // change would not sit at the threshold's value.
  plotLayout()->setAlignCanvasToScales(true);

  setAxisTitle(QwtPlot::xBottom, tr("Date"));
  QDate base = QDate::currentDate();
  qint64 width = 1;
  if (!dateKeys_.isEmpty()) {
    base = dateFromKey(dateKeys_.first());
    // A single day spans 0 days; at least 1 keeps the axis from collapsing.
    width = std::max<qint64>(1, base.daysTo(dateFromKey(dateKeys_.last())));
  }
  // The base date is fixed at construction, so each call makes a new scale draw; the plot owns it
  // and deletes the one before.
  setAxisScaleDraw(QwtPlot::xBottom, new DateScaleDraw(base));
  // About a twentieth of the span, used both as tick distance and as margin on either side: 730
  // days give 36, so the axis runs from -36 to 766.
  const qint64 step = std::max<qint64>(1, width / 20);
  setAxisScale(QwtPlot::xBottom, double(-step), double(width + step), double(step));
  setAxisMaxMajor(QwtPlot::xBottom, 1);
  setAxisMaxMinor(QwtPlot::xBottom, 0);
  setAxisLabelRotation(QwtPlot::xBottom, -50.0);
  setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);

  enableAxis(QwtPlot::yLeft, true);
  setAxisTitle(QwtPlot::yLeft, QStringLiteral("\u2206E"));
  const double yStep = yMax_ > 100.0 ? 10.0 : yMax_ > 50.0 ? 5.0 : yMax_ > 20.0 ? 2.0 : 1.0;
  setAxisScale(QwtPlot::yLeft, 0.0, yMax_, yStep);
  replot();
}

// The map is sorted by its time texts, whose zero-padded form puts them in order of time. The runs
// of one day are therefore neighbours, and the last one met is the latest.
void TrendingCurvePlot::setTrendData(const QMap<QString, double>& trend) {
  dateKeys_.clear();
  marker_->hide();
  // The mark is an index into the old lists and would point at another day, or past the end, in
  // the new ones.
  markedPoint_ = -1;
  xValues_.clear();
  yValues_.clear();

  const QString firstKey = trend.isEmpty() ? QString() : trend.firstKey();
  // An empty map gives an empty key, which splits into one part, so it takes this branch too. The
  // axes are still drawn, with yMax_ left as it was.
  if (firstKey.split(QLatin1Char(' '), Qt::KeepEmptyParts).size() < 3) {
    pointCount_ = 0;
    curve_->setSamples(QVector<QPointF>());
    setThreshold(threshold_);
    return;
  }
  const QDate base = dateFromKey(firstKey);
  QVector<QPointF> points;
  for (auto it = trend.cbegin(); it != trend.cend();) {
    const QDate day = dateFromKey(it.key());
    // The key kept is that of the day's first run, the value that of its last: 1.2 at 09:05 and
    // 0.9 at 17:00 give one point at 0.9. Only the day part of the key is used later on here.
    const QString runKey = it.key();
    double latest = it.value();
    for (++it; it != trend.cend() && dateFromKey(it.key()) == day; ++it)
      latest = it.value();
    dateKeys_ << runKey;
    points.append(QPointF(double(base.daysTo(day)), latest));
  }
  pointCount_ = points.size();
  double largest = 1.0;
  for (const QPointF& p : points) {
    xValues_.push_back(p.x());
    yValues_.push_back(p.y());
    largest = std::max(largest, p.y());
  }
  // Leaves at least one whole unit above the highest point: 3.4 gives 5 and 3.0 gives 4. As
  // largest starts at 1.0, the axis never ends below 2.
  yMax_ = std::ceil(largest + 1.0);
  curve_->setSamples(points);
  setThreshold(threshold_);

  const bool dense = pointCount_ >= kDensePoints;
  curve_->setSymbol(trendSymbol(Qt::white, dense ? 5 : 10));
  marker_->setSymbol(trendSymbol(Qt::black, dense ? 2 : 5));
  replot();
  update();
  repaint();
}

bool TrendingCurvePlot::selectPoint(const QPoint& p) {
  // Stored even when nothing is near, because onRedrawMarker picks again from here.
  lastMousePosition_ = p;
  double distance = 0.0;
  // The distance is in canvas pixels; an empty curve gives -1.
  const int index = curve_ ? curve_->closestPoint(p, &distance) : -1;
  if (index < 0 || index >= pointCount_ || distance >= kPickDistance)
    return false;
  markedPoint_ = index;
  const double x = xValues_[size_t(index)];
  const double y = yValues_[size_t(index)];
  const QPoint pixel(qRound(transform(QwtPlot::xBottom, x)), qRound(transform(QwtPlot::yLeft, y)));
  toolTipPosition_ = mapToGlobal(pixel);
  toolTipText_ = QStringLiteral("%1 : \u2206E %2")
                     .arg(dateFromKey(dateKeys_[index]).toString(Qt::TextDate), QString::number(y, 'f', 2));
  marker_->setValue(x, y);
  marker_->show();
  return true;
}

void TrendingCurvePlot::mouseMoveEvent(QMouseEvent* event) {
  // The event belongs to the plot widget while curve points are measured on the canvas; going
  // through global coordinates removes the offset between them.
  const QPoint canvasPosition = canvas()->mapFromGlobal(event->globalPos());
  if (selectPoint(canvasPosition))
    QToolTip::showText(toolTipPosition_, toolTipText_, this);
  else
    QToolTip::hideText();
}

void TrendingCurvePlot::leaveEvent(QEvent* event) {
  QToolTip::hideText();
  QwtPlot::leaveEvent(event);
}

void TrendingCurvePlot::showEvent(QShowEvent* event) {
  // The plot may be shown before setupPlot has made the marker.
  if (marker_)
    marker_->hide();
  markedPoint_ = -1;
  QwtPlot::showEvent(event);
}

void TrendingCurvePlot::contextMenuEvent(QContextMenuEvent* event) {
  // Picking first makes the clicked point the marked one, which is what the menu's action removes
  // through onRemoveDate.
  if (!selectPoint(canvas()->mapFromGlobal(event->globalPos())))
    return;
  QMenu menu(this);
  // The plot owns the action, so it outlives this menu and can be added to the next one.
  menu.addAction(removeAction_);
  menu.exec(toolTipPosition_);
}

void TrendingCurvePlot::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    onRemoveDate();
    return;
  }
  QwtPlot::keyPressEvent(event);
}

void TrendingCurvePlot::onRemoveDate() {
  if (!marker_ || !marker_->isVisible() || markedPoint_ < 0 || markedPoint_ >= dateKeys_.size())
    return;
  // Cuts "2024 03 07 - 09:05:01" to "2024 03 07", since a point stands for all runs of its day.
  removalKey_ = dateKeys_[markedPoint_].left(10);
  // The tool tip begins with the day; an English day text such as "Sat Mar 16 2024" takes 15
  // characters, so the colour difference is cut off.
  if (!MessagePresenter::askYesNo(MessagePresenter::ownerWindow(), Product::applicationName(),
                                  tr("Do you want to remove %1?").arg(toolTipText_.left(15))))
    return;
  marker_->hide();
  markedPoint_ = -1;
  emit sgRemoveDate(removalKey_);
  QTimer::singleShot(kRedrawMarkerMs, this, &TrendingCurvePlot::onRedrawMarker);
}

// Marks whichever point is now near the resting mouse, without showing a tool tip. The timer is
// bound to the plot, so it does not fire once the plot is gone.
void TrendingCurvePlot::onRedrawMarker() { selectPoint(lastMousePosition_); }
