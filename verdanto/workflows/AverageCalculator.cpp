/*
 * Compares a measurement file with the reference file patch by patch, ranks the differences, and
 * builds an average inside the reference chart. comparisonPatches makes the patches that summarize
 * then ranks, flags and puts back in chart order by OriginalPatchID. averageInto fills the
 * reference chart's averaging passes, which averageAndSave exports before it copies the chart.
 * Both paths move the reference chart's averaging index: the comparison restores it, the averaging
 * does not.
 */
#include "AverageCalculator.h"

#include "CxF3.h"

#include <algorithm>
#include <cmath>

namespace {

// A patch without a delta counts as 0.0, so callers need no null test. The number alone cannot
// tell a perfect match from a missing reading; summarize asks heldByBoth for that.
double averageDeltaOf(const kvMeasuredPatch& patch, int64_t method) {
  const DeltasPtr d = patch.getDelta();
  return d ? d->getDeltaE(method) : 0.0;
}

}  // namespace

QVector<kvMeasuredPatchPtr> AverageCalculator::comparisonPatches(const kvChartMeasurementGrid& reference,
                                                                 const kvChartMeasurementGrid& compared) {
  const int64_t n = std::min(reference.getPatchCount(), compared.getPatchCount());
  QVector<kvMeasuredPatchPtr> out;
  out.reserve(int(n));
  for (int64_t i = 0; i < n; ++i) {
    const kvMeasuredPatchPtr ref = reference.getOriginalPatch(i);
    const kvMeasuredPatchPtr other = compared.getOriginalPatch(i);
    // The reference file's own values are its pass 0, whichever pass an
    // earlier average left the chart on.
    const int64_t pass = ref->getAveragingIndex();
    if (pass != 0)
      ref->setAveragingIndex(0);
    const KvColorRefPtr refLab = ref->getMeasuredValue();
    const QColor refDisplay = ref->getMeasurementRGB();
    if (pass != 0)
      ref->setAveragingIndex(pass);
    auto patch = std::make_shared<kvMeasuredPatch>(i, ref->getSourceValue(), refLab, refDisplay, false);
    out.append(patch);
    // A position the compared file lacks still gets its patch, only without a sample, so list
    // positions keep matching the chart.
    if (other)
      patch->setMeasuredValue(other->getMeasuredValue(), other->getMeasurementRGB(), nullptr);
    // summarize sorts by this number to undo its ranking, so it must equal the position in the
    // list.
    patch->OriginalPatchID = out.size() - 1;
  }
  return out;
}

int AverageCalculator::DeltaCompare(const kvMeasuredPatch& a, const kvMeasuredPatch& b, int64_t method) {
  const double da = averageDeltaOf(a, method), db = averageDeltaOf(b, method);
  return da > db ? -1 : (da < db ? 1 : 0);
}

int AverageCalculator::PatchIDCompare(const kvMeasuredPatch& a, const kvMeasuredPatch& b) {
  return a.OriginalPatchID < b.OriginalPatchID ? -1 : (a.OriginalPatchID > b.OriginalPatchID ? 1 : 0);
}

bool AverageCalculator::heldByBoth(const kvMeasuredPatch& patch) {
  return patch.getIsBlank() || (patch.getReferenceValue() && patch.getMeasuredValue());
}

