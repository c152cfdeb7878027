/*
 * Finds the resource folder that belongs to the user's region. loadCurrentRegion() has to run
 * first, because getConfigurationFolder() returns an empty path while currentRegion is blank.
 */
#include "ConfigurationUtilities.h"

#include "Extensions.h"
#include "Preferences.h"

#include <QDir>
#include <QFileInfo>

namespace ConfigurationUtilities {

QString currentRegion;

void loadCurrentRegion() {
  const QString region = Preferences::user().StringValue(QStringLiteral("userregion"));
  currentRegion = region.trimmed().isEmpty() ? QStringLiteral("EU") : region;
}

QString getConfigurationFolder() {
  if (currentRegion.trimmed().isEmpty())
    return QString();
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return QString();
  const QDir versions(resources + QStringLiteral("/versions"));
  if (!versions.exists())
    return QString();
  // The listing order of the folder, by name, files and folders alike.
  const QFileInfoList items =
      versions.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& item : items) {
    // With region "EU" a folder "2 eu x" matches on its second word. Two blanks in a row yield an
    // empty second word, so such a name does not match.
    const QStringList words = item.fileName().split(QLatin1Char(' '));
    if (words.size() < 2)
      continue;
    // A plain file with a matching name is passed over and the search goes on; among several
    // matching folders the first by name wins.
    if (words.at(1).compare(currentRegion, Qt::CaseInsensitive) == 0 && item.isDir())
      return item.absoluteFilePath();
  }
  return QString();
}

} // namespace ConfigurationUtilities
