/*
 * Maps keys to resource folders in a table whose address comes from CrossLibraryLinker; the local
 * static is just the candidate handed to it.
 */
#include "ResourcePaths.h"

#include "CrossLibraryLinker.h"

#include <QFileInfo>

#include <map>
#include <string>

namespace {
using ResourcePathTable = std::map<std::string, QString>;

ResourcePathTable& resourcePathTable() {
  static ResourcePathTable own;
  return *static_cast<ResourcePathTable*>(CrossLibraryLinker::mappedValue("ResourcePathTable", &own));
}
} // namespace

void registerResourcePath(const char* key, const QString& folder) {
  const QFileInfo info(folder);
  // A null key is filed under the empty string, because std::string cannot be built from null; the
  // lookup below does the same.
  resourcePathTable()[key ? key : ""] = info.isSymLink() ? info.symLinkTarget() : folder;
}

QString registeredResourcePath(const char* key) {
  const ResourcePathTable& table = resourcePathTable();
  const auto it = table.find(key ? key : "");
  return it == table.end() ? QString() : it->second;
}
