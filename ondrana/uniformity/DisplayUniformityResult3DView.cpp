/*
 * Turns the measured cells into a coloured height surface and paints it with GL and a painter for
 * the texts. refreshData copies each set's values from the model into a grid, notes the centre
 * value and the largest deviation from it, then builds heights and a bicubic surface. Painting
 * reads those stored results, so a changed grey level shows after the next refreshData, while a
 * changed result type or tolerance shows on the next paint. resultType 6 and 8 select the deltaUV
 * set and the grey ramp, other values luminance and purple. Label positions are collected while
 * the scene's matrices are loaded and painted as text last.
 */
#include "uniformity/DisplayUniformityResult3DView.h"

#include "uniformity/DisplayUniformityResultsModel.h"
#include "GLCalls.h"

#include <QMatrix4x4>
#include <QPainter>
#include <QVector4D>

#include <array>

#include <algorithm>
#include <cmath>
#include <limits>

namespace uniformity3d {
// Bicubic interpolation on the unit square: coefficients a[e + 4 f] of
// u^e t^f from the corner values, d/du, d/dt and d2/dudt, each at
// (0,0), (1,0), (0,1), (1,1).
constexpr double kBicubic[16][16] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-3, 3, 0, 0, -2, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, -2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, -3, 3, 0, 0, -2, -1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 2, -2, 0, 0, 1, 1, 0, 0},
    {-3, 0, 3, 0, 0, 0, 0, 0, -2, 0, -1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, -3, 0, 3, 0, 0, 0, 0, 0, -2, 0, -1, 0},
    {9, -9, -9, 9, 6, 3, -6, -3, 6, -6, 3, -3, 4, 2, 2, 1},
    {-6, 6, 6, -6, -3, -3, 3, 3, -4, 4, -2, 2, -2, -2, -1, -1},
    {2, 0, -2, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 2, 0, -2, 0, 0, 0, 0, 0, 1, 0, 1, 0},
    {-6, 6, 6, -6, -4, -2, 4, 2, -3, 3, -3, 3, -2, -1, -2, -1},
    {4, -4, -4, 4, 2, 2, -2, -2, 2, -2, 2, -2, 1, 1, 1, 1}};

// The cell's first node and coordinate for a refined index.
void cellOf(int index, int step, int nodes, int& first, double& coordinate) {
  // The last node starts no cell of its own, so it becomes the far end of the cell before it. With
  // step 41 and 3 nodes, index 82 is node 2, giving first 1 and coordinate (82 - 41) / 41 = 1;
  // index 41 gives first 1 and coordinate 0.
  int node = index / step;
  first = node == nodes - 1 ? node - 1 : node;
  coordinate = double(index - first * step) / step;
}

QColor opaque(int r, int g, int b) { return QColor(r, g, b, 255); }
}  // namespace uniformity3d

DisplayUniformityResult3DView::DisplayUniformityResult3DView(QWidget* parent) : GamutWindow(parent) {
  using uniformity3d::opaque;
  // The ramps have odd lengths, so one entry is the exact middle; here it is entry (9 - 1) / 2 =
  // 4, which rampColor gives to heights inside the tolerance band.
  purpleRamp = {opaque(63, 0, 125),    opaque(84, 39, 143),   opaque(106, 81, 163),
                opaque(128, 125, 186), opaque(158, 154, 200), opaque(188, 189, 220),
                opaque(218, 218, 235), opaque(239, 237, 245), opaque(252, 251, 253)};
  spectralRamp = {opaque(255, 63, 0),   opaque(255, 127, 0), opaque(255, 191, 0), opaque(255, 255, 0),
                  opaque(127, 255, 0),  opaque(0, 255, 0),   opaque(0, 255, 127), opaque(0, 255, 255),
                  opaque(0, 191, 255),  opaque(0, 127, 255), opaque(0, 63, 255)};
  // Eleven greys, brightest at index 5 and falling off alike on both sides: the shade tells how
  // far a height lies from the centre, not in which direction.
  for (int level : {25, 63, 127, 191, 225, 255, 225, 191, 127, 63, 25})
    greyRamp.push_back(opaque(level, level, level));
  axisColor = opaque(254, 230, 206);
}

DisplayUniformityResult3DView::~DisplayUniformityResult3DView() = default;

