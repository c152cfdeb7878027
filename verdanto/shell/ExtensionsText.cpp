// Numbers as text, the version text, colours and sort comparisons.
#include "Errors.h"
#include "Extensions.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <limits>

namespace Extensions {

// Reads the longest number at the start of the text and ignores what follows: "  -12.5kg" gives
// -12.5. Text without a number gives 0, which only found tells apart from a real zero.
double LeadingNumber(const QString& text, bool* found) {
  int i = 0;
  const int n = text.size();
  while (i < n && text.at(i).isSpace())
    ++i;
  const int start = i;
  if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
    ++i;
  int digits = 0;
  // isDigit also accepts digits of other scripts, hence the ASCII limit.
  while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
    ++i;
    ++digits;
  }
  if (i < n && text.at(i) == QLatin1Char('.')) {
    int j = i + 1;
    int fraction = 0;
    while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
      ++j;
      ++fraction;
    }
    // A dot counts only with a digit on at least one side, so "5." and ".5" are numbers and "." is
    // not.
    if (digits + fraction > 0) {
      digits += fraction;
      i = j;
    }
  }
  if (digits == 0) {
    if (found)
      *found = false;
    return 0.0;
  }
  if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
    int j = i + 1;
    if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
      ++j;
    const int expStart = j;
    while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128)
      ++j;
    // The exponent is taken only if it has digits: "2e3" reads 2000, while "3em" stops before the
    // e and reads 3.
    if (j > expStart)
      i = j;
  }
  bool ok = false;
  QString number = text.mid(start, i - start);
  if (number.startsWith(QLatin1Char('+')))
    number.remove(0, 1);
  if (number.endsWith(QLatin1Char('.')))
    number.chop(1);
  // Gives a bare fraction its zero before conversion, so "-.5" becomes "-0.5".
  if (number.startsWith(QLatin1Char('.')) || number.startsWith(QStringLiteral("-.")))
    number.insert(number.indexOf(QLatin1Char('.')), QLatin1Char('0'));
  double value = QLocale::c().toDouble(number, &ok);
  if (!ok) {
    // Out of the range of a double: keep the sign, saturate.
    value = number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::max()
                                                  : std::numeric_limits<double>::max();
  }
  if (found)
    *found = true;
  return value;
}

// Text that is a whole integer is returned exactly, so 9007199254740993 keeps its last digit.
// Other text goes through the double and is cut toward zero: "12.9 mm" gives 12.
qint64 LeadingInteger(const QString& text) {
  const double v = LeadingNumber(text);
  // Whole texts within range keep every digit; a double holds only 53 bits.
  bool ok = false;
  const qint64 exact = text.trimmed().toLongLong(&ok);
  if (ok)
    return exact;
  // The limit is 2 to the power 63, one above the largest qint64. Converting a double outside the
  // range is undefined, so both ends are clamped before the cast.
  if (v >= 9.2233720368547758e18)
    return std::numeric_limits<qint64>::max();
  if (v <= -9.2233720368547758e18)
    return std::numeric_limits<qint64>::min();
  return qint64(std::trunc(v));
}

// Counts the 0 and # marks on each side of the dot, rounds to the most decimals allowed, then
// trims or pads. With "-0.0#", 1234.5 becomes "1234.50" and then "1234.5". Other characters in the
// pattern, such as grouping commas, do not reach the result.
QString FormatNumber(double value, const QString& pattern) {
  QString p = pattern;
  // A leading "-" writes the sign of negative values only, a leading "+" the
  // sign of every value; without either no sign is written.
  const QChar sign = p.isEmpty() ? QChar() : p.at(0);
  const bool signed_ = sign == QLatin1Char('-') || sign == QLatin1Char('+');
  if (signed_)
    p.remove(0, 1);
  const int dot = p.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? p : p.left(dot);
  const QString fracPart = dot < 0 ? QString() : p.mid(dot + 1);
  const int minInt = intPart.count(QLatin1Char('0'));
  const int maxFrac = fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#'));
  int minFrac = 0;
  // Only the unbroken run of zeros right after the dot is compulsory: "0#" asks for one decimal
  // and allows two.
  for (int i = 0; i < fracPart.size() && fracPart.at(i) == QLatin1Char('0'); ++i)
    minFrac = i + 1;
  if (!std::isfinite(value))
    value = 0;
  // Fixed-point text of the rounded magnitude, always in the C locale.
  QString fixed = QString::number(std::fabs(value), 'f', maxFrac);
  // The sign is judged on the rounded digits, so -0.004 at two decimals does not become "-0.00".
  const bool negative = value < 0 && fixed.contains(QRegExp(QStringLiteral("[1-9]")));
  QString whole = fixed;
  QString fraction;
  if (maxFrac > 0) {
    const int d = fixed.indexOf(QLatin1Char('.'));
    whole = fixed.left(d);
    fraction = fixed.mid(d + 1);
  }
  while (fraction.size() > minFrac && fraction.endsWith(QLatin1Char('0')))
    fraction.chop(1);
  // Leading zeros of the whole part are significant only up to minInt digits.
  while (whole.size() > 0 && whole.startsWith(QLatin1Char('0')) && whole.size() > minInt)
    whole.remove(0, 1);
  // Pattern "00" turns 7 into "07". Without a 0 before the dot the whole part may be empty, so 0.5
  // under "#.##" gives ".5".
  while (whole.size() < minInt)
    whole.prepend(QLatin1Char('0'));
  QString out = whole;
  if (!fraction.isEmpty())
    out += QLatin1Char('.') + fraction;
  // A signed pattern of optional digits only still shows a zero as "0".
  if (signed_ && out.isEmpty())
    out = QStringLiteral("0");
  if (negative && !out.isEmpty())
    out.prepend(QLatin1Char('-'));
  else if (sign == QLatin1Char('+') && !out.isEmpty())
    out.prepend(QLatin1Char('+'));
  return out;
}

