#include "settings/SettingsRegistration.h"

#include "core/CoreHooks.h"
#include "settings/MessagePresenter.h"

#include <QApplication>

void registerSettingsServices() {
  CoreHooks::warnOverActiveWindow = [](const QString& title, const QString& text) {
    MessagePresenter::warning(QApplication::activeWindow(), title, text);
  };
}
