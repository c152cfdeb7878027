/*
 * Lays a grid of cells over four crop corners and returns either one colour or four outline points
 * per cell. Both methods set up their own grid through setUpGrid, so drawn and sampled areas agree
 * when corners and edge mode are the same. The shared instance has no state of its own; only the
 * power table is kept between calls.
 */
#include "scanner/ImagePatchesColorExtractor.h"

#include "scanner/ImageProcessor.h"
#include "core/Logger.h"
#include "scanner/PixelSamplerGrid.h"
#include "scanner/ScannerLog.h"

#include <QRgba64>

#include <array>
#include <cmath>
#include <cstdint>

namespace patchsampling {

// Pixel channels arrive as k / 65535 (8-bit ones as k * 257 / 65535): their
// power transform is one table look-up, the same value the sampler would
// compute.
const std::array<double, 65536>& transformTable() {
  // Filled once, on the first call. The index is the 16-bit channel value, so an 8-bit 128 is
  // found at 128 * 257 = 32896.
  static const std::array<double, 65536> table = [] {
    std::array<double, 65536> t{};
    for (int k = 0; k < 65536; ++k)
      t[static_cast<size_t>(k)] = std::pow(k / 65535.0, 1.0 / PixelSampler::kPower);
    return t;
  }();
  return table;
}

// Corners are carried as signed 16-bit x and y packed into one word.
SamplerPoint unpacked(const QPoint& p) {
  // Coordinates must lie between -32768 and 32767: x = -5 survives the packing as 0xFFFB, but
  // 40000 would come back as -25536.
  const uint32_t packed = (static_cast<uint32_t>(p.x()) << 16) | (static_cast<uint32_t>(p.y()) & 0xFFFFu);
  return {static_cast<double>(static_cast<int16_t>(packed >> 16)), static_cast<double>(static_cast<int16_t>(packed & 0xFFFFu))};
}

}  // namespace patchsampling

ImagePatchesColorExtractor* ImagePatchesColorExtractor::instance() {
  static ImagePatchesColorExtractor extractor;
  return &extractor;
}

void ImagePatchesColorExtractor::setUpGrid(PixelSamplerGrid& grid, int rows, int columns, const QPoint& first,
                                           const QPoint& second, const QPoint& third, const QPoint& fourth,
                                           bool edgeMode) {
  // Edge mode reaches slightly past the corners. Otherwise half a cell stays free at both ends: 4
  // rows run from 0.5 / 5 = 0.1 to 4.5 / 5 = 0.9.
  if (edgeMode)
    grid.AddRegion(-0.01, -0.01, 1.02, 1.01, rows, columns);
  else
    grid.AddRegion(0.5 / (rows + 1), 0.5 / (columns + 1), (rows + 0.5) / (rows + 1), (columns + 0.5) / (columns + 1),
                   rows, columns);
  using patchsampling::unpacked;
  const SamplerPoint corners[4] = {unpacked(first), unpacked(second), unpacked(third), unpacked(fourth)};
  grid.SetCorners(corners);
}

QList<QColor> ImagePatchesColorExtractor::extractColors(int rows, int columns, const QPoint& first,
                                                        const QPoint& second, const QPoint& third,
                                                        const QPoint& fourth, ImageProcessor& image) const {
  PixelSamplerGrid grid;
  setUpGrid(grid, rows, columns, first, second, third, fourth, image.edgeMode);
  const int cells = grid.GetCellCount();
  if (cells < 1)
    return {};
  const auto& table = patchsampling::transformTable();
  QList<QColor> colors;
  colors.reserve(cells);
  for (int i = 0; i < cells; ++i) {
    const std::unique_ptr<PixelSampler> sampler = grid.GetPixelSampler(i);
    if (!sampler) {
      scannerLog()->error(LOG_LOCATION, QStringLiteral("Error getting Pixel Sampler at pixel %1").arg(i));
      return {};
    }
    sampler->SetTrimming(true);
    const int64_t n = sampler->pixelCount();
    for (int64_t p = 0; p < n; ++p) {
      int16_t x = 0, y = 0;
      sampler->GetPixel(p, x, y);
      // Sample areas reaching past the image (edge mode near the corners)
      // read only the pixels inside it.
      const QColor c = image.pixelColor(QPoint(x, y));
      // An image without a readable bitmap gives invalid colours throughout, so a cell can reach
      // GetPatchRGB without a single sample.
      if (!c.isValid())
        continue;
      // The 64-bit form brings both depths to the table's scale: an 8-bit 255 becomes 65535.
      const QRgba64 v = c.rgba64();
      sampler->AddTransformedSample(table[v.red()], table[v.green()], table[v.blue()]);
    }
    double r = 0, g = 0, b = 0;
    // One failing cell discards the whole result, because a shorter list would shift the colours
    // of the cells after it.
    if (!sampler->GetPatchRGB(r, g, b)) {
      scannerLog()->error(LOG_LOCATION, QStringLiteral("Error extracting color patches. [GetPatchRGB returns false]"));
      return {};
    }
    QColor color;
    color.setRgbF(r, g, b, 1.0);
    colors.append(color);
  }
  return colors;
}

QList<QPoint> ImagePatchesColorExtractor::sampleAreaOutlines(int rows, int columns, const QPoint& first,
                                                             const QPoint& second, const QPoint& third,
                                                             const QPoint& fourth, bool edgeMode) const {
  PixelSamplerGrid grid;
  setUpGrid(grid, rows, columns, first, second, third, fourth, edgeMode);
  const int cells = grid.GetCellCount();
  if (cells < 1)
    return {};
  QList<QPoint> points;
  points.reserve(cells * 4);
  for (int i = 0; i < cells; ++i) {
    // Unlike in extractColors, a missing sampler is no failure here: callers find a cell's points
    // by its position.
    const std::unique_ptr<PixelSampler> sampler = grid.GetPixelSampler(i);
    for (int k = 0; k < 4; ++k) {
      // A cell whose square cannot be mapped keeps its place with four
      // copies of the field's first corner.
      const SamplerPoint p = sampler ? sampler->imageCorner(k) : patchsampling::unpacked(first);
      points.append(QPoint(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
  }
  return points;
}
