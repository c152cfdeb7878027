/*
 * Checks the 3-D uniformity surface from its arithmetic up to the GL calls it issues. The maths
 * tests feed small literal grids to static functions: refinement, differences, heights, ramp
 * colours, ticks and markers. The view tests then fill a settings object, wrap it in a model and
 * hand that to the view, where setGridSize comes before refreshData, which reads the cells.
 * Thresholds reach the view as addresses of local doubles. Painting is checked through a recorder
 * that lists the GL calls, so no window is shown.
 */
#include "uniformity/DisplayUniformityResult3DView.h"

#include "uniformity/DisplayUniformityResultsModel.h"
#include "GLRecorder.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using Grid = DisplayUniformityResult3DView::Grid;
using gamuttest::call;
using gamuttest::GLRecorder;

// Takes a plain function pointer, so only lambdas without captures can be passed. Rows are the
// outer vector, columns the inner one.
Grid gridOf(int n, double (*value)(int row, int column)) {
  Grid g(size_t(n), std::vector<double>(size_t(n), 0.0));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      g[size_t(r)][size_t(c)] = value(r, c);
  return g;
}

// A list of n x n cells at white whose luminance comes from the function.
void fillCells(DisplayUniformityInfo& info, int cells, double (*luminance)(int index)) {
  // Clearing first lets one info be filled twice in a test, the second time with fewer cells.
  info.measurements.clear();
  for (int i = 0; i < cells; ++i) {
    KvCT::Patch patch;
    const double Y = luminance(i);
    // Z grows by 1 % per index, so cells of equal luminance still differ in chromaticity and the
    // u'v' surface has something to show.
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(0.9505 * Y, Y, 1.089 * Y * (1 + 0.01 * i)));
    QMap<int, KvCT::Patch> cell;
    cell.insert(0, patch);
    info.measurements << cell;
  }
}
// The paint pass called directly, as the recorder needs no context.
struct DrawnView : DisplayUniformityResult3DView {
  using DisplayUniformityResult3DView::paintGL;
};
}  // namespace

