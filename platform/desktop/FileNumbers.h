#pragma once
// The one check every reader of files puts a number through where a colour,
// a tolerance or a setting is expected: the whole text is one finite number
// in the C locale, or it is refused with the field named.

#include <QString>
#include <QStringView>
#include <QVector>

#include <optional>

namespace vdt::desktop {

// The number `text` holds, white space around it aside ("12.5", "-3",
// "2.5e2", "+.5"). Nothing else is one: empty text, NaN and infinity in any
// spelling, values beyond double's range, a decimal comma ("1,5"), a NUL
// byte or any other character before or after the number. Then nullopt, and
// *error (when given) reads like `"LAB_L" holds "nan", which is not a
// finite number`.
std::optional<double> finiteNumber(QStringView text, const QString& field, QString* error = nullptr);

// As finiteNumber, and also a number written with a decimal comma where
// the comma can be nothing else: an optional sign, digits, one comma,
// digits ("-6,5", as programs in Europe write them). For fields that only
// blanks part, where a comma separates nothing.
std::optional<double> finiteNumberOrDecimalComma(QStringView text, const QString& field, QString* error = nullptr);

// The numbers of a list parted by `separator` ("1.5,3,4"), each checked as
// finiteNumber does; empty text is the empty list. nullopt and *error for
// the first item that is not a finite number.
std::optional<QVector<double>> finiteNumberList(QStringView text, QChar separator, const QString& field,
                                                QString* error = nullptr);

// The message finiteNumber gives for a field that holds text.
QString notAFiniteNumber(const QString& field, QStringView text);

} // namespace vdt::desktop
