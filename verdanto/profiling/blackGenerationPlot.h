#pragma once
// How a CMYK printer profile separates the grey axis: a ramp of 101 neutral
// greys (L* 100 down to 0) goes through the profile, and the inks it prints
// (C, M, Y, K) and the darkness they reproduce (100 - L*, read back through
// the profile) are plotted against the step. Hovering over the plot shows
// the numbers of the step in the bar above it.

#include "KvProfileRef.h"
#include "kvCanvas.h"

#include <QVector>

class blackGenerationPlot : public kvCanvas {
  Q_OBJECT
 public:
  explicit blackGenerationPlot(QWidget* parent = nullptr);

  static constexpr int kMargin = 35;
  static constexpr int kSteps = 101;

  // Recomputes the ramp (101 forward and 101 reverse conversions, intent 3 on
  // both steps); none empties the plot. An engine failure stops the
  // computation there and is passed on; the lists keep what they had.
  void SetProfile(const KvProfileRefPtr& profile);
  void DoDraw() { redraw(); }
  // The pointer at (x, y) within the control.
  void MouseMove(int x, int y);

  // The text of the bar above the plot.
  QString topBarText() const;
  bool hasPlotArea() const { return width() > 2 * kMargin && height() > 2 * kMargin; }

  QVector<double> c, k, L, m, y;
  int64_t mouseOverX = -1;

 protected:
  void Open() override { redraw(); }
  void MouseEnter() override;
  void MouseExit() override;
  void Paint(QPainter& g) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void DrawBackgroundGrid(QPainter& g, double& xs, double& ys);
  void DrawPerformanceGraph(QPainter& g, double xs, double ys);
  void CoverBorders(QPainter& g);
  void DrawInputValues(QPainter& g, double xs, double ys);
  void DrawTopBar(QPainter& g);
};
