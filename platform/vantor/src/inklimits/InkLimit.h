#pragma once
// Ink limits: a total area coverage for one ink colour space.

#include "core/Handles.h"

namespace vantor {

class InkLimit : public TypedObject<Kind::InkLimit> {
 public:
  InkLimit(int32_t space, int32_t total) : space(space), total(total) {}
  const int32_t space;
  const int32_t total;  // percent, summed over all inks
};

// Number of inks of an ink colour space (CMY, CMYK, 5..8 colour), else 0.
int inkCount(int32_t space);

} // namespace vantor
