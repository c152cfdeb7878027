#pragma once
// One compared patch of the data-analysis grid: a square split along its
// diagonal between the patch's colour in data set A (lower right) and in
// data set B (upper left), framed in its annotation colour, with an outline
// while the pointer is over it.

#include <QColor>
#include <QGraphicsItem>
#include <QPointF>

class DataAnalysisModel;
class MeasurementDetailModel;
class QAbstractItemModel;

class PatchCompareItem : public QGraphicsItem {
 public:
  // Item data keys: the measurement detail model (a MeasurementDetailModel*)
  // and the model row (int).
  static constexpr int kModelDataKey = 2;
  static constexpr int kRowDataKey = 3;

  PatchCompareItem(int width = 25, int height = 25, QGraphicsItem* parent = nullptr);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Stores the models (not owned) and the row, and sets the item data.
  void setModelRow(QAbstractItemModel* model, DataAnalysisModel* analysis, int row);
  QAbstractItemModel* model() const { return model_; }
  DataAnalysisModel* analysisModel() const { return analysis_; }
  int modelRow() const { return row_; }

  QColor frameColor() const { return frameColor_; }
  void setFrameColor(const QColor& color) { frameColor_ = color; }
  bool hasFrame() const { return hasFrame_; }
  void setHasFrame(bool hasFrame) { hasFrame_ = hasFrame; }
  bool isHovered() const { return hovered_; }

  // The colours the two halves are painted in: the display colour of the
  // patch's measured value under the data set's measurement condition, white
  // when there is none.
  QColor dataSetAColor() const;
  QColor dataSetBColor() const;

  // The measurement condition shown for a data set (role 1 for A, 2 for B):
  // that of the analysis's Lab converter of the role
  // (WidgetHooks::compareIlluminationMode; M2 while it is unset).
  static int illuminationMode(DataAnalysisModel* analysis, int role);

 protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

 private:
  QColor dataSetColor(int column, int role) const;

  int width_;
  int height_;
  int row_ = 0;
  QColor frameColor_;
  bool hasFrame_ = false;
  bool hovered_ = false;
  QAbstractItemModel* model_ = nullptr;
  DataAnalysisModel* analysis_ = nullptr;
  QPointF upperLeft_[3];
  QPointF lowerRight_[3];
};

