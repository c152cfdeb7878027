/*
 * Crops and samples the two Tabula kinds. The logo search fills the image's crop points;
 * applyCropPoints then checks them, reads one colour per cell and hands the patches to the
 * workflow. The steps are static functions over a TargetImage, and the macro gives each kind thin
 * overrides that pass in its own grid size.
 */
#include "scanner/TabulaTargetImages.h"

#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"
#include "scanner/ImageViewerScene.h"
#include "core/OverrideCursor.h"

#include <QGraphicsScene>

#include <new>

bool TabulaTargetSteps::autoCrop(TargetImage& image) {
  if (!image.pixmap())
    return false;
  // The old points go first, so that a failed search leaves none behind.
  image.clearCropPoints();
  QList<QPoint> corners;
  int status = -1;
  TargetImage::autoCropCornersFromLogo(corners, image.currentPath(), status, image.pixmap()->width(),
                                       image.pixmap()->height());
  if (status != 0) {
    image.logAutoCropFailed();
  } else {
    image.clearCropPoints();
    // The search lists the corners clockwise from top-left; sorting brings them into the order
    // top-left, top-right, bottom-left, bottom-right that the outlines and the rectangle check
    // rely on.
    image.sortCropPoints(corners, image.cropPoints);
  }
  // Sent after a failure too, so a listener has to look at the crop points to learn the outcome.
  emit image.sgAutoCropComplete();
  return status == 0;
}

bool TabulaTargetSteps::patchOutlines(TargetImage& image, QList<QPoint>& outlines, int rows, int columns) {
  if (!image.pixmap() || image.cropPoints.size() != 4)
    return false;
  const QList<QPoint>& c = image.cropPoints;
  try {
    outlines = ImagePatchesColorExtractor::instance()->sampleAreaOutlines(rows, columns, c[0], c[1], c[2], c[3], true);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TabulaTargetSteps::applyCropPoints(TargetImage& image, QGraphicsScene* scene, int rows, int columns) {
  if (!image.pixmap())
    return false;
  ScopedWaitCursor wait;
  QList<QPoint> outlines;
  // patchOutlines is the kind's own override here, so the outlines already follow rows and
  // columns.
  if (!image.cropPointsFormRectangle() || !image.patchOutlines(outlines)) {
    wait.restore();
    image.refuseCropPoints(scene, TargetImage::tr("The crop points are not valid. Please try again."));
    return false;
  }
  // colorsFromCropMarks asks for 22 columns and 12 rows, but the kind's extractColors override
  // ignores both numbers and uses its own grid: 4 rows of 6 give the 24 colours expected below.
  const QList<QColor> colors = image.colorsFromCropMarks(scene->items());
  // A failed extraction gives no colours: an empty target is refused, not
  // handed on as a patch list without patches.
  if (colors.size() != rows * columns) {
    wait.restore();
    image.refuseCropPoints(scene, TargetImage::tr("The crop points are not valid. Please try again."));
    return false;
  }
  auto* grid = new GridItem();
  grid->setPoints(outlines);
  // The scene owns the grid from here on.
  scene->addItem(grid);
  return image.handPatchesToWorkflow(colors);
}

// The constructor sets edge mode on the processor; TargetImage::rotate carries it over when it
// replaces that processor.
#define VDT_TABULA_TARGET_KIND_BODY(Class, code)                                                      \
  Class::Class(const QString& path) : TargetImage(path) {                                             \
    setTargetKindTexts(*this, code, name_, description_);                                             \
    imageProcessor()->edgeMode = true;                                                                \
  }                                                                                                   \
  Class::~Class() = default;                                                                          \
  VDT_TARGET_KIND_DEFINE(Class, code)                                                                 \
  bool Class::autoCrop() { return TabulaTargetSteps::autoCrop(*this); }                               \
  bool Class::applyCropPoints(QGraphicsScene* scene) {                                                \
    return TabulaTargetSteps::applyCropPoints(*this, scene, kRows, kColumns);                         \
  }                                                                                                   \
  bool Class::patchOutlines(QList<QPoint>& outlines) {                                                \
    return TabulaTargetSteps::patchOutlines(*this, outlines, kRows, kColumns);                        \
  }                                                                                                   \
  QList<QColor> Class::extractColors(const QList<QPoint>& corners, int, int) {                        \
    return TargetImage::extractColors(corners, kColumns, kRows);                                      \
  }

VDT_TABULA_TARGET_KIND_BODY(KorvelTabula24Image, 0)
VDT_TABULA_TARGET_KIND_BODY(KorvelTabulaSGImage, 1)
