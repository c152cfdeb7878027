#pragma once
// One icon of the launcher strip (an application's label), or the arrow at
// its end that opens the strip's menu.

#include "assets/launcher/Launcher.h"

#include <QLabel>

class QAction;
class QMimeData;

class LauncherLabel : public QLabel {
  Q_OBJECT
 public:
  // An application's label.
  LauncherLabel(AppInfo& record, QWidget* parent, Qt::WindowFlags flags = {});
  // The arrow label.
  explicit LauncherLabel(QWidget* parent);

  qint32 appIndex = 0;
  QAction* hideAction = nullptr;
  QAction* showLocationAction = nullptr;
  bool isMenuLabel = false;

  // The file text a drop of this data hands on: the first URL's local path
  // for a local file, else its full text; empty without URLs.
  static QString droppedFileText(const QMimeData* data);

 signals:
  void sgClickedAppLabel(LauncherLabel* click);
  void sgClickedMenuLabel(QPoint& point);
  void sgOpenFile(int appIndex, QString& fileName);
  void sgRemoveMe(int appIndex);
  void sgShowLocation(int appIndex);

 public slots:
  void onRemoveApp();
  void onShowLocation();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
