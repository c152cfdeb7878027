/*
 * Keeps one engine string handle per object and converts between it and QString. The constructors
 * that take text or a file make a new handle through create, the others adopt or copy one, and the
 * destructor gives it up.
 */
#include "kvUniString.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "EngineFace.h"
#include "Errors.h"
#include "Extensions.h"

#include <vector>

namespace tray {

namespace {
vdt::binder::Library& engine() { return vdt::binder::vantor(); }
} // namespace

kvUniString::kvUniString(const QString& text, bool wide) { create(text, wide); }

// On a zero result the handle keeps its earlier value, so a refusal raises no error and has to be
// noticed through isValid.
void kvUniString::create(const QString& text, bool wide) {
  if (const int64_t h = wide ? vdt::engine::newWideString(text) : vdt::engine::newString(text))
    handle = h;
}

kvUniString::kvUniString(int64_t h) { handle = h; }

kvUniString::kvUniString(const std::shared_ptr<kvUniString>& other) {
  if (!other)
    throw vdt::shell::MissingObjectException("kvUniString: no string to copy");
  const int64_t h = engine().call(VDT_FN(KvUniStringCopy), other->getHandle());
  if (h > 0)
    handle = h;
}

kvUniString::kvUniString(FileTag, const QString& file) {
  if (file.isEmpty())
    throw vdt::shell::MissingObjectException("kvUniString: no file");
  create(Extensions::UnixPath(file), false);
}

kvUniString::~kvUniString() { destroy(); }

QString kvUniString::GetString() const {
  // The copy stays the engine's: it is read at once and not freed here.
  const char* text = engine().call(VDT_FN(KvUniStringCopyCString), handle);
  // fromUtf8 copies the bytes, so the result no longer depends on the engine's buffer.
  return text ? QString::fromUtf8(text) : QString();
}

// The local string takes ownership, so the caller must not use or release the handle after this
// call.
QString kvUniString::RefToString(int64_t h) {
  kvUniString s(h);
  return s.isValid() ? s.GetString() : QString();
}

void kvUniString::cleanup() { engine().call(VDT_FN(KvUniStringRelease), handle); }

} // namespace tray
