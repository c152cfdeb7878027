#include "MarluneLibrary.h"

#include "Extensions.h"

#include <QDir>
#include <QFileInfo>

namespace MarluneLibrary {

QString getMarluneUserFolder(const QString& name) {
  if (name.isEmpty())
    return QString();
  const QString folder = Extensions::GetSupportFolder(QStringLiteral("VIZi3")) + QStringLiteral("/Libraries/") + name;
  // A folder that cannot be made simply lists nothing to its callers.
  QDir().mkpath(folder);
  return folder;
}

QString getCustomFandeckFolder() { return getMarluneUserFolder(QStringLiteral("Decks")); }

QList<std::shared_ptr<ColourCollection>> getColourCollections() {
  QList<std::shared_ptr<ColourCollection>> result;
  const QDir folder(getMarluneUserFolder(QStringLiteral("spot")));
  const QFileInfoList items = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& item : items)
    if (item.fileName().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
      result.append(std::make_shared<ColourCollection>(item));
  return result;
}

std::shared_ptr<ColourCollection> getProfileViewerColourCollection() {
  const QString folder = getMarluneUserFolder(QStringLiteral("ProfileViewer"));
  return std::make_shared<ColourCollection>(QFileInfo(folder + QStringLiteral("/Colors.xml")));
}

namespace {

// The books stay open for the whole run. The list is never destroyed, so no
// deck is closed at exit after the library binding has gone.
QVector<FandeckPtr>& fandecks = *new QVector<FandeckPtr>;
bool hasLoaded = false;

}  // namespace

const QVector<FandeckPtr>& loadFandecks() {
  if (hasLoaded)
    return fandecks;
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    return fandecks;
  const QDir library(resources + QStringLiteral("/library"));
  if (!library.exists())
    return fandecks;
  // Opened into a list of their own: a failure part-way keeps none of them,
  // so a later call does not list the first books twice.
  QVector<FandeckPtr> opened;
  const QFileInfoList items = library.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& item : items) {
    const QString name = item.fileName();
    if (name.endsWith(QLatin1String(".deck"), Qt::CaseInsensitive) && !name.startsWith(QLatin1Char('_')))
      opened << std::make_shared<Fandeck>(item.absoluteFilePath(), false);
  }
  fandecks = opened;
  hasLoaded = true;
  return fandecks;
}

}  // namespace MarluneLibrary
