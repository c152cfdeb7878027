/*
 * Turns the four crop marks on a scanned HCT chart into 638 cell colours. applyCropPoints drives
 * the work: it checks the marks, draws the cell outlines, samples the colours, tests the
 * orientation and hands the colours to the workflow. The two transmissive kinds inherit all of
 * this and change only their texts, target type and resolution.
 */
#include "scanner/HctTargetImages.h"

#include "scanner/ImagePatchesColorExtractor.h"
#include "core/OverrideCursor.h"
#include "scanner/ImageViewerScene.h"

#include <QGraphicsScene>

#include <exception>
#include <new>

HutchColorHCTReflectiveImage::HutchColorHCTReflectiveImage(const QString& path) : TargetImage(path) {
  setTargetKindTexts(*this, 13, name_, description_);
}

HutchColorHCTReflectiveImage::~HutchColorHCTReflectiveImage() = default;

VDT_TARGET_KIND_DEFINE(HutchColorHCTReflectiveImage, 13)

HutchColorHCTTransmissiveImage::HutchColorHCTTransmissiveImage(const QString& path)
    : HutchColorHCTReflectiveImage(path) {
  // The base constructor has already filled in the texts of kind 13; this call replaces them.
  setTargetKindTexts(*this, 14, name_, description_);
}

// Without these overrides the class would answer with the base's kind 13.
int HutchColorHCTTransmissiveImage::targetType() const { return 14; }
int HutchColorHCTTransmissiveImage::recommendedResolution() const { return targetKindConstants(14).ppi; }

HutchColorHCT35mmTransmissiveImage::HutchColorHCT35mmTransmissiveImage(const QString& path)
    : HutchColorHCTReflectiveImage(path) {
  setTargetKindTexts(*this, 15, name_, description_);
}

int HutchColorHCT35mmTransmissiveImage::targetType() const { return 15; }
int HutchColorHCT35mmTransmissiveImage::recommendedResolution() const { return targetKindConstants(15).ppi; }

// The count adds up to 98: 23 cells in row 0, 13 in row 19, 12 in row 20, 20 in row 21, and the
// two outer cells in 15 of the rows 2 to 18. Rows 10 and 11 are full and must be caught before the
// default case.
bool HutchColorHCTReflectiveImage::isEmptyCell(int row, int column) {
  switch (row) {
    case 0: return (column >= 2 && column <= 13) || (column >= 16 && column <= 26);
    case 1: case 10: case 11: return false;
    case 19: return column <= 12;
    case 20: return column >= 1 && column <= 12;
    case 21: return (column >= 2 && column <= 13) || (column >= 16 && column <= 23);
    default: return row >= 2 && row <= 18 && (column == 0 || column == 28);
  }
}

void HutchColorHCTReflectiveImage::removeEmptyCellOutlines(QList<QPoint>& outlines) {
  // From the last cell backwards: a removal never moves a cell still to go.
  for (int row = kRows - 1; row >= 0; --row)
    for (int column = kColumns - 1; column >= 0; --column) {
      if (!isEmptyCell(row, column))
        continue;
      // Cell (0, 2) starts at (0 * 29 + 2) * 4 = 8 and owns points 8 to 11. The list must still be
      // complete: a second pass would take out real patches.
      const int at = (row * kColumns + column) * 4;
      if (at + 4 <= outlines.size())
        outlines.erase(outlines.begin() + at, outlines.begin() + at + 4);
    }
}

QList<QColor> HutchColorHCTReflectiveImage::extractColors(const QList<QPoint>& corners, int, int) {
  if (corners.size() != 4)
    return TargetImage::extractColors(corners, kColumns, kRows);
  // The marks lie inside the corner cells, so the corners are pushed outwards to the field's edge:
  // a first corner at (113, 113) becomes (100, 100).
  const int m = kMarkInset;
  const QList<QPoint> moved{corners[0] + QPoint(-m, -m), corners[1] + QPoint(m, -m), corners[2] + QPoint(-m, m),
                            corners[3] + QPoint(m, m)};
  return TargetImage::extractColors(moved, kColumns, kRows);
}

bool HutchColorHCTReflectiveImage::patchOutlines(QList<QPoint>& outlines) {
  if (!pixmap() || cropPoints.size() != 4)
    return false;
  // A copy moves: moving the stored points shifted the grid at every call.
  const int m = kMarkInset;
  const QPoint first = cropPoints[0] + QPoint(m, m), second = cropPoints[1] + QPoint(-m, m),
               third = cropPoints[2] + QPoint(m, -m), fourth = cropPoints[3] + QPoint(-m, -m);
  try {
    outlines = ImagePatchesColorExtractor::instance()->sampleAreaOutlines(kRows, kColumns, first, second, third,
                                                                         fourth, true);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool HutchColorHCTReflectiveImage::applyCropPoints(QGraphicsScene* scene) {
  if (!pixmap())
    return false;
  ScopedWaitCursor wait;
  QList<QPoint> outlines;
  if (!cropPointsFormRectangle() || !patchOutlines(outlines)) {
    // The normal cursor returns before the message is shown.
    wait.restore();
    refuseCropPoints(scene, TargetImage::tr("The crop points are not valid. Please try again."));
    return false;
  }
  // Only the drawn outlines lose the empty cells; the colours still cover all 638.
  removeEmptyCellOutlines(outlines);
  auto* grid = new GridItem();
  grid->setPoints(outlines);
  // The scene owns the grid from here on, and the grid is among the items passed to the sampling
  // below.
  scene->addItem(grid);
  const QList<QColor> colors = colorsFromCropMarks(scene->items());
  if (colors.size() != kRows * kColumns)
    return false;
  // Cell (0, 0) must be lighter than cell (21, 28); both hold patches. An upside-down scan swaps
  // them, and equal lightness is refused too.
  if (colors.first().lightness() <= colors.last().lightness()) {
    wait.restore();
    refuseCropPoints(scene, tr("Please rotate and rescan your target before you try again."));
    return false;
  }
  return handPatchesToWorkflow(colors);
}
