#pragma once
// A text with a colour-engine string made from it on demand. The holder owns
// the engine string and the buffers it hands out until the next request of the
// same kind or its destruction.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class UniStringHolder {
 public:
  UniStringHolder() = default;
  explicit UniStringHolder(const QString& text);
  // Takes the engine string's text; the handle itself stays the caller's.
  explicit UniStringHolder(int64_t engineString);
  explicit UniStringHolder(const wchar_t* wideText);
  ~UniStringHolder();
  UniStringHolder(const UniStringHolder&) = delete;
  UniStringHolder& operator=(const UniStringHolder&) = delete;

  // Sets the text and at once replaces the engine string by one made from it.
  UniStringHolder& assign(const QString& text);
  UniStringHolder& operator=(const QString& text) { return assign(text); }

  QString text() const { return text_; }
  // A new engine string of the text; the previous one is released. 0 when
  // the engine cannot make one.
  int64_t handle();
  // The text as NUL-terminated UTF-8, valid until the next call.
  const char* utf8();
  // The text as NUL-terminated 32-bit wide characters, valid until the next call.
  const wchar_t* wide();

 private:
  void releaseHandle();

  QString text_;
  int64_t handle_ = 0;
  QByteArray utf8_;
  std::vector<wchar_t> wide_;
};
