#include "WindowFrames.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace vdt::desktop {
namespace {

class FrameWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameWatch(QApplication& app, xcb_atom_t frameExtents) : QObject(&app), frameExtents_(frameExtents) {}

  bool nativeEventFilter(const QByteArray& type, void* message, long*) override {
    if (type != "xcb_generic_event_t")
      return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_NONE;
    switch (event->response_type & 0x7f) {
      case XCB_REPARENT_NOTIFY:
        window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
        break;
      case XCB_CONFIGURE_NOTIFY:
        window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
        break;
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (frameExtents_ != XCB_NONE && property->atom == frameExtents_)
          window = property->window;
        break;
      }
      default:
        break;
    }
    if (window == XCB_NONE)
      return false;
    // Qt handles the event after this filter: the widgets are looked at once
    // it has, and once the moves it posts for it have been delivered.
    if (changed_.isEmpty())
      QMetaObject::invokeMethod(this, &FrameWatch::tellWidgets, Qt::QueuedConnection);
    changed_.insert(window);
    return false;
  }

 private:
  void tellWidgets() {
    const QSet<xcb_window_t> changed = std::exchange(changed_, {});
    // A widget told of its frame may close another.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
      windows << widget;
    for (const QPointer<QWidget>& widget : windows) {
      QWindow* handle = widget ? widget->windowHandle() : nullptr;
      if (!handle || !widget->isVisible() || !handle->handle() || !changed.contains(xcb_window_t(handle->winId())))
        continue;
      // A move still on its way brings the frame with it.
      if (widget->geometry() != handle->geometry())
        continue;
      const QRect before = widget->frameGeometry();
      if (before == handle->frameGeometry())
        continue;
      // The widget's window takes its frame again at a move that moves nothing.
      QMoveEvent still(handle->position(), handle->position());
      QCoreApplication::sendEvent(handle, &still);
      if (!widget || widget->frameGeometry() == before)
        continue;
      // What places the window by its frame hears of it as of a move.
      QMoveEvent framed(widget->geometry().topLeft(), widget->geometry().topLeft());
      QCoreApplication::sendEvent(widget, &framed);
    }
  }

  const xcb_atom_t frameExtents_;
  QSet<xcb_window_t> changed_;
};

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
  return reply ? reply->atom : XCB_NONE;
}

} // namespace

void learnWindowFrames(QApplication& app) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !QX11Info::isPlatformX11())
    return;
  xcb_connection_t* c = QX11Info::connection();
  if (!c || xcb_connection_has_error(c))
    return;
  static QPointer<FrameWatch> watch;
  if (watch && watch->parent() == &app)
    return;
  watch = new FrameWatch(app, internAtom(c, "_NET_FRAME_EXTENTS"));
  app.installNativeEventFilter(watch);
}

} // namespace vdt::desktop
