#pragma once
// The square chart of a black-generation curve (or of one extra ink's
// curve): the tone position from paper white (0) to the darkest tone (100)
// across, the black or ink amount in per cent up. It shows the smooth
// curve ("Spline") and its control points ("KL-Values"); the picker lets
// the user drag, add and select those points with the mouse.
//
// Only qwt_plot.h is included here: Qwt's curve headers need C++17, so
// the files that use them are compiled alone (see CMakeLists.txt).

#include <qwt_plot.h>

#include <QColor>
#include <QObject>
#include <QString>

class QwtPlotCurve;

class BlackCurvePlot : public QwtPlot {
  Q_OBJECT
 public:
  explicit BlackCurvePlot(QWidget* parent = nullptr);
  // The plot deletes its attached curves itself (Qwt's items are deleted
  // with the plot).
  ~BlackCurvePlot() override;

  // Black canvas, grid, axes 0..100 in steps of 25, the two curves and
  // black colour bars with a white curve. Once, after construction.
  void setupPlot();
  // Colour bars from white to `bar` on the left and bottom axes; the spline
  // drawn in `curve`.
  void setCurveColors(const QColor& bar, const QColor& curve);
  // Replace the points of the spline or of the control points with
  // (x[i], y[i]); a count of 0 or less leaves the curve empty. One replot.
  void setSplineValues(const double* x, const double* y, int count);
  void setKLValues(const double* x, const double* y, int count);
  void setYAxisTitle(const QString& title);

  QwtPlotCurve* splineCurve() const { return splineCurve_; }
  QwtPlotCurve* klCurve() const { return klCurve_; }
  // The index the picker selected last (-1: none); Delete removes it.
  int selectedPoint() const { return selectedPoint_; }
  void setSelectedPoint(int index) { selectedPoint_ = index; }

 signals:
  void sgRemovePoint(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void replaceSamples(QwtPlotCurve* curve, const double* x, const double* y, int count);

  QwtPlotCurve* splineCurve_ = nullptr;
  QwtPlotCurve* klCurve_ = nullptr;
  int selectedPoint_ = -1;
};

// The mouse and focus handler of a BlackCurvePlot, installed on its canvas.
// A press near a control point selects it, a press elsewhere asks for a new
// point, a drag moves the selected point within the curve's rules.
class BlackCurvePicker : public QObject {
  Q_OBJECT
 public:
  // A child of the plot; it installs itself on the plot's canvas.
  explicit BlackCurvePicker(BlackCurvePlot* plot);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  int selectedPoint() const { return selectedPoint_; }
  QwtPlotCurve* selectedCurve() const { return selectedCurve_; }

  // Points within this many pixels of a press are selected.
  static constexpr double kSelectDistance = 10;
  // The picker offers no new point once the curve holds this many.
  static constexpr int kMaximumPoints = 12;

 signals:
  void sgPointChanged(int index, int x, int y);
  void sgAddPoint(int x, int y);
  void sgSwitch2CustomMode();

 public slots:
  void onSelectKLPoint(int index);

 private:
  BlackCurvePlot* plot() const;
  void select(const QPoint& position);
  void move(const QPoint& position);

  QwtPlotCurve* selectedCurve_ = nullptr;
  int selectedPoint_ = -1;
};
