#pragma once
// Row filters over the measurement detail model, whose rows are the compared
// patches: column 0 gives the row's patch, column 2 its colour difference.
// The statistics chain them to pick the subsets a quality standard judges.

#include <QMap>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

// Keeps the rows whose difference lies at or above the threshold, or below
// it. A difference that is no number is never kept.
class ThresholdProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  ThresholdProxyModel();
  void setThreshold(double threshold, bool atOrAbove);
  double threshold() const { return _threshold; }
  bool atOrAbove() const { return _atOrAbove; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  double _threshold = 0.0;
  bool _atOrAbove = true;
};

// Keeps the rows whose patch has one of the set's target colours, compared
// at two decimals cut toward zero (see key()).
class TargetSetProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit TargetSetProxyModel(int colorSpace);
  virtual bool addCoordinates(const std::vector<double>& coordinates);
  virtual bool addColorValue(double c1, double c2, double c3, double c4);
  int targetCount() const { return _targets.size(); }
  int colorSpace() const { return _colorSpace; }

  // Each coordinate times 100 cut toward zero, each followed by a blank.
  static QString key(const std::vector<double>& coordinates);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QMap<QString, bool> _targets;
  int _colorSpace;
  int _coordinateCount;
};

// Keeps the rows whose 1-based row number is in the set; an empty set keeps
// every row.
class IndexMaskProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit IndexMaskProxyModel(const QSet<int>& indexes);
  const QSet<int>& indexes() const { return _indexes; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QSet<int> _indexes;
};

// The fixed CMYK target sets of the quality standards; the caller owns them.
TargetSetProxyModel* createIdeAllianceGraySet();
TargetSetProxyModel* createIsoGraySet();
TargetSetProxyModel* createOuterGamutSet();
TargetSetProxyModel* createIsoBoundaryFreeSet();
TargetSetProxyModel* createIdeAllianceBoundaryFreeSet();
