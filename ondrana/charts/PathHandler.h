#pragma once
// Program folders by name, so library code finds them without knowing where
// the program was installed ("IMAGES" holds the bundle's image folder). The
// table is reached through CrossLibraryLinker, so every module sees the same
// entries; entries are never removed.

#include <QByteArray>
#include <QString>

namespace PathHandler {
// Stores the folder under the name, replacing what the name held; a folder
// that is a symbolic link is stored as its target.
void setPath(const QByteArray& name, const QString& folder);
// The folder stored under the name; empty when none is (nothing is added).
QString path(const QByteArray& name);
// The file in the named folder ("/" joins them unless the folder is empty);
// a file that is a symbolic link gives its target.
QString filePath(const QByteArray& name, const QString& fileName);
} // namespace PathHandler
