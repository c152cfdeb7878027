// Functions the profiling program binds besides the main program's: object
// types, numbers, device paths and changes, measured colours as numbers, and
// the levelled log.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "KorvelDevice.h"
#include "Simulator.h"

using namespace kv;

// Answers questions about object types, reads numbers and colour values out of objects, and
// filters log messages by level. Numbers go through numberOf, which takes number objects and
// numeric strings alike, so a colour's values may be stored as either. Copy and Create functions
// give the caller an object to release, while Get functions that return a handle give one that its
// owner still holds. The lock has to be recursive, because one function here calls another that
// locks again.
#define KV_LOCK std::lock_guard<std::recursive_mutex> kvGuard(kv::lock())

namespace {

// Type identifiers: the kind's number plus one, so that 0 means no object.
int64_t typeId(Kind k) { return static_cast<int64_t>(k) + 1; }

// Used only by __KvDynamicCastHelper. The order does not matter, but a kind without a row here
// cannot be cast to.
const struct {
  const char* name;
  Kind kind;
} kTypeNames[] = {
    {"KvStringRef", Kind::String},
    {"KvNumberRef", Kind::Number},
    {"KvArrayRef", Kind::Array},
    {"KvDictionaryRef", Kind::Dictionary},
    {"KvDataRef", Kind::Data},
    {"KvMeasurementSetRef", Kind::MeasurementSet},
    {"KvMeasurementRef", Kind::Measurement},
    {"KvMeasurementColorRef", Kind::MeasurementColor},
    {"KvReceiptRef", Kind::Receipt},
    {"KvDeviceCommandRef", Kind::Command},
    {"KvDeviceCommandResponseRef", Kind::Response},
    {"KvDeviceRef", Kind::Device},
    {"KvDeviceCenterRef", Kind::Center},
};

// A number read from a number or from a string; false when neither.
bool numberOf(Handle h, double& v) {
  Object* o = find(h);
  if (!o) return false;
  if (o->kind == Kind::Number) {
    v = static_cast<Number*>(o)->value;
    return true;
  }
  // Text counts as a number only if parseNumber accepts it. On false, callers put 0 in its place
  // and do not use v.
  if (o->kind == Kind::String) return parseNumber(static_cast<String*>(o)->text, v);
  return false;
}

// Messages with a higher level than this are dropped, so at 1 a message of level 2 is not written.
// Guarded by the library lock.
int64_t gLogLevel = 1;

} // namespace

