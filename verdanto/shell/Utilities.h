#pragma once
// The module Utilities: the confirmation dialog, the list of open windows and
// the message for a file that is no readable profile.

#include <QList>
#include <QString>

class QWidget;

namespace Utilities {

// Asks to confirm an action that cannot be undone; true only for OK. Cancel
// is the default button, so Return and Escape both answer false. With a
// window the dialog is modal to it, otherwise to the application.
bool Confirm(const QString& message, QWidget* window = nullptr);

// The open windows of the program in the order they first appeared
// (index 0 the oldest), as the application's window list.
QList<QWidget*> openWindows();
// Starts numbering windows as they are shown (the application object calls it).
void trackWindows();

// What the user is told when a chosen file cannot be opened as an ICC
// profile (missing, damaged, cut short or no profile at all), naming it.
QString unreadableProfileMessage(const QString& file);

} // namespace Utilities
