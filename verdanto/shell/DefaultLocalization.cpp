/*
 * Each function passes Localize::lookup() a fixed key, the English wording and the caller's
 * language. The key's last part equals the function's name, so a renamed key has to match the
 * entry in the message catalogue.
 */
#include "DefaultLocalization.h"

#include "Localize.h"

namespace DefaultLocalization {

// The message catalogue's lookup under the key prefix "DefaultLocalization.".
QString klAbout(const QString& language) {
  return Localize::lookup(QStringLiteral("DefaultLocalization.klAbout"), QStringLiteral("About"), language);
}
QString klActionCannotBeUndone(const QString& language) {
  return Localize::lookup(QStringLiteral("DefaultLocalization.klActionCannotBeUndone"),
                          QStringLiteral("This action cannot be undone."), language);
}
QString klCancel(const QString& language) {
  return Localize::lookup(QStringLiteral("DefaultLocalization.klCancel"), QStringLiteral("Cancel"), language);
}

} // namespace DefaultLocalization
