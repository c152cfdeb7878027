#pragma once
// The maker's own Tabula targets, found in the image by their logo: their
// four corners are the patch field's outer edges, so they are sampled in
// edge mode; every cell is a patch and there is no grey-ramp test.

#include "scanner/TargetKinds.h"

// The operations the two Tabula kinds share, over the kind's grid.
class TabulaTargetSteps {
 public:
  static bool autoCrop(TargetImage& image);
  static bool applyCropPoints(TargetImage& image, QGraphicsScene* scene, int rows, int columns);
  static bool patchOutlines(TargetImage& image, QList<QPoint>& outlines, int rows, int columns);
};

// What the two kinds declare alike, over their grid.
#define VDT_TABULA_TARGET_KIND_MEMBERS(Class, gridRows, gridColumns)                            \
 public:                                                                                 \
  static constexpr int kRows = gridRows, kColumns = gridColumns;                          \
  explicit Class(const QString& path);                                                   \
  ~Class() override;                                                                     \
  VDT_TARGET_KIND_OPERATIONS                                                             \
  bool autoCrop() override;                                                              \
  bool applyCropPoints(QGraphicsScene* scene) override;                                  \
  bool patchOutlines(QList<QPoint>& outlines) override;                                  \
  QList<QColor> extractColors(const QList<QPoint>& corners, int columns, int rows) override; \
                                                                                         \
 private:                                                                                \
  QString name_, description_;

// 24 patches in 4 rows of 6.
class KorvelTabula24Image : public TargetImage {
  Q_OBJECT
  VDT_TABULA_TARGET_KIND_MEMBERS(KorvelTabula24Image, 4, 6)
};

// 140 patches in 10 rows of 14.
class KorvelTabulaSGImage : public TargetImage {
  Q_OBJECT
  VDT_TABULA_TARGET_KIND_MEMBERS(KorvelTabulaSGImage, 10, 14)
};
