#pragma once
// A text with a colour-engine string made from it on demand. The holder owns
// the engine string it hands out until the next request or its destruction.

#include <QByteArray>
#include <QString>

#include <cstdint>

class UniStringHolder {
 public:
  explicit UniStringHolder(const QString& text);
  // Takes the engine string's text; the handle itself stays the caller's.
  explicit UniStringHolder(int64_t engineString);
  ~UniStringHolder();
  UniStringHolder(const UniStringHolder&) = delete;
  UniStringHolder& operator=(const UniStringHolder&) = delete;

  QString text() const { return text_; }
  // A new engine string of the text; the previous one is released. 0 when
  // the engine cannot make one.
  int64_t handle();
  // The text as NUL-terminated UTF-8, valid until the next call.
  const char* utf8();

 private:
  void releaseHandle();

  QString text_;
  int64_t handle_ = 0;
  QByteArray utf8_;
};