namespace {
QStringList versionParts(const VersionInfo& v) {
  QStringList parts{QString::number(v.major), QString::number(v.minor), QString::number(v.revision)};
  // Drops zeros from the end only: 3.0.0 gives 3 and 3.2.0 gives 3.2, but 3.0.2 stays whole
  // because the loop stops at the 2. Counting down keeps the indexes valid during removal.
  for (int i = 2; i >= 1; --i) {
    if (parts.at(i) != QLatin1String("0"))
      break;
    parts.removeAt(i);
  }
  return parts;
}
QString stageText(int stage) {
  switch (stage) {
    case 0: return QStringLiteral(" (Development)");
    case 1: return QStringLiteral(" (Alpha)");
    case 2: return QStringLiteral(" (Beta)");
    default: return QString();
  }
}
} // namespace

// Stage 3 puts the build in brackets with a space after it, as in "2.1 (45) ", and gets no stage
// label. Stage 2 gives "2.1 build: 45 (Beta)".
QString printableVersion(const VersionInfo& v) {
  QString out = versionParts(v).join(QLatin1Char('.'));
  if (v.stage == 3)
    out += QStringLiteral(" (") + QString::number(v.build) + QStringLiteral(") ");
  else
    out += QStringLiteral(" build: ") + QString::number(v.build);
  return out + stageText(v.stage);
}

// Differs from printableVersion in leaving the build out at stage 3 and in writing two spaces
// before "build:".
QString printableVersionTray(const VersionInfo& v) {
  QString out = versionParts(v).join(QLatin1Char('.'));
  if (v.stage != 3)
    out += QStringLiteral("  build: ") + QString::number(v.build);
  return out + stageText(v.stage);
}

QString cleanStringNumber(const QString& text) {
  // Without a dot the zeros are part of the value, so "100" is left alone; "2.500" becomes "2.5"
  // and "3.00" becomes "3".
  if (!text.contains(QLatin1Char('.')))
    return text;
  QString out = text;
  while (out.endsWith(QLatin1Char('0')))
    out.chop(1);
  if (out.endsWith(QLatin1Char('.')))
    out.chop(1);
  return out;
}

// An empty pattern goes through ValueText and so keeps at most seven significant digits.
// stringToDoubleArray splits at commas, so only a comma separator can be read back by it.
QString doubleArrayToString(const QVector<double>& values, const QString& pattern, const QString& separator) {
  QStringList texts;
  for (double v : values)
    texts << (pattern.isEmpty() ? ValueText(QVariant(v)) : FormatNumber(v, pattern));
  return texts.join(separator);
}

QVector<double> stringToDoubleArray(const QString& text) {
  QVector<double> out;
  // Splitting an empty text would yield one empty piece and so a single 0 instead of no values.
  if (text.isEmpty())
    return out;
  // A piece without a number becomes 0 and keeps its place: "1,x,3" gives 1, 0, 3.
  for (const QString& piece : text.split(QLatin1Char(',')))
    out << LeadingNumber(piece);
  return out;
}

// The result is opaque, as the alpha of the given colour is not carried over.
QColor ConvertColorForDisplay(const QColor& colour) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
    throw vdt::shell::MissingObjectException("ConvertColorForDisplay: no main screen");
  // The desktop draws device values unchanged, so the generic RGB colour that
  // gives these device values is the colour itself.
  return QColor(colour.red(), colour.green(), colour.blue());
}

int SortFolderItemByName(const QString& a, const QString& b) {
  // Only a null string counts as no item; an empty one that is not null passes.
  if (a.isNull() || b.isNull())
    throw vdt::shell::MissingObjectException("SortFolderItemByName: no item");
  // The folders are left out of the comparison, so files of one name in two folders may compare as
  // equal.
  return QString::localeAwareCompare(QFileInfo(a).fileName(), QFileInfo(b).fileName());
}

// Returns the baseline at which one line of text sits centred between top and bottom; -1 stands
// for the device's own edge. With ascent 12, height 16, top 0 and bottom 40 it is 12 + 24 / 2 =
// 24.
int VerticalCenterPosition(QPainter* graphics, int top, int bottom) {
  if (!graphics || !graphics->device())
    throw vdt::shell::MissingObjectException("VerticalCenterPosition: no graphics");
  if (top == -1)
    top = 0;
  if (bottom == -1)
    bottom = graphics->device()->height();
  const QFontMetricsF fm(graphics->font(), graphics->device());
  const double y = fm.ascent() + ((bottom - top) - fm.height()) / 2.0 + top;
  return int(std::trunc(y));
}

} // namespace Extensions
