// Window placement on several screens: saved and restored relative to a
// screen's bounds, kept inside its available area, always kept on a screen.
#include "Errors.h"
#include "Extensions.h"
#include "Preferences.h"
#include "Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVector>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Extensions {
namespace {
std::function<QList<ScreenArea>()>& screenSource() {
  static std::function<QList<ScreenArea>()> source;
  return source;
}
QWidget* need(QWidget* w, const char* what) {
  if (!w)
    throw vdt::shell::MissingObjectException(std::string(what) + ": no window or control");
  return w;
}

// A window is placed by its content, below the title bar: a window manager
// may frame the window only once it is shown, after the program has placed
// it, and a position taken with the frame but applied before it would move
// the window by the title bar's height at every start.
QPoint placeOf(const QWidget* w) { return w->isWindow() ? w->geometry().topLeft() : w->pos(); }
int leftOf(const QWidget* w) { return placeOf(w).x(); }
int topOf(const QWidget* w) { return placeOf(w).y(); }
void placeAt(QWidget* w, int x, int y) {
  if (w->isWindow())
    w->setGeometry(x, y, w->width(), w->height());
  else
    w->move(x, y);
}
} // namespace

QList<ScreenArea> Screens() {
  if (screenSource())
    return screenSource()();
  QList<ScreenArea> list;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return list;
  // Screen 0 is the primary screen, as on the desktop the user set up.
  QList<QScreen*> screens = QGuiApplication::screens();
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  for (QScreen* s : screens)
    list << ScreenArea{s->geometry(), s->availableGeometry()};
  return list;
}

void setScreenSource(std::function<QList<ScreenArea>()> source) { screenSource() = std::move(source); }

void getRelativePositionOnScreen(QWidget* window, int screen, int& x, int& y) {
  need(window, "getRelativePositionOnScreen");
  const QList<ScreenArea> screens = Screens();
  if (screen >= 0 && screen < screens.size()) {
    x = leftOf(window) - screens.at(screen).bounds.left();
    y = topOf(window) - screens.at(screen).bounds.top();
  } else {
    x = leftOf(window);
    y = topOf(window);
  }
}

void setRelativePosition(QWidget* window, int screen, int x, int y) {
  need(window, "setRelativePosition");
  const QList<ScreenArea> screens = Screens();
  if (screens.isEmpty())
    return;
  if (screen < 0 || screen > screens.size() - 1)
    screen = 0;
  const QRect a = screens.at(screen).available;
  const int AL = a.left(), AT = a.top(), AW = a.width(), AH = a.height();
  placeAt(window, x + AL, y + AT);
  if (AL + AW < leftOf(window) + window->width())
    placeAt(window, AL + AW - window->width(), topOf(window));
  if (leftOf(window) < AL)
    placeAt(window, AL, topOf(window));
  if (AL + AW < leftOf(window) + window->width())
    window->resize(std::max(AL + AW - leftOf(window), window->minimumWidth()), window->height());
  if (AT + AH < topOf(window) + window->height())
    placeAt(window, leftOf(window), AT + AH - window->height());
  // 20 below the available top leaves room for the title bar above; where
  // no window manager draws one, the window keeps the top, or each start
  // would save it lower by a title bar it never had.
  if (topOf(window) <= AT)
    placeAt(window, leftOf(window), AT + (vdt::desktop::windowManagerFrames() ? 20 : 0));
  if (AT + AH < topOf(window) + window->height())
    window->resize(window->width(), std::max(AT + AH - topOf(window), window->minimumHeight()));
}

int isInScreen(QWidget* window) {
  need(window, "isInScreen");
  const QList<ScreenArea> screens = Screens();
  for (int i = 0; i < screens.size(); ++i) {
    const QRect b = screens.at(i).bounds;
    const QPoint at = placeOf(window);
    if (b.left() <= at.x() && at.x() <= b.left() + b.width() && b.top() <= at.y() && at.y() <= b.top() + b.height())
      return i;
  }
  return -1;
}

