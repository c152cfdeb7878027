/*
 * Defines the tray's message getters from one macro, so each is only a key and an English default
 * handed to the shared lookup with the caller's language.
 */
#include "TrayLocalize.h"

#include "Localize.h"

// The getter's name is part of its key: klExit looks up "Localize.klExit" with "Exit" as its
// default, so renaming a getter also changes the key. The leading :: is needed, since inside
// tray::Localize a plain Localize would name this namespace.
#define TRAY_GETTER(name, english)                                                              \
  QString name(const QString& language) {                                                       \
    return ::Localize::lookup(QStringLiteral("Localize." #name), QStringLiteral(english), language); \
  }

namespace tray::Localize {

TRAY_GETTER(klProfileReminder, "Profile Reminder")
TRAY_GETTER(klPreferences, "Preferences")
TRAY_GETTER(klRefreshStatus, "Refresh Status")
TRAY_GETTER(klExit, "Exit")
TRAY_GETTER(klSetupReminderPreferences, "Set Reminder Preferences")
TRAY_GETTER(klNeedsToBeReprofiled, "{0} needs to be re-profiled.")
TRAY_GETTER(klProfileDisplay, "Profile Display")
TRAY_GETTER(klDismiss, "Dismiss")
TRAY_GETTER(klRemindMe, "Remind me to re-profile this display every")
TRAY_GETTER(klStartTray, "Start Tray on system startup")
TRAY_GETTER(klProfileReminderTitle, "Profile Reminder:")
TRAY_GETTER(klTrayTitle, "Tray:")
TRAY_GETTER(klWeek, "week")
TRAY_GETTER(kl2Weeks, "2 weeks")
TRAY_GETTER(kl3weeks, "3 weeks")
TRAY_GETTER(kl4Weeks, "4 weeks")

} // namespace tray::Localize
