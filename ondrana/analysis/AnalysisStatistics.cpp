/*
 * Turns the filtered rows of a comparison into one number per criterion, its texts and a verdict.
 * evaluate walks the slots, maps each to a kind and calls statisticText, which chains the
 * tolerance's filters onto the detail model, picks the statistic by kind and stores the result in
 * the tolerance. The tolerance is therefore shared state: valueText and the pass check read the
 * number left there, so the computation has to come first. The threshold filter at the end of a
 * chain is also reused, and is reset and sorted before a new cut is taken.
 */
#include "analysis/AnalysisStatistics.h"

#include "analysis/DetailDataMappers.h"
#include "analysis/DetailStatisticMappers.h"
#include "core/Logger.h"
#include "analysis/MeasurementDetailModel.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/StandardCriteria.h"
#include "widgets/AnnotationData.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Values from here up mean an excluded patch. Tests are written as v < kMark, which is false for
// NaN too, so such a value drops out as well.
constexpr double kMark = 5000.0;

// A row outside the model reads 0.0, which lets the percentile code ask for a row of an empty
// filter.
double valueAt(QAbstractItemModel* model, int row, int column) {
  if (!model || row < 0 || row >= model->rowCount())
    return 0.0;
  return model->index(row, column).data(Qt::DisplayRole).toDouble();
}

// The tolerance's last filter, reset and sorted by difference; none when the
// last filter is no threshold filter.
ThresholdProxyModel* sortedFilter(Tolerance& tolerance) {
  // Only the last filter will do, because it sees the rows that the others have let through.
  auto* filter = tolerance.filters().isEmpty() ? nullptr : qobject_cast<ThresholdProxyModel*>(tolerance.filters().last());
  if (!filter)
    return nullptr;
  // A cut left from an earlier computation would hide rows, so it is lifted before sorting.
  // Callers rely on the ascending order to read ranks as row numbers.
  filter->setThreshold(0.0, true);
  filter->sort(2, Qt::AscendingOrder);
  return filter;
}

// The values a row can use: those below the exclusion mark (a value that is
// no number is none).
int usableValues(QAbstractItemModel* model, int column) {
  int n = 0;
  const int rows = model ? model->rowCount() : 0;
  for (int r = 0; r < rows; ++r)
    if (valueAt(model, r, column) < kMark)
      ++n;
  return n;
}

double meanOf(QAbstractItemModel* model, int column, int* count) {
  MeanDataMapper mean;
  return mean.statistic(model, column, count);
}

// The mean must come from the same rows of the same model, so callers take it after setting any
// cut.
double deviationOf(QAbstractItemModel* model, double mean) {
  StandardDeviationDataMapper deviation;
  deviation.setMean(mean);
  return deviation.statistic(model, 2, nullptr);
}

// The program's locale, the system's unless the program chose another.
QString localised(QString text) { return text.replace(QLatin1Char('.'), QLocale().decimalPoint()); }

}  // namespace

// A slot missing from the map and a kind left out by the workflow both give 0. Kind 11, for
// example, stays 11 in print QA but becomes 0 in data analysis.
int AnalysisStatistics::rowKind(const RowKindMap& rows, int slot, WorkflowKind workflowType) {
  const int kind = rows.value(slot, 0);
  if (workflowType == WorkflowKind::DataAnalysis &&
      (kind == 2 || kind == 5 || kind == 11 || kind == 20 || kind == 23 || kind == 24))
    return 0;
  return kind;
}

bool AnalysisStatistics::rowVisible(int slot, int kind, int n, int slot16Kind, const Context& c) {
  const bool any = kind != 0;
  switch (slot) {
    // The limit is strict and n counts the whole comparison, not this row's patches: 500
    // differences hide the outer gamut row, 501 show it.
    case 3: return kind == 5 ? n > 500 : any;
    case 4: return kind == 9 && c.isoStandard != 1 ? n > 500 : any;
    case 6:
    case 7: return any && c.workflowType != WorkflowKind::PrinterQA;
    case 9:
    case 12: return any && (!c.proofWedge || c.deltaEType == 6);
    case 15: return any && c.workflowType != WorkflowKind::PrinterQA;
    case 16:
    // Slot 17 is decided by the kind of slot 16, not by its own, so the two appear and vanish
    // together.
    case 17: return slot16Kind != 0 && c.workflowType != WorkflowKind::PrinterQA;
    default: return any;
  }
}

