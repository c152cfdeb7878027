/*
 * Filters the rows of the patch table in three ways: by colour difference against a threshold, by
 * target colour against a fixed set, and by row number. Each filter reads the source model, so
 * sorting in the proxy does not change what passes. Target colours are compared as text keys, and
 * both the set's colours and the row's colour go through key(), which makes equality mean equal to
 * the hundredth. The create functions fill a set completely before returning it without a parent,
 * so the caller owns it.
 */
#include "analysis/PatchFilterProxyModels.h"

#include "core/ColorEngine.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"

#include <array>
#include <cmath>

namespace {

// Both are columns of the source model and must follow the layout of MeasurementDetailModel.
constexpr int kPatchColumn = 0;
constexpr int kDeltaEColumn = 2;

using Cmyk = std::array<double, 4>;

// The values stand in the order C, M, Y, K, from 0 to 100.
TargetSetProxyModel* cmykSet(std::initializer_list<Cmyk> colours) {
  auto* set = new TargetSetProxyModel(KvCT::KvCS_CMYK);
  for (const Cmyk& c : colours)
    set->addColorValue(c[0], c[1], c[2], c[3]);
  return set;
}

}  // namespace

ThresholdProxyModel::ThresholdProxyModel() = default;

// Both values are stored before the filter is invalidated, since that makes the proxy judge the
// rows again with them.
void ThresholdProxyModel::setThreshold(double threshold, bool atOrAbove) {
  _threshold = threshold;
  _atOrAbove = atOrAbove;
  invalidateFilter();
}

// Compares the displayed value, so any rounding done for display counts here too. With a threshold
// of 3, a row at exactly 3 passes when atOrAbove is set and is dropped otherwise.
bool ThresholdProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, kDeltaEColumn, sourceParent);
  bool ok = false;
  double value = index.data(Qt::DisplayRole).toDouble(&ok);
  // A cell without a number counts as 0, so under a positive threshold it is kept with the rows
  // below it.
  if (!ok)
    value = 0.0;
  // NaN belongs to neither side of the threshold, so the row is dropped in both modes.
  if (std::isnan(value))
    return false;
  return _atOrAbove ? value >= _threshold : value < _threshold;
}

TargetSetProxyModel::TargetSetProxyModel(int colorSpace)
    : _colorSpace(colorSpace), _coordinateCount(KvCT::ColorValue::colorSpaceCoordinateCount(KvCT::KvColorSpace(colorSpace))) {}

QString TargetSetProxyModel::key(const std::vector<double>& coordinates) {
  QString text;
  for (double v : coordinates) {
    text += QString::number(qint64(std::trunc(v * 100.0)));
    text += QLatin1Char(' ');
  }
  return text;
}

// Adding a colour whose key is already there changes nothing, and the result is true in either
// case.
bool TargetSetProxyModel::addCoordinates(const std::vector<double>& coordinates) {
  _targets.insert(key(coordinates), true);
  return true;
}

// For a colour space with another number of coordinates the call is logged, adds nothing and
// returns false.
bool TargetSetProxyModel::addColorValue(double c1, double c2, double c3, double c4) {
  if (_coordinateCount != 4) {
    logError(LOG_LOCATION, QStringLiteral("TargetSetProxyModel::addColorValue(): Colorspace %1 does not use four "
                                          "coordinates.")
                               .arg(_colorSpace));
    return false;
  }
  return addCoordinates({c1, c2, c3, c4});
}

// Looks up the target of the patch in column 0, the one from data set A. A row without a patch or
// a target is logged and dropped.
bool TargetSetProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, kPatchColumn, sourceParent);
  KvCT::Patch* patch = MeasurementDetailModel::patchAt(sourceModel(), index);
  KvCT::ColorValue* target = nullptr;
  if (!patch || !patch->targetColor(target) || !target) {
    logError(LOG_LOCATION,
             QStringLiteral("Iso12642ProxyModel::filterAcceptsRow(): Error getting target color (sourceRow=%1).")
                 .arg(sourceRow));
    return false;
  }
  const std::vector<double>& coordinates = target->coordinates();
  // A target with extra inks is dropped here, not matched by its first four values.
  if (coordinates.size() != 4)
    return false;
  return _targets.contains(key(coordinates));
}