TEST(UniformityResult3DMaths, RefinementSizesAndNodes) {
  // With 40 points put between neighbours, a side has (n - 1) * 41 + 1 points: 2 * 41 + 1 = 83 for
  // n = 3 and 4 * 41 + 1 = 165 for n = 5.
  const struct {
    int n, size;
  } cases[] = {{3, 83}, {5, 165}, {2, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const Grid g = gridOf(c.n, [](int r, int col) { return std::sin(r * 1.3) * 20 + col * col - 3.0 * r * col; });
    const Grid f = DisplayUniformityResult3DView::interpolateBicubic(g, 40);
    ASSERT_EQ(int(f.size()), c.size);
    ASSERT_EQ(int(f[0].size()), c.size);
    // The measured values must survive refinement: node (r, col) sits at (41 r, 41 col) in the
    // fine grid.
    for (int r = 0; r < c.n; ++r)
      for (int col = 0; col < c.n; ++col)
        EXPECT_NEAR(f[size_t(r * 41)][size_t(col * 41)], g[size_t(r)][size_t(col)], 1e-9);
  }
  // A single row has no second row to span a patch with, so it gives an empty result, as does an
  // empty grid.
  EXPECT_TRUE(DisplayUniformityResult3DView::interpolateBicubic({{1, 2, 3}}, 40).empty());
  EXPECT_TRUE(DisplayUniformityResult3DView::interpolateBicubic({}, 40).empty());
}

TEST(UniformityResult3DMaths, RefinementReproducesAPlaneAndBilinearTerm) {
  // Central differences are exact for these, so the patches must be too.
  const Grid g = gridOf(5, [](int r, int c) { return 3.0 * r + 2.0 * c + 0.5 * r * c; });
  const Grid f = DisplayUniformityResult3DView::interpolateBicubic(g, 40);
  // Steps of 7 and 11 share no factor with 41, so the samples fall at many different places inside
  // the patches and not just on nodes.
  for (int i = 0; i < 165; i += 7)
    for (int j = 0; j < 165; j += 11) {
      const double r = i / 41.0, c = j / 41.0;
      EXPECT_NEAR(f[size_t(i)][size_t(j)], 3 * r + 2 * c + 0.5 * r * c, 1e-9) << i << "," << j;
    }
}

TEST(UniformityResult3DMaths, Differences) {
  // Inner points use half the distance between both neighbours, border points the one-sided step.
  // Row {1, 2, 4} gives 2 - 1 = 1, (4 - 1) / 2 = 1.5 and 4 - 2 = 2. The cross differences apply
  // both directions in turn: {2, 4, 8} becomes {2, 3, 4}.
  const Grid g = {{1, 2, 4}, {3, 6, 12}, {5, 10, 20}};
  EXPECT_EQ(DisplayUniformityResult3DView::columnDifferences(g), (Grid{{1, 1.5, 2}, {3, 4.5, 6}, {5, 7.5, 10}}));
  EXPECT_EQ(DisplayUniformityResult3DView::rowDifferences(g), (Grid{{2, 4, 8}, {2, 4, 8}, {2, 4, 8}}));
  EXPECT_EQ(DisplayUniformityResult3DView::crossDifferences(g), (Grid{{2, 3, 4}, {2, 3, 4}, {2, 3, 4}}));
  const double a[3] = {1, 2, 3}, b[3] = {4, -5, 6};
  EXPECT_DOUBLE_EQ(DisplayUniformityResult3DView::dotProduct(a, b, 3), 12);
}

TEST(UniformityResult3DMaths, Heights) {
  // A height is (value - centre) / deviation times half the range of 100, so 90 gives -10 / 10 *
  // 50 = -50 and 105 gives 25. A zero deviation must give flat zeros, since 0 / 0 would be NaN and
  // compare unequal.
  const struct {
    Grid values;
    double centre, deviation;
    Grid heights;
  } cases[] = {
      {{{90, 100}, {105, 100}}, 100, 10, {{-50, 0}, {25, 0}}},
      {{{100, 100}, {100, 100}}, 100, 0, {{0, 0}, {0, 0}}},         // equal cells
      {{{0, 0}, {0, 0}}, 0, -2147483648.0, {{0, 0}, {0, 0}}},       // never filled
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayUniformityResult3DView::heightsFor(c.values, c.centre, c.deviation, 100), c.heights);
}

TEST(UniformityResult3DMaths, RampColours) {
  DisplayUniformityResult3DView view;
  const auto& purple = view.purpleRamp;
  const auto& grey = view.greyRamp;
  const double inf = std::numeric_limits<double>::infinity();
  // Inside the band, edges included, the middle colour holds; outside it the ramp is spread over
  // what is left up to 50. For 27.5 with a band of 5 that is (27.5 - 5) / (50 - 5) = 0.5 of the
  // way out.
  const struct {
    const std::vector<QColor>* ramp;
    double height, halfWidth;
    QColor expected;
  } cases[] = {
      {&purple, 0, 10, QColor(158, 154, 200)},
      {&purple, 10, 10, QColor(158, 154, 200)},     // at the band's edge
      {&purple, -10, 10, QColor(158, 154, 200)},
      {&purple, -50, 10, QColor(63, 0, 125)},
      {&purple, 50, 10, QColor(252, 251, 253)},
      {&purple, 50, 0, QColor(252, 251, 253)},
      {&purple, 30, 60, QColor(158, 154, 200)},     // band wider than the range
      {&purple, -30, inf, QColor(158, 154, 200)},
      {&grey, 0, 5, QColor(255, 255, 255)},
      {&grey, 5.0001, 5, QColor(224, 224, 224)},    // one step off the middle, truncated
      {&grey, -5.0001, 5, QColor(224, 224, 224)},
      {&grey, 50, 5, QColor(25, 25, 25)},
      {&grey, 27.5, 5, QColor(127, 127, 127)},      // halfway out: two steps on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " band " << c.halfWidth);
    const QColor got = DisplayUniformityResult3DView::rampColor(*c.ramp, c.height, c.halfWidth, 50);
    EXPECT_EQ(got, c.expected) << got.red() << " " << got.green() << " " << got.blue();
    EXPECT_EQ(got.alpha(), 255);
  }
}

TEST(UniformityResult3DMaths, LegendTicksAndMarkers) {
  // Five ticks run from centre - deviation to centre + deviation. In a 300 high view they lie
  // between y = 280 and y = 20, thus 260 / 4 = 65 apart, with larger values higher up.
  const auto ticks = DisplayUniformityResult3DView::legendTicks(100, 10, 300, 100);
  ASSERT_EQ(ticks.size(), 5u);
  const char* texts[] = {"90", "95", "100", "105", "110"};
  const double ys[] = {280, 215, 150, 85, 20};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(ticks[size_t(k)].text, texts[k]);
    EXPECT_DOUBLE_EQ(ticks[size_t(k)].y, ys[k]);
  }
  // The centre tick of a tiny value keeps six significant digits.
  EXPECT_EQ(DisplayUniformityResult3DView::legendTicks(0.00123456789, 0.001, 300, 100)[2].text, "0.00123457");
  // One height unit is 260 / 100 = 2.6 pixels, so a half width of 5 puts the markers 13 above and
  // below 150. Widths beyond 50, infinity included, are held just outside the bar's ends.
  const struct {
    double halfWidth, upper, lower;
  } markers[] = {{5, 137, 163}, {0, 150, 150}, {50, 20, 280}, {80, 19.9999, 280.0001},
                 {std::numeric_limits<double>::infinity(), 19.9999, 280.0001}};
  for (const auto& m : markers) {
    const auto got = DisplayUniformityResult3DView::toleranceMarkers(m.halfWidth, 300, 100);
    EXPECT_DOUBLE_EQ(got.first, m.upper) << m.halfWidth;
    EXPECT_DOUBLE_EQ(got.second, m.lower) << m.halfWidth;
  }
}

