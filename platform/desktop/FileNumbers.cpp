/*
 * Turns text from files into finite doubles, or refuses it with a message that names the field.
 * The decimal-comma and list readers only prepare their text and leave the verdict to
 * finiteNumber, so they share its rules and its message.
 */
#include "FileNumbers.h"

#include <QLocale>

#include <cmath>

namespace vdt::desktop {

QString notAFiniteNumber(const QString& field, QStringView text) {
  QString shown = text.toString();
  // A NUL byte or another control character is shown, not cut at.
  for (QChar& c : shown)
    if (c.unicode() < 0x20)
      c = QChar(0xfffd);
  // Text of 41 characters or more is cut to 40 and an ellipsis, which keeps the message short.
  if (shown.size() > 40)
    shown = shown.left(40) + QChar(0x2026);
  return QStringLiteral("\"%1\" holds \"%2\", which is not a finite number").arg(field, shown);
}

std::optional<double> finiteNumber(QStringView text, const QString& field, QString* error) {
  const QStringView trimmed = text.trimmed();
  bool ok = trimmed.size() > 0;
  for (const QChar c : trimmed) {
    // Digits, sign, point and exponent only: QLocale::c() reads "nan",
    // "inf" and group separators, which no file here means as a number.
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == '+' || u == 'e' || u == 'E')) {
      ok = false;
      break;
    }
  }
  double value = 0;
  if (ok)
    value = QLocale::c().toDouble(trimmed, &ok);
  if (ok && std::isfinite(value))
    return value;
  if (error)
    *error = notAFiniteNumber(field, text);
  return std::nullopt;
}

std::optional<double> finiteNumberOrDecimalComma(QStringView text, const QString& field, QString* error) {
  const QStringView trimmed = text.trimmed();
  const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
  // For "-6,5" the digits start at 1 and the comma is at 2, so "6" and "5" are tested; ",5" fails
  // because no digit precedes the comma.
  const qsizetype digitsStart = trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')) ? 1 : 0;
  const auto allDigits = [](QStringView part) {
    // An empty part counts as no digits, which refuses "6,".
    if (part.isEmpty())
      return false;
    for (const QChar c : part)
      if (c.unicode() < '0' || c.unicode() > '9')
        return false;
    return true;
  };
  if (comma > digitsStart && allDigits(trimmed.mid(digitsStart, comma - digitsStart)) &&
      allDigits(trimmed.mid(comma + 1))) {
    QString pointed = trimmed.toString();
    pointed[int(comma)] = QLatin1Char('.');
    return finiteNumber(pointed, field, error);
  }
  // Everything else goes on unchanged, so a refused "1,2,3" appears in the message as it was
  // written.
  return finiteNumber(text, field, error);
}

std::optional<QVector<double>> finiteNumberList(QStringView text, QChar separator, const QString& field,
                                                QString* error) {
  QVector<double> values;
  // Splitting empty text would give one empty item, which finiteNumber refuses; the same happens
  // to the gap in "1,,2".
  if (text.isEmpty())
    return values;
  for (const QStringView item : text.split(separator)) {
    const std::optional<double> value = finiteNumber(item, field, error);
    if (!value)
      return std::nullopt;
    values << *value;
  }
  return values;
}

} // namespace vdt::desktop