double PercentageOfControlOnScreen(int left, int top, int width, int height, int screen) {
  const QList<ScreenArea> screens = Screens();
  if (screen < 0 || screen >= screens.size())
    return 0.0;
  const QRect a = screens.at(screen).available;
  const int AL = a.left(), AT = a.top(), AW = a.width(), AH = a.height();
  if (AL + AW < left || AT + AH < top || left + width < AL || top + height < AT)
    return 0.0;
  qint64 visibleWidth = width;
  if (left < AL)
    visibleWidth -= AL - left;
  if (AL + AW < left + width)
    visibleWidth -= left + width - (AL + AW);
  qint64 visibleHeight = height;
  if (top < AT)
    visibleHeight -= AT - top;
  if (AT + AH < top + height)
    visibleHeight -= top + height - (AT + AH);
  const qint64 whole = qint64(width) * height;
  // An empty rectangle shows nothing anywhere.
  if (whole <= 0)
    return 0.0;
  return double(visibleWidth * visibleHeight) / double(whole);
}

double PercentageOfWindowOnScreen(QWidget* window, int screen) {
  need(window, "PercentageOfWindowOnScreen");
  return PercentageOfControlOnScreen(leftOf(window), topOf(window), window->width(), window->height(), screen);
}

int LocateScreen(QWidget* window) {
  need(window, "LocateScreen");
  const int count = Screens().size();
  QVector<QPair<double, int>> shares;
  for (int i = 0; i < count; ++i)
    shares.append({PercentageOfWindowOnScreen(window, i), i});
  // Ascending by share; on a tie the lower index sorts last, so it wins.
  std::stable_sort(shares.begin(), shares.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second > b.second);
  });
  return shares.isEmpty() ? 0 : shares.last().second;
}

void SaveWindowLocation(QWidget* window, const QString& name, bool saveWidth, bool saveHeight) {
  need(window, "SaveWindowLocation");
  PreferenceFile& prefs = Preferences::user();
  const int screen = LocateScreen(window);
  int x = 0, y = 0;
  getRelativePositionOnScreen(window, screen, x, y);
  prefs.IntegerValue(name + QStringLiteral("_WindowLocationSpecified"), screen);
  prefs.IntegerValue(name + QStringLiteral("_RelPosX"), x);
  prefs.IntegerValue(name + QStringLiteral("_RelPosY"), y);
  if (saveWidth) {
    prefs.IntegerValue(name + QStringLiteral("_Width"), window->width());
    if (saveHeight)
      prefs.IntegerValue(name + QStringLiteral("_Height"), window->height());
  }
}

void RestoreWindowLocation(QWidget* window, const QString& name, bool restoreWidth, bool restoreHeight) {
  need(window, "RestoreWindowLocation");
  PreferenceFile& prefs = Preferences::user();
  if (!prefs.hasKey(name + QStringLiteral("_WindowLocationSpecified")))
    return;
  const int screen = int(prefs.IntegerValue(name + QStringLiteral("_WindowLocationSpecified")));
  const int x = int(prefs.IntegerValue(name + QStringLiteral("_RelPosX")));
  const int y = int(prefs.IntegerValue(name + QStringLiteral("_RelPosY")));
  if (restoreHeight)
    window->resize(window->width(),
                   std::max<int>(int(prefs.IntegerValue(name + QStringLiteral("_Height"))), window->minimumHeight()));
  if (restoreWidth)
    window->resize(std::max<int>(int(prefs.IntegerValue(name + QStringLiteral("_Width"))), window->minimumWidth()),
                   window->height());
  const QList<ScreenArea> screens = Screens();
  if (screens.isEmpty())
    return;
  // A screen that is gone: the primary one (screen 0) takes the window.
  const int target = screen < 0 || screen >= screens.size() ? 0 : screen;
  // The offsets were saved from the screen's bounds and setRelativePosition
  // counts from its available area: applying them unchanged would move the
  // window down by the menu bar or panel at every start.
  const ScreenArea& area = screens.at(target);
  setRelativePosition(window, target, x + area.bounds.left() - area.available.left(),
                      y + area.bounds.top() - area.available.top());
  if (isInScreen(window) == -1) {
    // Centred on the primary screen, wherever that lies on the desktop.
    const QRect b = screens.first().bounds;
    placeAt(window, b.left() + int(std::trunc(b.width() / 2.0 - window->width() / 2.0)),
            b.top() + int(std::trunc(b.height() / 2.0 - window->height() / 2.0)));
  }
}

