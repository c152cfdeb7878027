#pragma once
// The arithmetic of the averaging workflow, apart from its page: the
// comparison of one measurement file with the reference file patch by patch,
// its ΔE statistics, and the average of all files built in the reference
// chart's averaging passes.

#include "kvChartMeasurementGrid.h"
#include "kvMeasuredPatch.h"

#include <QVector>

class AverageCalculator {
 public:
  // What the statistics block shows for one comparison. k = n div 10 patches
  // form the highest-10 % group; the deviations are taken about the mean of
  // all patches and divided by each group's own count. The n patches are
  // those both files hold (blank places included): a patch one of them has
  // no reading of, a file saved part-read, has no difference to count.
  struct Summary {
    int64_t n = 0;
    // The places compared, held by both or not.
    int64_t places = 0;
    int64_t k = 0;
    double meanAll = 0, mean90 = 0, mean10 = 0;
    double deviationAll = 0, deviation90 = 0, deviation10 = 0;
    double maxAll = 0, max90 = 0;
    // Without patches nothing is defined; without a highest-10 % group
    // (fewer than ten patches) its mean and deviation are not.
    bool hasAll() const { return n > 0; }
    bool hasHighest() const { return k > 0; }
  };

  // One new patch per position up to the shorter chart's patch count: the
  // reference file's source colour, its measured colour of pass 0 as the
  // reference and its display colour, with the compared file's current
  // measurement stored into it. The reference chart's current pass is left as
  // it was.
  static QVector<kvMeasuredPatchPtr> comparisonPatches(const kvChartMeasurementGrid& reference,
                                                       const kvChartMeasurementGrid& compared);

  // Largest ΔE of the method first: -1 when a's is greater, 1 when smaller.
  static int DeltaCompare(const kvMeasuredPatch& a, const kvMeasuredPatch& b, int64_t method);
  // Chart order again, by OriginalPatchID.
  static int PatchIDCompare(const kvMeasuredPatch& a, const kvMeasuredPatch& b);

  // Whether both files hold the comparison patch: a blank place, or a
  // reading of each.
  static bool heldByBoth(const kvMeasuredPatch& patch);

  // Ranks the patches both files hold by the method, flags the highest 10 %
  // (and the worst alone as WorstDelta), computes the summary over them and
  // leaves the patches back in chart order; the others are flagged nowhere.
  // Patches of equal ΔE keep their chart order in the ranking.
  static Summary summarize(QVector<kvMeasuredPatchPtr>& patches, int64_t method);

  // Builds the average in the reference chart: first every pass beyond the
  // reference's own is dropped, so no earlier average's values remain; then
  // one pass per file in list order, the reference file's (files[referenceRow],
  // the reference chart itself) as pass 0 and the others as passes 1, 2, ...,
  // paired by patch index. A file with fewer patches leaves its pass empty
  // where it has none. The reference chart ends on the last pass written.
  static void averageInto(kvChartMeasurementGrid& reference, const QVector<kvChartMeasurementGridPtr>& files,
                          int referenceRow);

  // Averages as above, writes the reference chart as a CxF3 file (each
  // patch the mean over its passes) and returns a copy of the chart holding
  // those means, independent of the reference chart's passes. A failed write
  // raises and leaves an existing file as it was.
  static kvChartMeasurementGridPtr averageAndSave(kvChartMeasurementGrid& reference,
                                                  const QVector<kvChartMeasurementGridPtr>& files, int referenceRow,
                                                  const QString& target);

  // The name a file row shows: the file name up to the first ".cxf" (any
  // letter case); a name without it is shown whole.
  static QString displayName(const QString& fileName);
};
