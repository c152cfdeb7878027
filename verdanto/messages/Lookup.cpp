#include "Localize.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QTranslator>

#include <memory>
#include <mutex>

namespace Localize {

namespace {

const QString fileBase = QStringLiteral("Verdanto");

// Translators for explicitly named languages, loaded on first use. No caller
// of the program names a language, so this stays empty in normal use.
struct NamedLanguages {
  std::mutex mutex;
  QHash<QString, std::shared_ptr<QTranslator>> byLanguage;  // null: no file

  std::shared_ptr<QTranslator> get(const QString& language) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = byLanguage.find(language);
    if (it != byLanguage.end())
      return *it;
    auto translator = std::make_shared<QTranslator>();
    const QLocale locale(language);
    // QLocale("xx") for an unknown name is the C locale: only a file named
    // exactly after the language can serve it then.
    const bool loaded = locale.language() != QLocale::C
                            ? translator->load(locale, fileBase, QStringLiteral("_"), translationsFolder())
                            : translator->load(fileBase + QLatin1Char('_') + language, translationsFolder());
    if (!loaded)
      translator.reset();
    byLanguage.insert(language, translator);
    return translator;
  }
};

NamedLanguages& namedLanguages() {
  static NamedLanguages instance;
  return instance;
}

}  // namespace

QString lookup(const QString& storedKey, const QString& defaultText, const QString& language) {
  const QByteArray id = storedKey.toUtf8();
  if (language.isEmpty()) {
    // Id-based lookup over every installed translator. n = -1: Qt then
    // leaves "%n" alone, so the translation comes back as filed. Qt answers
    // the id itself when no translator has it.
    const QString translated = QCoreApplication::translate(nullptr, id.constData(), nullptr, -1);
    return translated == storedKey ? defaultText : translated;
  }
  const auto translator = namedLanguages().get(language);
  if (!translator)
    return defaultText;
  const QString translated = translator->translate(nullptr, id.constData(), nullptr, -1);
  return translated.isNull() ? defaultText : translated;
}

QString translationsFolder() {
  const QByteArray overridden = qgetenv("VDT_TRANSLATIONS_DIR");
  if (!overridden.isEmpty())
    return QFile::decodeName(overridden);
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Translations"));
}

bool installUserTranslation(const QLocale& locale) {
  auto* app = QCoreApplication::instance();
  if (!app)
    return false;
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(locale, fileBase, QStringLiteral("_"), translationsFolder()))
    return false;
  if (!QCoreApplication::installTranslator(translator.get()))
    return false;
  translator.release();  // owned by the application from here on
  return true;
}

}  // namespace Localize