IndexMaskProxyModel::IndexMaskProxyModel(const QSet<int>& indexes) : _indexes(indexes) {}

// The set holds row numbers counted from 1, so {1, 3} keeps source rows 0 and 2. An empty set
// means no restriction and keeps every row.
bool IndexMaskProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  return _indexes.isEmpty() || _indexes.contains(sourceRow + 1);
}

// Magenta equals yellow in each step and stays below cyan until all three reach 100. Two decimals
// are the finest difference key() can tell apart.
TargetSetProxyModel* createIdeAllianceGraySet() {
  return cmykSet({{3, 2.24, 2.24, 0},
                  {10, 7.46, 7.46, 0},
                  {25, 18.88, 18.88, 0},
                  {50, 40, 40, 0},
                  {75, 66.12, 66.12, 0},
                  {90, 85.34, 85.34, 0},
                  {100, 100, 100, 0}});
}

// Unlike the set above, full cyan is paired here with 85 magenta and yellow, not 100.
TargetSetProxyModel* createIsoGraySet() {
  return cmykSet({{10, 6, 6, 0}, {20, 12, 12, 0}, {40, 27, 27, 0}, {60, 45, 45, 0}, {80, 65, 65, 0}, {100, 85, 85, 0}});
}

// Collects 226 different CMYK colours, and in each at least one of C, M and Y is 0. The loops skip
// the corners they share so that no colour is added twice.
TargetSetProxyModel* createOuterGamutSet() {
  auto* set = new TargetSetProxyModel(KvCT::KvCS_CMYK);
  const QList<double> levels{0, 10, 20, 40, 70, 100};
  // The C-M plane without yellow and black.
  for (double c : levels)
    for (double m : levels)
      set->addColorValue(c, m, 0, 0);
  set->addColorValue(30, 0, 0, 0);
  set->addColorValue(0, 30, 0, 0);
  // The faces M = 0 and C = 0 of each yellow level.
  for (double y : {10.0, 20.0, 40.0, 70.0, 100.0}) {
    // With m = 0 this loop already adds pure yellow, so the cyan loop below leaves out c = 0. Each
    // yellow level thus brings 6 + 5 = 11 colours.
    for (double m : levels)
      set->addColorValue(0, m, y, 0);
    for (double c : levels)
      if (c != 0)
        set->addColorValue(c, 0, y, 0);
  }
  set->addColorValue(0, 0, 30, 0);
  // Single-ink tints.
  for (double tint : {3.0, 7.0, 15.0, 25.0, 50.0, 60.0, 80.0, 90.0}) {
    set->addColorValue(tint, 0, 0, 0);
    set->addColorValue(0, tint, 0, 0);
    set->addColorValue(0, 0, tint, 0);
  }
  // The gamut's edges under black, with fewer levels under more black.
  const QList<double> levels40{0, 20, 40, 70, 100};
  const QList<double> levels80{0, 40, 70, 100};
  for (double k : {20.0, 40.0, 60.0, 80.0}) {
    // Black 20 uses all six levels, 40 and 60 use five, and 80 uses four. For black 20 the loops
    // add 5 + 6 + 8 + 6 + 5 = 30 colours.
    const QList<double>& lk = k == 20 ? levels : k == 80 ? levels80 : levels40;
    for (double c : lk)
      if (c != 100)
        set->addColorValue(c, 100, 0, k);
    for (double m : lk)
      set->addColorValue(100, m, 0, k);
    for (double y : lk)
      if (y != 0 && y != 100) {
        set->addColorValue(0, 100, y, k);
        set->addColorValue(100, 0, y, k);
      }
    for (double m : lk)
      set->addColorValue(0, m, 100, k);
    for (double c : lk)
      if (c != 0)
        set->addColorValue(c, 0, 100, k);
  }
  // Under these two blacks only the solid single inks and solid pairs remain, six colours each.
  for (double k : {70.0, 100.0}) {
    set->addColorValue(100, 0, 0, k);
    set->addColorValue(0, 100, 0, k);
    set->addColorValue(0, 0, 100, k);
    set->addColorValue(100, 100, 0, k);
    set->addColorValue(100, 0, 100, k);
    set->addColorValue(0, 100, 100, k);
  }
  return set;
}

