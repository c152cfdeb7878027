#include "DialogStacking.h"

#include "Screens.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vdt::desktop {

namespace {

bool isDialog(const QWidget* w) {
  return w->isWindow() && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Sheet);
}

QWidget* widgetOf(const QWindow* window) {
  if (!window)
    return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window)
      return w;
  return nullptr;
}

// The border a dialog draws round itself where no window manager frames it:
// without one its edges would run into the window behind. It lies over the
// dialog's contents, lets every click through, and follows its size.
class OwnFrame final : public QWidget {
 public:
  explicit OwnFrame(QWidget* dialog) : QWidget(dialog) {
    setObjectName(QStringLiteral("vdtOwnFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    fit();
  }
  void fit() {
    setGeometry(parentWidget()->rect());
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The border a dialog drew round itself; none yet.
OwnFrame* ownFrameOf(const QWidget* dialog) {
  return dynamic_cast<OwnFrame*>(
      dialog->findChild<QWidget*>(QStringLiteral("vdtOwnFrame"), Qt::FindDirectChildrenOnly));
}

void frameWhereNoWindowManagerDoes(QWidget* dialog) {
  OwnFrame* own = ownFrameOf(dialog);
  if (!own && !windowManagerFrames())
    own = new OwnFrame(dialog);
  if (own) {
    own->fit();
    own->show();
  }
}

// Watches every window the application shows: a dialog is stacked above its
// opener as it shows, and the opener gets the keyboard back when it hides.
class DialogStacker final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::Resize && type != QEvent::Move &&
         type != QEvent::WindowActivate) ||
        !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!isDialog(w))
      return false;
    if (type == QEvent::Move || type == QEvent::WindowActivate) {
      // A window manager frames the dialog only once it shows, after it was
      // placed by its content alone: with its title bar known (by the time
      // it is moved or takes the keyboard) it is centred again, once; a
      // dialog the user drags keeps its frame.
      const QPointer<QWidget> opener = openers_.value(w);
      if (w->isVisible() && placed_.contains(w) && opener && opener->isVisible() &&
          w->frameGeometry().size() != placedFrame_.value(w))
        centreAgain(w, opener);
      return false;
    }
    if (type == QEvent::Resize) {
      if (OwnFrame* own = ownFrameOf(w))
        own->fit();
      if (w->isVisible() && placed_.contains(w)) {
        // A box that settles its size as it shows (a message box fitting
        // its text) is centred again while it stands where it was put.
        const QPointer<QWidget> opener = openers_.value(w);
        if (opener && opener->isVisible() && placedAt_.value(w) == w->pos())
          centreAgain(w, opener);
        else
          keepOnScreen(w);
      }
      return false;
    }
    if (type == QEvent::Show) {
      frameWhereNoWindowManagerDoes(w);
      shown(w);
    }
    else
      hidden(w);
    return false;
  }

 private:
  void shown(QWidget* dialog) {
    QWindow* own = dialog->windowHandle();
    QWidget* opener = own ? widgetOf(own->transientParent()) : nullptr;
    // An owner that has closed (the warning a file dialog follows) is none:
    // the dialog stands over the window the user sees.
    if (opener && !opener->isVisible()) {
      own->setTransientParent(nullptr);
      opener = nullptr;
    }
    if (!opener) {
      opener = openerOf(dialog);
      standInFrontOfOpener(dialog);
    } else {
      QTimer::singleShot(0, dialog, [dialog] {
        if (dialog->isVisible())
          dialog->activateWindow();
      });
    }
    centreOn(dialog, opener);
    // Forgotten with the dialog, however often it shows.
    if (!watched_.contains(dialog)) {
      watched_.insert(dialog);
      connect(dialog, &QObject::destroyed, this, [this, dialog] {
        openers_.remove(dialog);
        watched_.remove(dialog);
        placed_.remove(dialog);
        placedAt_.remove(dialog);
        placedFrame_.remove(dialog);
      });
    }
    openers_.insert(dialog, opener);
  }

