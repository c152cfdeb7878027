/*
 * The plot draws spectra of 36 values as fitted curves on a black or rainbow canvas. setupPlot()
 * comes first: it stores the mode, drops the old curves and sets grid and axes, and addSpectrum()
 * then scales each spectrum according to that mode. Changing the mode later does not rescale
 * curves already added, since setupPlot() removes them. The UV marker and its legend entry are
 * kept apart from the list of spectra and survive a new setup.
 */
#include "widgets/SpectralCurvePlot.h"

#include "widgets/SpectralCurve.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_interval.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QPen>

#include <algorithm>

namespace {

QPen cosmeticDotted(const QColor& color) {
  QPen pen(color, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
  pen.setCosmetic(true);
  return pen;
}

// Shared by the spectra and the UV legend entry: antialiased, bound to the right axis and smoothed
// by a spline. The curve takes ownership of the fitter.
void fitted(SpectralCurve* curve) {
  curve->setRenderHint(QwtPlotItem::RenderAntialiased);
  curve->setYAxis(QwtPlot::yRight);
  curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
  auto* fitter = new QwtSplineCurveFitter;
  fitter->setFitMode(QwtSplineCurveFitter::Auto);
  curve->setCurveFitter(fitter);
}

} // namespace

SpectralCurvePlot::SpectralCurvePlot(QWidget* parent) : QwtPlot(parent) {}

// A condition in the name wins over the count, tested in the order M0, M1, M2. Otherwise the
// palette repeats after 16 curves: with 17 curves before it, 17 % 16 = 1 gives red.
QColor SpectralCurvePlot::curveColor(int curvesBefore, const QString& name) {
  if (name.contains(QLatin1String("M0")))
    return QColor(Qt::red);
  if (name.contains(QLatin1String("M1")))
    return QColor(Qt::magenta);
  if (name.contains(QLatin1String("M2")))
    return QColor(Qt::green);
  static const Qt::GlobalColor palette[16] = {
      Qt::white,   Qt::red,         Qt::green,    Qt::blue,        Qt::cyan,        Qt::magenta,
      Qt::yellow,  Qt::lightGray,   Qt::darkRed,  Qt::darkGreen,   Qt::darkBlue,    Qt::darkCyan,
      Qt::darkMagenta, Qt::darkYellow, Qt::darkGray, Qt::gray};
  return QColor(palette[curvesBefore % 16]);
}

// The limits are exclusive, so a maximum equal to a limit takes the finer step: 100 gives 10,
// 100.5 gives 20, and 1.2 falls through to 0.2.
double SpectralCurvePlot::valueAxisStep(double max) {
  if (max > 100)
    return 20;
  if (max > 50)
    return 10;
  if (max > 25)
    return 5;
  if (max > 10)
    return 2;
  if (max > 5)
    return 1;
  if (max > 2)
    return 0.5;
  return 0.2;
}

void SpectralCurvePlot::setValueScale(double max, double step) {
  // The curves live on the hidden right axis: it takes the visible scale,
  // so that a curve is drawn where the left axis says its values are.
  setAxisScale(QwtPlot::yLeft, 0, max, step);
  setAxisScale(QwtPlot::yRight, 0, max, step);
}

void SpectralCurvePlot::setupPlot(int mode, bool showValueAxis) {
  mode_ = mode;
  clearCurves();
  // Held off while the axes and grid change, so that the plot is drawn once at the end instead of
  // after each setting.
  setAutoReplot(false);

  setCanvasBackground(QBrush(Qt::black));
  canvas()->setCursor(Qt::ArrowCursor);
  if (spectrumBackground) {
    canvas()->setStyleSheet(QStringLiteral(
        "background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0, 0, 0, 255), "
        "stop:0.3 rgba(0, 0, 255, 255), stop:0.4 rgba(0, 255, 0, 255), stop:0.6 rgba(255, 255, 0, 255), "
        "stop:0.75 rgba(255, 0, 0, 255), stop:1 rgba(0, 0, 0, 255));"));
  }

  // One grid, also when the plot is set up again for another mode.
  if (!grid_) {
    grid_ = new QwtPlotGrid;
    grid_->attach(this);
  }
  grid_->enableXMin(true);
  grid_->setMajorPen(cosmeticDotted(Qt::darkGray));
  grid_->setMinorPen(cosmeticDotted(Qt::lightGray));

  enableAxis(QwtPlot::yLeft, showValueAxis);
  enableAxis(QwtPlot::yRight, false);
  if (showValueAxis)
    setAxisLabelRotation(QwtPlot::yLeft, -90);

  if (isNormalised(mode)) {
    setValueScale(1, 0.5);
  } else {
    setValueScale(1.2, 0.2);
    if (spectrumBackground) {
      QwtScaleWidget* axis = axisWidget(QwtPlot::yLeft);
      axis->setColorBarEnabled(true);
      // The scale widget takes ownership of the colour map and deletes the one it had.
      axis->setColorMap(QwtInterval(0, 1.2), new QwtLinearColorMap(Qt::black, Qt::white, QwtColorMap::RGB));
    }
  }
  setAxisScale(QwtPlot::xBottom, kFirstWavelength, 730, 100);
  setAxisScaleEngine(QwtPlot::xBottom, new QwtLinearScaleEngine(10));

  setContextMenuPolicy(Qt::NoContextMenu);
  setAutoReplot(true);
  replot();
}

// A normalised plot ignores the maximum and keeps 0 to 1. In absolute mode a maximum of 30 gives a
// step of 5, and the grey bar's map is stretched to the same interval.
void SpectralCurvePlot::setValueAxisMaximum(double max) {
  if (isNormalised(mode_)) {
    setValueScale(1, 0.5);
    return;
  }
  setValueScale(max, valueAxisStep(max));
  axisWidget(QwtPlot::yLeft)
      ->setColorMap(QwtInterval(0, max), new QwtLinearColorMap(Qt::black, Qt::white, QwtColorMap::RGB));
}

void SpectralCurvePlot::addSpectrum(const QVector<double>& values, const QString& name) {
  // A spectrum of another length would be read past its end.
  if (values.size() != kSpectrumSize)
    return;
  const bool autoReplotWas = autoReplot();
  setAutoReplot(false);

  // A shared copy: it detaches when the loop below writes to it, so the caller's values stay
  // unchanged.
  QVector<double> y = values;
  if (isNormalised(mode_)) {
    const auto [lowest, highest] = std::minmax_element(y.cbegin(), y.cend());
    // A positive minimum becomes the zero line, otherwise the zero line is put at -4. Values from
    // 10 to 60 give offset 10 and range 55, so 60 is drawn at 50 / 55 = 0.91. Values from 0 to 40
    // give offset -4 and range 48.4, so 0 is drawn at 0.08 and 40 again at 0.91.
    const double offset = *lowest > 0 ? *lowest : -4;
    const double range = 1.1 * (*highest - offset);
    for (double& v : y)
      v = (v - offset) / range;
  }

  auto* curve = new SpectralCurve(name);
  // The colour is picked before the curve joins the list, so the first unnamed spectrum gets
  // palette entry 0, white.
  curve->setPen(QPen(curveColor(curves_.size(), name), 2));
  fitted(curve);
  curve->setSymbol(nullptr);
  QVector<double> x(kSpectrumSize);
  // The last point, i = 35, lies at 380 + 350 = 730 nm, the right end of the bottom axis.
  for (int i = 0; i < kSpectrumSize; ++i)
    x[i] = kFirstWavelength + kWavelengthStep * i;
  curve->setSamples(x, y);
  curve->attach(this);
  curve->setVisible(true);
  curves_.append(curve);
  if (legend())
    replot();
  setAutoReplot(autoReplotWas);
  replot();
}

// Pointers taken earlier from curves() are invalid after this call.
void SpectralCurvePlot::clearCurves() {
  for (SpectralCurve* curve : curves_) {
    curve->detach();
    delete curve;
  }
  curves_.clear();
}

void SpectralCurvePlot::showUvMarker(bool on) {
  if (!on) {
    delete uvMarker_;
    uvMarker_ = nullptr;
    // Deleting a plot item also detaches it from the plot, and deleting null does nothing, so
    // switching off twice is harmless.
    delete uvLegendCurve_;
    uvLegendCurve_ = nullptr;
    return;
  }
  if (uvMarker_ && uvLegendCurve_)
    return;
  if (!uvMarker_) {
    uvMarker_ = new QwtPlotMarker;
    uvMarker_->setLineStyle(QwtPlotMarker::HLine);
    QPen line(Qt::magenta, 0, Qt::DashDotLine);
    line.setCosmetic(true);
    uvMarker_->setLinePen(line);
    uvMarker_->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    uvMarker_->setSymbol(new QwtSymbol(QwtSymbol::Diamond, QBrush(Qt::magenta), QPen(Qt::magenta), QSize(10, 10)));
    uvMarker_->setValue(0, 0);
    uvMarker_->attach(this);
  }
  // This curve gets no samples and draws no line; it is there to give the marker a legend entry.
  // As it is not in curves_, it does not shift the colours of later spectra.
  if (!uvLegendCurve_) {
    uvLegendCurve_ = new SpectralCurve(QStringLiteral("UV ON"));
    uvLegendCurve_->setPen(QPen(Qt::magenta));
    fitted(uvLegendCurve_);
    uvLegendCurve_->setSymbol(
        new QwtSymbol(QwtSymbol::Diamond, QBrush(Qt::magenta), QPen(Qt::magenta), QSize(5, 5)));
    uvLegendCurve_->attach(this);
    uvLegendCurve_->setVisible(true);
  }
  if (legend())
    replot();
}

void SpectralCurvePlot::onShowCurve(QwtPlotItem* item, bool on) {
  if (!item)
    return;
  item->setVisible(on);
  if (legend())
    replot();
}

void SpectralCurvePlot::onMoved(const QPoint&) {
  // The cursor read-out needs a picker and the values under the cursor;
  // no page provides them, so the read-out stays off.
}
