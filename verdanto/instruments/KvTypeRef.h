#pragma once
// The base of every wrapper of an instrument-framework object: the object's
// handle and whether the wrapper was handed an owned reference.
//
// While a wrapper holds a non-zero handle it keeps one reference of its own
// (taken when it is made) and, when it owns, the reference it was handed; its
// destruction gives back exactly these. A zero handle is never retained or
// released. Wrappers are shared (std::shared_ptr) and never copied; an absent
// object is an empty pointer.

#include <QString>

#include <cstdint>
#include <memory>

class KvArrayRef;
class KvDictionaryRef;
class KvStringRef;

class KvTypeRef {
 public:
  // Takes the handle (zero: no object) and a reference of its own to it.
  KvTypeRef(int64_t handle, bool owns);
  KvTypeRef(const KvTypeRef&) = delete;
  KvTypeRef& operator=(const KvTypeRef&) = delete;
  virtual ~KvTypeRef();

  int64_t handle() const { return mHandle; }
  bool owns() const { return mOwns; }

  // KvRetain / KvRelease of the handle; nothing for a zero handle.
  KvTypeRef& retain();
  void release();

  // Other views of the same object, each with its own reference.
  std::shared_ptr<KvArrayRef> asKvArray() const;
  std::shared_ptr<KvDictionaryRef> asKvDictionary() const;
  std::shared_ptr<KvStringRef> asKvString() const;
  // The conversion used wherever this is read as a string: asKvString.
  std::shared_ptr<KvStringRef> toKvString() const { return asKvString(); }

  // KvCopy (owned; a wrapper even for zero).
  std::shared_ptr<KvTypeRef> copy() const;
  // KvCopyDescription (owned; a wrapper even for zero).
  std::shared_ptr<KvStringRef> copyDescription() const;
  void show() const;

  // 0 means equal. This very wrapper is 0 without asking the framework; no
  // object is 1; otherwise what KvCompareObjects gives.
  int64_t compare(const KvTypeRef* other) const;
  int64_t compare(const std::shared_ptr<KvTypeRef>& other) const { return compare(other.get()); }
  // Against a text, through a temporary framework string.
  int64_t compare(const QString& text) const;
  bool equals(const QString& text) const { return compare(text) == 0; }

 protected:
  // For subclasses that create their framework object first: no handle yet.
  KvTypeRef() = default;
  // The construction from a handle and an ownership flag.
  void adopt(int64_t handle, bool owns);

 private:
  int64_t mHandle = 0;
  bool mOwns = false;
};

// A new wrapper of class T over a handle (the result of a framework call).
template <typename T>
std::shared_ptr<T> kvWrap(int64_t handle, bool owns) {
  return std::make_shared<T>(handle, owns);
}
// The same, but no wrapper for a zero handle.
template <typename T>
std::shared_ptr<T> kvWrapOrNull(int64_t handle, bool owns) {
  return handle ? std::make_shared<T>(handle, owns) : nullptr;
}
