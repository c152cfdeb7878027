/*
 * Holds the rules for the text in a tolerance cell: which tests a table lists, how typed text
 * becomes clean numbers, and how many tolerance levels a row carries. The functions keep no state
 * beyond constant lists, so a caller passes in the texts and the level count. The usual path is to
 * clean a typed text with pageText, take the level count of the ticked rows from maxLevels, and
 * measure a row against it with quantileComplete or holdRefusal.
 */
#include "ToleranceRows.h"

#include "Extensions.h"
#include "Localize.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace ToleranceRows {

const QVector<int64_t>& tests(Table table) {
  static const QVector<int64_t> page{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static const QVector<int64_t> specification{0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15};
  return table == Table::Page ? page : specification;
}

QString label(int64_t test) {
  const QString percent = QStringLiteral("%");
  switch (test) {
    case 0: return Localize::klMaxDeltaE();
    case 1: return Localize::klAvgDeltaE();
    case 2: return Localize::klPaperDeltaE();
    case 3: return Localize::klPrimaryDeltaE();
    case 4: return Localize::klPrimaryDeltaH();
    case 5: return Localize::klComposedGreyDeltaH();
    case 6: return Localize::klComposedGreyDeltaE();
    case 7: return Localize::klComposedGreyMaxDeltaCh();
    case 8: return Localize::klComposedGreyAveDeltaCh();
    case 9: return Localize::klAllPatchesQuantile().replace(QStringLiteral("%1"), percent);
    case 10: return Localize::klBlackPointDiff();
    case 11: return Localize::klWhitePointDiff();
    case 12: return Localize::klSelectPatchesQuantileMax().replace(QStringLiteral("%1"), percent);
    case 13: return Localize::klSelectPatchesAvgDeltaE();
    case 14: return Localize::klAvgDeltaCh();
    case 15: return Localize::klMaxDeltaCh();
    default: return QString();
  }
}

bool isQuantile(int64_t test) { return test == 9 || test == 12; }

QString numberText(double value) {
  // Seven significant digits drop the noise of binary fractions (95 / 100).
  const double rounded = std::isfinite(value) ? QString::number(value, 'g', 7).toDouble() : 0.0;
  // Minus zero compares equal to 0, so it is replaced by plain 0.0 and cannot come out with a
  // sign. Infinity and NaN were already turned into 0 above.
  return Extensions::ValueText(QVariant(rounded == 0 ? 0.0 : rounded));
}

QString pageText(const QString& typed) {
  QStringList pieces;
  // Splitting keeps empty pieces, so an empty text still gives "0", and "-3,x" gives "3,0".
  for (const QString& piece : typed.trimmed().split(QLatin1Char(',')))
    pieces << numberText(std::fabs(Extensions::LeadingNumber(piece)));
  return pieces.join(QLatin1Char(','));
}

QString specificationText(const QString& typed) {
  return numberText(std::fabs(Extensions::LeadingNumber(typed.trimmed())));
}

int64_t fieldCount(const QString& text) { return text.trimmed().split(QLatin1Char(',')).size(); }

int64_t levelsOf(const QString& text, bool quantile) { return fieldCount(text) - (quantile ? 1 : 0); }

int64_t maxLevels(const QVector<TickedRow>& ticked) {
  int64_t levels = 0;
  for (const TickedRow& row : ticked)
    levels = std::max(levels, levelsOf(row.text, row.quantile));
  // A row with four values still gives 3 here, and holdRefusal then reports that row as having too
  // many.
  return std::min(levels, kMaxLevels);
}

// A quantile row alone holds no level of another row to count against, but
// still needs its tolerance before the share: never fewer than two fields.
static int64_t quantileLevels(int64_t levels) { return std::max<int64_t>(levels, 1); }

// With two levels the text needs three fields, as in "3,5,95"; with none it still needs two.
bool quantileComplete(const QString& text, int64_t levels) { return fieldCount(text) >= quantileLevels(levels) + 1; }

QString quantileAsFraction(const QString& text) {
  QStringList fields = text.trimmed().remove(QLatin1Char('%')).split(QLatin1Char(','));
  const double last = Extensions::LeadingNumber(fields.last());
  // "3,95%" becomes "3,0.95"; a share typed as 1 stays 1.
  if (last > 1)
    fields.last() = numberText(last / 100);
  return fields.join(QLatin1Char(','));
}

QString holdRefusal(const TickedRow& row, int64_t levels) {
  const int64_t n = fieldCount(row.text);
  const QString lineEnd = QStringLiteral("\n");
  if (row.quantile) {
    // A quantile row must match the level count exactly, plus its share: at two levels "3,5,0.95"
    // passes and "3,0.95" does not.
    const int64_t wanted = quantileLevels(levels) + 1;
    if (n < wanted)
      return Localize::klUnmatchedToleranceSets() + lineEnd + Localize::klAllPatchesQuantileWarning();
    if (n > wanted)
      return Localize::klTooManyToleranceSets() + lineEnd + Localize::klAllPatchesQuantileWarning();
    return QString();
  }
  if (n < levels)
    return Localize::klUnmatchedToleranceSets();
  if (n > levels)
    return Localize::klTooManyToleranceSets();
  return QString();
}

QStringList levelNames(int64_t levels, const QStringList& sourceNames) {
  const int count = int(std::min(levels, kMaxLevels));
  if (count <= 1)
    return {};
  // The size is tested first, since the name check walks count entries from the start of the list.
  const bool named = sourceNames.size() >= count &&
                     std::none_of(sourceNames.begin(), sourceNames.begin() + count,
                                  [](const QString& name) { return name.trimmed().isEmpty(); });
  if (named)
    return sourceNames.mid(0, count);
  static const QStringList shipped{QStringLiteral("Strict"), QStringLiteral("Standard"), QStringLiteral("Relaxed")};
  return shipped.mid(0, count);
}

}  // namespace ToleranceRows
