#pragma once
// The frame a window manager draws round a window, known to the window's
// widget as soon as the manager draws it. A widget reads its frame again only
// when it is moved or resized; a manager that frames a window without moving
// its content (a window placed by its content, a manager started or
// restarted while the window shows) would otherwise leave the widget with the
// frame it had before, none, until the user moves it.

class QApplication;

namespace vdt::desktop {

// From now on, on an X server, every top-level widget hears of a new frame
// as of a move, its frame geometry already the new one. Elsewhere nothing.
void learnWindowFrames(QApplication& app);

} // namespace vdt::desktop
