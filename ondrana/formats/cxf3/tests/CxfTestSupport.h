#pragma once
// Shared by the CxF3 document tests: the engine reached by name, colours and
// name-value maps made and read through it, a recording log stream and
// validation of written text against the CxF3 core schema.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/MultiLogger.h"
#include "TestSupport.h"
#include "core/tests/ToolkitTestSupport.h"

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

namespace cxftest {

inline vdt::binder::Library& engine() { return vdt::binder::vantor(); }

inline void useBundledEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  engine().reset();
}

inline int64_t makeColor(const std::vector<double>& values, int32_t colorSpace) {
  int64_t err = 0;
  return engine().call(VDT_FN(KvColorCreate), values.data(), int32_t(values.size()), colorSpace, 0, &err);
}

inline std::vector<double> coordinates(int64_t color, int n) {
  std::vector<double> values(size_t(n), 0.0);
  int64_t err = 0;
  engine().call(VDT_FN(KvColorGetCoordinates), color, values.data(), &err);
  return values;
}

inline int colorSpaceOf(int64_t color) {
  int64_t err = 0;
  return engine().call(VDT_FN(KvColorGetColorSpace), color, &err);
}

inline void releaseColors(const int64_t* colors, int32_t count) {
  if (colors && count > 0)
    engine().call(VDT_FN(KvReleaseChart), colors, count);
}

inline int64_t makeString(const QString& text) {
  return engine().call(VDT_FN(KvUniStringCreateFromUtf8), text.toUtf8().constData());
}

inline void releaseString(int64_t string) {
  if (string)
    engine().call(VDT_FN(KvUniStringRelease), string);
}

inline QString stringText(int64_t string) {
  const char* text = engine().call(VDT_FN(KvUniStringToUtf8), string);
  return QString::fromUtf8(text ? text : "");
}

// An engine name-value map of the pairs; the caller releases it.
inline int64_t makeMap(const QMap<QString, QString>& pairs) {
  int64_t err = 0;
  const int64_t map = engine().call(VDT_FN(KvNameValueMapCreate), &err);
  for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
    const int64_t key = makeString(it.key());
    const int64_t value = makeString(it.value());
    engine().call(VDT_FN(KvNameValueMapAddValue), map, key, value, &err);
    releaseString(key);
    releaseString(value);
  }
  return map;
}

inline QMap<QString, QString> mapPairs(int64_t map) {
  QMap<QString, QString> pairs;
  int32_t count = 0;
  int64_t err = 0;
  const int64_t* names =
      engine().call(VDT_FN(KvNameValueMapGetNames), map, &count, &err);
  const std::vector<int64_t> keys(names, names ? names + count : names);
  for (int64_t key : keys) {
    int64_t valueErr = 0;
    const int64_t value =
        engine().call(VDT_FN(KvNameValueMapGetValue), map, key, &valueErr);
    pairs.insert(stringText(key), stringText(value));
    releaseString(value);
    releaseString(key);
  }
  return pairs;
}

inline void releaseMap(int64_t map) {
  if (map)
    engine().call(VDT_FN(KvNameValueMapRelease), map);
}

// A log stream of the test's own whose texts are recorded.
struct RecordedLog {
  RecordedLog() : stream(QStringLiteral("CxfTest")) { stream.attach(&observer); }
  ~RecordedLog() { stream.detach(&observer); }
  bool has(const QString& text) const {
    for (const std::string& line : observer.texts())
      if (QString::fromStdString(line).contains(text))
        return true;
    return false;
  }
  size_t count() const { return observer.texts().size(); }
  LogStream stream;
  RecordingObserver observer;
};

// Empty when the file validates against the CxF3 core schema, else xmllint's
// complaint.
inline std::string schemaErrors(const QString& file) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty())
    return "xmllint is not installed (libxml2-utils)";
  QProcess process;
  process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(CXF3_CORE_SCHEMA), file});
  process.waitForFinished(60000);
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
    return {};
  return process.readAllStandardError().toStdString();
}

}  // namespace cxftest
