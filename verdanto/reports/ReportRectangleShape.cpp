#include "ReportRectangleShape.h"

#include <QPainter>

namespace Reports {

ReportRectangleShape::ReportRectangleShape(const QString& name) : ReportControl(name) {}

void ReportRectangleShape::Draw(PrintContext& context) {
  QPainter& p = context.painter;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  p.fillRect(box, QColor(FillColor));
  if (BorderWidth <= 0)
    return;
  // The border lies inside the box, so neighbours that share an edge meet.
  const double half = BorderWidth / 2.0;
  p.setPen(QPen(QColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(half, half, -half, -half));
}

} // namespace Reports
