/*
 * Converts text between QString, heap-allocated UTF-8 and the colour engine's string handles,
 * reaching the engine through the binder. Who releases a result depends on the function: some hand
 * over a buffer or handle, others free their temporary copy themselves.
 */
#include "core/EngineStrings.h"
#include "ExportedFunctions.h"

#include "Binder.h"

#include <cstring>
#include <memory>

char* toNewUtf8(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  char* copy = new char[size_t(utf8.size()) + 1];
  // The extra zeroed byte ends the string; "é" is two bytes in UTF-8, so three are allocated.
  std::memset(copy, 0, size_t(utf8.size()) + 1);
  std::memcpy(copy, utf8.constData(), size_t(utf8.size()));
  return copy;
}

char* toNewUtf8String(const QString& text) { return toNewUtf8(text); }

int64_t createUniString(const QString& text) {
  // The engine copies what it needs; the copy is ours to free.
  std::unique_ptr<char[]> utf8(toNewUtf8(text));
  return vdt::binder::vantor().call(VDT_FN(KvUniStringCreate), utf8.get());
}

int64_t createUniStringFromText(const QString& text) { return createUniString(text); }

QString uniStringToText(int64_t handle) {
  if (handle == 0)
    return QString();
  auto& engine = vdt::binder::vantor();
  char* copy = engine.call(VDT_FN(KvUniStringCopyCStringData), handle);
  if (!copy)
    return QString();
  // fromUtf8 makes its own copy, so it has to run before the engine's buffer is released.
  const QString text = QString::fromUtf8(copy);
  engine.call(VDT_FN(KvUniCStringRelease), copy);
  return text;
}

QString textFromUtf8(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

const char* copyUniStringCString(int64_t handle) {
  return vdt::binder::vantor().call(VDT_FN(KvUniStringCopyCString), handle);
}
