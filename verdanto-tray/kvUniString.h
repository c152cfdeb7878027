#pragma once
// The tray reminder's engine string: one libVantor string handle, owned from
// construction and released once. Its text is read with the engine's
// KvUniStringCopyCString (the main program's string reads another way).

#include "KvObject.h"

#include <QString>

#include <memory>

namespace tray {

class kvUniString : public KvObject {
 public:
  // KvUniStringCreate with the UTF-8 bytes, or KvUniStringCreateFromWide with
  // 32-bit wide characters; a refused creation leaves the string invalid.
  kvUniString(const QString& text, bool wide);
  // Adopts the handle as it is.
  explicit kvUniString(int64_t handle);
  // KvUniStringCopy of the other string; null raises the null-object exception.
  explicit kvUniString(const std::shared_ptr<kvUniString>& other);
  struct FileTag {};
  // The file's POSIX path, as text; an empty path raises the null-object exception.
  kvUniString(FileTag, const QString& file);
  ~kvUniString() override;

  QString GetString() const;
  // Adopts the handle, returns its text ("" for an invalid one) and releases it.
  static QString RefToString(int64_t handle);

 protected:
  void cleanup() override;

 private:
  void create(const QString& text, bool wide);
};

} // namespace tray
