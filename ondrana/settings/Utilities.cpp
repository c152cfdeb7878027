#include "Utilities.h"

#include "Binder.h"

#include <QStringList>

#include <cstdint>
#include <exception>

namespace {
int versionParts[4] = {1, 0, 0, 0};
} // namespace

void Utilities::setApplicationVersion(const QString& version) {
  const QStringList sections = version.split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int value = sections.value(i).toInt(&ok, 10);
    versionParts[i] = ok ? value : 0;
  }
}

void Utilities::setApplicationVersionNumbers(int major, int minor, int patch, int build) {
  versionParts[0] = major;
  versionParts[1] = minor;
  versionParts[2] = patch;
  versionParts[3] = build;
}

QString Utilities::applicationShortVersion() {
  return QStringLiteral("%1.%2.%3").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]);
}

QString Utilities::applicationVersion() {
  return QStringLiteral("%1.%2.%3.%4").arg(versionParts[0]).arg(versionParts[1]).arg(versionParts[2]).arg(versionParts[3]);
}

void Utilities::pumpDeviceEvents() {
  try {
    vdt::binder::korvelDevice().call<int64_t()>("KvDeviceCenterRunLoopOnce");
  } catch (const std::exception&) {
  }
}