void DisplayUniformityResult3DView::setGridSize(int n) {
  rows = columns = n;
  const Grid zeros(size_t(std::max(n, 0)), std::vector<double>(size_t(std::max(n, 0)), 0.0));
  luminanceGrid = colorTemperatureGrid = deltaUVGrid = zeros;
  // Integer division: for n = 3 the centre is row 1, column 1, for n = 4 it is row 2, column 2.
  centreRow = centreColumn = n / 2;
}

DisplayUniformityResult3DView::Grid& DisplayUniformityResult3DView::gridOf(Set set) {
  switch (set) {
    case Set::Luminance: return luminanceGrid;
    case Set::ColorTemperature: return colorTemperatureGrid;
    case Set::DeltaUV: break;
  }
  return deltaUVGrid;
}

// Loads one set from the model at the current greyLevel. The centre and deviation fields are
// written only after the whole grid has been read, so without a model, or after an early return,
// they still hold the values of the last complete fill.
void DisplayUniformityResult3DView::fillGrid(Set set) {
  Grid& grid = gridOf(set);
  grid.assign(size_t(std::max(rows, 0)), std::vector<double>(size_t(std::max(columns, 0)), 0.0));
  if (!model)
    return;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      double value = 0;
      // Row-major position in the model's cell list. The row stride is the number of rows, which
      // relies on the square grid that setGridSize makes; in a 3 x 3 grid cell (1, 1) is index 4.
      const int index = i * rows + j;
      const bool ok = set == Set::Luminance          ? model->luminance(index, greyLevel, value)
                      : set == Set::ColorTemperature ? model->colorTemperature(index, greyLevel, value)
                                                     : model->deltaUV(index, greyLevel, value);
      // A missing cell ends the set's fill; its centre and deviation stay.
      if (!ok)
        return;
      grid[size_t(i)][size_t(j)] = value;
    }
  if (centreRow < 0 || centreRow >= rows || centreColumn < 0 || centreColumn >= columns)
    return;
  const double centre = grid[size_t(centreRow)][size_t(centreColumn)];
  // Starts below any absolute difference, so the first cell replaces it and equal cells end at 0.
  // With a centre of 100 and cells between 90 and 104 the result is 10.
  double largest = -2147483648.0;
  for (const auto& row : grid)
    for (double value : row)
      largest = std::max(largest, std::fabs(centre - value));
  double& centreField = set == Set::Luminance          ? luminanceCentre
                        : set == Set::ColorTemperature ? colorTemperatureCentre
                                                       : deltaUVCentre;
  double& deviationField = set == Set::Luminance          ? luminanceMaxDeviation
                           : set == Set::ColorTemperature ? colorTemperatureMaxDeviation
                                                          : deltaUVMaxDeviation;
  centreField = centre;
  deviationField = largest;
}

// Reads the set's grid, centre and deviation, so the set must be filled first. The axis length and
// interpolationSteps are used here as well: a change to either reaches the surface geometry only
// with the next build.
void DisplayUniformityResult3DView::buildSurface(Set set) {
  const double V = lAxisLength;
  switch (set) {
    case Set::Luminance:
      luminanceHeights = heightsFor(luminanceGrid, luminanceCentre, luminanceMaxDeviation, V);
      luminanceSurface = interpolateBicubic(luminanceHeights, interpolationSteps);
      break;
    case Set::ColorTemperature:
      colorTemperatureHeights =
          heightsFor(colorTemperatureGrid, colorTemperatureCentre, colorTemperatureMaxDeviation, V);
      colorTemperatureSurface = interpolateBicubic(colorTemperatureHeights, interpolationSteps);
      break;
    case Set::DeltaUV:
      deltaUVHeights = heightsFor(deltaUVGrid, deltaUVCentre, deltaUVMaxDeviation, V);
      deltaUVSurface = interpolateBicubic(deltaUVHeights, interpolationSteps);
      break;
  }
}

// The fills come before the builds because each build scales by the centre and deviation its fill
// has stored.
void DisplayUniformityResult3DView::refreshData() {
  fillLuminanceGrid();
  fillColorTemperatureGrid();
  fillDeltaUVGrid();
  buildLuminanceSurface();
  buildColorTemperatureSurface();
  buildDeltaUVSurface();
}

// ---- Computations

