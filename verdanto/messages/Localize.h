// The message catalogue: every text that Verdanto shows its user.
//
// Each entry is a getter named after its key, e.g. Localize::klBlackStart().
// It asks lookup() for the translation filed under "Localize." + key in the
// given language (empty: the user's current language) and returns it, or the
// entry's English text unchanged where there is none. Placeholders "%1"/"%2"
// come back unfilled; callers replace them. The getters keep no state.
//
// Translations are Qt translation files built with id-based ids (the stored
// keys), e.g. a message with id "Localize.klCancel". The user's language is
// whatever translator the application has installed (installUserTranslation);
// the program itself carries only the English texts.
#pragma once

#include <QLocale>
#include <QString>

#include <cstddef>

namespace Localize {

// The platform's localised-string lookup: the translation filed under
// storedKey for language, or defaultText unchanged where there is none.
// An empty language means the user's current language, i.e. the translators
// installed on the application. A non-empty language is a locale name ("de",
// "fr_CA"), looked up in that language's file in translationsFolder().
// Translations come back as filed: nothing is replaced or formatted.
// Also serves the texts kept outside the catalogue ("DefaultLocalization.klCancel",
// "AverageWidget.kLAB", ...), whose stored keys follow the same rule.
QString lookup(const QString& storedKey, const QString& defaultText, const QString& language = QString());

// Where translation files "Verdanto_<locale>.qm" are sought: $VDT_TRANSLATIONS_DIR
// when set, else "Translations" in the program's Resources folder
// (<bundle>/Contents/Resources/Translations).
QString translationsFolder();

// Loads the translation file for locale (with Qt's fallbacks, e.g. fr_CA -> fr)
// from translationsFolder() and installs it on the application, which owns it.
// Returns false, and changes nothing, when there is no such file: the user
// then sees the English texts. Call once after the application object exists.
bool installUserTranslation(const QLocale& locale = QLocale());

// The catalogue itself, in catalogue order, for checks and tools.
struct CatalogueEntry {
  const char* key;          // the getter's name; stored key is "Localize." + key
  const char16_t* english;  // the English default, NUL-terminated UTF-16
  QString (*getter)(const QString& language);
};
const CatalogueEntry* catalogue(std::size_t* count);

}  // namespace Localize

#include "LocalizeGetters.h"
