#pragma once
// One RGB colour per patch of a scanned target's patch field, and the
// outline of the area sampled in every patch, from the four crop corners
// (top-left, top-right, bottom-left, bottom-right; cells row by row).

#include <QColor>
#include <QList>
#include <QPoint>

class ImageProcessor;
class PixelSamplerGrid;

class ImagePatchesColorExtractor {
 public:
  static ImagePatchesColorExtractor* instance();

  // Exactly rows x columns colours, or the empty list on any failure. The
  // processor's edge mode says whether the corners are the patch centres'
  // frame (off) or the field's outer edges (on).
  QList<QColor> extractColors(int rows, int columns, const QPoint& first, const QPoint& second, const QPoint& third,
                              const QPoint& fourth, ImageProcessor& image) const;
  // Four points a cell, (u-, v-), (u+, v-), (u-, v+), (u+, v+); empty when
  // the grid has no cells.
  QList<QPoint> sampleAreaOutlines(int rows, int columns, const QPoint& first, const QPoint& second,
                                   const QPoint& third, const QPoint& fourth, bool edgeMode) const;

 private:
  static void setUpGrid(PixelSamplerGrid& grid, int rows, int columns, const QPoint& first, const QPoint& second,
                        const QPoint& third, const QPoint& fourth, bool edgeMode);
};
