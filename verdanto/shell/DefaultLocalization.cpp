#include "DefaultLocalization.h"

#include <QCoreApplication>

namespace DefaultLocalization {
namespace {
// The translation of "DefaultLocalization.<key>" from the installed
// translators, or the English default when there is none.
QString lookup(const char* key, const char* english) {
  const QByteArray full = QByteArray("DefaultLocalization.") + key;
  const QString translated = QCoreApplication::translate("DefaultLocalization", full.constData());
  if (translated.isEmpty() || translated == QString::fromLatin1(full))
    return QString::fromUtf8(english);
  return translated;
}
} // namespace

QString klAbout(const QString&) { return lookup("klAbout", "About"); }
QString klActionCannotBeUndone(const QString&) {
  return lookup("klActionCannotBeUndone", "This action cannot be undone.");
}
QString klCancel(const QString&) { return lookup("klCancel", "Cancel"); }

} // namespace DefaultLocalization
