#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"
#include "scanner/PixelSamplerGrid.h"
#include "scanner/tests/ScanImageSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Corners = std::array<QPoint, 4>;

QList<QPoint> outlines(int rows, int columns, const Corners& c, bool edge) {
  return ImagePatchesColorExtractor::instance()->sampleAreaOutlines(rows, columns, c[0], c[1], c[2], c[3], edge);
}

QPointF centreOf(const QList<QPoint>& o, int cell) {
  QPointF sum;
  for (int k = 0; k < 4; ++k)
    sum += o[cell * 4 + k];
  return sum / 4.0;
}

TEST(PatchSampling, CellCentresInCentreAndEdgeMode) {
  // An axis-aligned rectangle: the mapping is plain interpolation.
  const Corners rect{QPoint(100, 200), QPoint(800, 200), QPoint(100, 700), QPoint(800, 700)};
  struct Case {
    bool edge;
    double firstU, firstV, stepU, stepV;
  };
  const Case cases[] = {
      // Centres at u = k/7 and v = k/5.
      {false, 1.0 / 7, 1.0 / 5, 1.0 / 7, 1.0 / 5},
      // Columns over -0.01..1.01, rows over -0.01..1.02.
      {true, 0.075, 0.11875, 1.02 / 6, 1.03 / 4},
  };
  for (const Case& c : cases) {
    const QList<QPoint> o = outlines(4, 6, rect, c.edge);
    ASSERT_EQ(o.size(), 4 * 6 * 4);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 6; ++col) {
        const QPointF centre = centreOf(o, r * 6 + col);
        EXPECT_NEAR(centre.x(), 100 + 700 * (c.firstU + col * c.stepU), 1.0) << c.edge << r << col;
        EXPECT_NEAR(centre.y(), 200 + 500 * (c.firstV + r * c.stepV), 1.0) << c.edge << r << col;
      }
    // The sampled square is 0.4 of the pitch each way.
    const double pitchU = 700 * c.stepU, pitchV = 500 * c.stepV;
    EXPECT_NEAR(o[1].x() - o[0].x(), 0.4 * pitchU, 1.0);
    EXPECT_NEAR(o[2].y() - o[0].y(), 0.4 * pitchV, 1.0);
    EXPECT_EQ(o[0].y(), o[1].y());
    EXPECT_EQ(o[0].x(), o[2].x());
  }
}

TEST(PatchSampling, CornerOrderDecidesTheGrid) {
  const Corners straight{QPoint(100, 100), QPoint(700, 110), QPoint(90, 500), QPoint(710, 520)};
  // First, second, fourth, third: two opposite edges cross, no cells.
  EXPECT_TRUE(outlines(4, 6, {straight[0], straight[1], straight[3], straight[2]}, false).isEmpty());
  // First, third, second, fourth: the grid transposed, the cells run down
  // the first column first.
  const QList<QPoint> normal = outlines(4, 6, straight, false);
  const QList<QPoint> transposed = outlines(6, 4, {straight[0], straight[2], straight[1], straight[3]}, false);
  ASSERT_EQ(transposed.size(), normal.size());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      const QPointF a = centreOf(normal, r * 6 + c), b = centreOf(transposed, c * 4 + r);
      EXPECT_NEAR(a.x(), b.x(), 1.0);
      EXPECT_NEAR(a.y(), b.y(), 1.0);
    }
}

TEST(PatchSampling, CornersTravelAsSigned16BitValues) {
  const Corners c{QPoint(-20, 30), QPoint(600, -10), QPoint(-15, 400), QPoint(610, 420)};
  Corners wrapped = c;
  for (QPoint& p : wrapped)
    p += QPoint(65536, -65536);
  EXPECT_EQ(outlines(3, 5, wrapped, true), outlines(3, 5, c, true));
}

// The projective map taking the unit square's corners to the four corners.
struct Homography {
  double a, b, c, d, e, f, g, h;
  explicit Homography(const std::array<QPointF, 4>& q) {
    const QPointF p0 = q[0], p1 = q[1], p3 = q[2], p2 = q[3];  // square order 0,(1,0),(1,1),(0,1)
    const double sx = p0.x() - p1.x() + p2.x() - p3.x(), sy = p0.y() - p1.y() + p2.y() - p3.y();
    const double dx1 = p1.x() - p2.x(), dx2 = p3.x() - p2.x(), dy1 = p1.y() - p2.y(), dy2 = p3.y() - p2.y();
    const double den = dx1 * dy2 - dx2 * dy1;
    g = (sx * dy2 - dx2 * sy) / den;
    h = (dx1 * sy - sx * dy1) / den;
    a = p1.x() - p0.x() + g * p1.x();
    b = p3.x() - p0.x() + h * p3.x();
    c = p0.x();
    d = p1.y() - p0.y() + g * p1.y();
    e = p3.y() - p0.y() + h * p3.y();
    f = p0.y();
  }
  QPointF operator()(double u, double v) const {
    const double w = g * u + h * v + 1;
    return {(a * u + b * v + c) / w, (d * u + e * v + f) / w};
  }
};