// Contains all six colours of createIsoGraySet() as separate literals, so a change there has to be
// repeated here.
TargetSetProxyModel* createIsoBoundaryFreeSet() {
  return cmykSet({{0, 0, 0, 10},     {0, 0, 0, 20},     {0, 0, 0, 40},      {0, 0, 0, 60},     {0, 0, 0, 80},
                  {0, 0, 0, 100},    {0, 70, 70, 60},   {0, 0, 70, 80},     {10, 6, 6, 0},     {20, 12, 12, 0},
                  {40, 27, 27, 0},   {60, 45, 45, 0},   {80, 65, 65, 0},    {100, 85, 85, 0},  {20, 100, 70, 60},
                  {70, 0, 70, 80},   {100, 100, 100, 0}, {70, 70, 70, 0},   {40, 40, 40, 0},   {20, 20, 20, 0},
                  {10, 10, 10, 0},   {20, 70, 70, 0},   {40, 70, 70, 20},   {40, 100, 100, 20}, {40, 100, 40, 20},
                  {40, 40, 100, 20}, {100, 40, 100, 20}, {100, 40, 40, 20}, {100, 100, 40, 20}, {10, 40, 40, 0},
                  {0, 70, 0, 60},    {70, 0, 0, 80}});
}

// Repeats the seven greys of createIdeAllianceGraySet(), and its black-only steps use the same
// levels as their cyan: 3, 10, 25, 50, 75, 90 and 100.
TargetSetProxyModel* createIdeAllianceBoundaryFreeSet() {
  return cmykSet({{75, 0, 0, 0},      {0, 75, 0, 0},     {0, 0, 75, 0},       {100, 100, 100, 100},
                  {0, 0, 0, 3},       {0, 0, 0, 10},     {0, 0, 0, 25},       {0, 0, 0, 50},
                  {0, 0, 0, 75},      {0, 0, 0, 90},     {0, 0, 0, 100},      {40, 10, 10, 0},
                  {40, 40, 10, 0},    {75, 75, 0, 0},    {50, 50, 0, 0},      {25, 25, 0, 0},
                  {0, 75, 75, 0},     {0, 50, 50, 0},    {0, 25, 25, 0},      {75, 0, 75, 0},
                  {50, 0, 50, 0},     {25, 0, 25, 0},    {3, 2.24, 2.24, 0},  {10, 7.46, 7.46, 0},
                  {25, 18.88, 18.88, 0}, {50, 40, 40, 0}, {75, 66.12, 66.12, 0}, {90, 85.34, 85.34, 0},
                  {100, 100, 100, 0}, {10, 40, 10, 0},   {10, 40, 40, 0},     {70, 40, 0, 40},
                  {40, 70, 0, 40},    {0, 70, 40, 40},   {0, 40, 70, 40},     {40, 0, 70, 40},
                  {70, 0, 40, 40},    {70, 40, 40, 0},   {70, 70, 40, 0},     {40, 70, 40, 0},
                  {40, 70, 70, 0},    {40, 40, 70, 0},   {20, 40, 70, 0},     {20, 70, 70, 0},
                  {70, 40, 70, 0},    {10, 10, 40, 0},   {40, 10, 40, 0}});
}
