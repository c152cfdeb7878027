/*
 * Holds one reference to a library string and converts between it and QString. Text goes in as
 * UTF-8 or UTF-16 and comes out as UTF-8. Functions that yield a new library string pass its
 * handle to adopt, which takes over the reference without another retain, while the int64_t
 * constructor retains a string that someone else owns. Choosing the wrong one of the two would
 * leak a reference or release one too many.
 */
#include "ACString.h"
#include "SwatchformRefs.h"

#include "Binder.h"
#include "SwatchformModule.h"

#include <cstdlib>

ACString::ACString() { handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringCreate))); }

ACString::ACString(int64_t other) {
  if (other <= 0)
    return;
  handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringRetain), stringRef(other)));
}

ACString::ACString(const QString& text, bool utf16) {
  if (utf16) {
    // QString counts 16-bit units, hence two bytes for each. The two zero bytes appended form one
    // complete UTF-16 terminator, so "Ab" becomes four bytes of text and two of terminator.
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    bytes.append('\0').append('\0');
    handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringCreateWithCString), bytes.constData(), Swatchform::kEncodingUTF16));
  } else {
    // The named array keeps the bytes alive until the library call returns.
    const QByteArray bytes = text.toUtf8();
    handle = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringCreateWithCString), bytes.constData(), Swatchform::kEncodingUTF8));
  }
}

// Called here and not left to a base destructor, because by then virtual calls no longer reach
// this class's cleanup.
ACString::~ACString() { destroy(); }

std::shared_ptr<ACString> ACString::adopt(int64_t newHandle) {
  // Plain new is needed because the constructor is private and std::make_shared could not reach
  // it. The empty Adopt tag tells it apart from the retaining constructor.
  return std::shared_ptr<ACString>(new ACString(Adopt{}, newHandle));
}

std::shared_ptr<ACString> ACString::Copy() const {
  if (!isValid())
    return nullptr;
  const int64_t copy = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringCopy), stringRef(handle)));
  if (copy < 0)
    return nullptr;
  return adopt(copy);
}

QString ACString::CopyCString() const {
  if (!isValid())
    return QString();
  char* text = vdt::binder::swatchform().call(VDT_FN(ACStringCopyCString), stringRef(handle),
                                              Swatchform::kEncodingUTF8);
  if (!text)
    return QString();
  // fromUtf8 makes its own copy, so the buffer can be freed before the result is returned.
  const QString result = QString::fromUtf8(text);
  std::free(text);  // the library's buffer belongs to the caller
  return result;
}

std::shared_ptr<ACString> ACString::CopyLastComponentSeparatedByString(const QString& separator) const {
  if (!isValid())
    return nullptr;
  const ACString sep(separator, false);
  const int64_t part = swatchformHandle(vdt::binder::swatchform().call(VDT_FN(ACStringCopyLastComponentSeparatedByString), stringRef(handle), stringRef(sep.getHandle())));
  if (part <= 0)
    return nullptr;
  return adopt(part);
}

int32_t ACString::GetLength() const {
  if (!isValid())
    return 0;
  return vdt::binder::swatchform().call(VDT_FN(ACStringGetLength), stringRef(handle));
}

int32_t ACString::GetNumberOfComponentsSeparatedByString(const QString& separator) const {
  if (!isValid())
    return 0;
  const ACString sep(separator, false);
  return vdt::binder::swatchform().call(VDT_FN(ACStringGetNumberOfComponentsSeparatedByString),
                                        stringRef(handle), stringRef(sep.getHandle()));
}

void ACString::Show() const {
  if (isValid())
    vdt::binder::swatchform().call(VDT_FN(ACStringShow), stringRef(handle));
}

void ACString::cleanup() {
  if (handle > 0)
    vdt::binder::swatchform().call(VDT_FN(ACStringRelease), stringRef(handle));
}