DisplayUniformityResult3DView::Grid DisplayUniformityResult3DView::heightsFor(const Grid& values, double centre,
                                                                              double maxDeviation,
                                                                              double verticalRange) {
  // Starting from a copy keeps the shape of the input. Example: centre 100, deviation 10 and range
  // 200 turn a cell of 95 into -5 / 10 * 0.5 * 200 = -50, and a cell of 110 into the top, 100.
  Grid heights = values;
  for (auto& row : heights)
    for (double& h : row)
      // Equal cells (or a set never filled) have no deviation to scale by.
      h = maxDeviation > 0 ? (h - centre) / maxDeviation * 0.5 * verticalRange : 0.0;
  return heights;
}

// Slope per cell along a row: half the distance between both neighbours inside, the plain step to
// the single neighbour at the ends. The row 0, 2, 8 gives 2, (8 - 0) / 2 = 4 and 6. A row with
// fewer than two cells has no slope and gives zeros.
DisplayUniformityResult3DView::Grid DisplayUniformityResult3DView::columnDifferences(const Grid& grid) {
  Grid out = grid;
  for (size_t i = 0; i < grid.size(); ++i) {
    const auto& g = grid[i];
    const size_t C = g.size();
    if (C < 2) {
      std::fill(out[i].begin(), out[i].end(), 0.0);
      continue;
    }
    for (size_t j = 0; j < C; ++j)
      out[i][j] = j == 0 ? g[1] - g[0] : j == C - 1 ? g[C - 1] - g[C - 2] : (g[j + 1] - g[j - 1]) / 2;
  }
  return out;
}

// The same scheme down the columns. Neighbouring rows are read at the same j, so all rows must be
// equally long; interpolateBicubic checks this before it calls here.
DisplayUniformityResult3DView::Grid DisplayUniformityResult3DView::rowDifferences(const Grid& grid) {
  Grid out = grid;
  const size_t R = grid.size();
  for (size_t i = 0; i < R; ++i)
    for (size_t j = 0; j < grid[i].size(); ++j)
      out[i][j] = R < 2        ? 0.0
                  : i == 0     ? grid[1][j] - grid[0][j]
                  : i == R - 1 ? grid[R - 1][j] - grid[R - 2][j]
                               : (grid[i + 1][j] - grid[i - 1][j]) / 2;
  return out;
}

// Differences of differences: the mixed derivative d2/dudt that the bicubic coefficients need at
// each corner.
DisplayUniformityResult3DView::Grid DisplayUniformityResult3DView::crossDifferences(const Grid& grid) {
  return rowDifferences(columnDifferences(grid));
}

double DisplayUniformityResult3DView::dotProduct(const double* row, const double* values, int count) {
  double sum = 0;
  for (int k = 0; k < count; ++k)
    sum += row[k] * values[k];
  return sum;
}

