#pragma once
// The maker's own Tabula targets, found in the image by their logo: their
// four corners are the patch field's outer edges, so they are sampled in
// edge mode; every cell is a patch and there is no grey-ramp test.

#include "TargetKinds.h"

// The operations the two Tabula kinds share, over the kind's grid.
class TabulaTargetSteps {
 public:
  static bool autoCrop(TargetImage& image);
  static bool applyCropPoints(TargetImage& image, QGraphicsScene* scene, int rows, int columns);
  static bool patchOutlines(TargetImage& image, QList<QPoint>& outlines, int rows, int columns);
};

class KorvelTabula24Image : public TargetImage {
  Q_OBJECT
 public:
  static constexpr int kRows = 4, kColumns = 6;

  explicit KorvelTabula24Image(const QString& path);
  ~KorvelTabula24Image() override;
  VDT_TARGET_KIND_OPERATIONS

  bool autoCrop() override;
  bool applyCropPoints(QGraphicsScene* scene) override;
  bool patchOutlines(QList<QPoint>& outlines) override;
  QList<QColor> extractColors(const QList<QPoint>& corners, int columns, int rows) override;

 private:
  QString name_, description_;
};

class KorvelTabulaSGImage : public TargetImage {
  Q_OBJECT
 public:
  static constexpr int kRows = 10, kColumns = 14;

  explicit KorvelTabulaSGImage(const QString& path);
  ~KorvelTabulaSGImage() override;
  VDT_TARGET_KIND_OPERATIONS

  bool autoCrop() override;
  bool applyCropPoints(QGraphicsScene* scene) override;
  bool patchOutlines(QList<QPoint>& outlines) override;
  QList<QColor> extractColors(const QList<QPoint>& corners, int columns, int rows) override;

 private:
  QString name_, description_;
};
