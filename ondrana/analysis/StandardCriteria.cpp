/*
 * Holds the pass rule for a criterion row and the chain of proxies that selects its patches. Each
 * tolerance class picks the limit that counts and leaves the comparison to withinBound.
 * StandardCriteria owns the tolerances by kind and changes their limits in place.
 */
#include "analysis/StandardCriteria.h"

#include "core/Logger.h"

#include <QSortFilterProxyModel>

#include <cmath>
#include <limits>

Tolerance::Tolerance(const QString& label) : _label(label) {}

Tolerance::Tolerance(const QString& label, double firstLimit, double secondLimit)
    : _label(label), _firstLimit(firstLimit), _secondLimit(secondLimit), _enabled(true) {}

Tolerance::~Tolerance() { qDeleteAll(_filters); }

// Against a bound of 3, a value of 3.04 becomes 30 and passes, while 3.06 becomes 31 and fails.
bool Tolerance::withinBound(double value, double bound) {
  const double scaled = value * 10.0;
  const double limit = bound * 10.0;
  // A value without a number (a mean of no patches) must fail, never reach
  // the integer conversion.
  if (!std::isfinite(scaled) || !std::isfinite(limit))
    return false;
  const double rounded = std::round(scaled);
  const double cut = std::trunc(limit);
  constexpr double kIntMax = std::numeric_limits<qint32>::max();
  constexpr double kIntMin = std::numeric_limits<qint32>::min();
  // Converting a double outside the qint32 range is undefined, so such values are compared as
  // doubles.
  if (rounded > kIntMax || rounded < kIntMin || cut > kIntMax || cut < kIntMin)
    return rounded <= cut;
  return qint32(rounded) <= qint32(cut);
}

bool Tolerance::passes() const { return withinBound(_value, _secondLimit); }

// With limits 3 and 3.5, a value of 3.3 fails here but passes in the base class and in
// JapanDeltaETolerance.
bool DeltaETolerance::passes() const { return withinBound(_value, _firstLimit); }

bool JapanDeltaETolerance::passes() const { return withinBound(_value, _secondLimit); }

// Has to run again after a filter is appended or taken: a new filter has no source until then, and
// _outputModel may still point to the one taken away.
void Tolerance::chainFilters(QAbstractItemModel* source) {
  QAbstractItemModel* previous = source;
  for (QSortFilterProxyModel* filter : _filters) {
    // Setting a source model resets the proxy, so an unchanged link is left alone.
    if (filter->sourceModel() != previous)
      filter->setSourceModel(previous);
    previous = filter;
  }
  _outputModel = previous;
}

QAbstractItemModel* Tolerance::outputModel() const { return _filters.isEmpty() ? _outputModel : _filters.last(); }

void Tolerance::appendFilter(QSortFilterProxyModel* filter) {
  if (filter)
    _filters.append(filter);
}

QSortFilterProxyModel* Tolerance::takeLastFilter() { return _filters.isEmpty() ? nullptr : _filters.takeLast(); }

StandardCriteria::StandardCriteria() = default;

StandardCriteria::~StandardCriteria() { qDeleteAll(_tolerances); }

void StandardCriteria::insertTolerance(int kind, Tolerance* tolerance) {
  Tolerance* old = _tolerances.value(kind, nullptr);
  // Without this check, storing the same tolerance again would delete the one just stored.
  if (old == tolerance)
    return;
  _tolerances.insert(kind, tolerance);
  delete old;
}

void StandardCriteria::setTolerance(int kind, double value) {
  Tolerance* tolerance = _tolerances.value(kind, nullptr);
  if (!tolerance) {
    logError(LOG_LOCATION, QStringLiteral("StandardCriteria::setTolerance(): unknown tolerance %1.").arg(kind));
    return;
  }
  // Only the first limit moves, so the verdict of a JapanDeltaETolerance stays as it was.
  tolerance->setFirstLimit(value);
}

// A tolerance built without limits stays untested, since _enabled is not touched.
void StandardCriteria::setLimits(int kind, double first, double second) {
  Tolerance* tolerance = _tolerances.value(kind, nullptr);
  if (!tolerance)
    return;
  tolerance->setFirstLimit(first);
  tolerance->setSecondLimit(second);
}