TEST(UniformityResult3DView, RefreshFillsEverySetFromTheModel) {
  DisplayUniformityInfo info;
  // Index 4 is the centre at 100. Cell 0 is 10 away and cell 8 only 5, so the largest deviation is
  // 10 and cell 8 reaches half of the positive range.
  fillCells(info, 9, [](int i) { return i == 0 ? 90.0 : i == 8 ? 105.0 : 100.0; });
  DisplayUniformityResultsModel model(&info);
  DisplayUniformityResult3DView view;
  EXPECT_EQ(view.axisColor, QColor(254, 230, 206));
  EXPECT_EQ(view.luminanceCentre, 0);  // nothing read before the first fill
  view.setModel(&model);
  double luminanceTolerance = 5, deltaE = 1, deltaEab = 0.001;
  view.luminanceThreshold = &luminanceTolerance;
  view.deltaEThreshold = &deltaE;
  view.deltaEabThreshold = &deltaEab;
  view.setGridSize(3);
  EXPECT_EQ(view.centreRow, 1);
  view.refreshData();
  EXPECT_DOUBLE_EQ(view.luminanceCentre, 100);
  EXPECT_DOUBLE_EQ(view.luminanceMaxDeviation, 10);
  EXPECT_DOUBLE_EQ(view.luminanceHeights[0][0], -50);
  EXPECT_DOUBLE_EQ(view.luminanceHeights[2][2], 25);
  EXPECT_DOUBLE_EQ(view.luminanceHeights[1][1], 0);
  ASSERT_EQ(view.luminanceSurface.size(), 83u);
  ASSERT_EQ(view.deltaUVSurface.size(), 83u);
  // The centre's distance to itself is zero and distances are never negative, so this surface only
  // rises.
  EXPECT_EQ(view.deltaUVCentre, 0);
  EXPECT_GT(view.deltaUVMaxDeviation, 0);
  for (const auto& row : view.deltaUVHeights)
    for (double h : row)
      EXPECT_GE(h, 0);
  // Luminance band 5 of 10: half the height range.
  EXPECT_DOUBLE_EQ(view.toleranceHalfWidth(), 25);
  EXPECT_EQ(view.colorForHeight(-25), QColor(158, 154, 200));
  EXPECT_EQ(view.rampSize, 9);
  // Both colour types scale their band by the u'v' deviation.
  view.resultType = 6;
  EXPECT_DOUBLE_EQ(view.toleranceHalfWidth(), 50 * 1 / view.deltaUVMaxDeviation);
  // u'v' distances are far below 1, so a threshold of 1 makes the band wider than the whole height
  // range and height 30 keeps the grey ramp's white middle.
  EXPECT_EQ(view.colorForHeight(30), QColor(255, 255, 255));
  EXPECT_EQ(view.rampSize, 11);
  view.resultType = 8;
  EXPECT_DOUBLE_EQ(view.toleranceHalfWidth(), 50 * 0.001 / view.deltaUVMaxDeviation);
}

