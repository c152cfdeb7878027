#pragma once
// What the exported CxF3 functions share: stream access under the stream's
// lock, handle lists, the failure message, engine-owned arrays.

#include "cxf3/Cxf3Document.h"
#include "strings/UniString.h"
#include "VantorProfiling.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vantor::cxf3 {

template <typename F>
auto onStream(KvHandle h, F&& f) {
  auto s = handles().get<Stream>(h);
  std::lock_guard<std::mutex> lock(s->mutex);
  return f(*s);
}

inline std::vector<int64_t> handleList(const KvHandle* array, int32_t count) {
  require(count >= 0, KV_ERR_BAD_PARAMETER);
  require(array != nullptr || count == 0, KV_ERR_INVALID_PTR);
  return std::vector<int64_t>(array, array + count);
}

// Whether a live handle is of `kind` (0 is none of any).
inline bool isKind(KvHandle h, Kind kind) {
  if (h == 0)
    return false;
  try {
    handles().get(h, kind);
    return true;
  } catch (const Error& e) {
    if (e.code() == KV_ERR_TYPE_MISMATCH)
      return false;
    throw;
  }
}

// Like guarded(), and on failure a new engine string with what went wrong
// at *message (when the caller gave an address).
template <typename R, typename F>
R withMessage(int64_t* error, KvHandle* message, R fallback, F&& body) noexcept {
  std::string text;
  int64_t code = 0;
  R result = guarded<R>(&code, fallback, [&] { return body(text); });
  if (error)
    *error = code;
  if (code != 0 && message) {
    if (text.empty())
      text = "CxF3 error " + std::to_string(code);
    *message = quiet<int64_t>(0, [&] { return makeString(text); });
  }
  return result;
}

// Throws `code` with `text` as the message.
[[noreturn]] inline void failWith(std::string& message, int64_t code, std::string text) {
  message = std::move(text);
  fail(code);
}

// What reading the document refused, for a failure message ("" for
// nothing).
inline std::string refusedNote(const Document& doc) {
  std::string note;
  for (const std::string& r : doc.refused)
    note += (note.empty() ? "; refused on reading: " : "; ") + r;
  return note;
}

// A group's colours, or the failure naming the group.
inline std::vector<Color> requireGroup(const Document& doc, const std::string& group, std::string& message) {
  if (!doc.hasGroup(group))
    failWith(message, KV_ERR_COLORGROUP_ID_NOT_FOUND,
             "no colour group (cc:Object ObjectType) \"" + group + "\"" + refusedNote(doc));
  return groupColors(doc, group);
}

// Every value measured under a condition, in document order.
std::vector<Color> specColors(const Document& doc, const std::string& spec, std::string& message);

// The measurements a reader takes: the processing parameters' condition or
// group when they name one, else the first group of `defaults` present.
std::optional<std::vector<Color>> chosenMeasurements(const Document& doc, KvHandle processParams,
                                                     std::initializer_list<const char*> defaults,
                                                     std::string& msg);

// Adds printer- or display-profile parameters to the document (0: none).
void addProfileParams(Document& doc, KvHandle params);

// Reads an engine string's CxF3 text into the stream (replacing its
// document).
void readInto(KvHandle stream, KvHandle text, std::string& message);

}  // namespace vantor::cxf3