// Computes 16 coefficients for each cell from the values and slopes at its four corners, then
// evaluates them at every refined point. Neighbouring cells use the same values and slopes at
// their shared nodes, so the patches join without a step or a crease. An empty, ragged or too
// small grid, or a negative steps, gives an empty result.
DisplayUniformityResult3DView::Grid DisplayUniformityResult3DView::interpolateBicubic(const Grid& grid,
                                                                                     int steps) {
  const int R = int(grid.size());
  const int C = R > 0 ? int(grid[0].size()) : 0;
  if (R < 2 || C < 2 || steps < 0)
    return {};
  for (const auto& row : grid)
    if (int(row.size()) != C)
      return {};
  const Grid gc = columnDifferences(grid);
  const Grid gr = rowDifferences(grid);
  const Grid gcr = crossDifferences(grid);
  // Each cell spans steps + 1 intervals, and the shared nodes are counted once: 3 nodes with 40
  // steps give 3 + 2 * 40 = 83 points, the last one at index 2 * 41 = 82. With steps 0 the output
  // has the size of the input.
  const int s = steps + 1;
  const int outRows = R + (R - 1) * steps;
  const int outColumns = C + (C - 1) * steps;
  // The coefficients depend only on the cell: computed once per cell.
  std::vector<std::array<double, 16>> coefficients(size_t((R - 1) * (C - 1)));
  for (int r0 = 0; r0 < R - 1; ++r0)
    for (int c0 = 0; c0 < C - 1; ++c0) {
      const int r1 = r0 + 1, c1 = c0 + 1;
      double x[16];
      // The order of the sources and of the corners below must match the columns of kBicubic:
      // value, d/du, d/dt, d2/dudt, each with u running along the columns and t along the rows.
      // Swapping gc and gr would bend the surface the wrong way.
      const Grid* sources[4] = {&grid, &gc, &gr, &gcr};
      for (int k = 0; k < 4; ++k) {
        const Grid& g = *sources[k];
        x[4 * k + 0] = g[size_t(r0)][size_t(c0)];
        x[4 * k + 1] = g[size_t(r0)][size_t(c1)];
        x[4 * k + 2] = g[size_t(r1)][size_t(c0)];
        x[4 * k + 3] = g[size_t(r1)][size_t(c1)];
      }
      // Cells are stored row after row with C - 1 cells in each; the evaluation loop below uses
      // the same index.
      auto& a = coefficients[size_t(r0 * (C - 1) + c0)];
      for (int k = 0; k < 16; ++k)
        a[size_t(k)] = dotProduct(uniformity3d::kBicubic[k], x, 16);
    }
  Grid out(size_t(outRows), std::vector<double>(size_t(outColumns), 0.0));
  for (int i = 0; i < outRows; ++i) {
    int r0 = 0;
    double t = 0;
    uniformity3d::cellOf(i, s, R, r0, t);
    const double tp[4] = {1, t, t * t, t * t * t};
    for (int j = 0; j < outColumns; ++j) {
      int c0 = 0;
      double u = 0;
      uniformity3d::cellOf(j, s, C, c0, u);
      const auto& a = coefficients[size_t(r0 * (C - 1) + c0)];
      double value = 0;
      for (int f = 0; f < 4; ++f) {
        // Horner's scheme in u for one power of t. At a node where u and t are 0 only a[0] is
        // left, which is the node's own value.
        const double inner = a[size_t(4 * f)] + u * (a[size_t(4 * f + 1)] + u * (a[size_t(4 * f + 2)] + u * a[size_t(4 * f + 3)]));
        value += inner * tp[f];
      }
      out[size_t(i)][size_t(j)] = value;
    }
  }
  return out;
}

QColor DisplayUniformityResult3DView::rampColor(const std::vector<QColor>& ramp, double height, double halfWidth,
                                                double upper) {
  const int N = int(ramp.size());
  if (N == 0)
    return QColor(0, 0, 0, 255);
  // Index of the middle entry, 4 for a ramp of nine; it stays the answer when the band covers the
  // whole range or the height lies inside it.
  const int m = (N - 1) / 2;
  double position = m;
  // Requiring halfWidth < upper also keeps the divisor below from being zero. The negated
  // comparisons let a NaN height through to the isnan branch, which picks the last entry.
  if (!(halfWidth >= upper) && !(std::fabs(height) < halfWidth)) {
    // s is the share of the way from the band's edge to the end of the range, signed like the
    // height. With nine entries, halfWidth 20 and upper 100, height 60 gives s = 0.5 and position
    // 0.5 * 3 + 5 = 6.5, height -60 gives s = -0.5 and position 0.5 * 3 = 1.5.
    const double s = height >= 0 ? (height - halfWidth) / (upper - halfWidth) : (height + halfWidth) / (upper - halfWidth);
    if (std::isnan(s))
      position = N - 1;
    else if (s == 0)
      position = m;
    else if (s < 0)
      position = (s + 1) * (m - 1);
    else
      position = s * (m - 1) + m + 1;
  }
  // Bicubic interpolation can overshoot the nodes, so heights beyond +-upper do occur and take the
  // end colours. The second check also guarantees that ramp[q + 1] below exists.
  if (position < 0)
    return ramp.front();
  if (position >= N - 1)
    return ramp.back();
  const int q = int(position);
  const double f = position - q;
  const QColor& a = ramp[size_t(q)];
  const QColor& b = ramp[size_t(q + 1)];
  return QColor(int(b.red() * f + a.red() * (1 - f)), int(b.green() * f + a.green() * (1 - f)),
                int(b.blue() * f + a.blue() * (1 - f)), 255);
}

const std::vector<QColor>& DisplayUniformityResult3DView::rampOf() const {
  return resultType == 6 || resultType == 8 ? greyRamp : purpleRamp;
}

