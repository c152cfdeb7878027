#pragma once
// Patch sampling on a scanned target: a grid of patches laid into the
// quadrilateral of four corners by the projective mapping built from the
// vanishing points of its opposite edges (PixelSamplerGrid), and the pixels
// of one patch's central square with their mean in a power-transformed
// space, the farthest sixteenth dropped (PixelSampler).
//
// Corners come in the order first (u = 0, v = 0), second (u = 1, v = 0),
// third (u = 0, v = 1), fourth (u = 1, v = 1); cells are numbered row by row
// (rows along v, columns along u).

#include <cstdint>
#include <memory>
#include <vector>

struct SamplerPoint {
  double x = 0, y = 0;
};

class PixelSampler {
 public:
  // The sample square's corners in unit-square parameters and in the image,
  // in the order (u-, v-), (u+, v-), (u-, v+), (u+, v+).
  PixelSampler(const SamplerPoint (&unit)[4], const SamplerPoint (&image)[4]);

  int64_t pixelCount() const { return static_cast<int64_t>(pixels_.size()); }
  bool GetPixel(int64_t index, int16_t& x, int16_t& y) const;
  const SamplerPoint& imageCorner(int i) const { return image_[i]; }
  void SetTrimming(bool on) { trimming_ = on; }
  // Channels 0..1; false once every pixel has its sample.
  bool AddSample(double r, double g, double b);
  // The same with the channels already raised to 1/power (patch sampling
  // looks them up in a table).
  bool AddTransformedSample(double r, double g, double b);
  bool GetPatchRGB(double& r, double& g, double& b);

  static constexpr double kPower = 1.6;

 private:
  struct Pixel {
    int64_t x, y;
  };
  SamplerPoint unit_[4];
  SamplerPoint image_[4];
  int64_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  std::vector<Pixel> pixels_;
  std::vector<double> samples_;  // three a pixel
  int64_t sampleCount_ = 0;
  double sums_[3] = {0, 0, 0};
  bool trimming_ = false;
};

class PixelSamplerGrid {
 public:
  void AddRegion(double rowStart, double columnStart, double rowEnd, double columnEnd, int rows, int columns);
  void SetCorners(const SamplerPoint (&corners)[4]);
  bool MapPoint(double u, double v, double& x, double& y) const;
  int GetCellCount() const;
  // A new sampler for the cell, or null.
  std::unique_ptr<PixelSampler> GetPixelSampler(int index) const;
  void SetSampleFraction(double fraction) { fraction_ = fraction; }
  bool isValid() const { return valid_; }

 private:
  struct Region {
    double rowStart, columnStart, rowEnd, columnEnd;
    int rows, columns;
  };
  // One edge of a pair that meets in a vanishing point.
  struct Edge {
    double length = 0;
    double far = 0;    // distance of the farther end from the vanishing point
    int farEnd = 0;    // corner index of that end
    double k = 0;      // perspective factor
  };
  SamplerPoint pointOnEdge(int a, int b, double p, bool perspective, const Edge& edge) const;
  void setupPair(int a, int b, int c, int d, bool& perspective, Edge& first, Edge& second);

  std::vector<Region> regions_;
  double fraction_ = 0.4;
  SamplerPoint corners_[4];
  bool valid_ = false;
  bool perspectiveU_ = false, perspectiveV_ = false;
  Edge edges_[4];  // first-second, third-fourth, first-third, second-fourth
};