// With no usable row the result is 0.0 and the count 0. Values 1.2, 5000 and 3.4 give 3.4 with a
// count of 2.
double AnalysisStatistics::columnMaximum(QAbstractItemModel* model, int column, int* count) {
  double maximum = 0.0;
  int n = 0;
  const int rows = model ? model->rowCount() : 0;
  for (int r = 0; r < rows; ++r) {
    const double v = valueAt(model, r, column);
    if (v < kMark) {
      ++n;
      maximum = std::max(maximum, v);
    }
  }
  if (count)
    *count = n;
  return maximum;
}

bool AnalysisStatistics::nearestRankPercentile(Tolerance& tolerance, double p, int& count) {
  ThresholdProxyModel* filter = sortedFilter(tolerance);
  if (!filter)
    return false;
  const int n = filter->rowCount();
  // The rank is rounded, then made zero-based: n = 20 and p = 0.95 give int(18.5) = 18, the 19th
  // smallest. For n = 0 the -0.5 truncates to 0 and valueAt supplies 0.0. The count handed back is
  // this index, not the number of rows.
  const int i = int(n * p + 0.5 - 1.0);
  tolerance.setValue(valueAt(filter, i, 2));
  count = i;
  return true;
}

bool AnalysisStatistics::interpolatedPercentile(Tolerance& tolerance, double p, int& count) {
  ThresholdProxyModel* filter = sortedFilter(tolerance);
  if (!filter)
    return false;
  const int n = filter->rowCount();
  if (n == 0) {
    tolerance.setValue(0.0);
    count = 0;
    return true;
  }
  // A one-based rank with a fraction. For n = 11 and p = 0.95 it is 10.5, so the result lies
  // halfway between the 10th and 11th values: 3.0 and 4.0 give 3.5, with a count of 10.
  const double r = (n - 1) * p + 1.0;
  const int e = int(r);
  const double low = valueAt(filter, e - 1, 2);
  // Past the last row the upper value is the last one.
  const double high = e < n ? valueAt(filter, e, 2) : low;
  tolerance.setValue(low + (high - low) * (r - e));
  count = e;
  return true;
}

QString AnalysisStatistics::valueText(const Tolerance& tolerance, int count, const Context& c) {
  const double x = tolerance.value();
  if (!std::isfinite(x))
    return QCoreApplication::translate("QWidget", "n/a");
  int decimals = 1;
  if (c.japanWedge)
    decimals = QString::number(tolerance.firstLimit(), 'g', 6).contains(QLatin1Char('.')) ? 1 : 0;
  const QString s = QString::number(x, 'g', 6);
  const int point = s.indexOf(QLatin1Char('.'));
  // A negative width pads on the right. It is taken from the six-digit text, not the rounded one:
  // 12.34 gives 1 + 5 - 12 = -6, so "12.3" gets two trailing spaces.
  const int width = (point > 0 ? point - 1 : 0) + s.size() - 12;
  // One call fills both places: a value text never refills the count's.
  const QString number = QStringLiteral("%1").arg(QString::number(x, 'f', decimals), width);
  return localised(QStringLiteral("%1 (%2)").arg(number, QString::number(count)));
}

QString AnalysisStatistics::toleranceText(StandardCriteria* standard, int kind, const Context& c) {
  Tolerance* t = standard ? standard->tolerance(kind) : nullptr;
  if (!t)
    return QStringLiteral("-error-");
  if (!t->enabled())
    return QStringLiteral("-");
  if (c.japanWedge)
    return localised(QStringLiteral("%1 (< %2)")
                         .arg(QString::number(t->firstLimit(), 'g', 6), QString::number(t->secondLimit(), 'g', 6)));
  // One decimal is fixed here, so a limit of 3 reads "3.0", while the wedge text above writes it
  // as "3".
  return localised(QString::asprintf("%01.1f", t->firstLimit()));
}

