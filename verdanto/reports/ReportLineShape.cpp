/*
 * Draws one straight pen stroke, with both ends scaled from band units to dots and then shifted by
 * the context's origin.
 */
#include "ReportLineShape.h"


namespace Reports {

ReportLineShape::ReportLineShape(const QString& name) : ReportControl(name) {}

void ReportLineShape::Draw(PrintContext& context) {
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                             Qt::DashDotDotLine};
  // An index outside 0 to 4 falls back to a solid line and never reads past the table.
  const Qt::PenStyle style = LineStyle >= 0 && LineStyle < 5 ? kStyles[LineStyle] : Qt::SolidLine;
  Ink& ink = context.ink;
  ink.setPen(QPen(QColor(LineColor), 1, style));
  const QPointF a = context.origin + QPointF(X1, Y1) * context.scale;
  const QPointF b = context.origin + QPointF(X2, Y2) * context.scale;
  ink.painter.drawLine(a, b);
}

} // namespace Reports
