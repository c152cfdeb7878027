#include "checkTimer.h"

#include "TrayApp.h"

namespace tray {

checkTimer::checkTimer(QObject* parent) : QTimer(parent) {
  connect(this, &QTimer::timeout, this, &checkTimer::Event_Action);
}

void checkTimer::Event_Action() {
  if (App* app = App::instance())
    app->CheckProfiles();
}

} // namespace tray
