#pragma once
// The engine's Unicode string: every text or path handed to the engine as a
// string handle is made here, and every string handle the engine hands back
// is turned into program text here.

#include "KvObject.h"

#include <QString>

#include <memory>

class KvUniString : public KvObject {
 public:
  struct FileTag {};
  // The file's POSIX path (Extensions::UnixPath) as an engine string. An
  // empty path (no file reference) raises the null-object exception.
  KvUniString(FileTag, const QString& file);
  // Takes the engine string handle over, unchecked.
  explicit KvUniString(int64_t handle);
  // KvUniStringCreate with the UTF-8 bytes, or KvUniStringCreateFromWide with
  // 32-bit wide characters when wide is true.
  KvUniString(const QString& text, bool wide);
  // KvUniStringCopy of the other string; null raises the null-object exception.
  explicit KvUniString(const std::shared_ptr<KvUniString>& other);
  ~KvUniString() override;

  static std::shared_ptr<KvUniString> fromFile(const QString& file) {
    return std::make_shared<KvUniString>(FileTag{}, file);
  }

  QString GetString() const;
  // Takes the handle over, returns its text ("" for an invalid handle) and
  // releases it.
  static QString RefToString(int64_t handle);

 protected:
  void cleanup() override;

 private:
  void create(const QString& text, bool wide);
};
using KvUniStringPtr = std::shared_ptr<KvUniString>;
