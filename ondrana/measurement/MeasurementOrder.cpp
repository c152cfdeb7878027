/*
 * Finds out in which direction a strip of patches was read by comparing its readings with the
 * expected colours, and turns such an order into index pairs. check() sums the RGB distances for
 * forward and reversed reading and, when there is one reading too many, for both again with the
 * first reading skipped; the smallest sum wins. placements() then tells which reading belongs to
 * which reference under a given order. Nothing is kept between calls.
 */
#include "measurement/MeasurementOrder.h"

#include "core/Logger.h"

#include <cmath>

namespace MeasurementOrder {

namespace {

// Euclidean distance over the 0 to 255 channels, so it runs from 0 to about 441.7 between black
// and white.
double distance(const QColor& a, const QColor& b) {
  const double r = a.red() - b.red();
  const double g = a.green() - b.green();
  const double bl = a.blue() - b.blue();
  return std::sqrt(r * r + g * g + bl * bl);
}

// Shortest general format, up to six significant digits.
QString number(double value) { return QString::number(value, 'g', 6); }

}  // namespace

// An order outside the four known ones, such as kInvalid, gives an empty list. With 5 references
// and 6 readings, kReversedShifted starts at reading 1 and yields {1, 4}, {2, 3} and so on to {5,
// 0}; reading 0 is left out. The bound on readingCount cuts the list short when readings are
// missing.
std::vector<Placement> placements(int order, int readingCount, int referenceCount) {
  std::vector<Placement> out;
  if (order < kForward || order > kReversedShifted)
    return out;
  const int n = order == kForward ? readingCount : referenceCount;
  const int first = order >= kForwardShifted ? 1 : 0;
  for (int k = first; k < n + first && k < readingCount; ++k) {
    switch (order) {
      case kForward: out.push_back({k, k}); break;
      case kReversed: out.push_back({k, n - 1 - k}); break;
      case kForwardShifted: out.push_back({k, k - 1}); break;
      default: out.push_back({k, n - k}); break;
    }
  }
  return out;
}

void logColors(const QColor& target, const QColor& measured) {
  logDebug(LOG_LOCATION, QStringLiteral("Target : R[%1]\tG[%2]\tB[%3] --- Measured : R[%4]\tG[%5]\tB[%6]")
                             .arg(target.red())
                             .arg(target.green())
                             .arg(target.blue())
                             .arg(measured.red())
                             .arg(measured.green())
                             .arg(measured.blue()));
}

// Accepts as many readings as targets, or exactly one more.
int check(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance) {
  const int n = targets.size();
  const int m = measured.size();
  if (m != n && m != n + 1) {
    logError(LOG_LOCATION, QStringLiteral("Data set does not match."));
    return kInvalid;
  }
  // A single patch has no direction, so nothing is compared, not even against the tolerance.
  if (n < 2) return kForward;

  // With a tolerance of 0.25 the limit is 96 per patch, and limitSum reaches 192 for two patches.
  const double limit = tolerance * 384;
  const bool shifted = m == n + 1;
  double forward = 0, backward = 0, forwardShifted = 0, backwardShifted = 0, limitSum = 0;
  for (int i = 0; i < n; ++i) {
    const double f = distance(measured[i], targets[i]);
    const double b = distance(measured[n - 1 - i], targets[i]);
    if (shifted) {
      const double fs = distance(measured[i + 1], targets[i]);
      const double bs = distance(measured[n - i], targets[i]);
      forwardShifted += fs;
      backwardShifted += bs;
      // With an extra reading only the shifted distances can reject a patch; the unshifted ones
      // are just summed. A patch passes if either direction fits.
      if (fs > limit && bs > limit) {
        logError(LOG_LOCATION, QStringLiteral("MeasureOrder_Invalid at PatchIndex[%1]: deltaForward_shifted:[%2] - "
                                              "deltaBackward_shifted[%3] - magicNumber[%4]")
                                   .arg(i)
                                   .arg(number(fs), number(bs), number(limit)));
        logColors(targets[i], measured[i + 1]);
        return kInvalid;
      }
    } else if (f > limit && b > limit) {
      logError(LOG_LOCATION,
               QStringLiteral("MeasureOrder_Invalid at PatchIndex[%1]: deltaForward:[%2] - deltaBackward[%3] - magicNumber[%4]")
                   .arg(i)
                   .arg(number(f), number(b), number(limit)));
      logColors(targets[i], measured[i]);
      return kInvalid;
    }
    forward += f;
    backward += b;
    limitSum += limit;
  }

  // Catches strips whose patches each fit some direction but none consistently. With a limit of
  // 96, forward distances 10 and 200 against backward 200 and 10 pass one by one, yet both sums
  // are 210, above 192.
  if (forward > limitSum && backward > limitSum) {
    if (!shifted) {
      logError(LOG_LOCATION,
               QStringLiteral("MeasureOrder_Invalid: deltaForward_sum:[%1] - deltaBackward_sum[%2] - list_overLimit_sum[%3]")
                   .arg(number(forward), number(backward), number(limitSum)));
      return kInvalid;
    }
    if (forwardShifted > limitSum && backwardShifted > limitSum) {
      logError(LOG_LOCATION, QStringLiteral("MeasureOrder_Invalid: deltaForwardShift_sum:[%1] - "
                                            "deltaBackwardShift_sum[%2] - list_overLimit_sum[%3]")
                                 .arg(number(forwardShifted), number(backwardShifted), number(limitSum)));
      return kInvalid;
    }
  }

  // Equal sums go to the order tested first, so a strip that reads the same both ways counts as
  // forward.
  if (!shifted) return forward <= backward ? kForward : kReversed;
  if (forward <= backward && forward <= forwardShifted && forward <= backwardShifted) return kForward;
  if (backward <= forward && backward <= forwardShifted && backward <= backwardShifted) return kReversed;
  if (forwardShifted <= forward && forwardShifted <= backward && forwardShifted <= backwardShifted)
    return kForwardShifted;
  return kReversedShifted;
}

}  // namespace MeasurementOrder
