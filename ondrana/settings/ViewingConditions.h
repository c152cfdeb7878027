#pragma once
// The viewing set-up of the printer workflows: two lighting descriptions.
// The models read and write the first; the second is kept beside it.

#include "core/LightingInfo.h"

class ViewingConditions {
 public:
  // Both unset.
  ViewingConditions();
  ~ViewingConditions();

  // Both back to unset.
  void reset();
  // Both a standard illuminant of that engine code.
  void setStandardIlluminant(int32_t illuminantType);

  LightingInfo first;
  LightingInfo second;
};
