#pragma once
// The module Preferences: the user's preferences and the skin defaults, the
// two preference files of the process.

#include "PreferenceFile.h"

#include <QString>
#include <memory>

namespace Preferences {

// The current user preferences; null until Initialize ran with a name.
extern std::shared_ptr<PreferenceFile> userPrefs;
// The skin defaults ("defaults/defaults.xml" in the resources); read only.
extern std::shared_ptr<PreferenceFile> GUI;

// The current files, raising MissingObjectException before Initialize.
PreferenceFile& user();
PreferenceFile& gui();

// The user preferences file of a name: name + ".xml" in the preferences folder.
QString userPrefsPath(const QString& name);
QString skinDefaultsPath();

// Makes userPrefs from name + ".xml" in the user's preferences folder and GUI
// from the skin defaults; an empty name changes nothing.
void Initialize(const QString& name);
// Writes userPrefs to its file; nothing without one. Raises
// SaveFailedException (the old file stays) when the file cannot be written.
void saveUserPrefs();

} // namespace Preferences
