#pragma once
// The curve type of SpectralCurvePlot.
//
// Qwt 6.1's curve headers declare a destructor with a template-id, which
// C++20 rejects: only sources compiled as C++17 include this header (see
// CMakeLists.txt); SpectralCurvePlot.h itself stays free of it.

#include <qwt_plot_curve.h>

class SpectralCurve : public QwtPlotCurve {
 public:
  explicit SpectralCurve(const QString& title = QString()) : QwtPlotCurve(title) {}
};
