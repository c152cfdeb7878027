/*
 * Posts desktop notifications over the session D-Bus and turns a press of the action button into a
 * call of openDisplayApp. A posted notification is known by the id in the server's reply, which
 * stays in posted_ until the server reports it closed; actions are matched against that set.
 */
#include "myNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tray {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
} // namespace

myNotificationCenter::myNotificationCenter(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // These string-based connections are matched at run time: renaming a slot or changing its
  // argument types still compiles, but the signal is then no longer delivered.
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(actionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(notificationClosed(uint, uint)));
}

void myNotificationCenter::ScheduleNotification(const UserNotification& n) {
  // A flat list of pairs, key then label, so both have to be added together or the later pairs
  // shift.
  QStringList actions;
  // "default" is what the server sends for a click on the body.
  actions << QStringLiteral("default") << QString();
  if (n.hasActionButton)
    actions << QString::fromLatin1(kActionKey) << n.actionButtonTitle;
  if (!n.otherButtonTitle.isEmpty())
    actions << QString::fromLatin1(kDismissKey) << n.otherButtonTitle;
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("VerdantoTray"));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // Arguments are marshalled by their C++ type, so uint(0) and int(-1) have to keep theirs: 0
  // replaces no earlier notification, and -1 leaves the display time to the server.
  call << QStringLiteral("Verdanto Tray") << uint(0) << QString() << n.title << n.informativeText << actions << hints
       << int(-1);
  // Not waited for: the server may be slow or absent, and the tray goes on.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    QDBusPendingReply<uint> reply = *w;
    if (reply.isValid())
      posted_.insert(reply.value(), true);
    w->deleteLater();
  });
}

void myNotificationCenter::actionInvoked(uint id, const QString& key) {
  if (!posted_.contains(id))
    return;  // another program's notification
  if (key == QLatin1String(kActionKey))
    DidActivateNotification(ActionButtonClicked);
  else if (key == QLatin1String("default"))
    DidActivateNotification(ContentsClicked);
  else
    DidActivateNotification(None);
}

// A server may give a closed id out again, and keeping it here would make clicks on another
// program's notification count as ours.
void myNotificationCenter::notificationClosed(uint id, uint) { posted_.remove(id); }

// Only the action button opens the program; a click on the body or on the dismiss button has no
// effect here.
void myNotificationCenter::DidActivateNotification(int activationType) {
  if (activationType == ActionButtonClicked && openDisplayApp)
    openDisplayApp();
}

} // namespace tray
