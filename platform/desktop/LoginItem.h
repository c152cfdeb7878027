#pragma once
// Login items: XDG autostart entries in <preferences>/autostart/<name>.desktop.

#include <QString>
#include <QStringList>

namespace vdt::desktop {

struct LoginItem {
  QString name;         // file name without ".desktop"; letters, digits, ".", "_", "-"
  QString displayName;  // Name= of the entry
  QString program;      // absolute path of the program to start
  QStringList arguments;
};

QString loginItemPath(const QString& name);
// Writes the entry atomically; false when it cannot be written.
bool installLoginItem(const LoginItem& item);
bool removeLoginItem(const QString& name);
bool isLoginItemInstalled(const QString& name);

// Quotes one argument for an Exec= line as the desktop-entry rules ask.
QString quoteExecArgument(const QString& argument);

} // namespace vdt::desktop
