#pragma once
// Puts a display back as it was around a measuring run: its curves through
// the monitor settings object, then its profile installed and activated.

#include <QString>

// `earlierCurves` picks the curves the monitor kept from before the run
// (true) or the new profile's (false); only monitors with curves of their
// own keep them apart. An empty path is an error. True when no step failed;
// otherwise false with every step's message in `errorOut`.
bool restoreLutsAndActivateProfile(const QString& profilePath, int displayIndex, bool earlierCurves,
                                   QString& errorOut);
