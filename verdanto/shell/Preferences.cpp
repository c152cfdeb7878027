/*
 * Keeps the two preference files of the process in shared pointers and hands them out by
 * reference. Initialize has to run with a name first: until then user and gui raise, while
 * saveUserPrefs does nothing. A later Initialize with a name replaces both objects, so a reference
 * taken before it must not be used after it.
 */
#include "Preferences.h"

#include "Errors.h"
#include "Extensions.h"
#include "Folders.h"

namespace Preferences {

std::shared_ptr<PreferenceFile> userPrefs;
std::shared_ptr<PreferenceFile> GUI;

PreferenceFile& user() {
  if (!userPrefs)
    throw vdt::shell::MissingObjectException("the user preferences are not open");
  return *userPrefs;
}

PreferenceFile& gui() {
  if (!GUI)
    throw vdt::shell::MissingObjectException("the skin defaults are not open");
  return *GUI;
}

QString userPrefsPath(const QString& name) {
  return vdt::desktop::preferencesFolder() + QLatin1Char('/') + name + QStringLiteral(".xml");
}

QString skinDefaultsPath() {
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return QString();
  return resources + QStringLiteral("/defaults/defaults.xml");
}

void Initialize(const QString& name) {
  if (name.isEmpty())
    return;
  userPrefs = std::make_shared<PreferenceFile>(userPrefsPath(name));
  const QString defaults = skinDefaultsPath();
  // Without a resources folder the skin defaults hold nothing: every getter
  // gives its missing-key result.
  GUI = std::make_shared<PreferenceFile>(defaults);
}

void saveUserPrefs() {
  if (userPrefs)
    userPrefs->Save();
}

} // namespace Preferences
