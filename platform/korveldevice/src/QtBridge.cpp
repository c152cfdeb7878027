// When the host is a Qt program, the pump runs on the application's event
// loop: answers reach the program on its main thread with no set-up of its
// own. And the display instruments read the pixels the program shows.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <vector>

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

// The samples one grab of `area` (global) holds, read from its picture; a
// picture of more device pixels than the area is scaled to it.
void readGrab(const QImage& image, const QRect& area, const std::vector<sim::ScreenSample*>& samples) {
  for (sim::ScreenSample* s : samples) {
    const QPoint p((s->x - area.x()) * image.width() / area.width(), (s->y - area.y()) * image.height() / area.height());
    if (!image.valid(p)) continue;
    const QRgb c = image.pixel(p);
    s->rgb[0] = qRed(c);
    s->rgb[1] = qGreen(c);
    s->rgb[2] = qBlue(c);
  }
}

} // namespace

namespace sim {

bool sampleScreen(std::vector<ScreenSample>& samples) {
  for (ScreenSample& s : samples) s.rgb[0] = s.rgb[1] = s.rgb[2] = 0;
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Screens are read on the application's thread only.
  if (!app || QThread::currentThread() != app->thread()) return false;
  // With a window system the screen itself is grabbed; without one, each
  // window's backing store holds what it painted last.
  const bool wholeScreen = QGuiApplication::platformName() == QLatin1String("xcb");
  WindowStack* stack = wholeScreen ? nullptr : windowStack();
  // The samples grouped by what is grabbed for them: one area each.
  struct Grab {
    QScreen* screen;
    QWindow* window;
    QRect area;
    std::vector<ScreenSample*> samples;
  };
  std::vector<Grab> grabs;
  for (ScreenSample& s : samples) {
    const QPoint point(s.x, s.y);
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) continue;
    QWindow* window = nullptr;
    if (!wholeScreen) {
      window = stack ? stack->windowAt(point) : nullptr;
      if (!window) continue;  // the screen shows black there
    }
    auto g = std::find_if(grabs.begin(), grabs.end(),
                          [&](const Grab& x) { return x.screen == screen && x.window == window; });
    if (g == grabs.end()) g = grabs.insert(grabs.end(), Grab{screen, window, QRect(), {}});
    g->area |= QRect(point, QSize(1, 1));
    g->samples.push_back(&s);
  }
  bool all = true;
  for (const Grab& g : grabs) {
    QImage image;
    if (!g.window) {
      const QRect local = g.area.translated(-g.screen->geometry().topLeft());
      image = g.screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
    } else {
      const QRect local = g.area.translated(-g.window->geometry().topLeft());
      image = g.screen->grabWindow(g.window->winId(), local.x(), local.y(), local.width(), local.height()).toImage();
      // A platform that keeps no backing store to read: the widget paints the area.
      if (image.isNull())
        if (QWidget* widget = QWidget::find(g.window->winId())) image = widget->grab(local).toImage();
    }
    if (image.isNull() || image.width() < g.area.width() || image.height() < g.area.height()) {
      all = false;
      continue;
    }
    readGrab(image, g.area, g.samples);
  }
  return all;
}

bool rowAskedOnScreen(int64_t& page, int64_t& row) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return false;
  static const QRegularExpression strip(QStringLiteral("^Strip: (\\d+)$"));
  static const QRegularExpression pageOf(QStringLiteral("^Page: (\\d+)/\\d+$"));
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QLabel* label : top->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      const QRegularExpressionMatch asked = strip.match(label->text());
      if (!asked.hasMatch()) continue;
      row = asked.captured(1).toLongLong();
      page = 1;
      // The page number stands beside the strip's, on the same band.
      if (QWidget* band = label->parentWidget())
        for (QLabel* other : band->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
          if (const QRegularExpressionMatch shown = pageOf.match(other->text()); shown.hasMatch())
            page = shown.captured(1).toLongLong();
      return row >= 1 && page >= 1;
    }
  }
  return false;
}

bool placeAskedOnScreen(int64_t& x, int64_t& y) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
      if (!widget->isVisible()) continue;
      const QRect asked = widget->property("instrumentPlace").toRect();
      if (!asked.isValid()) continue;
      const QPoint at = widget->mapToGlobal(asked.center());
      x = at.x();
      y = at.y();
      return true;
    }
  }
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
