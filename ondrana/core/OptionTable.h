#pragma once
// Shared helpers of the option tables: texts are translated in the "QObject"
// context when a table is filled, and range tests treat numbers as unsigned.

#include <QCoreApplication>
#include <QMap>
#include <QString>

namespace OptionTable {

inline QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

// True for first <= value <= last, with a negative value outside.
inline bool inRange(int value, unsigned first, unsigned last) {
  const unsigned v = static_cast<unsigned>(value);
  return v >= first && v <= last;
}

} // namespace OptionTable
