/*
 * Keeps construction and destruction out of the header, where UniStringHolder is incomplete.
 */
#include "TestChartWrapper.h"

TestChartWrapper::TestChartWrapper() = default;

TestChartWrapper::~TestChartWrapper() = default;
