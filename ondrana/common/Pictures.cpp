#include "common/Pictures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QThread>

namespace pictures {

namespace {

// Resources do not change while the program runs; what else a picture
// depends on is the pixel ratio the @2x variants are chosen by.
QString keyOf(const QString& file) {
  if (!file.startsWith(QLatin1String(":/")) && !file.startsWith(QLatin1String("qrc:/")))
    return QString();
  const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Pictures are the main thread's (QPixmap lives there only).
  if (!gui || QThread::currentThread() != gui->thread())
    return QString();
  return QString::number(gui->devicePixelRatio()) + QLatin1Char('|') + file;
}

struct Store {
  QHash<QString, QPixmap> pixmaps;
  QHash<QString, QIcon> icons;
};

Store*& store() {
  static Store* held = nullptr;
  return held;
}

// The pictures go with the application object: none outlives the
// platform integration that made it.
void dropStore() {
  delete store();
  store() = nullptr;
}

Store& heldStore() {
  if (!store()) {
    store() = new Store;
    qAddPostRoutine(dropStore);
  }
  return *store();
}

}  // namespace

QPixmap pixmap(const QString& file) {
  const QString key = keyOf(file);
  if (key.isEmpty())
    return QPixmap(file);
  Store& held = heldStore();
  auto it = held.pixmaps.constFind(key);
  if (it == held.pixmaps.constEnd())
    it = held.pixmaps.insert(key, QPixmap(file));
  return *it;
}

QIcon icon(const QString& file) {
  const QString key = keyOf(file);
  if (key.isEmpty())
    return QIcon(file);
  Store& held = heldStore();
  auto it = held.icons.constFind(key);
  if (it == held.icons.constEnd())
    it = held.icons.insert(key, QIcon(file));
  return *it;
}

}  // namespace pictures
