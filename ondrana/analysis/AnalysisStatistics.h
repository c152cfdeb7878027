#pragma once
// The statistics of a comparison under a quality standard, without the
// page's widgets: the value of each criterion kind over its tolerance's
// filtered rows of the detail model, the texts of the value and tolerance
// columns, which row slots are shown, and the marks of the highest 10 % of
// the colour differences. The data-analysis page shows what this computes.

#include "analysis/CriteriaRows.h"
#include "core/WorkflowKind.h"

#include <QString>

class MeasurementDetailModel;
class QAbstractItemModel;
class StandardCriteria;
class ThresholdProxyModel;
class Tolerance;

class AnalysisStatistics {
 public:
  // The context of a computation.
  struct Context {
    WorkflowKind workflowType = WorkflowKind::DataAnalysis;
    // A Japan Color wedge (11 to 15 in print QA) and a proof wedge (14, 15).
    bool japanWedge = false;
    bool proofWedge = false;
    int deltaEType = 5;
    int isoStandard = 0;
  };

  // The criterion kind of the slot, 0 for none; the data-analysis workflow
  // leaves out paper, outer gamut, primaries and composite greys.
  static int rowKind(const RowKindMap& rows, int slot, WorkflowKind workflowType);
  // Whether a slot with this kind is shown; n is the number of colour
  // differences below 5000, slot16Kind the kind of slot 16.
  static bool rowVisible(int slot, int kind, int n, int slot16Kind, const Context& context);

  // Computes the kind's value into its tolerance and gives the value text;
  // "-" when the standard has no such row or its value cannot be had, "n/a"
  // (the value no number) when the row holds no patch with a value.
  static QString statisticText(StandardCriteria* standard, int kind, MeasurementDetailModel* detail,
                               const Context& context);
  // "2.3   (120)": the value with one decimal (none under a Japan Color
  // wedge whose first limit is whole), padded, and the count; the locale's
  // decimal point. "n/a" for a value that is no number: a row over no
  // patch.
  static QString valueText(const Tolerance& tolerance, int count, const Context& context);
  // "2.5", or "3 (< 3.5)" under a Japan Color wedge; "-" untested, "-error-"
  // without the row.
  static QString toleranceText(StandardCriteria* standard, int kind, const Context& context);

  // The largest value below 5000 of the column, at least 0.
  static double columnMaximum(QAbstractItemModel* model, int column, int* count);
  // Over the tolerance's threshold filter sorted by difference.
  static bool nearestRankPercentile(Tolerance& tolerance, double p, int& count);
  static bool interpolatedPercentile(Tolerance& tolerance, double p, int& count);

  enum class Highlight { Marked, Ties, NoRows };
  static void clearHighlights(QAbstractItemModel* model);
  // Marks the rows at or above the 90 % cut: the largest red, the others
  // yellow. Ties that put more rows above the cut mark nothing.
  static Highlight highlightHighestTenPercent(MeasurementDetailModel* detail, ThresholdProxyModel& proxy);

  // The overall verdict: every judged row of the shown slots passes.
  struct RowResult {
    int slot = 0;
    int kind = 0;
    bool shown = false;
    QString label, value, tolerance;
    bool tested = false;
    // Tested and with a value: a row over no patch is not judged.
    bool judged = false;
    bool passes = false;
  };
  static QList<RowResult> evaluate(StandardCriteria* standard, const RowKindMap& rows, MeasurementDetailModel* detail,
                                   const Context& context, bool& allPassed);
};
