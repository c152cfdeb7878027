#pragma once
// Where a test keeps a picture of what it drew for a person to look at.

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "TestSupport.h"

namespace vdt::test {

// Under the test's private home (`name` may hold a folder), so that tests
// side by side never share a file and nothing is left behind.
inline QString picturePath(const QString& name) {
  const QString path = homeFolder() + QStringLiteral("/pictures/") + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  return path;
}

} // namespace vdt::test
