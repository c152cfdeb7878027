#pragma once
// Data for papers with optical brighteners: the grey patches of the
// brightener chart (target, and readings with and without ultraviolet) and
// the test chart's readings under both conditions, with the chart's own
// attributes. Colours are kept as copies.

#include "colors/Color.h"
#include "core/Handles.h"
#include "namevaluemap/NameValueMap.h"

#include <vector>

namespace vantor {

class REZParams : public TypedObject<Kind::REZParams> {
 public:
  std::vector<Color> grayTargets, grayM0, grayM2;  // parallel
  std::vector<Color> chartM0, chartM2;             // parallel, in chart order
  NameValuePairs attributes;
};

} // namespace vantor
