// When the host is a Qt program, the pump runs on the application's event
// loop: answers reach the program on its main thread with no set-up of its
// own. And the display instruments read the pixels the program shows.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <climits>

#include "KorvelDevice.h"
#include "SimulatorParts.h"

namespace kv {

bool qtSchedule(int64_t delayMs) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  int delay = delayMs > INT_MAX ? INT_MAX : static_cast<int>(delayMs);
  QTimer::singleShot(delay, app, [] { KvDeviceCenterRunLoopOnce(); });
  return true;
}

namespace {

// Without a window system (offscreen, minimal) no picture of the whole
// screen exists: Qt's grab of the desktop gives the first exposed window in
// creation order. The stack is kept here instead, from the order in which
// top-level windows were last shown or raised.
class WindowStack : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) {
      QWindow* window = qobject_cast<QWindow*>(object);
      if (!window && object->isWidgetType()) window = static_cast<QWidget*>(object)->windowHandle();
      if (window && !window->parent()) {
        order_.removeAll(window);
        order_.append(window);
      }
    }
    return false;
  }

  // The topmost visible top-level window holding the global pixel.
  QWindow* windowAt(const QPoint& point) {
    order_.removeAll(nullptr);
    for (int i = order_.size() - 1; i >= 0; --i)
      if (isAt(order_[i], point)) return order_[i];
    // Windows shown before the stack was kept lie under the others.
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (!order_.contains(w) && isAt(w, point)) return w;
    return nullptr;
  }

 private:
  static bool isAt(QWindow* w, const QPoint& point) {
    return w && w->isVisible() && w->type() != Qt::Desktop && w->geometry().contains(point);
  }
  QList<QPointer<QWindow>> order_;
};

WindowStack* windowStack() {
  static QPointer<WindowStack> stack;
  if (!stack && QCoreApplication::instance()) {
    stack = new WindowStack;
    stack->moveToThread(QCoreApplication::instance()->thread());
    stack->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(stack);
  }
  return stack;
}

void keepWindowStack() { windowStack(); }

bool pixelOf(const QPixmap& p, int rgb[3]) {
  if (p.isNull()) return false;
  const QRgb c = p.toImage().pixel(0, 0);
  rgb[0] = qRed(c);
  rgb[1] = qGreen(c);
  rgb[2] = qBlue(c);
  return true;
}

} // namespace

namespace sim {

bool sampleScreen(int x, int y, int rgb[3]) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Screens are read on the application's thread only.
  if (!app || QThread::currentThread() != app->thread()) return false;
  const QPoint point(x, y);
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) return false;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const QRect g = screen->geometry();
    return pixelOf(screen->grabWindow(0, x - g.x(), y - g.y(), 1, 1), rgb);
  }
  WindowStack* stack = windowStack();
  QWindow* window = stack ? stack->windowAt(point) : nullptr;
  if (!window) {
    rgb[0] = rgb[1] = rgb[2] = 0;
    return true;
  }
  const QPoint local = point - window->geometry().topLeft();
  // The window's backing store holds what it painted last.
  if (pixelOf(screen->grabWindow(window->winId(), local.x(), local.y(), 1, 1), rgb)) return true;
  // A platform that keeps no backing store to read: the widget paints the pixel.
  if (QWidget* widget = QWidget::find(window->winId()))
    return pixelOf(widget->grab(QRect(local, QSize(1, 1))), rgb);
  return false;
}

} // namespace sim

} // namespace kv

// The stack is kept from the start of the application, or from the load of
// the framework into one that runs already.
namespace {
void keepKorvelDeviceWindowStack() { kv::keepWindowStack(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(keepKorvelDeviceWindowStack)
