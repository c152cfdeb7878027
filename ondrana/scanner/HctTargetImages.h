#pragma once
// The HCT target kinds: a field of 22 rows by 29 columns whose 638 cells are
// all sampled (98 of them hold no patch); the reference model matches the
// cells to the reference's patches. No grey-ramp test.

#include "scanner/TargetKinds.h"

class HutchColorHCTReflectiveImage : public TargetImage {
  Q_OBJECT
 public:
  static constexpr int kRows = 22, kColumns = 29;
  // How far the crop marks lie inside the field's corner cells.
  static constexpr int kMarkInset = 13;

  explicit HutchColorHCTReflectiveImage(const QString& path);
  ~HutchColorHCTReflectiveImage() override;
  VDT_TARGET_KIND_OPERATIONS

  bool applyCropPoints(QGraphicsScene* scene) override;
  // The outlines of the cells between the crop points moved 13 pixels
  // inward; the stored crop points stay where they are.
  bool patchOutlines(QList<QPoint>& outlines) override;
  // Always 22 rows by 29 columns, whatever is asked.
  QList<QColor> extractColors(const QList<QPoint>& corners, int columns, int rows) override;

  // Whether a cell of the field holds no patch.
  static bool isEmptyCell(int row, int column);
  // Takes the empty cells' four points each out of a list of outlines in
  // cell order.
  static void removeEmptyCellOutlines(QList<QPoint>& outlines);

 protected:
  QString description_, name_;
};

class HutchColorHCTTransmissiveImage : public HutchColorHCTReflectiveImage {
  Q_OBJECT
 public:
  explicit HutchColorHCTTransmissiveImage(const QString& path);
  int targetType() const override;
  int recommendedResolution() const override;
};

class HutchColorHCT35mmTransmissiveImage : public HutchColorHCTReflectiveImage {
  Q_OBJECT
 public:
  explicit HutchColorHCT35mmTransmissiveImage(const QString& path);
  int targetType() const override;
  int recommendedResolution() const override;
};
