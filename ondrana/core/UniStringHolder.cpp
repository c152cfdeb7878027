/*
 * Keeps one Qt text and turns it on request into an engine string, UTF-8 bytes or wide characters.
 * The constructors set only the text; handle() makes the engine string and releases the one before
 * it, so a holder owns at most one. FunctionNotFoundException is caught at each engine call here
 * and leaves an empty text or a 0 handle.
 */
#include "core/UniStringHolder.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "EngineFace.h"

#include <cwchar>

namespace {
std::vector<wchar_t> wideCopy(const QString& text) {
  std::vector<wchar_t> buffer(size_t(text.size()) + 1, L'\0');
  // toWCharArray writes no terminator and, where wchar_t has 32 bits, merges surrogate pairs: a
  // single such pair has size 2 but gives 1 unit, so the buffer shrinks from 3 to 2.
  const int written = text.toWCharArray(buffer.data());
  buffer.resize(size_t(written) + 1);
  buffer[size_t(written)] = L'\0';
  return buffer;
}
} // namespace

UniStringHolder::UniStringHolder(const QString& text) : text_(text) {}

UniStringHolder::UniStringHolder(int64_t engineString) {
  if (!engineString)
    return;
  try {
    text_ = vdt::engine::wideText(engineString);
  } catch (const vdt::binder::FunctionNotFoundException&) {
    // Without the engine there is no text to take.
  }
}

UniStringHolder::UniStringHolder(const wchar_t* wideText) {
  if (wideText)
    text_ = QString::fromWCharArray(wideText, int(std::wcslen(wideText)));
}

UniStringHolder::~UniStringHolder() { releaseHandle(); }

void UniStringHolder::releaseHandle() {
  if (!handle_)
    return;
  try {
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), handle_);
  } catch (const vdt::binder::FunctionNotFoundException&) {
  }
  handle_ = 0;
}

UniStringHolder& UniStringHolder::assign(const QString& text) {
  text_ = text;
  handle();
  return *this;
}

int64_t UniStringHolder::handle() {
  releaseHandle();
  try {
    handle_ = vdt::engine::newWideString(text_);
  } catch (const vdt::binder::FunctionNotFoundException&) {
    handle_ = 0;
  }
  return handle_;
}

const char* UniStringHolder::utf8() {
  utf8_ = text_.toUtf8();
  return utf8_.constData();
}

const wchar_t* UniStringHolder::wide() {
  wide_ = wideCopy(text_);
  return wide_.data();
}
