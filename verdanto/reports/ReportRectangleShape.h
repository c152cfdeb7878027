#pragma once
// A filled rectangle with a border whose width is in dots of the page.

#include "ReportControl.h"

#include <QRgb>

namespace Reports {

class ReportRectangleShape : public ReportControl {
 public:
  explicit ReportRectangleShape(const QString& name);

  int BorderWidth = 1;
  QRgb BorderColor = 0x000000;
  QRgb FillColor = 0xFFFFFF;

 protected:
  void Draw(PrintContext& context) override;
};

} // namespace Reports
