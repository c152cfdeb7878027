#include "MarluneLibrary.h"

#include "Extensions.h"

#include <QDir>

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

}  // namespace MarluneLibrary