QString AnalysisStatistics::statisticText(StandardCriteria* standard, int kind, MeasurementDetailModel* detail,
                                          const Context& c) {
  Tolerance* t = standard ? standard->tolerance(kind) : nullptr;
  if (!t || !detail)
    return QStringLiteral("-");
  // The output model is fetched only after the filters are connected to this detail model, since
  // it depends on the chain.
  t->chainFilters(detail);
  QAbstractItemModel* r = t->outputModel();
  // The Japan Color rule of this table's own mapper follows the row's kind.
  JapanColorDataMapper* japan = detail->japanColorMapper();
  // The mapper belongs to the detail model and is used by row after row, so the kind set here is
  // reset before the value text is returned.
  if (c.japanWedge && japan) {
    japan->reset(kind);
    japan->setModel(r, c.deltaEType);
  }
  int count = 0;
  bool computed = true;
  // The hue and chromaticity differences where the table shows them.
  const int hue = detail->hueColumn();
  const int chroma = detail->chromaColumn();
  // A negative column means the table does not show that difference. Leaving here lets the switch
  // below use both columns unchecked.
  if (((kind >= 17 && kind <= 22) && hue < 0) || ((kind == 23 || kind == 24) && chroma < 0)) {
    logError(LOG_LOCATION, QStringLiteral("%1: internal error.").arg(kind));
    return QStringLiteral("-");
  }
  // A row over no patch (the wedge holds none of its colours, or every one
  // is excluded) has no value to judge: it reads "n/a" and never passes. A
  // cut's filter still holds the last cut: the count is taken over all the
  // row's patches.
  if (auto* cut = t->filters().isEmpty() ? nullptr : qobject_cast<ThresholdProxyModel*>(t->filters().last()))
    cut->setThreshold(0.0, true);
  const int column = kind >= 17 && kind <= 22 ? hue : kind == 23 || kind == 24 ? chroma : 2;
  if (kind >= 1 && kind <= 27 && usableValues(r, column) == 0) {
    // A 0 would look like a perfect match. NaN makes valueText print "n/a" and keeps evaluate from
    // judging the row.
    t->setValue(std::numeric_limits<double>::quiet_NaN());
    if (japan)
      japan->reset(99);
    return valueText(*t, 0, c);
  }
  switch (kind) {
    // These kinds share one mean; the row's filters decide what it covers, such as paper white
    // alone for kind 2.
    case 1: case 2: case 3: case 4: case 5: case 8:
      t->setValue(meanOf(r, 2, &count));
      break;
    case 17: case 18: case 19:
      t->setValue(meanOf(r, hue, &count));
      break;
    case 23:
      t->setValue(meanOf(r, chroma, &count));
      break;
    case 10: case 11: case 12: case 13: case 16:
      t->setValue(columnMaximum(r, 2, &count));
      break;
    case 20: case 21: case 22:
      t->setValue(columnMaximum(r, hue, &count));
      break;
    case 24:
      t->setValue(columnMaximum(r, chroma, &count));
      break;
    case 25: {
      const double mean = meanOf(r, 2, nullptr);
      t->setValue(deviationOf(r, mean));
      count = r ? r->rowCount() : 0;
      break;
    }
    case 6: case 7: case 26: case 27: {
      ThresholdProxyModel* filter = sortedFilter(*t);
      if (!filter) {
        computed = false;
        break;
      }
      const int n = filter->rowCount();
      const bool deviation = kind >= 26;
      // Both n and the cut are read while the filter still holds all rows. With n = 20 the product
      // rounds to 18: kinds 6 and 7 cut at row 17, kinds 26 and 27 at row 18.
      const int k = int(0.9 * n + 0.5) - (deviation ? 0 : 1);
      // The flag picks the side: true keeps the highest part (7, 27), false the lowest (6, 26).
      filter->setThreshold(valueAt(filter, k, 2), kind == 7 || kind == 27);
      const double mean = meanOf(filter, 2, &count);
      if (deviation) {
        t->setValue(deviationOf(filter, mean));
        count = filter->rowCount();
      } else {
        t->setValue(mean);
      }
      break;
    }
    case 9:
      // The result is the interpolated 95 % point of the sorted differences, not a mean of the
      // rows below it.
      computed = interpolatedPercentile(*t, 0.95, count);
      break;
    case 15:
      computed = nearestRankPercentile(*t, 0.9, count);
      break;
    case 14: {
      // The percentile needs a threshold filter at the end of the chain, so this kind borrows one.
      // The chain is rebuilt to feed it rows.
      auto* temporary = new ThresholdProxyModel;
      t->appendFilter(temporary);
      t->chainFilters(detail);
      if (c.japanWedge && japan)
        japan->setModel(t->outputModel(), c.deltaEType);
      computed = nearestRankPercentile(*t, 0.95, count);
      // Taken off the tolerance before it is deleted; chaining again then leaves the tolerance
      // without a link to it.
      delete t->takeLastFilter();
      t->chainFilters(detail);
      break;
    }
    default:
      return QStringLiteral("-");
  }
  if (!computed) {
    logError(LOG_LOCATION, QStringLiteral("%1: internal error.").arg(kind));
    return QStringLiteral("-");
  }
  if (japan)
    japan->reset(99);
  return valueText(*t, count, c);
}

