#include "ProductVersion.h"

#include "Binder.h"
#include "EngineStrings.h"

#include <QDebug>

#include <cstdint>

QString productVersionText() {
  try {
    auto& engine = vdt::binder::vantor();
    int64_t major = 0, minor = 0, revision = 0, build = 0;
    int64_t buildDate = 0;
    engine.call<void(int64_t*, int64_t*, int64_t*, int64_t*, int64_t*)>("KvVantorVersion", &major, &minor, &revision,
                                                                          &build, &buildDate);
    if (buildDate) {
      qDebug().noquote() << "Vantor build date:" << uniStringToText(buildDate);
      engine.call<uint8_t(int64_t)>("KvUniStringRelease", buildDate);
    }
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(revision).arg(build).trimmed();
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return QString();
  }
}
