#pragma once
// Puts a display back as it was around a measuring run: its curves through
// the monitor settings object, then its profile installed and activated.

#include <QString>

// `earlierCurves` puts back the monitor settings saved before the run
// (true) or after it (false); monitors without settings of their own pass.
// An empty path is an error. True when no step failed; otherwise false with
// every step's message, one after the other, in `errorOut`.
bool restoreLutsAndActivateProfile(const QString& profilePath, int displayIndex, bool earlierCurves,
                                   QString& errorOut);