// Converts the tolerance from the set's own unit to height units, in which the largest deviation
// is half the axis: with axis length 200, tolerance 5 and deviation 10 the band reaches 100 * 5 /
// 10 = 50. The threshold is read through its pointer at each call, so a new value needs no refill.
double DisplayUniformityResult3DView::toleranceHalfWidth() const {
  const double* tolerance = resultType == 6 ? deltaEThreshold : resultType == 8 ? deltaEabThreshold : luminanceThreshold;
  // Both colour types scale their band by the u'v' deviation they draw.
  const double deviation = resultType == 6 || resultType == 8 ? deltaUVMaxDeviation : luminanceMaxDeviation;
  // Without a threshold the band has no width, and just height 0 itself gets the middle colour.
  if (!tolerance)
    return 0;
  // No deviation, or none stored yet: the infinite band makes rampColor return the middle colour
  // for every height and pushes the legend's markers to the ends of the bar.
  if (!(deviation > 0))
    return std::numeric_limits<double>::infinity();
  return lAxisLength / 2 * *tolerance / deviation;
}

QColor DisplayUniformityResult3DView::colorForHeight(double height) {
  const std::vector<QColor>& ramp = rampOf();
  // Records the size of the ramp in use, which is why this method is not const.
  rampSize = int(ramp.size());
  return rampColor(ramp, height, toleranceHalfWidth(), double(int(lAxisLength / 2)));
}

std::vector<DisplayUniformityResult3DView::LegendTick> DisplayUniformityResult3DView::legendTicks(
    double centre, double maxDeviation, int widgetHeight, double verticalRange) {
  // The bar leaves 20 pixels free above and below; hb is half its length and yc its middle. A
  // widget 440 high gives hb 200 and yc 220.
  const double hb = (widgetHeight - 40) / 2.0;
  const double yc = 20 + hb;
  std::vector<LegendTick> ticks;
  // verticalRange must be above zero, as it sets the loop's step and is a divisor. Its halves and
  // quarters are exact in floating point, so the top tick is not lost to rounding. For centre 100,
  // deviation 10 and height 440 the ticks read 90, 95, 100, 105, 110 at y 420, 320, 220, 120, 20.
  for (double t = -verticalRange / 2; t <= verticalRange / 2; t += verticalRange / 4) {
    const double value = centre + (2 * t / verticalRange) * maxDeviation;
    ticks.push_back({yc - (t / (verticalRange / 2)) * hb, QString::number(value, 'g', 6)});
  }
  return ticks;
}

std::pair<double, double> DisplayUniformityResult3DView::toleranceMarkers(double halfWidth, int widgetHeight,
                                                                          double verticalRange) {
  const double hb = (widgetHeight - 40) / 2.0;
  const double yc = 20 + hb;
  // With height 440, range 200 and halfWidth 50 the offset is 100 and the tips lie at 120 and 320.
  // A band wider than the bar, even an infinite one, is clamped to the bar's ends.
  const double offset = (halfWidth / (verticalRange / 2)) * hb;
  return {std::max(19.9999, yc - offset), std::min(widgetHeight - 20 + 0.0001, yc + offset)};
}

double DisplayUniformityResult3DView::shownCentre() const {
  return resultType == 6 || resultType == 8 ? deltaUVCentre : luminanceCentre;
}

double DisplayUniformityResult3DView::shownMaxDeviation() const {
  // Before a fill the deviation holds its "none" mark; the legend then shows
  // the centre alone.
  return std::max(0.0, resultType == 6 || resultType == 8 ? deltaUVMaxDeviation : luminanceMaxDeviation);
}

const DisplayUniformityResult3DView::Grid& DisplayUniformityResult3DView::shownSurface() const {
  return resultType == 6 || resultType == 8 ? deltaUVSurface : luminanceSurface;
}

// ---- Painting

QPointF DisplayUniformityResult3DView::projectToWidget(double x, double y, double z) const {
  // Uses whatever matrices are loaded at the moment of the call, so scene points must be projected
  // before the scene's matrices are popped or replaced.
  const auto& gl = GLCalls::gl();
  float modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  gl.GetFloatv(GL_MODELVIEW_MATRIX, modelview);
  gl.GetFloatv(GL_PROJECTION_MATRIX, projection);
  // GL keeps its matrices column by column.
  const QMatrix4x4 mv = QMatrix4x4(modelview).transposed();
  const QMatrix4x4 pr = QMatrix4x4(projection).transposed();
  const QVector4D clip = pr * mv * QVector4D(float(x), float(y), float(z), 1.0f);
  // The divisor falls back to 1 so that a point with w = 0 does not divide by zero.
  const double w = clip.w() != 0 ? clip.w() : 1.0;
  const double nx = clip.x() / w, ny = clip.y() / w;
  // Maps -1..1 to pixels and turns y over, since GL counts upwards and the widget downwards: (0,
  // 0) lands in the middle, (-1, 1) at the top left.
  return QPointF((nx + 1) / 2 * width(), (1 - (ny + 1) / 2) * height());
}

