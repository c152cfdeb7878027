#pragma once
// Opening, revealing and trashing files. Paths reach other programs only as
// single arguments of an argument vector, never through a shell.

#include <QString>
#include <QStringList>

namespace vdt::desktop {

struct Command {
  QString program;
  QStringList arguments;
};

// Opens a file or folder with the user's default application.
bool openPath(const QString& path);
// Opens a web or mail address with the user's default application.
bool openAddress(const QString& address);

// The command that shows a file selected in the file manager (the
// FileManager1 interface over D-Bus).
Command revealCommand(const QString& path);
// Shows the file in the file manager; when that cannot be started, opens the
// folder that holds it.
bool revealPath(const QString& path);

// Moves a file or folder to the Trash; false when it cannot.
bool moveToTrash(const QString& path);

// Renames a file that does not read as it should to "<name>.unreadable-<UTC
// time>" beside it ("-2", "-3", ... added when that name is taken),
// unchanged, so that what the user had in it is kept. The new path, or empty
// when the file cannot be moved.
QString moveAside(const QString& path);

// Starts a program detached from this one, with an argument vector.
bool startDetached(const Command& command);

} // namespace vdt::desktop
