#pragma once
// A translator that marks every text of the "QObject" context, to tell
// tables filled at load from tables filled at first use.

#include <QCoreApplication>
#include <QTranslator>

class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
    if (QLatin1String(context) != QLatin1String("QObject"))
      return QString();
    return QStringLiteral("«") + QString::fromUtf8(sourceText) + QStringLiteral("»");
  }
};

// Installs the translator for the life of the object.
class InstalledTranslator {
 public:
  InstalledTranslator() { QCoreApplication::installTranslator(&translator_); }
  ~InstalledTranslator() { QCoreApplication::removeTranslator(&translator_); }

 private:
  MarkingTranslator translator_;
};
