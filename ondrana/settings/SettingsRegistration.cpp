#include "settings/SettingsRegistration.h"

#include "core/CoreHooks.h"
#include "core/ProfilePaths.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/DisplaySelector.h"
#include "settings/MessagePresenter.h"
#include "core/ProfilesDirectory.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Only a widget application has an active window.
QWidget* activeWidgetWindow() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}

}  // namespace

void registerSettingsServices() {
  CoreHooks::warnOverActiveWindow = [](const QString& title, const QString& text) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), title, text);
  };
  CoreHooks::criticalOverActiveWindow = [](const QString& title, const QString& text) {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(), title, text);
  };
  CoreHooks::informOverActiveWindow = [](const QString& title, const QString& text) {
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(), title, text);
  };
  CoreHooks::selectedDisplayKey = [] { return DisplaySelector::instance()->selectedDisplayName(); };
  CoreHooks::activeWindow = []() -> QObject* { return activeWidgetWindow(); };
  CoreHooks::activeWindowScreen = []() -> QScreen* {
    QWidget* window = activeWidgetWindow();
    return window ? window->screen() : nullptr;
  };
  KvCT::ProfilePaths::cmykStartingProfile = [](int number) {
    const ProfilesDirectory* profiles = ProfilesDirectory::instance();
    switch (number) {
      case 1:
        return profiles->cmyk1Profile();
      case 2:
        return profiles->cmyk2Profile();
      case 3:
        return profiles->cmyk3Profile();
      default:
        return profiles->cmyk4Profile();
    }
  };
  CoreHooks::displayAdapterId = [](int displayIndex) {
    return VantorSDKWrapper::instance()->adapterIdForDisplayIndex(displayIndex);
  };
  KvCT::ProfilePaths::displayProfile = [](int display) {
    return ProfilesDirectory::instance()->defaultDisplayProfile(display);
  };
}
