#pragma once
// A quality standard: a name and one tolerance per criterion kind (1 to 27).
// A tolerance is one row of the statistics panel: its label, its legend for
// reports, the chain of patch filters that picks the patches it judges, its
// limits, whether it is tested, and the value last computed for it.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QSortFilterProxyModel;

class Tolerance : public QObject {
  Q_OBJECT
 public:
  // Shown, not tested: no limits.
  explicit Tolerance(const QString& label);
  // Tested against the limits.
  Tolerance(const QString& label, double firstLimit, double secondLimit);
  ~Tolerance() override;

  // The value at one decimal, rounded half away from zero, against the bound
  // cut to one decimal: a bound of 1.55 acts as 1.5. A value that is no
  // number never passes. The bound here is the second limit.
  virtual bool passes() const;

  // The first filter reads `source`, every further one the filter before it.
  void chainFilters(QAbstractItemModel* source);
  // The last filter, or with none the model of the last chaining.
  QAbstractItemModel* outputModel() const;
  // The filter belongs to the tolerance from now on.
  void appendFilter(QSortFilterProxyModel* filter);
  // Hands the last filter back to the caller; none when there is none.
  QSortFilterProxyModel* takeLastFilter();
  const QList<QSortFilterProxyModel*>& filters() const { return _filters; }

  QString label() const { return _label; }
  QString description() const { return _description; }
  void setDescription(const QString& description) { _description = description; }
  double firstLimit() const { return _firstLimit; }
  double secondLimit() const { return _secondLimit; }
  void setFirstLimit(double limit) { _firstLimit = limit; }
  void setSecondLimit(double limit) { _secondLimit = limit; }
  bool enabled() const { return _enabled; }
  double value() const { return _value; }
  void setValue(double value) { _value = value; }

  // The pass rule on a value and a bound, shared by every tolerance class.
  static bool withinBound(double value, double bound);

 protected:
  QString _label;
  QString _description;
  double _firstLimit = 0.0;
  double _secondLimit = 0.0;
  bool _enabled = false;
  double _value = 0.0;
  QList<QSortFilterProxyModel*> _filters;
  QAbstractItemModel* _outputModel = nullptr;
};

// A colour-difference row: tested against the first limit.
class DeltaETolerance : public Tolerance {
  Q_OBJECT
 public:
  using Tolerance::Tolerance;
  bool passes() const override;
};

// A Japan Color row: tested against the second limit.
class JapanDeltaETolerance : public DeltaETolerance {
  Q_OBJECT
 public:
  using DeltaETolerance::DeltaETolerance;
  bool passes() const override;
};

class StandardCriteria : public QObject {
  Q_OBJECT
 public:
  StandardCriteria();
  ~StandardCriteria() override;

  QString name() const { return _name; }
  void setName(const QString& name) { _name = name; }

  // Stores the tolerance under its kind, deleting one stored there before.
  void insertTolerance(int kind, Tolerance* tolerance);
  // None for a kind the standard does not hold.
  Tolerance* tolerance(int kind) const { return _tolerances.value(kind, nullptr); }
  const QMap<int, Tolerance*>& tolerances() const { return _tolerances; }

  // The first limit of the kind's tolerance; an unknown kind is logged and
  // changes nothing.
  void setTolerance(int kind, double value);
  // Both limits of the kind's tolerance; nothing for an unknown kind.
  void setLimits(int kind, double first, double second);

 private:
  QString _name;
  QMap<int, Tolerance*> _tolerances;
};
