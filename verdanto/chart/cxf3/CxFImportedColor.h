// One colour read from a CxF3 measurement object: its spectrum, Lab and CMYK
// values, its patch number and its place on the chart, and the import's
// property dictionary (shared by every colour of one import).
#pragma once

#include "Dictionary.h"
#include "KvColorRef.h"

#include <cstdint>
#include <memory>

class CxFImportedColor {
 public:
  KvColorRefPtr cmyk;
  int64_t column = -1;
  KvColorRefPtr lab;
  int64_t page = -1;
  int64_t patchID = -1;
  std::shared_ptr<Extensions::Dictionary> properties;
  int64_t row = -1;
  KvColorRefPtr spectral;

  // -1, 0 or 1 as a's patch number is below, equal to or above b's; a missing
  // colour raises the missing-object failure.
  static int64_t SortByPatchID(const CxFImportedColor* a, const CxFImportedColor* b);
};
using CxFImportedColorPtr = std::shared_ptr<CxFImportedColor>;
