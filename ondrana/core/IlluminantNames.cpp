/*
 * Builds four lookup tables from a code to a display name, each in a static map filled on the
 * first call and returned by value, so a caller's changes never reach the table. Translated texts
 * keep the language active at that first call.
 */
#include "core/IlluminantNames.h"

#include "core/OptionTable.h"

#include <utility>

namespace OptionLists {

// The codes have gaps (5, 6, 8 and 13 to 15), so look names up by key and not by position.
QMap<int, QString> standardIlluminantNames() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    QMap<int, QString> m;
    m.insert(1, OptionTable::tr("D50"));
    m.insert(2, OptionTable::tr("D55"));
    m.insert(3, OptionTable::tr("D65"));
    m.insert(4, OptionTable::tr("D75"));
    m.insert(7, OptionTable::tr("A"));
    m.insert(9, OptionTable::tr("E"));
    m.insert(10, OptionTable::tr("F1"));
    m.insert(11, OptionTable::tr("F2"));
    m.insert(12, OptionTable::tr("F3"));
    m.insert(16, OptionTable::tr("F7"));
    m.insert(17, OptionTable::tr("F8"));
    m.insert(18, OptionTable::tr("F9"));
    m.insert(19, OptionTable::tr("F10"));
    m.insert(20, OptionTable::tr("F11"));
    m.insert(21, OptionTable::tr("F12"));
    table = m;
  }
  return table;
}

// Passes no text through translation, so the names are the same in every interface language.
QMap<int, QString> untranslatedIlluminantNames() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    const std::pair<int, const char*> names[] = {{1, "D50"},  {3, "D65"},  {6, "Tungsten"}, {7, "A"},   {9, "E"},
                                                 {10, "F1"},  {11, "F2"},  {12, "F3"},      {16, "F7"}, {17, "F8"},
                                                 {18, "F9"},  {19, "F10"}, {20, "F11"},     {21, "F12"}};
    for (const auto& [code, name] : names)
      table.insert(code, QString::fromLatin1(name));
  }
  return table;
}

// These keys are kinds, not illuminant codes: 1 means a daylight temperature here but D50 in
// standardIlluminantNames().
QMap<int, QString> illuminantChoices() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    QMap<int, QString> m;
    m.insert(0, OptionTable::tr("Standard Illuminants"));
    m.insert(1, OptionTable::tr("Daylight Temperature..."));
    m.insert(2, OptionTable::tr("Saved Measurements..."));
    m.insert(3, OptionTable::tr("Measure..."));
    m.insert(4, OptionTable::tr("From Measurement"));
    table = m;
  }
  return table;
}

// Keeps the keys of illuminantChoices(), so the first entry has key 2, not 0.
QMap<int, QString> lightSourceChoices() {
  static QMap<int, QString> table;
  if (table.isEmpty()) {
    QMap<int, QString> m;
    m.insert(2, OptionTable::tr("Saved Measurements..."));
    m.insert(3, OptionTable::tr("Measure..."));
    m.insert(4, OptionTable::tr("From Measurement"));
    table = m;
  }
  return table;
}

} // namespace OptionLists
