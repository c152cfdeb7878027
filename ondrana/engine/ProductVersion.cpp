/*
 * Asks the colour engine for its four version numbers and build date, writes them to the debug
 * output and returns the dotted text, or an empty string when the engine function is not found.
 */
#include "engine/ProductVersion.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/EngineStrings.h"

#include <QDebug>

#include <cstdint>

QString productVersionText() {
  try {
    auto& engine = vdt::binder::vantor();
    int64_t major = 0, minor = 0, revision = 0, build = 0;
    int64_t buildDate = 0;
    engine.call(VDT_FN(KvVantorVersion), &major, &minor, &revision,
                &build, &buildDate);
    const QString text = QStringLiteral("%1.%2.%3.%4\n").arg(major).arg(minor).arg(revision).arg(build);
    qDebug().noquote() << text;
    // A zero build date means no string came back, so there is nothing to release.
    if (buildDate) {
      qDebug().noquote() << "built on:" << uniStringToText(buildDate);
      engine.call(VDT_FN(KvUniStringRelease), buildDate);
    }
    if (major == 0) qDebug().noquote() << "( Development version )";
    return text.trimmed();
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return QString();
  }
}