TEST(PatchSampling, MappingEqualsTheHomographyOfTheCorners) {
  const std::array<std::array<QPointF, 4>, 5> quads{{
      {{{100, 100}, {900, 100}, {100, 600}, {900, 600}}},    // rectangle
      {{{120, 80}, {880, 140}, {90, 610}, {930, 560}}},      // perspective both ways
      {{{100, 100}, {900, 100}, {200, 600}, {800, 600}}},    // a trapezoid: parallel rows only
      {{{100, 100}, {900, 200}, {100, 600}, {900, 500}}},    // parallel columns only, vertical edges
      {{{300, 50}, {1210, 310}, {40, 900}, {1000, 1170}}},   // turned and photographed
  }};
  for (size_t q = 0; q < quads.size(); ++q) {
    PixelSamplerGrid grid;
    grid.AddRegion(0, 0, 1, 1, 1, 1);
    SamplerPoint corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = {quads[q][i].x(), quads[q][i].y()};
    grid.SetCorners(corners);
    ASSERT_TRUE(grid.isValid()) << q;
    const Homography h(quads[q]);
    // Inside the unit square and just past it, as edge mode maps.
    const double params[] = {-0.01, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.95, 1.01, 1.02};
    for (double u : params)
      for (double v : params) {
        double x = 0, y = 0;
        ASSERT_TRUE(grid.MapPoint(u, v, x, y)) << q << " " << u << " " << v;
        const QPointF expected = h(u, v);
        EXPECT_NEAR(x, expected.x(), 1e-9) << q << " " << u << " " << v;
        EXPECT_NEAR(y, expected.y(), 1e-9) << q << " " << u << " " << v;
      }
  }
}

// A sampler over the pixel rectangle of (columns + 1) x rows pixels.
std::unique_ptr<PixelSampler> samplerOf(int width, int rows) {
  const SamplerPoint unit[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const SamplerPoint image[4] = {{0, 0}, {double(width - 1), 0}, {0, double(rows)}, {double(width - 1), double(rows)}};
  return std::make_unique<PixelSampler>(unit, image);
}

TEST(PatchSampling, TheFarthestSixteenthIsDropped) {
  struct Case {
    int width, rows;  // pixel count = width x rows
    int outliers;
    bool onlyTheUniform;  // the result is the colour of the others
  };
  const Case cases[] = {
      {5, 3, 1, false},   // 15: nothing dropped
      {4, 4, 1, true},    // 16: one dropped
      {31, 1, 1, true},   // 31: one dropped
      {31, 1, 2, false},  // 31: one of the two stays
      {8, 4, 2, true},    // 32: two dropped
  };
  for (const Case& c : cases) {
    auto s = samplerOf(c.width, c.rows);
    ASSERT_EQ(s->pixelCount(), c.width * c.rows);
    s->SetTrimming(true);
    for (int64_t i = 0; i < s->pixelCount(); ++i) {
      const bool outlier = i < c.outliers;
      EXPECT_TRUE(outlier ? s->AddSample(1.0, 0.9, 0.0) : s->AddSample(0.2, 0.3, 0.4));
    }
    EXPECT_FALSE(s->AddSample(0.5, 0.5, 0.5));  // full
    double r = 0, g = 0, b = 0;
    ASSERT_TRUE(s->GetPatchRGB(r, g, b));
    if (c.onlyTheUniform) {
      EXPECT_NEAR(r, 0.2, 1e-12) << c.width * c.rows;
      EXPECT_NEAR(g, 0.3, 1e-12);
      EXPECT_NEAR(b, 0.4, 1e-12);
    } else {
      EXPECT_GT(r, 0.21) << c.width * c.rows;
    }
  }
  // The mean is taken in the 1/1.6 power space.
  auto s = samplerOf(2, 1);
  s->AddSample(0.0, 1.0, 0.25);
  s->AddSample(1.0, 1.0, 0.25);
  double r = 0, g = 0, b = 0;
  ASSERT_TRUE(s->GetPatchRGB(r, g, b));
  EXPECT_NEAR(r, std::pow(0.5, 1.6), 1e-12);
  EXPECT_NEAR(g, 1.0, 1e-12);
  EXPECT_NEAR(b, 0.25, 1e-12);
  // No samples: no colour.
  EXPECT_FALSE(samplerOf(2, 1)->GetPatchRGB(r, g, b));
}

TEST(PatchSampling, ColoursOfAnImageNeverReadOutsideIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath("field.tif");
  // 6 x 4 patches of 50 px filling the whole image, each its own colour.
  const auto colourOf = [](int r, int c) { return std::vector<uint32_t>{uint32_t(r * 60), uint32_t(c * 40), 200}; };
  ASSERT_TRUE(scanimagetest::writeTiff(path, {.width = 300, .height = 200},
                                       [&](int x, int y) { return colourOf(y / 50, x / 50); }));
  ImageProcessor image(path);
  image.edgeMode = true;
  // Edge mode on the image's own corners: the areas of the last row and
  // column reach past the image.
  const QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractColors(
      4, 6, QPoint(0, 0), QPoint(299, 0), QPoint(0, 199), QPoint(299, 199), image);
  ASSERT_EQ(colours.size(), 24);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      const std::vector<uint32_t> expected = colourOf(r, c);
      EXPECT_NEAR(colours[r * 6 + c].redF() * 255, expected[0], 0.01) << r << c;
      EXPECT_NEAR(colours[r * 6 + c].greenF() * 255, expected[1], 0.01) << r << c;
      EXPECT_NEAR(colours[r * 6 + c].blueF() * 255, expected[2], 0.01) << r << c;
    }

  // Corners that lie wholly outside the image: no pixel, no colours.
  const QList<QColor> none = ImagePatchesColorExtractor::instance()->extractColors(
      2, 2, QPoint(1000, 1000), QPoint(1400, 1000), QPoint(1000, 1300), QPoint(1400, 1300), image);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(scanimagetest::scannerLogText().contains("Error extracting color patches. [GetPatchRGB returns false]"));
  // Crossed corners: empty without a line.
  EXPECT_TRUE(ImagePatchesColorExtractor::instance()
                  ->extractColors(4, 6, QPoint(0, 0), QPoint(299, 0), QPoint(299, 199), QPoint(0, 199), image)
                  .isEmpty());
}

}  // namespace
