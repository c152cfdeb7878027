#pragma once
// The module Utilities: the confirmation dialog and the list of open windows.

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

} // namespace Utilities
