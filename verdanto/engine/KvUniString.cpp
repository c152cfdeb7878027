/*
 * Owns one engine string handle, made from program text, a file path, a copy or a handle taken
 * over. Text comes back through GetString, or through RefToString for handles the engine returned.
 */
#include "KvUniString.h"
#include "ExportedFunctions.h"

#include "EngineFace.h"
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
  // A copy that yields no positive handle leaves the new object without a string.
  if (h > 0)
    handle = h;
}

KvUniString::~KvUniString() { destroy(); }

void KvUniString::create(const QString& text, bool wide) {
  if (const int64_t h = wide ? vdt::engine::newWideString(text) : vdt::engine::newString(text))
    handle = h;
}

QString KvUniString::GetString() const { return vdt::engine::utf8Text(handle); }

QString KvUniString::RefToString(int64_t h) {
  // The local object releases the handle on return, after the text has been read, so the caller
  // must not use or release it again.
  KvUniString s(h);
  if (!s.isValid())
    return QString();
  return s.GetString();
}

void KvUniString::cleanup() { Vantor::call(VDT_FN(KvUniStringRelease), handle); }
