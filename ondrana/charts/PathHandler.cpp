/*
 * Keeps a table from name to folder and builds file paths from it. The local static is only this
 * module's candidate: pathTable uses whatever address CrossLibraryLinker hands back for
 * "PathHandler", so the table type must agree in all modules.
 */
#include "charts/PathHandler.h"

#include "settings/CrossLibraryLinker.h"

#include <QFileInfo>

#include <map>

namespace {
using PathTable = std::map<QByteArray, QString>;

PathTable& pathTable() {
  static PathTable own;
  return *static_cast<PathTable*>(CrossLibraryLinker::mappedValue("PathHandler", &own));
}

QString linkTargetOr(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() ? info.symLinkTarget() : path;
}
} // namespace

namespace PathHandler {

void setPath(const QByteArray& name, const QString& folder) { pathTable()[name] = linkTargetOr(folder); }

QString path(const QByteArray& name) {
  const PathTable& table = pathTable();
  const auto it = table.find(name);
  return it == table.end() ? QString() : it->second;
}

// With "/a/img" stored, "x.png" gives "/a/img/x.png"; an unknown name leaves the file name as
// given.
QString filePath(const QByteArray& name, const QString& fileName) {
  const QString folder = path(name);
  return linkTargetOr(folder.isEmpty() ? fileName : folder + QLatin1Char('/') + fileName);
}

} // namespace PathHandler
