#pragma once
// Points the binder at the real engine or at the recording stand-in, and reads
// the stand-in's record of calls.

#include "KvColorRef.h"
#include "Vantor.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace enginetest {

// Loads the real libVantor.so of the build.
void useRealEngine();
// Loads the recording stand-in, with an empty record.
void useFakeEngine();
// Whether the loaded engine exports the function.
bool engineHas(const char* name);

// ---- Stand-in control ----
QStringList calls();
// The calls whose line starts with the name followed by a blank or the end.
QStringList calls(const QString& name);
int countOf(const QString& name);
void setInt(const char* fn, int64_t v);
void setDouble(const char* fn, double v);
void setError(const char* fn, int64_t e);
void setText(const char* fn, const QString& text);
void setDoubles(const char* fn, const std::vector<double>& v);
void setHandles(const char* fn, const std::vector<int64_t>& v);
int64_t makeColour(int32_t space, const std::vector<double>& v);
QString stringText(int64_t handle);
// A stand-in profile file.
QString writeFakeProfile(const QString& path, const QString& description, int space = 9,
                         const QString& deviceClass = "prtr", const QString& creator = "kvcm");

// A Lab colour.
inline KvColorRefPtr lab(double L, double a, double b) {
  return std::make_shared<KvColorRef>(QVector<double>{L, a, b}, Vantor::kvColorSpaceLab);
}

class RealEngine : public ::testing::Test {
 protected:
  void SetUp() override { useRealEngine(); }
};
class FakeEngine : public ::testing::Test {
 protected:
  void SetUp() override { useFakeEngine(); }
};

} // namespace enginetest