void DisplayUniformityResult3DView::paintGL() {
  const auto& gl = GLCalls::gl();
  // The labels belong to one frame; drawAxes and drawLegend append to the list, so without this it
  // would grow with each repaint.
  labels_.clear();
  // The texts' painter of the last frame may have changed the shading.
  gl.ShadeModel(GL_FLAT);
  beginScene();
  drawSurface(shownSurface());
  // The axes project their labels through the scene's matrices, so they must come before the pop
  // and before the legend loads its own projection.
  drawAxes();
  gl.PopMatrix();
  drawLegend();
  // The texts over the GL scene, at the places the matrices gave them; only
  // with a context of the widget's own.
  if (!isValid())
    return;
  // The painter's glyph uploads assume Qt's row alignment; the base's byte
  // alignment would shear them.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  {
    // The inner block ends the painter before the byte alignment is set again.
    QPainter painter(this);
    for (const Label& label : labels_) {
      painter.setPen(label.color);
      painter.drawText(label.at, label.text);
    }
  }
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void DisplayUniformityResult3DView::drawSurface(const Grid& surface) {
  const int R = int(surface.size());
  const int C = R > 0 ? int(surface[0].size()) : 0;
  // A surface that has not been built, or came from a grid below 2 x 2, draws nothing.
  if (R < 2 || C < 2)
    return;
  for (int i = 0; i < R - 1; ++i)
    for (int j = 0; j < C - 1; ++j)
      drawSurfaceCell(surface, i, j);
}

void DisplayUniformityResult3DView::drawSurfaceCell(const Grid& surface, int i, int j) {
  const auto& gl = GLCalls::gl();
  const double S = abAxisLength;
  const int R = int(surface.size());
  const int C = int(surface[0].size());
  gl.PushMatrix();
  gl.Enable(GL_DEPTH_TEST);
  gl.LineWidth(2);
  gl.PolygonMode(GL_FRONT, GL_FILL);
  gl.Begin(GL_POLYGON);
  // Upper left, lower left, lower right, upper right: counter-clockwise seen from +z, which GL
  // takes as the front by default. Corner (i, j) comes first because under flat shading a polygon
  // gets the colour of its first vertex.
  const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
  for (const auto& corner : corners) {
    const int a = corner[0], b = corner[1];
    const double z = surface[size_t(a)][size_t(b)];
    const QColor c = colorForHeight(z);
    gl.Color4ub(GLubyte(c.red()), GLubyte(c.green()), GLubyte(c.blue()), GLubyte(c.alpha()));
    // Row 0 lies at the top edge and column 0 at the left. Positions are cut to whole units: with
    // S = 200 and 83 columns, column 1 is 200 / 82 - 100 = -97.56, drawn at -97. Adjoining cells
    // compute a shared node in the same way, so no gaps open.
    gl.Vertex3d(std::trunc(S / (C - 1) * b - S / 2), std::trunc(S / 2 - S / (R - 1) * a), z);
  }
  gl.End();
  gl.PopMatrix();
}

