#pragma once
// Whether a strip's readings follow its targets forwards, backwards or
// shifted by one extra first reading, compared as 8-bit sRGB colours. A pure
// function of its inputs: the caller reads the tolerance.

#include <QColor>
#include <QList>

namespace MeasurementOrder {

enum Result {
  kForward = 0,
  kReversed = 1,
  kForwardShifted = 2,
  kReversedShifted = 3,
  kInvalid = 4,
};

// Targets of n colours against n or n + 1 readings; the limit of one patch is
// tolerance × 384 in sRGB distance (0 to 255 per channel). Every call that
// answers kInvalid writes one error line.
int check(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance);

// One debug line with the two colours' components.
void logColors(const QColor& target, const QColor& measured);

}  // namespace MeasurementOrder
