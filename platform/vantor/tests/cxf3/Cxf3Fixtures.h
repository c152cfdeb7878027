#pragma once
// Helpers of the CxF3 tests: owned streams and strings, colours with
// spectral ranges and locations, the text of a stream, and validation of
// a text against the tests' core schema with xmllint.

#include "../TestHelpers.h"
#include "TestSupport.h"
#include "VantorProfiling.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantor::test {

struct OwnedStream {
  OwnedStream() {
    int64_t err = -1;
    h = KvCxf3OpenStream(&err);
    EXPECT_EQ(err, 0);
  }
  ~OwnedStream() { KvCxf3CloseStream(h, nullptr); }
  KvHandle h = 0;
};

// Takes an engine string over; "" for 0.
inline std::string takeText(KvHandle s) { return s ? take(s) : std::string(); }

inline std::string streamText(KvHandle stream) {
  const char* text = nullptr;
  int64_t length = 0, err = -1;
  EXPECT_EQ(KvCxf3WriteStream(stream, &text, &length, &err), 1);
  EXPECT_EQ(err, 0);
  return text ? std::string(text, static_cast<size_t>(length)) : std::string();
}

inline KvHandle spectrum(std::vector<double> v, double start = 380, double interval = 10, bool emissive = false) {
  KvHandle c = color(KV_CS_SPECTRAL, std::move(v));
  int64_t err = 0;
  KvColorSetSpectralParams(c, start, interval, &err);
  if (emissive)
    KvColorSetEmmisive(c, 1, &err);
  return c;
}

inline std::vector<double> ramp(int n, double first, double step) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i)
    v.push_back(first + step * i);
  return v;
}

// Adds a "Location" user map (Row, Column) to a colour.
inline void locate(KvHandle c, int row, int column) {
  int64_t err = 0;
  KvHandle map = KvNameValueMapCreate(&err);
  Str rowKey("Row"), rowValue(std::to_string(row)), colKey("Column"), colValue(std::to_string(column));
  KvNameValueMapAddValue(map, rowKey.h, rowValue.h, &err);
  KvNameValueMapAddValue(map, colKey.h, colValue.h, &err);
  Str key("Location");
  KvColorAddUserMap(c, key.h, map, &err);
  KvNameValueMapRelease(map);
}

inline std::string userMapValue(KvHandle c, const char* mapName, const char* key) {
  int64_t err = 0;
  Str name(mapName);
  KvHandle map = KvColorGetUserMap(c, name.h, &err);
  if (err != 0 || map == 0)
    return "<none>";
  Str k(key);
  KvHandle v = KvNameValueMapGetValue(map, k.h, &err);
  KvNameValueMapRelease(map);
  return err == 0 ? take(v) : "<none>";
}

// A name-value map of the pairs, in their order.
inline KvHandle attributeMap(const std::vector<std::pair<std::string, std::string>>& pairs) {
  int64_t err = 0;
  KvHandle map = KvNameValueMapCreate(&err);
  for (const auto& [n, v] : pairs) {
    Str name(n), value(v);
    KvNameValueMapAddValue(map, name.h, value.h, &err);
  }
  return map;
}

inline void releaseAll(const KvHandle* colors, int32_t count) {
  if (colors)
    KvReleaseChart(colors, count);
}

// Empty when the text validates, else xmllint's complaint.
inline std::string schemaErrors(const std::string& text) {
  const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
  if (xmllint.isEmpty())
    return "xmllint is not installed (libxml2-utils)";
  const QString dir = vdt::test::makeTempFolder(QStringLiteral("cxf3"));
  const QString file = dir + QStringLiteral("/doc.cxf");
  vdt::test::writeFile(file, QByteArray::fromStdString(text));
  QProcess p;
  p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(VANTOR_CXF3_SCHEMA), file});
  p.waitForFinished(60000);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
    return {};
  return p.readAllStandardError().toStdString();
}

inline std::string goldenText(const char* name) {
  QFile f(QStringLiteral(VANTOR_CXF3_GOLDEN_DIR "/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll().toStdString();
}

}  // namespace vantor::test
