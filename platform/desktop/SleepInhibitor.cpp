/*
 * Talks to the screen saver service by blocking D-Bus calls, each waiting at most kTimeoutMs. The
 * service answers Inhibit with a cookie that UnInhibit must hand back; held_ says whether cookie_
 * stands for a live inhibition. Failed calls leave their text in lastError_.
 */
#include "SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace vdt::desktop {
namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int kTimeoutMs = 3000;
} // namespace

SleepInhibitor::SleepInhibitor(const QString& applicationName)
    : SleepInhibitor(applicationName, QDBusConnection::sessionBus()) {}

SleepInhibitor::SleepInhibitor(const QString& applicationName, const QDBusConnection& bus)
    : applicationName_(applicationName), bus_(bus) {}

// May block for up to kTimeoutMs while the service answers.
SleepInhibitor::~SleepInhibitor() { uninhibit(); }

// Looks at the bus only; a missing service shows up as an error reply to the call itself.
bool SleepInhibitor::available() {
  if (!bus_.isConnected()) {
    lastError_ = QStringLiteral("Keeping the display awake is not supported: there is no session bus.");
    return false;
  }
  return true;
}

bool SleepInhibitor::inhibit(const QString& reason) {
  // A second Inhibit would overwrite cookie_, and the first inhibition could then no longer be
  // released by its cookie.
  if (held_)
    return true;
  if (!available())
    return false;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << applicationName_ << reason;
  const QDBusReply<quint32> reply = bus_.call(call, QDBus::Block, kTimeoutMs);
  // The reply is also invalid when the answer carries no uint32, so a wrongly typed answer never
  // becomes a cookie.
  if (!reply.isValid()) {
    lastError_ = QStringLiteral("Keeping the display awake is not supported: %1").arg(reply.error().message());
    return false;
  }
  cookie_ = reply.value();
  held_ = true;
  lastError_.clear();
  return true;
}

void SleepInhibitor::uninhibit() {
  if (!held_)
    return;
  // Cleared before the call: the inhibition counts as given up whatever the service answers, and
  // the destructor does not ask again.
  held_ = false;
  if (!bus_.isConnected())
    return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << cookie_;
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage)
    lastError_ = reply.errorMessage();
}

// Independent of inhibit: it works with or without an inhibition and leaves held_ and cookie_
// alone.
bool SleepInhibitor::simulateUserActivity() {
  if (!available())
    return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SimulateUserActivity"));
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    lastError_ = QStringLiteral("Keeping the display awake is not supported: %1").arg(reply.errorMessage());
    return false;
  }
  return true;
}

} // namespace vdt::desktop
