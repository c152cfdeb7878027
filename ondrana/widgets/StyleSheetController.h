#pragma once
// Applies style sheets from text files beside the program, to the whole
// application or to registered widgets (with the menus of their menu bar),
// and applies a file again whenever it changes on disk, so that a style can
// be edited while the program runs.

#include <QFileSystemWatcher>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QApplication;

class StyleSheetController : public QObject {
  Q_OBJECT

 public:
  // Applies the application's style file (relative to the program's folder)
  // once and watches it. The application may be null.
  StyleSheetController(const QString& styleFileName, QApplication* application, QObject* parent = nullptr);

  // Styles the widget by its own file from now on, replacing an earlier
  // registration of that file.
  void registerWidget(const QString& fileName, QWidget* widget);
  // The application's file, every registered file in name order, then the
  // application font again with antialiasing preferred.
  void reloadAll();

  // The absolute path of a style file: the program's folder, "/", the name.
  static QString stylePath(const QString& fileName);
  // The file's text up to its first zero byte, as Latin-1; false when the
  // file does not open.
  static bool readStyle(const QString& fileName, QString& text);

  QStringList watchedFiles() const { return watcher_.files(); }

 public slots:
  // Reads the named file and applies it: to its registered widget, or, when
  // no widget has that file, the application's file instead.
  void loadStyleSheet(const QString& fileName);

 private slots:
  void onFileChanged(const QString& path);

 private:
  void applyApplicationStyle();
  void watch(const QString& fileName);

  QString styleFileName_;
  QApplication* application_;
  QMap<QString, QPointer<QWidget>> widgets_;
  QHash<QString, QString> namesByPath_;
  QFileSystemWatcher watcher_;
};
