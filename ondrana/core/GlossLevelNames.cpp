/*
 * Fills the constant map of gloss level names during static initialisation, so initialisers of
 * globals in other source files cannot count on it being ready.
 */
#include "core/GlossLevelNames.h"

#include "core/OptionTable.h"

namespace {
QMap<int, QString> buildGlossLevelNames() {
  QMap<int, QString> m;
  m.insert(-1, OptionTable::tr("Unknown"));
  m.insert(0, OptionTable::tr("High Gloss"));
  m.insert(1, OptionTable::tr("Matte"));
  return m;
}
} // namespace

namespace OptionLists {

const QMap<int, QString> glossLevelNames = buildGlossLevelNames();

} // namespace OptionLists
