#pragma once
// The user's folders on a Linux desktop (XDG base directories).

#include <QString>
#include <QStringList>

namespace vdt::desktop {

QString homeFolder();
// Preferences: $XDG_CONFIG_HOME, else ~/.config.
QString preferencesFolder();
// Application support: $XDG_DATA_HOME, else ~/.local/share.
QString applicationSupportFolder();
// The XDG documents folder.
QString documentsFolder();
// Logs: $XDG_STATE_HOME, else ~/.local/state.
QString logsFolder();
// Caches: $XDG_CACHE_HOME, else ~/.cache.
QString cacheFolder();
// Per-user runtime folder for locks and sockets: $XDG_RUNTIME_DIR, else a
// private folder of this user under the cache folder.
QString runtimeFolder();
// The autostart folder of login items: <preferences>/autostart.
QString autostartFolder();
// System ICC profile folders, most general first; VDT_SYSTEM_ICC_FOLDER
// (an absolute path) replaces them by that one folder.
QStringList systemIccFolders();
// The user's ICC profile folder, where user profiles are installed.
QString userIccFolder();

// Creates the folder (and its parents) when missing; true when it exists.
bool ensureFolder(const QString& path);

} // namespace vdt::desktop
