/*
 * Holds the shared hook, empty until assigned; calling it empty throws std::bad_function_call.
 */
#include "ChartSources.h"

namespace vdt::measuring {

std::function<QVector<OptimizationSourcePtr>()> optimizationSources;

} // namespace vdt::measuring