// Highlighting only adds colours, so marks of an earlier run stay until they are cleared here.
void AnalysisStatistics::clearHighlights(QAbstractItemModel* model) {
  const int rows = model ? model->rowCount() : 0;
  for (int r = 0; r < rows; ++r)
    if (AnnotationData* a = MeasurementDetailModel::annotationAt(model, model->index(r, 0)))
      a->clearColor();
}

AnalysisStatistics::Highlight AnalysisStatistics::highlightHighestTenPercent(MeasurementDetailModel* detail,
                                                                             ThresholdProxyModel& proxy) {
  proxy.setSourceModel(detail);
  proxy.setThreshold(0.0, true);
  const int n = proxy.rowCount();
  proxy.sort(2, Qt::AscendingOrder);
  const int k = int(0.9 * n + 0.5);
  // With n = 20, k is 18 and rows 18 and 19 remain. If row 17 has the same value, three remain,
  // more than n - k = 2, and the result is Ties. With n = 4, k is 4 as well, so the threshold
  // stays 0, all rows remain and the result is again Ties.
  proxy.setThreshold(k < n ? valueAt(&proxy, k, 2) : 0.0, true);
  const int kept = proxy.rowCount();
  AnnotationData* top = MeasurementDetailModel::annotationAt(&proxy, proxy.index(kept - 1, 0));
  if (!top)
    logError(LOG_LOCATION, QStringLiteral("Model index not valid for row %1.").arg(kept));
  if (kept > n - k)
    return Highlight::Ties;
  if (!top)
    return Highlight::NoRows;
  for (int r = 0; r < kept - 1; ++r)
    if (AnnotationData* a = MeasurementDetailModel::annotationAt(&proxy, proxy.index(r, 0)))
      a->setColor(Qt::yellow);
  // The ascending sort puts the largest difference in the last kept row.
  top->setColor(Qt::red);
  return Highlight::Marked;
}

QList<AnalysisStatistics::RowResult> AnalysisStatistics::evaluate(StandardCriteria* standard, const RowKindMap& rows,
                                                                  MeasurementDetailModel* detail, const Context& c,
                                                                  bool& allPassed) {
  QList<RowResult> results;
  allPassed = true;
  int n = 0;
  // Only the count is wanted; the mean is dropped. It is taken over the unfiltered table for the
  // visibility rules.
  meanOf(detail, 2, &n);
  const int slot16Kind = rowKind(rows, 16, c.workflowType);
  for (int slot = 1; slot <= 17; ++slot) {
    RowResult row;
    row.slot = slot;
    row.kind = rowKind(rows, slot, c.workflowType);
    row.shown = rowVisible(slot, row.kind, n, slot16Kind, c);
    if (row.shown) {
      Tolerance* t = standard ? standard->tolerance(row.kind) : nullptr;
      row.label = t ? t->label() : QCoreApplication::translate("QWidget", "<undefined>");
      // Has to run before the value and pass checks below, because it stores this row's number in
      // the tolerance.
      row.value = statisticText(standard, row.kind, detail, c);
      row.tolerance = toleranceText(standard, row.kind, c);
      row.tested = t && t->enabled();
      // A tested row without a value was judged over no patch: it neither
      // passes nor fails the standard.
      row.judged = row.tested && std::isfinite(t->value());
      row.passes = row.judged && t->passes();
      // Slots 15 to 17 are shown but never change the verdict, which also stays true when no row
      // is judged.
      if (slot <= 14 && row.judged && !row.passes)
        allPassed = false;
    }
    results.append(row);
  }
  return results;
}
