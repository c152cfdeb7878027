#include "checkTimer.h"

#include "GuardedApplication.h"
#include "TrayApp.h"

namespace tray {

checkTimer::checkTimer(QObject* parent) : QTimer(parent) {
  connect(this, &QTimer::timeout, this, &checkTimer::Event_Action);
}

void checkTimer::Event_Action() {
  // A check that fails is reported and the timer goes on: the next tick
  // checks again.
  if (App* app = App::instance())
    vdt::desktop::GuardedApplication::guarded([app] { app->CheckProfiles(); }, QStringLiteral("profile check"));
}

} // namespace tray
