#pragma once
// The tray reminder's own message getters: the text filed under
// "Localize." + the getter's name, or its English default.

#include <QString>

namespace tray::Localize {

QString klProfileReminder(const QString& language = QString());
QString klPreferences(const QString& language = QString());
QString klRefreshStatus(const QString& language = QString());
QString klExit(const QString& language = QString());
QString klSetupReminderPreferences(const QString& language = QString());
// "{0}" is the display's name.
QString klNeedsToBeReprofiled(const QString& language = QString());
QString klProfileDisplay(const QString& language = QString());
QString klDismiss(const QString& language = QString());
QString klRemindMe(const QString& language = QString());
QString klStartTray(const QString& language = QString());
QString klProfileReminderTitle(const QString& language = QString());
QString klTrayTitle(const QString& language = QString());
QString klWeek(const QString& language = QString());
QString kl2Weeks(const QString& language = QString());
QString kl3weeks(const QString& language = QString());
QString kl4Weeks(const QString& language = QString());

} // namespace tray::Localize
