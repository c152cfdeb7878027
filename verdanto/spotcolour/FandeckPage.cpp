/*
 * Finds a colour by linear search, passing over null entries.
 */
#include "FandeckPage.h"

SwatchPtr FandeckPage::getSwatchAtPosition(int64_t position) const {
  for (const SwatchPtr& swatch : swatches)
    if (swatch && swatch->GetPageOffsetNumber() == position)
      return swatch;
  return nullptr;
}
