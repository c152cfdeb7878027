#pragma once
// The error type of the engine wrapper and the CxF3 layer: a message (as a
// rule "<source location> -> <text>") and a code, 0 for errors raised here.

#include <QString>

#include <stdexcept>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const QString& message, int code = 0)
      : std::runtime_error(message.toStdString()), message_(message), code_(code) {}
  QString message() const { return message_; }
  int code() const { return code_; }

 private:
  QString message_;
  int code_;
};
