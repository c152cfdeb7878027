/*
 * Paints the measuring patch from the widget's own paint event and keeps a watch on the colour
 * profile of the screen it sits on. The first show hooks the top-level window. From then on a
 * screen change or a change on disk rebuilds the watch list, emits the signal and asks for a
 * repaint. The setters only store state, and painting reads it later.
 */
#include "widgets/NativePainterView.h"

#include "Screens.h"
#include "settings/Utilities.h"
#include "widgets/WidgetHooks.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace {

// The share of each side left black around the centred patch.
constexpr double kNativePatchMargin = 0.33;

}  // namespace

QRectF nativePatchRect(const QRectF& bounds, bool npcSupported, bool largeNonProjectorScreen,
                       bool highLuminanceTarget) {
  // A large screen and a high target must both hold, unless the patch is asked for outright.
  // Bounds of 1000 by 600 at the origin then give a patch at (330, 198), 340 wide and 204 high.
  if (!npcSupported && !(largeNonProjectorScreen && highLuminanceTarget))
    return bounds;
  const double w = bounds.width();
  const double h = bounds.height();
  return QRectF(bounds.x() + kNativePatchMargin * w, bounds.y() + kNativePatchMargin * h,
                w - 2 * kNativePatchMargin * w, h - 2 * kNativePatchMargin * h);
}

NativePainterView::NativePainterView(QWidget* parent) : QWidget(parent) {
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { onProfileFolderChanged(); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { onProfileFolderChanged(); });
}

NativePainterView::~NativePainterView() = default;

void NativePainterView::setColorToDraw(const QColor& color) {
  colorToDraw_ = color;
  update();
}

void NativePainterView::setStartPainting(bool start) {
  startPainting_ = start;
  update();
}

void NativePainterView::setNpcSupported(bool supported) { npcSupported_ = supported; }

bool NativePainterView::isHighLuminanceTarget() {
  return WidgetHooks::highLuminanceTarget ? WidgetHooks::highLuminanceTarget() : false;
}

void NativePainterView::paintEvent(QPaintEvent*) {
  if (!startPainting_)
    return;
  QPainter painter(this);
  const QRectF bounds = rect();
  painter.fillRect(bounds, Qt::black);
  // The screen's own values: no alpha, no colour management.
  const QColor device(colorToDraw_.red(), colorToDraw_.green(), colorToDraw_.blue());
  // The display is only queried when the patch is not already forced, and the luminance hook only
  // when the display is large.
  const bool large = !npcSupported_ && Utilities::isLargeDisplay();
  painter.fillRect(nativePatchRect(bounds, npcSupported_, large, large && isHighLuminanceTarget()), device);
}

void NativePainterView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followWindow();
}

void NativePainterView::followWindow() {
  QWidget* top = window();
  QWindow* handle = top ? top->windowHandle() : nullptr;
  // Every show comes through here, so an unchanged window must return early, or each show would
  // add another screenChanged connection and emit the signal several times.
  if (handle == window_)
    return;
  // The pointer clears itself when the window is destroyed, so only a living former window is
  // disconnected.
  if (window_)
    disconnect(window_, nullptr, this, nullptr);
  window_ = handle;
  if (!handle)
    return;
  connect(handle, &QWindow::screenChanged, this, &NativePainterView::onScreenChanged);
  watchScreen(handle->screen());
}

void NativePainterView::watchScreen(QScreen* screen) {
  // Qt warns when asked to remove an empty list, hence the checks.
  if (!watcher_->files().isEmpty())
    watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty())
    watcher_->removePaths(watcher_->directories());
  profilePath_ = screen ? vdt::desktop::screenProfilePath(screen->name()) : QString();
  if (profilePath_.isEmpty())
    return;
  // The nearest existing folder tells when the profile (or a folder on its
  // way) is assigned, replaced or removed; the file tells when it is
  // rewritten in place.
  QString folder = QFileInfo(profilePath_).absolutePath();
  // Climbs until a folder exists: for /a/b/p.icc with only /a present, /a is watched. At the root
  // the parent equals the folder itself, which ends the climb.
  while (!QFileInfo(folder).isDir()) {
    const QString up = QFileInfo(folder).absolutePath();
    if (up == folder)
      return;
    folder = up;
  }
  watcher_->addPath(folder);
  if (QFileInfo::exists(profilePath_))
    watcher_->addPath(profilePath_);
}

void NativePainterView::onScreenChanged(QScreen* screen) {
  watchScreen(screen);
  emit screenProfileChanged();
  update();
}

void NativePainterView::onProfileFolderChanged() {
  // A file replaced by a rename, or a folder made on the way, changes what is
  // to be watched.
  watchScreen(window_ ? window_->screen() : nullptr);
  emit screenProfileChanged();
  update();
}
