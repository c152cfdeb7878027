/*
 * Sets both lighting descriptions together, unset or from one engine code, so they are equal after
 * either call.
 */
#include "settings/ViewingConditions.h"

ViewingConditions::ViewingConditions() { reset(); }

ViewingConditions::~ViewingConditions() = default;

void ViewingConditions::reset() {
  first = LightingInfo();
  second = LightingInfo();
}

void ViewingConditions::setStandardIlluminant(int32_t illuminantType) {
  first = LightingInfo(illuminantType);
  second = LightingInfo(illuminantType);
}
