#pragma once
// The uniformity result drawn as a coloured surface over the screen square:
// each cell's deviation from the centre cell as a height, refined bicubically
// between the cells, with the outline, a vertical axis, side labels and a
// legend whose triangles mark the tolerance band. The camera and mouse
// handling are the gamut window's; only the scene is this view's own.

#include "profileviews/GamutWindow.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <utility>
#include <vector>

class DisplayUniformityResultsModel;

class DisplayUniformityResult3DView : public GamutWindow {
  Q_OBJECT
 public:
  using Grid = std::vector<std::vector<double>>;

  explicit DisplayUniformityResult3DView(QWidget* parent = nullptr);
  ~DisplayUniformityResult3DView() override;

  void setModel(DisplayUniformityResultsModel* resultsModel) { model = resultsModel; }
  // n x n zero grids, centre n / 2; heights and surfaces untouched.
  void setGridSize(int n);
  // Refills the three sets from the model and rebuilds their surfaces; does
  // not repaint.
  void refreshData();

  // The colour of a surface height under the current result type and
  // tolerance.
  QColor colorForHeight(double height);
  // The tolerance band's half-width in height units for the current result
  // type; infinite when the set shows no deviation.
  double toleranceHalfWidth() const;

  // ---- The scene's computations, free of GL.
  // Node heights: the centre 0, the largest deviation +-verticalRange / 2; all
  // 0 when the cells show no deviation.
  static Grid heightsFor(const Grid& values, double centre, double maxDeviation, double verticalRange);
  static Grid columnDifferences(const Grid& grid);
  static Grid rowDifferences(const Grid& grid);
  static Grid crossDifferences(const Grid& grid);
  static double dotProduct(const double* row, const double* values, int count);
  // The grid refined with `steps` points between neighbouring nodes; it
  // passes through the nodes. Needs at least 2 x 2 nodes, else empty.
  static Grid interpolateBicubic(const Grid& grid, int steps);
  // A ramp colour: the middle one inside +-halfWidth, one step off the middle
  // just outside it, the ends at +-upper.
  static QColor rampColor(const std::vector<QColor>& ramp, double height, double halfWidth, double upper);
  struct LegendTick {
    double y;
    QString text;
  };
  // The five ticks from the bottom up in a widget of the given height.
  static std::vector<LegendTick> legendTicks(double centre, double maxDeviation, int widgetHeight,
                                             double verticalRange);
  // The upper and lower triangle tips' y in a widget of the given height.
  static std::pair<double, double> toleranceMarkers(double halfWidth, int widgetHeight, double verticalRange);

 protected:
  void paintGL() override;

 public:
  int interpolationSteps = 40;
  double* luminanceThreshold = nullptr;
  double* deltaEThreshold = nullptr;
  double* deltaEabThreshold = nullptr;
  DisplayUniformityResultsModel* model = nullptr;
  int rows = 3;
  int columns = 3;
  Grid luminanceGrid, colorTemperatureGrid, deltaUVGrid;
  Grid luminanceHeights, colorTemperatureHeights, deltaUVHeights;
  Grid luminanceSurface, colorTemperatureSurface, deltaUVSurface;
  int centreRow = 1;
  int centreColumn = 1;
  // 0 until a fill of the set runs to its end.
  double luminanceCentre = 0;
  double colorTemperatureCentre = 0;
  double deltaUVCentre = 0;
  double luminanceMaxDeviation = -2147483648.0;
  double colorTemperatureMaxDeviation = -2147483648.0;
  double deltaUVMaxDeviation = -2147483648.0;
  std::vector<QColor> purpleRamp;
  std::vector<QColor> spectralRamp;
  std::vector<QColor> greyRamp;
  int rampSize = 0;
  int resultType = 0;
  int greyLevel = 0;

 private:
  enum class Set { Luminance, ColorTemperature, DeltaUV };
  void fillGrid(Set set);
  void buildSurface(Set set);
  void fillLuminanceGrid() { fillGrid(Set::Luminance); }
  void fillColorTemperatureGrid() { fillGrid(Set::ColorTemperature); }
  void fillDeltaUVGrid() { fillGrid(Set::DeltaUV); }
  void buildLuminanceSurface() { buildSurface(Set::Luminance); }
  void buildColorTemperatureSurface() { buildSurface(Set::ColorTemperature); }
  void buildDeltaUVSurface() { buildSurface(Set::DeltaUV); }
  Grid& gridOf(Set set);
  const std::vector<QColor>& rampOf() const;
  double shownCentre() const;
  double shownMaxDeviation() const;
  const Grid& shownSurface() const;
  void drawSurface(const Grid& surface);
  void drawSurfaceCell(const Grid& surface, int i, int j);
  void drawAxes();
  void drawLegend();
  // A scene point in widget pixels through the current GL matrices.
  QPointF projectToWidget(double x, double y, double z) const;

  struct Label {
    QPointF at;
    QString text;
    QColor color;
  };
  std::vector<Label> labels_;
};
