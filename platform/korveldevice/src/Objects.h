#pragma once
// The framework's object store: reference-counted objects behind 64-bit
// handles. One recursive lock guards the store and the simulator; callbacks
// into the host are made with it released.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

enum class Kind {
  String,
  Number,
  Array,
  Dictionary,
  Data,
  MeasurementSet,
  Measurement,
  MeasurementColor,
  Receipt,
  Command,
  Response,
  Device,
  Center
};

using Handle = int64_t;

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  Handle handle = 0;
  int64_t refs = 1;
  bool permanent = false;  // made at load: never destroyed, never changed, not counted
};

// Ordered key/value pairs with string keys; both sides retained.
struct Pairs {
  std::vector<std::pair<Handle, Handle>> items;
  Handle find(const std::string& key) const;
  void set(Handle key, Handle value);  // retains both; replaces an equal key
  void set(const std::string& key, Handle value);
  void clear();
  ~Pairs() { clear(); }
};

struct String : Object {
  String() : Object(Kind::String) {}
  std::string text;
};

struct Number : Object {
  Number() : Object(Kind::Number) {}
  double value = 0;
};

struct Array : Object {
  Array() : Object(Kind::Array) {}
  ~Array() override;
  std::vector<Handle> items;  // each retained
};

struct Dictionary : Object {
  Dictionary() : Object(Kind::Dictionary) {}
  Pairs pairs;
};

struct Data : Object {
  Data() : Object(Kind::Data) {}
  std::string bytes;
};

struct MeasurementSet : Object {
  MeasurementSet() : Object(Kind::MeasurementSet) {}
  ~MeasurementSet() override;
  Handle name = 0;
  std::vector<Handle> measurements;
};

struct Measurement : Object {
  Measurement() : Object(Kind::Measurement) {}
  ~Measurement() override;
  Handle name = 0, mode = 0;
  std::vector<Handle> colors;
};

struct MeasurementColor : Object {
  MeasurementColor() : Object(Kind::MeasurementColor) {}
  ~MeasurementColor() override;
  Handle colorSpace = 0;
  Handle values = 0;
  Pairs attributes;
};

struct Receipt : Object {
  Receipt() : Object(Kind::Receipt) {}
  ~Receipt() override;
  Handle ticket = 0, source = 0, context = 0;
};

struct Command : Object {
  Command() : Object(Kind::Command) {}
  ~Command() override;
  Handle name = 0;
  Pairs arguments;
  Handle set = 0;
  Handle receipt = 0;
  Handle devicePath = 0;  // the device it was sent to
};

struct Response : Object {
  Response() : Object(Kind::Response) {}
  ~Response() override;
  int64_t code = 0;
  Handle message = 0, source = 0, command = 0, data = 0, set = 0;
};

// The store. Everything here expects the lock to be held.
std::recursive_mutex& lock();
Handle add(std::unique_ptr<Object> object);  // refs 1, the caller's
Object* find(Handle h);
template <typename T>
T* as(Handle h, Kind k) {
  Object* o = find(h);
  return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
inline String* asString(Handle h) { return as<String>(h, Kind::String); }
inline Array* asArray(Handle h) { return as<Array>(h, Kind::Array); }
Handle retain(Handle h);  // 0 for a dead handle
void release(Handle h);
// Replaces a stored reference: retains the new one, releases the old.
void assign(Handle& slot, Handle value);

int64_t liveCount();  // without the permanent objects
// A string that lives as long as the process (the library's constants).
Handle permanentString(const char* text);
// Command arguments and device attributes: the exact key, else the first
// key equal without regard to case.
Handle findAnyCase(const Pairs& pairs, const std::string& key);
bool sameTextAnyCase(const std::string& a, const std::string& b);
extern int64_t gRetainCalls;
extern int64_t gReleaseCalls;

// Helpers.
Handle makeString(const std::string& text);
Handle makeArray(const std::vector<Handle>& items);  // retains each
std::string text(Handle stringHandle);             // "" for anything else
std::string formatNumber(double v);                // shortest, locale-free
bool parseNumber(const std::string& s, double& out);
int64_t compare(Handle a, Handle b);
std::string describe(Handle h);
Handle copy(Handle h);  // owned
Handle decodeJson(const std::string& bytes);
std::string encodeJson(Handle h);

} // namespace kv
