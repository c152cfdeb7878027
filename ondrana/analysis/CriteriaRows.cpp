/*
 * Fills a quality standard with its criteria rows. Each function fixes a kind, the texts and the
 * patch filters, and addRow enters the resulting tolerance in the standard under its kind and the
 * kind in the map under its slot. AnalysisStatistics later goes the same way, from slot to kind to
 * tolerance. The kind chooses the statistic and the filters choose the patches, so the two have to
 * be changed together.
 */
#include "analysis/CriteriaRows.h"

#include "core/ColorEngine.h"

#include "analysis/PatchFilterProxyModels.h"
#include "analysis/StandardCriteria.h"

#include <QCoreApplication>

#include <initializer_list>

namespace CriteriaRows {
namespace {

// Source texts, translated only when the row is added. A row without a description needs an empty
// string, not null, as its first character is read.
struct RowText {
  const char* label;
  const char* description;
};

// One tolerance class with its limits or without; filters in chain order.
template <typename ToleranceClass>
void addRow(int slot, int kind, RowKindMap& rows, StandardCriteria& standard, const RowText& text, bool tested,
            double first, double second, std::initializer_list<QSortFilterProxyModel*> filters) {
  const QString label = QCoreApplication::translate("QWidget", text.label);
  // An untested row is built without limits and ignores first and second; its callers pass 0 for
  // both.
  Tolerance* tolerance = tested ? new ToleranceClass(label, first, second) : new ToleranceClass(label);
  // An empty description skips rowText, because QString::arg warns when a text has no place for
  // its argument.
  tolerance->setDescription(text.description[0] ? rowText(text.description) : QString());
  for (QSortFilterProxyModel* filter : filters)
    tolerance->appendFilter(filter);
  standard.insertTolerance(kind, tolerance);
  // Without this entry the slot would read as kind 0, even though the standard holds the
  // tolerance.
  rows.insert(slot, kind);
}

// A new filter for each row: the statistics store a cut and a sort order in it, which would
// otherwise carry over from one row to another.
ThresholdProxyModel* threshold() { return new ThresholdProxyModel; }

TargetSetProxyModel* targets(std::initializer_list<std::initializer_list<double>> colours) {
  auto* set = new TargetSetProxyModel(KvCT::KvCS_CMYK);
  for (const auto& c : colours) {
    // Each colour must list four values, cyan, magenta, yellow and black in percent; the count is
    // not checked.
    const double* v = c.begin();
    set->addColorValue(v[0], v[1], v[2], v[3]);
  }
  return set;
}

}  // namespace

// Puts the increment sign in place of %1: "Average %1E, all patches" becomes "Average ∆E, all
// patches". The percent sign in "90%" has no digit after it and stays.
QString rowText(const char* text) { return QCoreApplication::translate("QWidget", text).arg(QChar(0x2206)); }

void addAllPatchesAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 1, rows, standard, {"All patches - Avg:", "Average %1E, all patches"}, true, first,
                          second, {});
}

// Shares kind 1 with the all-patches row, so the same mean is taken, only over fewer patches. As
// the kind is the key, a standard uses one of these variants.
void addIsoBoundaryFreeAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                  double second) {
  addRow<DeltaETolerance>(slot, 1, rows, standard, {"All w/o boundary - Avg:", "Average %1E all w/o boundary"}, true,
                          first, second, {createIsoBoundaryFreeSet()});
}

void addIdeAllianceBoundaryFreeAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                          double second) {
  addRow<DeltaETolerance>(slot, 1, rows, standard, {"All w/o boundary - Avg:", "Average %1E all w/o boundary"}, true,
                          first, second, {createIdeAllianceBoundaryFreeSet()});
}

// Paper white is the patch with no ink at all; if the chart has several, kind 2 averages them.
void addPaperRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 2, rows, standard, {"Paper:", "%1E, Paper White"}, true, first, second,
                          {targets({{0, 0, 0, 0}})});
}

// Subject to two rules elsewhere: data analysis drops kind 5, and in slot 3 it needs more than 500
// differences.
void addOuterGamutAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 5, rows, standard, {"Outer gamut - Avg:", "Average %1E Outer Gamut"}, true, first,
                          second, {createOuterGamutSet()});
}

