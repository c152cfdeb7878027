#pragma once
// The tray reminder's notifications: desktop notifications over the session
// bus (org.freedesktop.Notifications). The action button opens the
// display-profiling program; a click on the body does nothing.

#include <QDBusPendingCallWatcher>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace tray {

// What the reminder hands to the centre.
struct UserNotification {
  bool hasActionButton = false;
  QString actionButtonTitle;
  QString otherButtonTitle;
  QString title;
  QString informativeText;
};

class myNotificationCenter : public QObject {
  Q_OBJECT
 public:
  // Activation types: nothing, a click on the body, the action button.
  enum ActivationType { None = 0, ContentsClicked = 1, ActionButtonClicked = 2 };

  explicit myNotificationCenter(QObject* parent = nullptr);
  // Posts the notification; the bus answers later with its id.
  void ScheduleNotification(const UserNotification& notification);
  // The user acted on a notification.
  void DidActivateNotification(int activationType);
  // Shown even while the tray is in front: always true.
  bool ShouldPresentNotificationInForeground() const { return true; }

  // Opens the display-profiling program; the application object sets it.
  std::function<void()> openDisplayApp;

  static constexpr const char* kActionKey = "profile-display";
  static constexpr const char* kDismissKey = "dismiss";

 private slots:
  void actionInvoked(uint id, const QString& key);
  void notificationClosed(uint id, uint reason);

 private:
  QHash<uint, bool> posted_;
};

} // namespace tray