void PlaceNewWindow(QWidget* window, QWidget* opener) {
  need(window, "PlaceNewWindow");
  const QList<ScreenArea> screens = Screens();
  if (screens.isEmpty())
    return;
  const bool beside = opener && opener != window && opener->isVisible();
  int screen = beside ? LocateScreen(opener) : 0;
  if (screen < 0 || screen >= screens.size())
    screen = 0;
  const QRect a = screens.at(screen).available;
  // The new window's frame is not known before it is shown: the opener's
  // title bar and borders stand in for it.
  const QRect f = beside ? opener->frameGeometry() : QRect();
  const QRect inner = beside ? opener->geometry() : QRect();
  const QMargins frame = beside ? QMargins(inner.left() - f.left(), inner.top() - f.top(), f.right() - inner.right(),
                                           f.bottom() - inner.bottom())
                                : QMargins();
  const QSize size = window->size().grownBy(frame);
  // Inside the screen as far as it fits.
  auto inside = [&](QPoint at) {
    return QPoint(std::clamp(at.x(), a.left(), std::max(a.left(), a.right() + 1 - size.width())),
                  std::clamp(at.y(), a.top(), std::max(a.top(), a.bottom() + 1 - size.height())));
  };
  // The places below are of the frame; the window is placed by its content.
  auto placeFrame = [&](QPoint at) { placeAt(window, at.x() + frame.left(), at.y() + frame.top()); };
  if (!beside) {
    placeFrame(inside({a.left() + (a.width() - size.width()) / 2, a.top() + (a.height() - size.height()) / 2}));
    return;
  }
  constexpr int kGap = 20;
  // The opener's controls the new window must leave reachable, on screen.
  QList<QRect> keepClear;
  for (const QWidget* child : opener->findChildren<QWidget*>())
    if (child->property(kKeepClearProperty).toBool() && child->isVisible())
      keepClear << QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
  // Below, right of, above and left of the opener, then the screen's
  // corners, then just below and above each control kept clear: the first
  // that covers none of those controls and least of the opener.
  QVector<QPoint> candidates{inside({f.left(), f.bottom() + 1 + kGap}),
                             inside({f.right() + 1 + kGap, f.top()}),
                             inside({f.left(), f.top() - kGap - size.height()}),
                             inside({f.left() - kGap - size.width(), f.top()}),
                             inside({a.right() + 1 - size.width(), a.bottom() + 1 - size.height()}),
                             inside({a.left(), a.bottom() + 1 - size.height()}),
                             inside({a.right() + 1 - size.width(), a.top()}),
                             inside(a.topLeft())};
  for (const QRect& k : keepClear)
    for (const int x : {a.right() + 1 - size.width(), a.left(), f.left()}) {
      candidates << inside({x, k.bottom() + 1});
      candidates << inside({x, k.top() - size.height()});
    }
  QPoint best = candidates[0];
  qint64 least = -1;
  bool bestClear = false;
  for (const QPoint& at : candidates) {
    const QRect place(at, size);
    const bool clear = std::none_of(keepClear.begin(), keepClear.end(),
                                    [&](const QRect& k) { return place.intersects(k); });
    const QRect covered = place.intersected(f);
    const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
    if (least < 0 || (clear && !bestClear) || (clear == bestClear && area < least)) {
      least = area;
      best = at;
      bestClear = clear;
    }
  }
  placeFrame(best);
}

void ControlAbsolutePosition(QWidget* control, int& x, int& y) {
  need(control, "ControlAbsolutePosition");
  if (control->isWindow()) {
    x = control->x();
    y = control->y();
    return;
  }
  // The window's frame position plus the control's place inside the window.
  const QWidget* window = control->window();
  const QPoint inWindow = control->mapTo(const_cast<QWidget*>(window), QPoint(0, 0));
  const QPoint client = window->geometry().topLeft();
  x = client.x() + inWindow.x();
  y = client.y() + inWindow.y();
}

int DisplayIndexForControlRect(QWidget* control, int x, int y, int width, int height) {
  need(control, "DisplayIndexForControlRect");
  int ax = 0, ay = 0;
  ControlAbsolutePosition(control, ax, ay);
  ax += x;
  ay += y;
  int best = 0;
  double bestShare = 0.0;
  const int count = Screens().size();
  for (int i = 0; i < count; ++i) {
    const double share = PercentageOfControlOnScreen(ax, ay, width, height, i);
    if (share > bestShare) {
      bestShare = share;
      best = i;
    }
  }
  return best;
}

int DisplayIndexForControlRect(QWidget* control) {
  need(control, "DisplayIndexForControlRect");
  return DisplayIndexForControlRect(control, 0, 0, control->width(), control->height());
}

} // namespace Extensions
