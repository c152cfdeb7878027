#pragma once
// What both programs do alike with the engine's values, on top of the typed
// calls: engine strings made from and read into Qt's, a colour's
// coordinates, and an engine object held for a scope.
// Each program keeps its own wrappers where its behaviour differs (its error
// texts, its defaults) and builds them on these.
//
// Every function looks the engine up at the call, as the binder does, and
// lets vdt::binder::FunctionNotFoundException through.

#include "Binder.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vdt::engine {

// A new engine string with the text (released by the caller with
// KvUniStringRelease), made from UTF-8 (KvUniStringCreate); 0 when the engine
// made none.
int64_t newString(const QString& text);
// The same made from 32-bit wide characters (KvUniStringCreateFromWide).
int64_t newWideString(const QString& text);
// The text of an engine string read as UTF-8 (KvUniStringToUtf8); empty for
// 0 or when the engine gives none. The string stays the caller's.
QString utf8Text(int64_t string);
// The same read as wide characters (KvUniStringToWide).
QString wideText(int64_t string);

// The coordinates of an engine colour (KvColorGetNumberOfCoordinates, then
// KvColorGetCoordinates); empty, with the engine's code in error, when
// either call fails.
std::vector<double> coordinates(int64_t colour, int64_t* error);

// An engine object held for one scope: released through its release call
// when the scope ends, or when another is held in its place, unless handed
// on first.
class Held {
 public:
  using Release = vdt::binder::Exported<uint8_t(int64_t)>;
  explicit Held(Release release, int64_t handle = 0) : release_(release), handle_(handle) {}
  ~Held() { reset(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  int64_t get() const { return handle_; }
  // The handle's address, for a call that hands out an object through it.
  int64_t* out() { return &handle_; }
  explicit operator bool() const { return handle_ != 0; }
  // Gives the handle up without releasing it.
  int64_t take() {
    const int64_t handle = handle_;
    handle_ = 0;
    return handle;
  }
  // Releases what it holds and holds `handle` instead.
  void reset(int64_t handle = 0) {
    if (handle_)
      vdt::binder::vantor().call(release_, handle_);
    handle_ = handle;
  }

 private:
  Release release_;
  int64_t handle_;
};

} // namespace vdt::engine
