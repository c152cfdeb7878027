/*
 * Turns mouse, menu and drop events on a launcher label into signals, and leaves the action itself
 * to whoever receives them. The constructor used decides the kind of label: isMenuLabel picks the
 * click signal and switches off the context menu. Most signals identify the application by the
 * appIndex copied from its record.
 */
#include "assets/launcher/LauncherLabel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

LauncherLabel::LauncherLabel(AppInfo& record, QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
  setText(record.name);
  setAcceptDrops(true);
  appIndex = record.appIndex;
  setMouseTracking(true);
  hideAction = new QAction(tr("Hide Application"), this);
  showLocationAction = new QAction(tr("Show Location"), this);
  connect(hideAction, &QAction::triggered, this, &LauncherLabel::onRemoveApp);
  connect(showLocationAction, &QAction::triggered, this, &LauncherLabel::onShowLocation);
  setFocusPolicy(Qt::StrongFocus);
}

// The two actions stay null on this label, which is why contextMenuEvent() returns before using
// them.
LauncherLabel::LauncherLabel(QWidget* parent) : QLabel(parent) {
  isMenuLabel = true;
  setAcceptDrops(true);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void LauncherLabel::onRemoveApp() { emit sgRemoveMe(appIndex); }
void LauncherLabel::onShowLocation() { emit sgShowLocation(appIndex); }

// Acts on the release and for the left button only; the right one is left to the context menu.
void LauncherLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (isMenuLabel) {
    QPoint point = event->globalPos();
    emit sgClickedMenuLabel(point);
  } else {
    emit sgClickedAppLabel(this);
  }
}

void LauncherLabel::enterEvent(QEvent* event) {
  setCursor(Qt::PointingHandCursor);
  QLabel::enterEvent(event);
}

void LauncherLabel::leaveEvent(QEvent* event) {
  setCursor(Qt::ArrowCursor);
  QLabel::leaveEvent(event);
}

void LauncherLabel::contextMenuEvent(QContextMenuEvent* event) {
  if (isMenuLabel) return;
  QMenu menu(this);
  menu.addAction(hideAction);
  menu.addAction(showLocationAction);
  menu.exec(event->globalPos());
}

// Every drag is accepted whatever it carries; the content is looked at only on the drop.
void LauncherLabel::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

QString LauncherLabel::droppedFileText(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return QString();
  // A local file arrives as its path, whatever its name holds ("#", "%",
  // blanks); any other address as its full text.
  const QUrl url = data->urls().first();
  return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

void LauncherLabel::dropEvent(QDropEvent* event) {
  // The signal takes a non-const reference, so the text needs a named variable. It lives only
  // until this handler returns, so a receiver must copy what it wants to keep.
  QString file = droppedFileText(event->mimeData());
  emit sgOpenFile(appIndex, file);
}
