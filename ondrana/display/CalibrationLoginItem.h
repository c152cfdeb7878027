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

// While a measuring run shows a screen through the linear stand-in profile,
// the profile the screen wore before is kept beside the screens' profiles
// (an empty file when it wore none), so that a start or a login after a run
// that died can put it back. The stand-in alone needs no entry: a screen
// whose record is empty counts as wearing no profile.
QString profileBeforeRunPath(const QString& screenProfile);
// Keeps what the screen wears now, unless a record is already kept: the
// run's first stand-in is the one whose "before" counts. False when it
// cannot be written.
bool recordProfileBeforeRun(const QString& screenProfile);
// Keeps that profile file as the one to put back, over any record kept: a
// preview of another profile shows the screen what it does not wear for
// good. False when it cannot be written.
bool recordProfileToPutBack(const QString& screenProfile, const QString& profile);
// The run is over: its record goes.
void forgetProfileBeforeRun(const QString& screenProfile);
// Every connected screen with a record gets the recorded profile back,
// curves and all, or none when it had none; the records go. One text per
// screen that could not be put back.
QStringList putBackProfilesBeforeRuns();
// Keeps the entry, starting the loader beside `programFile`, while a profile
// is installed for any screen (connected or not) or a measuring run keeps a
// record, and removes it with the last of them. Empty on success, else why the entry is not as it should be.
QString update(const QString& programFile);
// Installs the installed profile of every connected screen again; one text
// per screen whose profile or curves did not take.
QStringList loadInstalledProfiles();

} // namespace CalibrationLoginItem
