#pragma once
// A translator that knows texts only in the context "QObject".

#include <QMap>
#include <QString>
#include <QTranslator>

#include <initializer_list>
#include <utility>

class QObjectOnlyTranslator : public QTranslator {
 public:
  QObjectOnlyTranslator(std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& t : texts)
      texts_.insert(QString::fromUtf8(t.first), QString::fromUtf8(t.second));
  }
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
    if (QLatin1String(context) != QLatin1String("QObject"))
      return QString();
    return texts_.value(QString::fromUtf8(sourceText));
  }

 private:
  QMap<QString, QString> texts_;
};
