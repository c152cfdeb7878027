#pragma once
// The colour books and collections the optimisation chart list offers.

#include "ChartSources.h"

namespace vdt::spotcolour {

// Every built-in colour book, then every colour collection of the user's
// "spot" folder, each in the order its folder lists them.
QVector<vdt::measuring::OptimizationSourcePtr> optimizationSources();

}  // namespace vdt::spotcolour
