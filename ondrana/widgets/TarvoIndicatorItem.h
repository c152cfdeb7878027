#pragma once
// The positioning picture shown next to the corner patch that the scanning
// table's arm is to be moved to, with the instruction text beside it.

#include <QGraphicsItem>
#include <QPixmap>
#include <QRect>
#include <QString>

class TarvoIndicatorItem : public QGraphicsItem {
 public:
  // kind: 0 top left, 1 bottom right, 2 bottom left.
  TarvoIndicatorItem(const QPixmap& picture, const QString& text, int kind, double scale);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  const QPixmap& picture() const { return picture_; }
  const QString& text() const { return text_; }
  int kind() const { return kind_; }
  // The factor the picture was scaled by (not the item's transform scale).
  double indicatorScale() const { return scale_; }

  // The instruction's point size: never below 16.
  static int textPointSize(double scale);
  // Where the instruction is written, in item coordinates: inside the
  // picture, beside its cross hairs.
  QRect textRect() const;
  Qt::Alignment textAlignment() const;
  // The size it is written in: textPointSize, or less where the text would
  // not fit textRect.
  int fittedPointSize() const;

 private:
  double scale_;
  QPixmap picture_;
  QString text_;
  int kind_;
};
