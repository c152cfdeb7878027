#include "ACString.h"

#include "Binder.h"
#include "SwatchformModule.h"

#include <cstdlib>

namespace {
void* stringRef(int64_t handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }
int64_t stringHandle(void* ref) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(ref)); }
} // namespace

ACString::ACString() { handle = stringHandle(vdt::binder::swatchform().call<void*()>("ACStringCreate")); }

ACString::ACString(int64_t other) {
  if (other <= 0)
    return;
  handle = stringHandle(vdt::binder::swatchform().call<void*(void*)>("ACStringRetain", stringRef(other)));
}

ACString::ACString(const QString& text, bool utf16) {
  if (utf16) {
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append('\0').append('\0');
    handle = stringHandle(vdt::binder::swatchform().call<void*(const char*, uint32_t)>(
        "ACStringCreateWithCString", bytes.constData(), Swatchform::kEncodingUTF16));
  } else {
    const QByteArray bytes = text.toUtf8();
    handle = stringHandle(vdt::binder::swatchform().call<void*(const char*, uint32_t)>(
        "ACStringCreateWithCString", bytes.constData(), Swatchform::kEncodingUTF8));
  }
}

ACString::~ACString() { destroy(); }

std::shared_ptr<ACString> ACString::adopt(int64_t newHandle) {
  return std::shared_ptr<ACString>(new ACString(Adopt{}, newHandle));
}

std::shared_ptr<ACString> ACString::Copy() const {
  if (!isValid())
    return nullptr;
  const int64_t copy = stringHandle(vdt::binder::swatchform().call<void*(void*)>("ACStringCopy", stringRef(handle)));
  if (copy < 0)
    return nullptr;
  return adopt(copy);
}

QString ACString::CopyCString() const {
  if (!isValid())
    return QString();
  char* text = vdt::binder::swatchform().call<char*(void*, uint32_t)>("ACStringCopyCString", stringRef(handle),
                                                                      Swatchform::kEncodingUTF8);
  if (!text)
    return QString();
  const QString result = QString::fromUtf8(text);
  std::free(text);  // the library's buffer belongs to the caller
  return result;
}

std::shared_ptr<ACString> ACString::CopyLastComponentSeparatedByString(const QString& separator) const {
  if (!isValid())
    return nullptr;
  const ACString sep(separator, false);
  const int64_t part = stringHandle(vdt::binder::swatchform().call<void*(void*, void*)>(
      "ACStringCopyLastComponentSeparatedByString", stringRef(handle), stringRef(sep.getHandle())));
  if (part <= 0)
    return nullptr;
  return adopt(part);
}

int32_t ACString::GetLength() const {
  if (!isValid())
    return 0;
  return vdt::binder::swatchform().call<int32_t(void*)>("ACStringGetLength", stringRef(handle));
}

int32_t ACString::GetNumberOfComponentsSeparatedByString(const QString& separator) const {
  if (!isValid())
    return 0;
  const ACString sep(separator, false);
  return vdt::binder::swatchform().call<int32_t(void*, void*)>("ACStringGetNumberOfComponentsSeparatedByString",
                                                               stringRef(handle), stringRef(sep.getHandle()));
}

void ACString::Show() const {
  if (isValid())
    vdt::binder::swatchform().call<void(void*)>("ACStringShow", stringRef(handle));
}

void ACString::cleanup() {
  if (handle > 0)
    vdt::binder::swatchform().call<void(void*)>("ACStringRelease", stringRef(handle));
}
