#pragma once
// Whether a strip's readings follow its targets forwards, backwards or
// shifted by one extra first reading, compared as 8-bit sRGB colours. A pure
// function of its inputs: the caller reads the tolerance.

#include <QColor>
#include <QList>

#include <vector>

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

// Where the readings of a row go once its order is known: reading index and
// column (both from 0). Forward stores every reading in its own column;
// reversed the first referenceCount readings from the last column back; the
// shifted orders skip the extra first reading. At most readingCount readings
// are placed; an order outside 0 to 3 places nothing.
struct Placement {
  int reading = 0;
  int column = 0;
  bool operator==(const Placement& other) const { return reading == other.reading && column == other.column; }
};
std::vector<Placement> placements(int order, int readingCount, int referenceCount);

// One debug line with the two colours' components.
void logColors(const QColor& target, const QColor& measured);

}  // namespace MeasurementOrder
