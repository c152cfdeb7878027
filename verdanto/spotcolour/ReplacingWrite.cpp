#include "ReplacingWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace ReplacingWrite {

bool writeReplacing(const QString& file, const std::function<bool(const QString& part)>& write) {
  QTemporaryFile part(file + QStringLiteral(".XXXXXX"));
  if (!part.open())
    return false;
  const QString partName = part.fileName();
  part.close();
  // The replacement keeps the access rights of the file it replaces; a new
  // file gets the usual ones, not those of a private temporary file.
  const QFileDevice::Permissions rights =
      QFileInfo::exists(file) ? QFile::permissions(file)
                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const bool ok = write(partName) && QFileInfo::exists(partName) && QFile::setPermissions(partName, rights) &&
                  std::rename(QFile::encodeName(partName).constData(), QFile::encodeName(file).constData()) == 0;
  // After a successful rename the temporary object has nothing left to remove.
  return ok;
}

}  // namespace ReplacingWrite