  void hidden(QWidget* dialog) {
    const QPointer<QWidget> opener = openers_.take(dialog);
    if (!opener)
      return;
    // Once the dialog is gone, unless another dialog has the keyboard by then.
    QTimer::singleShot(0, opener, [opener] {
      if (!opener || !opener->isVisible())
        return;
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != opener && modal->isVisible())
        return;
      QWidget* active = QApplication::activeWindow();
      if (active && active != opener && active->isVisible() && isDialog(active))
        return;
      opener->activateWindow();
    });
  }

  // A dialog with no shown owner widget stands where Qt puts it: the
  // screen's centre, or beside an owner that has closed (a file dialog after
  // the warning it followed). It is centred on the window it is opened from
  // instead, before it shows, unless its own code placed it.
  void centreOn(QWidget* dialog, QWidget* opener) {
    const QWidget* owner = dialog->parentWidget();
    if (!opener || !opener->isVisible() || (owner && owner->window()->isVisible()))
      return;
    if (dialog->testAttribute(Qt::WA_Moved) && !placed_.contains(dialog))
      return;
    dialog->ensurePolished();
    const QSize size = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
    // The frame round it counts: placed by its content alone, a dialog
    // reaching the screen's edge would stand past it by its frame.
    const QSize framed = size + (dialog->frameGeometry().size() - dialog->geometry().size());
    const QPoint at = opener->frameGeometry().center() - QPoint(framed.width() / 2, framed.height() / 2);
    dialog->move(withinScreen(opener->screen(), at, framed));
    placed_.insert(dialog);
    placedAt_.insert(dialog, dialog->pos());
    placedFrame_.insert(dialog, framed);
  }

  void centreAgain(QWidget* dialog, const QWidget* opener) {
    const QSize framed = dialog->frameGeometry().size();
    const QPoint at = opener->frameGeometry().center() - QPoint(framed.width() / 2, framed.height() / 2);
    dialog->move(withinScreen(opener->screen(), at, framed));
    placedAt_.insert(dialog, dialog->pos());
    placedFrame_.insert(dialog, framed);
  }

  // A dialog can grow after it was placed, when its contents settle as it
  // shows; it is moved back within the screen, whole where it fits, so that
  // none of its buttons stands past the screen's edge.
  static void keepOnScreen(QWidget* dialog) {
    const QRect frame = dialog->frameGeometry();
    const QPoint at = withinScreen(dialog->screen(), frame.topLeft(), frame.size());
    if (at != frame.topLeft())
      dialog->move(at);
  }

  // The top left nearest `at` at which a frame of `size` lies within the
  // screen's available area; its top left where it is larger.
  static QPoint withinScreen(const QScreen* screen, QPoint at, const QSize& size) {
    if (!screen)
      return at;
    const QRect room = screen->availableGeometry();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.left() + room.width() - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.top() + room.height() - size.height())));
    return at;
  }

  QHash<QWidget*, QPointer<QWidget>> openers_;
  QSet<QWidget*> watched_;
  // The dialogs this placed: placed again at their next showing.
  QSet<QWidget*> placed_;
  // Where this last put each of them.
  QHash<QWidget*, QPoint> placedAt_;
  // The size with its frame each was placed by.
  QHash<QWidget*, QSize> placedFrame_;
};

} // namespace

QWidget* openerOf(const QWidget* dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != dialog && active->isVisible())
    return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != dialog && w->isVisible() && w->windowType() == Qt::Window)
      return w;
  return nullptr;
}

void standInFrontOfOpener(QWidget* dialog) {
  if (!dialog)
    return;
  dialog->winId();
  QWindow* own = dialog->windowHandle();
  if (own && !own->transientParent()) {
    QWidget* opener = openerOf(dialog);
    if (opener && opener->windowHandle())
      own->setTransientParent(opener->windowHandle());
  }
  // The keyboard goes to the dialog the user sees.
  QPointer<QWidget> shown(dialog);
  QTimer::singleShot(0, dialog, [shown] {
    if (shown && shown->isVisible())
      shown->activateWindow();
  });
}

void keepDialogsInFront(QApplication& app) {
  static QPointer<DialogStacker> stacker;
  if (stacker && stacker->parent() == &app)
    return;
  stacker = new DialogStacker(&app);
  app.installEventFilter(stacker);
}

} // namespace vdt::desktop
