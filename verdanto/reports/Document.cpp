/*
 * Looks up a page by its number from 1, so page 1 is index 0; the check keeps the unsigned index
 * from wrapping.
 */
#include "Document.h"

#include <stdexcept>
#include <string>

namespace Reports {

const QPicture& Document::Page(int n) const {
  if (n < 1 || n > PageCount())
    throw std::out_of_range("Document: no page " + std::to_string(n) + " of " + std::to_string(PageCount()));
  return pages_[size_t(n - 1)];
}

} // namespace Reports
