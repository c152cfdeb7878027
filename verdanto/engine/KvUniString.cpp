#include "KvUniString.h"
#include "ExportedFunctions.h"

#include "Extensions.h"
#include "Vantor.h"

#include <string>
#include <vector>

KvUniString::KvUniString(FileTag, const QString& file) {
  if (file.isEmpty())
    Vantor::missing("KvUniString: no file");
  create(Extensions::UnixPath(file), false);
}

KvUniString::KvUniString(int64_t h) { handle = h; }

KvUniString::KvUniString(const QString& text, bool wide) { create(text, wide); }

KvUniString::KvUniString(const std::shared_ptr<KvUniString>& other) {
  if (!other)
    Vantor::missing("KvUniString: no string to copy");
  const int64_t h = Vantor::call(VDT_FN(KvUniStringCopy), other->getHandle());
  if (h > 0)
    handle = h;
}

KvUniString::~KvUniString() { destroy(); }

void KvUniString::create(const QString& text, bool wide) {
  int64_t h = 0;
  if (wide) {
    static_assert(sizeof(wchar_t) == 4, "the engine takes 32-bit wide characters");
    const QVector<uint> units = text.toUcs4();
    std::vector<wchar_t> w(units.begin(), units.end());
    w.push_back(0);
    h = Vantor::call(VDT_FN(KvUniStringCreateFromWide), w.data());
  } else {
    const QByteArray bytes = text.toUtf8();
    h = Vantor::call(VDT_FN(KvUniStringCreate), bytes.constData());
  }
  if (h > 0)
    handle = h;
}

QString KvUniString::GetString() const {
  const char* text = Vantor::call(VDT_FN(KvUniStringToUtf8), handle);
  return text ? QString::fromUtf8(text) : QString();
}

QString KvUniString::RefToString(int64_t h) {
  KvUniString s(h);
  if (!s.isValid())
    return QString();
  return s.GetString();
}

void KvUniString::cleanup() { Vantor::call(VDT_FN(KvUniStringRelease), handle); }
