/*
 * Asks Qt for the desktop folder and returns it unchanged.
 */
#include "DesktopFolder.h"

#include <QStandardPaths>

namespace vdt::desktop {

QString desktopFolder() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

} // namespace vdt::desktop
