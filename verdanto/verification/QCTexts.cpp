// Patch types, row order and the texts of a tolerance set's tests.
#include "QC.h"

#include "Extensions.h"
#include "Localize.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

// A patch can belong to several groups. The words follow the order of the table below, so one in
// both papers and InGamut gets the paper word, a space and "*"; one in no group gets an empty
// text.
QString QC::getPatchTypeDisplayName(const DeltasPtr& patch) const {
  if (!patch)
    return QString();
  const std::pair<const QVector<DeltasPtr>*, QString> groups[] = {{&papers, Localize::klPaper()},
                                                                  {&Primaries, Localize::klPrimary()},
                                                                  {&ComposedGreys, Localize::klGrey()},
                                                                  {&BlackPoints, Localize::klBlack()},
                                                                  {&InGamut, QStringLiteral("*")}};
  QStringList words;
  for (const auto& group : groups)
    if (group.first->contains(patch))
      words << group.second;
  return words.join(QLatin1Char(' '));
}

namespace {

// One run of non-digits followed by its run of digits 0 to 9.
const QRegularExpression& rowPattern() {
  // Built once and shared by all calls. It is not anchored, and match() returns the first hit
  // only.
  static const QRegularExpression pattern(QStringLiteral("([^0-9]+)([0-9]+)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
  return pattern;
}

// Pads the number so that comparing texts follows the row order: "A2" and "A10" become "A002" and
// "A010", while unpadded "A10" would come first. A name without such a run is its own key.
QString rowKeyWith(const QRegularExpression& pattern, const QString& name) {
  const QRegularExpressionMatch match = pattern.match(name);
  if (!match.hasMatch())
    return name;
  // The digits' value with at least three digits; done on the text so a
  // long run of digits cannot overflow.
  QString digits = match.captured(2);
  int zeros = 0;
  // Stops before the last digit, so "000" keeps one zero and is padded back to "000", while "0012"
  // becomes "012".
  while (zeros < digits.size() - 1 && digits[zeros] == QLatin1Char('0'))
    ++zeros;
  digits = digits.mid(zeros);
  return match.captured(1) + digits.rightJustified(3, QLatin1Char('0'));
}

} // namespace

QString QC::rowKey(const QString& name) { return rowKeyWith(rowPattern(), name); }

// Sorts indices by keys computed once, instead of running the pattern in each comparison. Case is
// ignored and the sort is stable, so patches with equal keys keep their order. A null patch gets
// an empty key and comes first.
QVector<DeltasPtr> QC::SortToRow(const QVector<DeltasPtr>& patches) {
  const QRegularExpression& pattern = rowPattern();
  QStringList keys;
  keys.reserve(patches.size());
  for (const auto& patch : patches)
    keys << rowKeyWith(pattern, patch ? patch->getName() : QString());
  QVector<int> order(patches.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0; });
  QVector<DeltasPtr> out;
  out.reserve(patches.size());
  for (int i : order)
    out << patches[i];
  return out;
}

// The levels are joined with "," and GetLabelDeltaType splits at the same character.
QString QC::getToleranceString(int64_t test) const {
  return Extensions::doubleArrayToString(toleranceList(test), QString(), QStringLiteral(","));
}

QString QC::getFormattingString(bool withLayout) const {
  if (!withLayout)
    return chartFormat;
  return chartFormat + QStringLiteral(" for ") + Vantor::StringValue(DeviceFormat);
}

// The test number is the index, so the row order must match the numbering of the tests. Equal
// titles are told apart by GetLabelDeltaType: tests 3 and 4 are both "Primary", with "dE" and
// "dH".
QString QC::GetLabelTitle(int64_t test) const {
  static const char* const titles[kTestCount] = {
      "Max",           "Avg",           "Paper",         "Primary",          "Primary",          "Comp Grey",
      "Comp Grey",     "Comp Grey Max", "Comp Grey Avg", "Max % patches",    "Black Point Diff", "White Point Diff",
      "Max % patches *", "Avg *",       "Avg",           "Max"};
  return test >= 0 && test < kTestCount ? QString::fromUtf8(titles[test]) : QString();
}

QString QC::GetLabelDeltaType(int64_t test) const {
  static const char* const types[kTestCount] = {"dE", "dE", "dE",  "dE", "dH", "dH", "dE", "dCh",
                                                "dCh", "",  "dE",  "dE", "",   "dE", "dCh", "dCh"};
  if (test < 0 || test >= kTestCount)
    return QString();
  // These two have no delta type; their label is the last tolerance level as a percentage, so a
  // list ending in 0.95 gives "95%".
  if (test == AllPatchesQuantileTest || test == InGamutPatchesQuantileTest) {
    const QString tolerances = getToleranceString(test);
    if (tolerances.isEmpty())
      return QString();
    return percentText(Extensions::LeadingNumber(tolerances.section(QLatin1Char(','), -1))) + QLatin1Char('%');
  }
  return QString::fromUtf8(types[test]);
}

// For example, 0.07 * 100 is 7.000000000000001 as a double and is written as "7".
QString QC::percentText(double fraction) {
  // Fifteen significant digits hide the binary-fraction error of the
  // multiplication; QString::number never writes a ",".
  return QString::number(fraction * 100, 'g', 15);
}