AverageCalculator::Summary AverageCalculator::summarize(QVector<kvMeasuredPatchPtr>& patches, int64_t method) {
  Summary s;
  s.places = patches.size();
  // The patches both files hold come first, ranked; the rest after them.
  std::stable_sort(patches.begin(), patches.end(), [method](const kvMeasuredPatchPtr& a, const kvMeasuredPatchPtr& b) {
    const bool heldA = heldByBoth(*a), heldB = heldByBoth(*b);
    if (heldA != heldB)
      return heldA;
    return DeltaCompare(*a, *b, method) < 0;
  });
  s.n = std::count_if(patches.begin(), patches.end(), [](const kvMeasuredPatchPtr& p) { return heldByBoth(*p); });
  // Integer division: 25 patches give k = 2, nine give 0. As k is at most a tenth of n, n - k
  // stays above zero whenever n does, which the divisions below need.
  s.k = s.n / 10;
  for (int64_t i = s.n; i < s.places; ++i)
    patches[int(i)]->inWorst10Percent = patches[int(i)]->WorstDelta = false;
  double total = 0, top = 0, rest = 0;
  for (int64_t i = 0; i < s.n; ++i) {
    kvMeasuredPatch& p = *patches[int(i)];
    const double e = averageDeltaOf(p, method);
    p.inWorst10Percent = i < s.k;
    p.WorstDelta = i == 0 && s.k > 0;
    (i < s.k ? top : rest) += e;
    total += e;
  }
  if (s.n > 0) {
    // The ranking puts the largest difference first and the largest outside the top group at k.
    // With differences 1 to 10, k is 1, maxAll 10, max90 9, meanAll 5.5, mean90 5 and mean10 10.
    s.maxAll = averageDeltaOf(*patches.first(), method);
    s.max90 = averageDeltaOf(*patches[int(s.k)], method);
    s.meanAll = total / double(s.n);
    s.mean90 = rest / double(s.n - s.k);
    if (s.k > 0)
      s.mean10 = top / double(s.k);
    double sAll = 0, s90 = 0, s10 = 0;
    // The squares need the finished meanAll, hence a second loop. In the example above deviation10
    // is 10 - 5.5 = 4.5.
    for (int64_t i = 0; i < s.n; ++i) {
      const double d = averageDeltaOf(*patches[int(i)], method) - s.meanAll;
      sAll += d * d;
      (i < s.k ? s10 : s90) += d * d;
    }
    s.deviationAll = std::sqrt(sAll / double(s.n));
    s.deviation90 = std::sqrt(s90 / double(s.n - s.k));
    if (s.k > 0)
      s.deviation10 = std::sqrt(s10 / double(s.k));
  }
  std::stable_sort(patches.begin(), patches.end(), [](const kvMeasuredPatchPtr& a, const kvMeasuredPatchPtr& b) {
    return PatchIDCompare(*a, *b) < 0;
  });
  return s;
}

void AverageCalculator::averageInto(kvChartMeasurementGrid& reference, const QVector<kvChartMeasurementGridPtr>& files,
                                    int referenceRow) {
  // Passes of an earlier average would otherwise stay where a file is now
  // shorter or gone; pass 0 holds the reference file's own values.
  reference.setNumberOfAveragingPasses(1);
  reference.setAveragingIndex(0);
  reference.setNumberOfAveragingPasses(files.size());
  const int64_t count = reference.getPatchCount();
  int64_t k = 0;
  for (int row = 0; row < files.size(); ++row) {
    const kvChartMeasurementGridPtr& grid = files.at(row);
    // With three files and referenceRow 1, row 0 goes to pass 1, row 1 is pass 0 and row 2 goes to
    // pass 2. A null entry still uses up its number.
    if (row == referenceRow) {
      reference.setAveragingIndex(0);
    } else {
      reference.setAveragingIndex(++k);
    }
    if (!grid || grid.get() == &reference)
      continue;
    for (int64_t j = 0; j < count; ++j) {
      const kvMeasuredPatchPtr source = grid->getOriginalPatch(j);
      if (!source)
        continue;
      const kvMeasuredPatchPtr target = reference.getOriginalPatch(j);
      if (target)
        target->setMeasuredValue(source->getMeasuredValue(), source->getMeasurementRGB(),
                                 source->getMeasuredSpectralValue());
    }
  }
}

kvChartMeasurementGridPtr AverageCalculator::averageAndSave(kvChartMeasurementGrid& reference,
                                                            const QVector<kvChartMeasurementGridPtr>& files,
                                                            int referenceRow, const QString& target) {
  // The export works on the passes filled here, so it comes second; if it throws, no copy is
  // returned.
  averageInto(reference, files, referenceRow);
  Utilities::ExportCxF3_VDT(target, &reference);
  return reference.Copy();
}

QString AverageCalculator::displayName(const QString& fileName) {
  // "scan.CXF3" gives "scan", while "scan.xml" stays whole.
  const int at = fileName.indexOf(QStringLiteral(".cxf"), 0, Qt::CaseInsensitive);
  return at < 0 ? fileName : fileName.left(at);
}
