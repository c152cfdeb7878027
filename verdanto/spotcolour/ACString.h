#pragma once
// One text object of the palette-file library, reached by exported name at
// each call. A wrapper without a library object (handle 0) never passes its
// handle to the library.

#include "KvObject.h"

#include <QString>

#include <memory>

class ACString : public KvObject {
 public:
  ACString();
  // Adds a reference to the library's string and keeps what the retain gives.
  explicit ACString(int64_t handle);
  // UTF-8 text (utf16 false) or UTF-16 text (true).
  ACString(const QString& text, bool utf16);
  ~ACString() override;

  // Wraps a new library string whose one reference the wrapper takes over.
  static std::shared_ptr<ACString> adopt(int64_t handle);

  std::shared_ptr<ACString> Copy() const;
  QString CopyCString() const;
  std::shared_ptr<ACString> CopyLastComponentSeparatedByString(const QString& separator) const;
  int32_t GetLength() const;
  int32_t GetNumberOfComponentsSeparatedByString(const QString& separator) const;
  // The library prints the text to standard error.
  void Show() const;

 protected:
  void cleanup() override;

 private:
  struct Adopt {};
  ACString(Adopt, int64_t handle) { this->handle = handle; }
};

using ACStringPtr = std::shared_ptr<ACString>;