extern "C" {

bool KvEqual(KvHandle a, KvHandle b) {
  KV_LOCK;
  return compare(a, b) == 0;
}

int64_t KvGetTypeID(KvHandle object) {
  KV_LOCK;
  Object* o = find(object);
  return o ? typeId(o->kind) : 0;
}

// These five answer from constants and touch no object, so they need no lock.
int64_t KvStringGetTypeID(void) { return typeId(Kind::String); }
int64_t KvNumberGetTypeID(void) { return typeId(Kind::Number); }
int64_t KvArrayGetTypeID(void) { return typeId(Kind::Array); }
int64_t KvDictionaryGetTypeID(void) { return typeId(Kind::Dictionary); }
int64_t KvDeviceGetTypeID(void) { return typeId(Kind::Device); }

KvHandle __KvDynamicCastHelper(KvHandle object, const char* typeName) {
  KV_LOCK;
  Object* o = find(object);
  if (!o || !typeName) return 0;
  // The first row with the name decides: the same handle comes back if the kind fits, with no
  // reference added, and 0 if not. An unknown type name also gives 0.
  for (const auto& t : kTypeNames)
    if (std::strcmp(t.name, typeName) == 0) return t.kind == o->kind ? object : 0;
  return 0;
}

KvHandle KvConstStringCreateWithCString(const char* utf8) { return KvStringCreateWithCString(utf8); }

KvHandle KvStringWithCStringUsingEncoding(const char* text, int64_t encoding) {
  // Only UTF-8 (encoding 0) is known; other encodings give no string.
  if (encoding != 0) return 0;
  return KvStringCreateWithCString(text);
}

KvHandle KvNumberCreateWithDouble(double value) {
  KV_LOCK;
  auto n = std::make_unique<Number>();
  n->value = value;
  return add(std::move(n));
}

double KvNumberGetDouble(KvHandle number) {
  KV_LOCK;
  double v = 0;
  // An object that is no number reads as 0, which cannot be told from a real zero.
  return numberOf(number, v) ? v : 0;
}

float KvNumberGetFloat(KvHandle number) { return static_cast<float>(KvNumberGetDouble(number)); }

int64_t KvNumberGetInteger(KvHandle number) {
  double v = KvNumberGetDouble(number);
  // Converting a double outside the integer range is undefined, so such values give 0. The test is
  // written as a negation so that NaN, which fails both comparisons, lands here too. Inside the
  // range the fraction is cut off: -2.9 becomes -2.
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int64_t>(v);
}

// The test is made on the double and not on the truncated integer, so 0.25 is true.
bool KvNumberGetBoolean(KvHandle number) { return KvNumberGetDouble(number) != 0; }

KvHandle KvDeviceCenterCopyDevicesWithName(KvHandle center, KvHandle name) {
  KV_LOCK;
  if (center == 0 || center != centerHandle() || !asString(name)) return 0;
  std::vector<Handle> found;
  for (Handle h : kv::center()->devices)
    if (Device* d = asDevice(h); d && d->nameText == text(name)) found.push_back(h);
  // No match gives 0 and not an empty array, so callers must test the handle before counting.
  return found.empty() ? 0 : makeArray(found);
}

int64_t KvDeviceGetChanges(KvHandle device) {
  KV_LOCK;
  Device* d = asDevice(device);
  return d ? d->lastChanges : 0;
}

KvHandle KvDeviceGetAttributeForKey(KvHandle device, KvHandle key) { return KvDeviceGetAttribute(device, key); }

KvHandle KvDeviceCommandGetCommandName(KvHandle command) { return KvDeviceCommandGetCommand(command); }

KvHandle KvDeviceCommandGetDevicePath(KvHandle command) {
  KV_LOCK;
  auto* c = as<Command>(command, Kind::Command);
  return c ? c->devicePath : 0;
}

KvHandle KvMeasurementGetColorForColorSpace(KvHandle measurement, KvHandle colorSpace) {
  KV_LOCK;
  auto* m = as<Measurement>(measurement, Kind::Measurement);
  if (!m || !asString(colorSpace)) return 0;
  // The first colour in the order added wins if several have the same colour space. It still
  // belongs to the measurement.
  for (Handle c : m->colors)
    if (auto* col = as<MeasurementColor>(c, Kind::MeasurementColor); col && text(col->colorSpace) == text(colorSpace))
      return c;
  return 0;
}

KvHandle KvMeasurementCopyColorSpaces(KvHandle measurement) {
  KV_LOCK;
  auto* m = as<Measurement>(measurement, Kind::Measurement);
  if (!m) return 0;
  std::vector<std::string> names;
  for (Handle c : m->colors) {
    auto* col = as<MeasurementColor>(c, Kind::MeasurementColor);
    std::string n = col ? text(col->colorSpace) : std::string();
    // Keeps the order of first appearance and skips colours without a name: Lab, Spectral, Lab
    // gives Lab, Spectral.
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  auto a = std::make_unique<Array>();
  // The references from makeString pass to the array, so no release follows.
  for (auto& n : names) a->items.push_back(makeString(n));
  return add(std::move(a));
}

int64_t KvMeasurementColorGetNumberOfValues(KvHandle color) {
  KV_LOCK;
  auto* c = as<MeasurementColor>(color, Kind::MeasurementColor);
  Array* a = c ? asArray(c->values) : nullptr;
  return a ? static_cast<int64_t>(a->items.size()) : 0;
}

int64_t KvMeasurementColorGetDoubleValues(KvHandle color, double* values, int64_t capacity) {
  KV_LOCK;
  auto* c = as<MeasurementColor>(color, Kind::MeasurementColor);
  Array* a = c ? asArray(c->values) : nullptr;
  if (!a || !values || capacity <= 0) return 0;
  // Never writes past the caller's room: with 36 values and a capacity of 3, three are written and
  // 3 is returned.
  int64_t n = std::min<int64_t>(capacity, static_cast<int64_t>(a->items.size()));
  for (int64_t i = 0; i < n; ++i) {
    double v = 0;
    // An entry that is no number becomes 0 and is not left out, so the later values keep their
    // positions.
    values[i] = numberOf(a->items[static_cast<size_t>(i)], v) ? v : 0;
  }
  return n;
}

KvHandle KvMeasurementColorCopySpectralRange(KvHandle color) {
  KV_LOCK;
  auto* c = as<MeasurementColor>(color, Kind::MeasurementColor);
  if (!c || text(c->colorSpace) != "Spectral") return 0;
  // "Range" is "<first>,<last>" in nm, as the instruments report it; the
  // older "<first>-<last>" that a caller may still set reads alike.
  std::string range = text(c->attributes.find("Range"));
  // The comma is looked for first, and a dash only from the second character on, so a leading
  // minus sign is not taken for the separator. Both "380,730" and "380-730" split at position 3.
  size_t split = range.find(',');
  if (split == std::string::npos)
    split = range.find('-', 1);
  double first, last;
  // The test for no separator must come first, since npos + 1 wraps round to 0 and the second half
  // would then be the whole text.
  if (split == std::string::npos || !parseNumber(range.substr(0, split), first) ||
      !parseNumber(range.substr(split + 1), last))
    return 0;
  // The two ends are stored as strings and not as number objects; KvNumberGetDouble can read them
  // if they parse.
  Handle a = makeString(formatNumber(first)), b = makeString(formatNumber(last));
  auto arr = std::make_unique<Array>();
  arr->items = {a, b};
  return add(std::move(arr));
}

int64_t KvLogGetLevel(void) {
  KV_LOCK;
  return gLogLevel;
}

void KvLogSetLevel(int64_t level) {
  KV_LOCK;
  gLogLevel = level;
}

void KvLogWithLevel(int64_t level, const char* format, ...) {
  if (!format) return;
  {
    // Held only to read the level, so formatting and file writing do not block the library.
    KV_LOCK;
    if (level > gLogLevel) return;
  }
  char buf[2048];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 2047 characters plus the terminator.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  KvLogInfo(buf, 0);
}

KvHandle KvMeasurementCopyColorValuesForColorSpace(KvHandle measurement, KvHandle colorSpace) {
  KV_LOCK;
  Handle color = KvMeasurementGetColorForColorSpace(measurement, colorSpace);
  auto* c = as<MeasurementColor>(color, Kind::MeasurementColor);
  if (!c) return 0;
  // A colour that exists but has no values gives an empty array, so 0 is left to mean that no such
  // colour was found.
  return c->values ? copy(c->values) : add(std::make_unique<Array>());
}

int64_t KvStringGetIntValue(KvHandle string) {
  KV_LOCK;
  String* s = asString(string);
  if (!s) return 0;
  const std::string& t = s->text;
  size_t b = 0;
  while (b < t.size() && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
  // The sign is taken off by hand because from_chars does not accept a plus.
  bool negative = b < t.size() && t[b] == '-';
  if (b < t.size() && (t[b] == '-' || t[b] == '+')) ++b;
  long long v = 0;
  // Stops at the first character that is no digit, so "  -12 Page" gives -12 and "2.9" gives 2.
  // Text without digits gives 0.
  auto r = std::from_chars(t.data() + b, t.data() + t.size(), v);
  // Values too large are held at the limits. The digits of -9223372036854775808 overflow without
  // their sign, and the lower limit returned here is still the right result.
  if (r.ec == std::errc::result_out_of_range) return negative ? INT64_MIN : INT64_MAX;
  if (r.ec != std::errc()) return 0;
  return negative ? -v : v;
}

} // extern "C"
