#include "ReportRectangleShape.h"


namespace Reports {

ReportRectangleShape::ReportRectangleShape(const QString& name) : ReportControl(name) {}

void ReportRectangleShape::Draw(PrintContext& context) {
  Ink& ink = context.ink;
  const QRectF box = context.toDots(Left, Top, Width, Height);
  if (BorderWidth <= 0) {
    ink.fill(box, FillColor);
    return;
  }
  // One outlined, filled rectangle; the border lies inside the box, so
  // neighbours that share an edge meet.
  const double half = BorderWidth / 2.0;
  ink.setPen(QPen(QColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  ink.setBrush(QColor(FillColor));
  ink.painter.drawRect(box.adjusted(half, half, -half, -half));
}

} // namespace Reports