// For information only, without limits. The filter starts without a cut; statisticText works out
// the 90 % limit and sets it.
void addLowest90AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard) {
  addRow<DeltaETolerance>(slot, 6, rows, standard, {"Of the lowest 90% - Avg:", "Average %1E of the lowest 90%"},
                          false, 0, 0, {threshold()});
}

void addHighest10AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard) {
  addRow<DeltaETolerance>(slot, 7, rows, standard, {"Of the highest 10% - Avg:", "Average %1E of the highest 10%"},
                          false, 0, 0, {threshold()});
}

// Kind 9 reads its percentile through the threshold filter; without one at the end of the chain
// the row shows "-".
void addLowest95AverageRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 9, rows, standard, {"Of the lowest 95% - Avg:", "Average %1E of the lowest 95%"},
                          true, first, second, {threshold()});
}

void addIsoBoundaryFreeLowest95Row(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                   double second) {
  addRow<DeltaETolerance>(slot, 9, rows, standard,
                          {"Lowest 95% w/o boundary - Avg:", "Average %1E of the lowest 95%"}, true, first, second,
                          {createIsoBoundaryFreeSet(), threshold()});
}

void addIdeAllianceBoundaryFreeLowest95Row(int slot, RowKindMap& rows, StandardCriteria& standard, double first,
                                           double second) {
  addRow<DeltaETolerance>(slot, 9, rows, standard,
                          {"Lowest 95% w/o boundary - Avg:", "Average %1E of the lowest 95%"}, true, first, second,
                          {createIdeAllianceBoundaryFreeSet(), threshold()});
}

// Kind 10 takes a plain maximum. statisticText sets the filter's threshold to 0 beforehand, so it
// makes no cut here.
void addAllPatchesMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 10, rows, standard, {"All patches - Max:", "Maximum %1E, all patches"}, true, first,
                          second, {threshold()});
}

// The four solid inks, black included, each at 100 % with the others at 0.
void addPrimariesMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<DeltaETolerance>(slot, 11, rows, standard, {"Primaries - Max:", "Maximum %1E, Primaries"}, true, first,
                          second, {targets({{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {0, 0, 0, 100}})});
}

// The nearest-rank 90 % point is the largest of the lowest 90 %: with 20 patches, the 18th
// smallest difference.
void addLowest90MaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard) {
  addRow<DeltaETolerance>(slot, 15, rows, standard, {"Of the lowest 90% - Max:", "Maximum %1E of the lowest 90%"},
                          false, 0, 0, {threshold()});
}

// Kind 20 reads the hue column instead of the colour difference. Black is not among the targets,
// so it has no part in this maximum.
void addPrimariesHueRow(int slot, RowKindMap& rows, StandardCriteria& standard, double first, double second) {
  addRow<Tolerance>(slot, 20, rows, standard, {"Primaries - Max:", "Maximum %1H, Primaries"}, true, first, second,
                    {targets({{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}})});
}

// The caller supplies the grey filter, which joins this row's chain. The mean is taken from the
// chromaticity column, and the row shows "-" when the table lacks it.
void addCompositeGraysAverageRow(int slot, RowKindMap& rows, StandardCriteria& standard,
                                 QSortFilterProxyModel* grays, double first, double second) {
  addRow<Tolerance>(slot, 23, rows, standard, {"Composite Grays - Avg:", "Average %1Ch, Composite Grays"}, true, first,
                    second, {grays});
}

void addCompositeGraysMaximumRow(int slot, RowKindMap& rows, StandardCriteria& standard,
                                 QSortFilterProxyModel* grays, double first, double second) {
  addRow<Tolerance>(slot, 24, rows, standard, {"Composite Grays - Max:", "Maximum %1Ch, Composite Grays"}, true, first,
                    second, {grays});
}

// The slots are fixed at 15 to 17, outside the range that counts for the verdict. Kind 25 covers
// all patches and needs no filter; 26 and 27 each need their own threshold filter for the 90 %
// cut.
void addStandardDeviationRows(RowKindMap& rows, StandardCriteria& standard) {
  addRow<Tolerance>(15, 25, rows, standard, {"All patches:", ""}, false, 0, 0, {});
  addRow<Tolerance>(16, 26, rows, standard, {"Of the lowest 90%:", ""}, false, 0, 0, {threshold()});
  addRow<Tolerance>(17, 27, rows, standard, {"Of the highest 10%:", ""}, false, 0, 0, {threshold()});
}

}  // namespace CriteriaRows
