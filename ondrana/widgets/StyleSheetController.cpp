/*
 * Reads style files from the program's folder, applies them to the application or to a registered
 * widget, and keeps a watch on them. Two maps steer this: widgets_ leads from a file name to its
 * widget, namesByPath_ from a watched path back to the file name. A change on disk passes through
 * onFileChanged() to loadStyleSheet(), which picks the target by name.
 */
#include "widgets/StyleSheetController.h"

#include "common/ConnectionHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QtDebug>

StyleSheetController::StyleSheetController(const QString& styleFileName, QApplication* application, QObject* parent)
    : QObject(parent), styleFileName_(styleFileName), application_(application) {
  assertConnect(&watcher_, SIGNAL(fileChanged(QString)), this, SLOT(onFileChanged(QString)), Qt::AutoConnection);
  applyApplicationStyle();
  watch(styleFileName_);
}

QString StyleSheetController::stylePath(const QString& fileName) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName;
}

bool StyleSheetController::readStyle(const QString& fileName, QString& text) {
  QFile file(stylePath(fileName));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QByteArray content = file.readAll();
  const int zero = content.indexOf('\0');
  if (zero >= 0)
    content.truncate(zero);
  text = QString::fromLatin1(content);
  return true;
}

void StyleSheetController::watch(const QString& fileName) {
  // The watcher gets the absolute path, not the bare name, which would be
  // taken relative to whatever the working folder is; the signal's path is
  // mapped back to the name.
  const QString path = stylePath(fileName);
  namesByPath_.insert(path, fileName);
  if (!watcher_.files().contains(path))
    watcher_.addPath(path);
}

void StyleSheetController::applyApplicationStyle() {
  if (!application_)
    return;
  QString text;
  if (readStyle(styleFileName_, text))
    application_->setStyleSheet(text);
}

// Records the pairing and starts the watch, but sets no style itself: the sheet reaches the widget
// through loadStyleSheet(), reloadAll() or the next change of the file.
void StyleSheetController::registerWidget(const QString& fileName, QWidget* widget) {
  qDebug() << fileName;
  widgets_.insert(fileName, widget);
  watch(fileName);
}

void StyleSheetController::loadStyleSheet(const QString& fileName) {
  QString text;
  // Reading comes before any style is set, so a file that does not open leaves the present look as
  // it is.
  if (!readStyle(fileName, text))
    return;
  const auto entry = widgets_.constFind(fileName);
  if (entry == widgets_.constEnd()) {
    applyApplicationStyle();
    return;
  }
  QWidget* widget = entry.value();
  if (!widget)  // registered, but gone since
    return;
  widget->setStyleSheet(text);
  // The menus get the sheet one by one; menu() is null for an action that opens none. Submenus are
  // not visited.
  if (auto* menuBar = widget->findChild<QMenuBar*>()) {
    for (QAction* action : menuBar->actions())
      if (QMenu* menu = action->menu())
        menu->setStyleSheet(text);
  }
}

void StyleSheetController::reloadAll() {
  applyApplicationStyle();
  // loadStyleSheet() does not alter widgets_, which keeps this iterator valid.
  for (auto it = widgets_.constBegin(); it != widgets_.constEnd(); ++it)
    loadStyleSheet(it.key());
  if (application_) {
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
  }
}

void StyleSheetController::onFileChanged(const QString& path) {
  // A path missing from the map falls back to its last part, as "a.txt" for "/x/a.txt".
  const QString name = namesByPath_.value(path, QFileInfo(path).fileName());
  loadStyleSheet(name);
  // Editors save by replacing the file, which ends the watch on it.
  if (QFileInfo::exists(path) && !watcher_.files().contains(path))
    watcher_.addPath(path);
}