void DisplayUniformityResult3DView::drawAxes() {
  const auto& gl = GLCalls::gl();
  gl.PushMatrix();
  gl.LineWidth(2);
  // Lighting and blending would alter the axis colour.
  gl.Disable(GL_LIGHTING);
  gl.Disable(GL_BLEND);
  gl.Color4ub(GLubyte(axisColor.red()), GLubyte(axisColor.green()), GLubyte(axisColor.blue()), 255);
  const double A = abAxisLength / 2;
  const double H = lAxisLength / 2;
  gl.Begin(GL_LINES);
  gl.Vertex3d(-A, A, 0);
  gl.Vertex3d(A, A, 0);
  gl.Vertex3d(-A, -A, 0);
  gl.Vertex3d(A, -A, 0);
  gl.Vertex3d(-A, -A, 0);
  gl.Vertex3d(-A, A, 0);
  gl.Vertex3d(A, -A, 0);
  gl.Vertex3d(A, A, 0);
  gl.Vertex3d(0, 0, H);
  gl.Vertex3d(0, 0, -H);
  gl.End();
  // Half the rotation, turned from degrees into radians. It shifts the side labels by up to 15
  // units beyond the margin P: at rotation 0 Left moves out by the full 15 and Right by nothing,
  // at 90 both by about 10.6.
  const double a = (0.5 * rotation) * 3.14159 / 180;
  const double P = A + 5;
  const struct {
    const char* text;
    double x, y, z;
  } sides[] = {{"Left", -std::fabs(15 * std::cos(a)) - P, 0, 0},
               {"Right", std::fabs(15 * std::sin(a)) + P, 0, 0},
               {"Bottom", 0, -std::fabs(15 * std::cos(a + 0.7853975)) - P, 0},
               {"Top", 0, std::fabs(15 * std::sin(a + 0.7853975)) + P, 0},
               {"Front", 0, 0, H},
               {"Back", 0, 0, -H}};
  for (const auto& side : sides)
    labels_.push_back({projectToWidget(side.x, side.y, side.z), QString::fromLatin1(side.text), axisColor});
  gl.PopMatrix();
}

void DisplayUniformityResult3DView::drawLegend() {
  const auto& gl = GLCalls::gl();
  const int w = width(), h = height();
  const double V = lAxisLength;
  const double B = h - 40;
  gl.PushMatrix();
  gl.Viewport(0, 0, w, h);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  // One unit is one widget pixel with y running down, so the same coordinates serve for the GL
  // shapes here and for the texts in labels_.
  gl.Ortho(0, w, h, 0, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();
  // The legend must not be hidden by surface parts already in the depth buffer.
  gl.Disable(GL_DEPTH_TEST);
  gl.PolygonMode(GL_FRONT, GL_FILL);
  double e0 = 0;
  // Draws the bar from the bottom up in 100 slices, e0 to e1 being a slice's share of the height.
  // The limit 1.0001 absorbs the rounding that adds up over the 0.01 steps, which could otherwise
  // drop the last slice. Share 0.25 of a range of 200 is height 50 - 100 = -50.
  for (double e1 = 0.01; e1 <= 1.0001; e0 = e1, e1 += 0.01) {
    const QColor c0 = colorForHeight(e0 * V - V / 2);
    const QColor c1 = colorForHeight(e1 * V - V / 2);
    const double y0 = (h - 20) - B * e0;
    const double y1 = (h - 20) - B * e1;
    gl.Begin(GL_POLYGON);
    gl.Color4ub(GLubyte(c0.red()), GLubyte(c0.green()), GLubyte(c0.blue()), 255);
    gl.Vertex3d(20, y0, 0);
    gl.Vertex3d(35, y0, 0);
    gl.Color4ub(GLubyte(c1.red()), GLubyte(c1.green()), GLubyte(c1.blue()), 255);
    gl.Vertex3d(35, y1, 0);
    gl.Vertex3d(20, y1, 0);
    gl.End();
  }
  // Black stays the current colour for the tick lines and the triangles below.
  gl.Color4ub(0, 0, 0, 255);
  gl.LineWidth(1);
  gl.PolygonMode(GL_FRONT, GL_LINE);
  for (const LegendTick& tick : legendTicks(shownCentre(), shownMaxDeviation(), h, V)) {
    labels_.push_back({QPointF(40, tick.y), tick.text, QColor(Qt::black)});
    gl.Begin(GL_LINES);
    gl.Vertex3d(20, tick.y, 0);
    gl.Vertex3d(35, tick.y, 0);
    gl.End();
  }
  // Back to filled polygons, or the triangles would be drawn as outlines.
  gl.PolygonMode(GL_FRONT, GL_FILL);
  const auto markers = toleranceMarkers(toleranceHalfWidth(), h, V);
  // Each triangle points right, its tip one pixel short of the bar's left edge at x = 20.
  for (double y : {markers.first, markers.second}) {
    gl.Begin(GL_POLYGON);
    gl.Vertex3d(10, y - 3, 0);
    gl.Vertex3d(10, y + 3, 0);
    gl.Vertex3d(19, y, 0);
    gl.End();
  }
  gl.Enable(GL_DEPTH_TEST);
  gl.PopMatrix();
}
