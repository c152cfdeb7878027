#pragma once
// The two items of the grey-chart scenes: a patch filled with its colour
// with its row letter drawn inside, and a bare row label with a separator
// under it. Both are placed with setPos from their top-left corner.

#include <QColor>
#include <QGraphicsItem>
#include <QString>

class PatchWithLabel : public QGraphicsItem {
 public:
  PatchWithLabel(int width, int height, const QColor& color, const QString& label, int columnIndex);
  ~PatchWithLabel() override;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  QString getLabel() const { return label; }
  int getColumnIndex() const { return columnIndex; }

  int width;
  int height;
  // The scene that writes the row letters beside the patches clears it.
  bool showLabel = true;
  QColor color;
  QString label;
  int columnIndex;
};

class LabelWithoutPatch : public QGraphicsItem {
 public:
  LabelWithoutPatch(int width, int height, const QString& label, int columnIndex);
  ~LabelWithoutPatch() override;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  QString getLabel() const { return label; }
  int getColumnIndex() const { return columnIndex; }

  int width;
  int height;
  QString label;
  // 0 or 1 at the left of a row, 2 or more at the right.
  int columnIndex;
};
