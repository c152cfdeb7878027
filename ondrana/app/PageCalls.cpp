#include "app/PageCalls.h"

#include "app/Customization.h"
#include "core/Logger.h"

#include <QMetaMethod>
#include <QSet>

namespace PageCalls {

void reportMissing(const QString& who, const QString& operation) {
  static QSet<QString> reported;
  const QString key = who + QLatin1Char('.') + operation;
  if (reported.contains(key))
    return;
  reported.insert(key);
  Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))
      ->error(LOG_LOCATION, QStringLiteral("MainFrame: %1 has no operation %2").arg(who, operation));
}

bool hasMethod(const QObject* target, const char* name) {
  if (!target)
    return false;
  const QMetaObject* meta = target->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    if (meta->method(i).name() == name)
      return true;
  }
  return false;
}

bool callWith(QObject* target, const QString& who, const char* name, const QVariantList& args) {
  if (!target)
    return false;
  QByteArray signature(name);
  signature += '(';
  for (int i = 0; i < args.size(); ++i) {
    if (i)
      signature += ',';
    signature += args[i].typeName();
  }
  signature += ')';
  const int index = target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData()));
  if (index < 0) {
    reportMissing(who, QString::fromLatin1(signature));
    return false;
  }
  QGenericArgument argument[4];
  for (int i = 0; i < args.size() && i < 4; ++i)
    argument[i] = QGenericArgument(args[i].typeName(), args[i].constData());
  return target->metaObject()->method(index).invoke(target, Qt::DirectConnection, argument[0], argument[1],
                                                    argument[2], argument[3]);
}

void writeProperty(QObject* target, const QString& who, const char* name, const QVariant& value) {
  if (!target)
    return;
  if (target->metaObject()->indexOfProperty(name) < 0) {
    reportMissing(who, QStringLiteral("property ") + QString::fromLatin1(name));
    return;
  }
  target->setProperty(name, value);
}

} // namespace PageCalls
