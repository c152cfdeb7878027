#pragma once
// The pages of one report run: pictures in dots of the printer set-up's
// resolution, each the size of the set-up's printable area, meant to be drawn
// at (0, 0) of a printer page of that resolution. Print them through
// PrintJob: a picture played on a device is scaled by the device's dots per
// inch over the screen's, which PrintJob undoes.

#include <QPicture>
#include <QSizeF>

#include <vector>

namespace Reports {

class Document {
 public:
  Document() = default;
  Document(double dpi, const QSizeF& pageSizeDots) : dpi_(dpi), pageSize_(pageSizeDots) {}

  int PageCount() const { return int(pages_.size()); }
  // n counts from 1; a number outside 1 to PageCount raises std::out_of_range.
  const QPicture& Page(int n) const;
  double Dpi() const { return dpi_; }
  QSizeF PageSize() const { return pageSize_; }

  void AddPage(const QPicture& page) { pages_.push_back(page); }

 private:
  double dpi_ = 72;
  QSizeF pageSize_;
  std::vector<QPicture> pages_;
};

} // namespace Reports
