#pragma once
// Spectra over the visible range, 380 to 730 nm in 10 nm steps, one curve
// per spectrum, on a Qwt plot. Curves use the hidden right value axis, which
// follows the visible left one.

#include <qwt_plot.h>

#include <QList>
#include <QVector>

class QwtPlotGrid;
class QwtPlotMarker;
class SpectralCurve;  // SpectralCurve.h

class SpectralCurvePlot : public QwtPlot {
  Q_OBJECT

 public:
  static constexpr int kSpectrumSize = 36;
  static constexpr double kFirstWavelength = 380;
  static constexpr double kWavelengthStep = 10;

  explicit SpectralCurvePlot(QWidget* parent = nullptr);

  // Modes 1 and 2 are normalised (0 … 1), any other value absolute (0 …
  // 1.2, or the maximum given later).
  void setupPlot(int mode, bool showValueAxis);
  // One curve of 36 values; a spectrum of another length is not drawn.
  void addSpectrum(const QVector<double>& values, const QString& name);
  void clearCurves();
  // The value scale of the absolute mode, 0 … max.
  void setValueAxisMaximum(double max);
  void showUvMarker(bool on);

  int mode() const { return mode_; }
  const QList<SpectralCurve*>& curves() const { return curves_; }
  QwtPlotGrid* grid() const { return grid_; }
  QwtPlotMarker* uvMarker() const { return uvMarker_; }
  SpectralCurve* uvLegendCurve() const { return uvLegendCurve_; }

  // The pen colour of the next curve: by the count of curves before it, or
  // the measurement condition in its name.
  static QColor curveColor(int curvesBefore, const QString& name);
  // The step of the value axis for a largest value.
  static double valueAxisStep(double max);

  // Set before setupPlot: a rainbow canvas and a grey bar on the value axis.
  bool spectrumBackground = false;

 public slots:
  void onShowCurve(QwtPlotItem* item, bool on);
  void onMoved(const QPoint& position);
  void onPrintPlot() {}
  void onSavePlotAsPDF() {}

 private:
  static bool isNormalised(int mode) { return mode == 1 || mode == 2; }
  void setValueScale(double max, double step);

  int mode_ = -1;
  QList<SpectralCurve*> curves_;
  QwtPlotGrid* grid_ = nullptr;
  QwtPlotMarker* uvMarker_ = nullptr;
  SpectralCurve* uvLegendCurve_ = nullptr;
};
