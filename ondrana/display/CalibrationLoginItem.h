#pragma once
// The display calibration at the next login. A new session starts with
// linear video-card curves and no profile announced on the X root window, so
// while a display profile is installed an autostart entry of the desktop
// starts the bundle's calibration loader, which installs each connected
// screen's profile again as the program installed it, curves and all.

#include <QString>
#include <QStringList>

namespace CalibrationLoginItem {

// The entry: <autostart folder>/com.korvel.VerdantoDisplay.LoadCalibration.desktop.
inline constexpr const char* kName = "com.korvel.VerdantoDisplay.LoadCalibration";
// The loader, in the bundle's Contents/MacOS beside the program.
inline constexpr const char* kLoaderFile = "load-calibration";

QString loaderProgram(const QString& programFile);
// Keeps the entry, starting the loader beside `programFile`, while a profile
// is installed for any screen (connected or not), and removes it with the
// last one. Empty on success, else why the entry is not as it should be.
QString update(const QString& programFile);
// Installs the installed profile of every connected screen again; one text
// per screen whose profile or curves did not take.
QStringList loadInstalledProfiles();

} // namespace CalibrationLoginItem
