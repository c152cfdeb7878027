/*
 * Answers one look-up by reading the whole list into memory and comparing it line by line, so a
 * changed file counts from the next call on.
 */
#include "display/DDCBlockedDisplays.h"

#include "core/FolderUtils.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

bool DDCBlockedDisplays::load(const QString& displayName) {
  QFile file(FolderUtils::instance()->productDataFolder() + QDir::separator() +
             QStringLiteral("DDC-BlockedDisplays.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream in(&file);
  QStringList names;
  while (!in.atEnd())
    names << in.readLine();
  return names.contains(displayName);
}
