#pragma once
// Dialogs in front of the window they are opened from. A dialog opened
// without an owner (a library's page set-up, a file dialog or message box
// given no parent) is otherwise a window of its own: a window manager may
// raise the window it blocks over it at the next click there, and the hidden
// dialog keeps the keyboard. When a dialog closes, the keyboard goes back to
// the window it was opened from. Where no window manager frames windows, a
// dialog draws a border of its own.

class QApplication;
class QWidget;

namespace vdt::desktop {

// The window a dialog is opened from: the active window, else (between two
// dialogs of one command, when the first has closed and no window is active
// yet) the first shown top-level window that is no dialog.
QWidget* openerOf(const QWidget* dialog);

// Stacks a dialog that has no owner above the window it is opened from, and
// hands it the keyboard once it shows.
void standInFrontOfOpener(QWidget* dialog);

// From now on every dialog the application shows stands in front of the
// window it is opened from, and gives the keyboard back when it closes.
void keepDialogsInFront(QApplication& app);

} // namespace vdt::desktop
