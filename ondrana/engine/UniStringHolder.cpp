/*
 * Keeps a text as a QString and converts it on request to an engine string or to UTF-8; a missing
 * engine function leads to an empty text or a zero handle, not to an exception.
 */
#include "UniStringHolder.h"

#include "Binder.h"

#include <cwchar>

UniStringHolder::UniStringHolder(const QString& text) : text_(text) {}

UniStringHolder::UniStringHolder(int64_t engineString) {
  if (!engineString)
    return;
  try {
    const wchar_t* wide = vdt::binder::vantor().call<const wchar_t*(int64_t)>("KvUniStringToWide", engineString);
    if (wide)
      text_ = QString::fromWCharArray(wide, int(std::wcslen(wide)));
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // Without the engine there is no text to take.
  }
}

UniStringHolder::~UniStringHolder() { releaseHandle(); }

void UniStringHolder::releaseHandle() {
  if (!handle_)
    return;
  try {
    vdt::binder::vantor().call<uint8_t(int64_t)>("KvUniStringRelease", handle_);
  } catch (const vdt::binder::FunctionNotFoundException&) {
  }
  // Zeroed so that the next release, from handle() or the destructor, cannot free the string
  // twice.
  handle_ = 0;
}

int64_t UniStringHolder::handle() {
  // The old string goes first, so a handle from an earlier call is dead even if making the new one
  // fails.
  releaseHandle();
  const QByteArray text = text_.toUtf8();
  try {
    handle_ = vdt::binder::vantor().call<int64_t(const char*)>("KvUniStringCreate", text.constData());
  } catch (const vdt::binder::FunctionNotFoundException&) {
    handle_ = 0;
  }
  return handle_;
}

const char* UniStringHolder::utf8() {
  utf8_ = text_.toUtf8();
  return utf8_.constData();
}
