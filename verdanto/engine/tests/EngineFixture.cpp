#include "EngineFixture.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace enginetest {
namespace {
template <typename Sig, typename... Args>
auto fake(const char* name, Args... args) {
  return vdt::binder::vantor().call<Sig>(name, args...);
}
} // namespace

void useRealEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  Vantor::LastError = 0;
}

void useFakeEngine() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FAKE_VANTOR, 1);
  vdt::binder::vantor().reset();
  fake<void()>("FakeReset");
  Vantor::LastError = 0;
}

bool engineHas(const char* name) {
  try {
    vdt::binder::vantor().symbol(name);
    return true;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return false;
  }
}

QStringList calls() {
  QStringList out;
  const int n = fake<int32_t()>("FakeCallCount");
  for (int i = 0; i < n; ++i)
    out << QString::fromUtf8(fake<const char*(int32_t)>("FakeCallAt", i));
  return out;
}

QStringList calls(const QString& name) {
  QStringList out;
  for (const QString& c : calls())
    if (c == name || c.startsWith(name + " "))
      out << c;
  return out;
}

int countOf(const QString& name) { return int(calls(name).size()); }
void setInt(const char* fn, int64_t v) { fake<void(const char*, int64_t)>("FakeSetInt", fn, v); }
void setDouble(const char* fn, double v) { fake<void(const char*, double)>("FakeSetDouble", fn, v); }
void setError(const char* fn, int64_t e) { fake<void(const char*, int64_t)>("FakeSetError", fn, e); }
void setText(const char* fn, const QString& t) {
  const QByteArray b = t.toUtf8();
  fake<void(const char*, const char*)>("FakeSetText", fn, b.constData());
}
void setDoubles(const char* fn, const std::vector<double>& v) {
  fake<void(const char*, const double*, int32_t)>("FakeSetDoubles", fn, v.data(), int32_t(v.size()));
}
void setHandles(const char* fn, const std::vector<int64_t>& v) {
  fake<void(const char*, const int64_t*, int32_t)>("FakeSetHandles", fn, v.data(), int32_t(v.size()));
}
int64_t makeColour(int32_t space, const std::vector<double>& v) {
  return fake<int64_t(int32_t, const double*, int32_t)>("FakeMakeColour", space, v.data(), int32_t(v.size()));
}
QString stringText(int64_t h) { return QString::fromUtf8(fake<const char*(int64_t)>("FakeStringText", h)); }

QString writeFakeProfile(const QString& path, const QString& description, int space, const QString& deviceClass,
                         const QString& creator) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  vdt::test::writeFile(path, QStringLiteral("FAKEPROFILE\ndesc=%1\nspace=%2\nclass=%3\ncreator=%4\nversion=67108864\n")
                                 .arg(description)
                                 .arg(space)
                                 .arg(deviceClass, creator)
                                 .toUtf8());
  return path;
}

} // namespace enginetest
