/*
 * Fills a fixed text table once at construction, after which translate() is a context comparison
 * and a map lookup.
 */
#pragma once
// A translator that knows texts only in one context ("QObject" unless told).

#include <QMap>
#include <QString>
#include <QTranslator>

#include <initializer_list>
#include <utility>

class QObjectOnlyTranslator : public QTranslator {
 public:
  QObjectOnlyTranslator(std::initializer_list<std::pair<const char*, const char*>> texts,
                        const char* context = "QObject")
      : context_(QString::fromLatin1(context)) {
    for (const auto& t : texts)
      texts_.insert(QString::fromUtf8(t.first), QString::fromUtf8(t.second));
  }
  // With no file loaded the base class would answer true, and Qt announces no language change for
  // an empty translator.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
    if (QString::fromLatin1(context) != context_)
      return QString();
    // A missing text gives a null string, which Qt takes as untranslated.
    return texts_.value(QString::fromUtf8(sourceText));
  }

 private:
  QString context_;
  QMap<QString, QString> texts_;
};
