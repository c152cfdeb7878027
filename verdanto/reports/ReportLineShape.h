#pragma once
// A line one dot wide between two points of its band.

#include "ReportControl.h"

#include <QRgb>

namespace Reports {

class ReportLineShape : public ReportControl {
 public:
  explicit ReportLineShape(const QString& name);

  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  QRgb LineColor = 0x000000;
  // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot.
  int LineStyle = 0;

 protected:
  void Draw(PrintContext& context) override;
};

} // namespace Reports
