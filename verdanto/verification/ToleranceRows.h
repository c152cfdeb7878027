#pragma once
// The module ToleranceRows: the rows of the tolerance table that the custom
// standard page and the specification editor show, and the rules of their
// tolerance texts. No widgets here, so every rule is testable on its own.
//
// A tolerance text holds one number per tolerance level, joined with ",";
// "0" alone means the test is not in use. The two quantile rows (tests 9 and
// 12) carry one more, last number: the share of patches, as a fraction.

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace ToleranceRows {

enum class Table {
  Page,           // the custom standard page: 15 rows, no test 6
  Specification,  // the specification editor: 13 rows, no tests 9, 10, 11
};

// The all-patches quantile test: the only row whose share the page checks as
// it is typed.
constexpr int64_t kAllPatchesQuantile = 9;
// At most this many tolerance levels on the page.
constexpr int64_t kMaxLevels = 3;

// The test numbers of the table's rows, in row order.
const QVector<int64_t>& tests(Table table);
// The row's label in the user's language ("%1" of the quantile rows shown
// as "%"); empty outside 0 to 15.
QString label(int64_t test);
bool isQuantile(int64_t test);

// A number as the tables write it: a point, no grouping, no trailing zeros.
QString numberText(double value);
// The page's reading of a typed text: each ","-piece of the trimmed text read
// as a number (0 when it is none) and written back as its absolute value.
QString pageText(const QString& typed);
// The specification editor's reading: the one number the trimmed text begins
// with, as its absolute value ("3,5" reads as 3).
QString specificationText(const QString& typed);

// The number of ","-fields of the trimmed text (1 for an empty text).
int64_t fieldCount(const QString& text);
// The tolerance levels a ticked row holds: its fields, less the share of a
// quantile row.
int64_t levelsOf(const QString& text, bool quantile);

// One ticked row as the level rules see it.
struct TickedRow {
  QString text;
  bool quantile = false;
};
// maxToleranceSets: the most levels any ticked row holds, at most 3.
int64_t maxLevels(const QVector<TickedRow>& ticked);

// Whether a quantile text holds the tolerance and the share: at least one
// level more than the table's levels, and never the share alone.
bool quantileComplete(const QString& text, int64_t levels);
// The quantile text with "%" removed and a last value above 1 taken as a
// percentage (95 becomes 0.95); the other fields keep their text. A last
// value of at most 1 leaves the text as it was (only trimmed).
QString quantileAsFraction(const QString& text);

// The check that holding a table makes of one ticked row against the table's
// levels: empty when it passes, else the message to show.
QString holdRefusal(const TickedRow& row, int64_t levels);

// The level names a saved set carries, none for a single level: those of
// the set it was made from when that names enough levels, else the names
// the shipped standards give theirs (Strict, Standard, Relaxed).
QStringList levelNames(int64_t levels, const QStringList& sourceNames);

}  // namespace ToleranceRows
