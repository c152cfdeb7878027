#pragma once
// A picture of a band: the image file whose bytes the data source gives for
// its field (JPEG or any format Qt reads), else its own image; stretched to
// its box or drawn at its own size from the top left corner. An image that
// cannot be read draws nothing, like an empty value. A stretched picture of
// one colour is drawn as a box filled with it: the same on the page, and far
// cheaper to record and to print.

#include "ReportControl.h"

#include <QRgb>

namespace Reports {

class ReportPicture : public ReportControl {
 public:
  explicit ReportPicture(const QString& name);

  QString DataField;
  // Used when no data field is named.
  QImage Image;
  bool Stretch = false;
  // 1: top left; the only placement the reports use, and moot when stretched.
  int Alignment = 1;
  QRgb BackColor = 0xFFFFFF;

 protected:
  void Prepare(PrintContext& context) override;
  void Draw(PrintContext& context) override;

 private:
  QImage shown_;
};

} // namespace Reports