TEST(UniformityResult3DView, ShortListsAndEqualCells) {
  DisplayUniformityInfo info;
  fillCells(info, 9, [](int) { return 120.0; });
  DisplayUniformityResultsModel model(&info);
  DisplayUniformityResult3DView view;
  view.setModel(&model);
  view.setGridSize(3);
  view.refreshData();
  EXPECT_EQ(view.luminanceMaxDeviation, 0);
  for (const auto& row : view.luminanceSurface)
    for (double h : row)
      ASSERT_EQ(h, 0);
  // A list shorter than the grid stops the fill: zeros, centre kept.
  fillCells(info, 4, [](int i) { return 50.0 + i; });
  view.refreshData();
  // Cells fill row by row, so the fourth value lands at row 1, column 0. Index 4, the centre, is
  // not reached, which is why 120 from the earlier fill stays.
  EXPECT_EQ(view.luminanceGrid, (Grid{{50, 51, 52}, {53, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(view.luminanceCentre, 120);
}

TEST(UniformityResult3DView, PaintDrawsEveryCellThenTheAxesAndLegend) {
  DisplayUniformityInfo info;
  fillCells(info, 9, [](int i) { return 100.0 + i; });
  DisplayUniformityResultsModel model(&info);
  DrawnView view;
  view.resize(1000, 300);
  double tolerance = 2, deltaE = 1, deltaEab = 1;
  view.luminanceThreshold = &tolerance;
  view.deltaEThreshold = &deltaE;
  view.deltaEabThreshold = &deltaEab;
  GLRecorder gl;
  view.paintGL();
  // Before any data: only the legend's 100 strips and two markers.
  EXPECT_EQ(gl.matching(call("Begin", {GL_POLYGON})).size(), 102);
  view.setModel(&model);
  view.setGridSize(3);
  view.refreshData();
  // Drops the calls of the first paint, so that the counts and positions below belong to the
  // second alone.
  gl.clear();
  view.paintGL();
  // An 83 x 83 surface has 82 * 82 = 6724 cells of one polygon each, and the legend adds its 102.
  EXPECT_EQ(gl.matching(call("Begin", {GL_POLYGON})).size(), 82 * 82 + 102);
  // The first cell's first vertex: row 0 along y = +128, column 0 at x = -128.
  const int first = gl.indexOf(call("Begin", {GL_POLYGON}));
  EXPECT_EQ(gl.calls()[first + 2], call("Vertex3d", {-128, 128, view.luminanceSurface[0][0]}));
  // The outline and the vertical axis in the axis colour.
  const int lines = gl.indexOf(call("Begin", {GL_LINES}));
  ASSERT_GT(lines, first);
  EXPECT_EQ(gl.calls()[lines - 1], call("Color4ub", {254, 230, 206, 255}));
  EXPECT_EQ(gl.calls()[lines + 9], call("Vertex3d", {0, 0, 50}));
  // A push without its pop would leave the matrix stack deeper after every frame.
  EXPECT_EQ(gl.matching("PushMatrix").size(), gl.matching("PopMatrix").size());
}
