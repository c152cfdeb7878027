#pragma once
// A framework string. Texts cross as their UTF-8 bytes, numbers through the
// framework's own locale-independent conversions.

#include "Binder.h"
#include "KvTypeRef.h"

class KvStringRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvStringCreate: a new empty string.
  KvStringRef();
  // KvStringCreateWithArray: the components joined by the separator; holds
  // nothing when the framework gives no string.
  KvStringRef(const std::shared_ptr<KvArrayRef>& components, const std::shared_ptr<KvStringRef>& separator);

  // Conversions from the program's values (each an owned new string; a
  // wrapper holding zero when the framework makes none).
  static std::shared_ptr<KvStringRef> fromText(const QString& text);
  static std::shared_ptr<KvStringRef> fromNumber(double value);
  // KvStringCreateWithFile on the item's POSIX path: the file's text. Holds
  // nothing when the file cannot be read.
  static std::shared_ptr<KvStringRef> fromFile(const QString& item);

  // The text (empty for no object; the bytes are taken as UTF-8 unchanged),
  // the number (0) and the truth value (false).
  QString toText() const;
  double toDouble() const;
  bool toBool() const;

  int64_t length() const;
  std::shared_ptr<KvArrayRef> componentsSeparatedByString(const std::shared_ptr<KvStringRef>& separator) const;
  // This string followed by the text, as a new string; this one is unchanged.
  std::shared_ptr<KvStringRef> add(const QString& text) const;
  // The text followed by this string, as a new string.
  std::shared_ptr<KvStringRef> addRight(const QString& text) const;

  // "/" and the names from the topmost folder down to the item; "/" for the
  // root itself, empty text for no item.
  static QString x_unixPath(const QString& item);
};

// The string a framework getter f(receiver) returns without handing over its
// reference: wrapped without taking ownership.
std::shared_ptr<KvStringRef> kvBorrowedString(vdt::binder::Exported<int64_t(int64_t)> function, int64_t receiver);
