#pragma once
// The user's desktop folder, beside the other standard folders.

#include <QString>

namespace vdt::desktop {

// The XDG desktop folder (XDG_DESKTOP_DIR of the user's folder settings,
// else ~/Desktop); not made.
QString desktopFolder();

} // namespace vdt::desktop
