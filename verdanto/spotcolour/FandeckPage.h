#pragma once

#include "Swatch.h"

#include <QVector>

#include <memory>

// The colours of one page of a book, in the order added; the book keeps its
// pages in page order, so a page carries no number.
class FandeckPage {
 public:
  explicit FandeckPage(int64_t maximumCount) : maximumCount(maximumCount) {}
  FandeckPage(int64_t maximumCount, const QVector<SwatchPtr>& swatches)
      : maximumCount(maximumCount), swatches(swatches) {}

  void addSwatch(const SwatchPtr& swatch) { swatches.append(swatch); }
  int64_t getMax() const { return maximumCount; }
  // The first swatch whose place on the page is the position; none when
  // the position is blank.
  SwatchPtr getSwatchAtPosition(int64_t position) const;
  int64_t getSwatchCount() const { return swatches.size(); }

 private:
  int64_t maximumCount = 0;
  QVector<SwatchPtr> swatches;
};

using FandeckPagePtr = std::shared_ptr<FandeckPage>;
