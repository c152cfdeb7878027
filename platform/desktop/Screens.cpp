/*
 * Answers from two sources: Qt's screen list, where each screen is joined with a profile path
 * derived from its name, and the X server, asked over Qt's own connection whether a window manager
 * runs. A profile path is only computed; that a file exists there is not checked.
 */
#include "Screens.h"

#include "Folders.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace vdt::desktop {

namespace {

// xcb allocates replies with malloc and hands them to the caller, so they must go back through
// free.
struct FreeCheckReply {
  void operator()(void* p) const { std::free(p); }
};

// The window named by a WINDOW property of the window, or none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  std::unique_ptr<xcb_get_property_reply_t, FreeCheckReply> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
  // A property that does not exist still gets a reply, with another type and no value, so type and
  // length are checked before the value is read as a window id.
  if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
    return XCB_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

bool windowManagerFrames() {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !QX11Info::isPlatformX11())
    return true;
  xcb_connection_t* c = QX11Info::connection();
  // A broken connection tells nothing about a manager, so the answer falls back to framed.
  if (!c || xcb_connection_has_error(c))
    return true;
  static const char name[] = "_NET_SUPPORTING_WM_CHECK";
  // The 1 asks for the atom only if it exists. When it does not, no client has ever named it, so
  // no manager can have claimed the server.
  std::unique_ptr<xcb_intern_atom_reply_t, FreeCheckReply> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
  if (!atom || atom->atom == XCB_NONE)
    return false;
  // A running manager names its check window on the root and on the check
  // window itself; one that has quit leaves at most a stale root property.
  const xcb_window_t check = windowProperty(c, QX11Info::appRootWindow(), atom->atom);
  // When the check window is gone, the second request fails, windowProperty returns none and the
  // comparison is false.
  return check != XCB_NONE && windowProperty(c, check, atom->atom) == check;
}

QString screenProfileFolder() { return userIccFolder() + QStringLiteral("/screens"); }

QStringList installedScreenProfiles() {
  QStringList files;
  const QDir folder(screenProfileFolder());
  for (const QString& name : folder.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name))
    files << folder.filePath(name);
  return files;
}

QString screenProfilePath(const QString& screenName) {
  QString safe;
  // "DP-1" stays as it is and "HDMI 1" becomes "HDMI_1". Slashes and dots are replaced too, so the
  // name cannot lead out of the folder.
  for (const QChar c : screenName)
    safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
  if (safe.isEmpty())
    safe = QStringLiteral("display");
  return screenProfileFolder() + QLatin1Char('/') + safe + QStringLiteral(".icc");
}

QList<ScreenInfo> screens() {
  QList<ScreenInfo> list;
  // Qt knows screens only under a QGuiApplication; a console program gets an empty list.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return list;
  const QScreen* primary = QGuiApplication::primaryScreen();
  int index = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    ScreenInfo info;
    info.index = index++;
    info.name = s->name();
    info.model = s->model();
    info.manufacturer = s->manufacturer();
    info.serialNumber = s->serialNumber();
    info.refreshRate = s->refreshRate();
    info.geometry = s->geometry();
    info.availableGeometry = s->availableGeometry();
    info.devicePixelRatio = s->devicePixelRatio();
    info.primary = (s == primary);
    info.profilePath = screenProfilePath(s->name());
    list << info;
  }
  return list;
}

} // namespace vdt::desktop
