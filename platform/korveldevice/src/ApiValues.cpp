// Exported functions of the value types, measurements, receipts, commands
// and responses.

#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "KorvelDevice.h"
#include "Objects.h"

using namespace kv;

// Creates, reads and changes the objects behind the handles, and counts the references to them. A
// handle becomes a typed pointer through one of the small helpers, and one that is dead or of
// another kind gives 0, an empty result or no change. Names, texts and colour values are copied on
// the way in, whereas measurements, colours and measurement sets are shared by reference. Results
// of Create and Copy functions are the caller's to release, while a Get function returns what its
// object still holds.
#define KV_LOCK std::lock_guard<std::recursive_mutex> kvGuard(kv::lock())

namespace {

// These helpers give null for a wrong kind, so one test in the caller covers both a bad handle and
// a wrong type. The pointers are to be used only while the lock is held.
Dictionary* asDict(Handle h) { return as<Dictionary>(h, Kind::Dictionary); }
MeasurementSet* asSet(Handle h) { return as<MeasurementSet>(h, Kind::MeasurementSet); }
Measurement* asMeasurement(Handle h) { return as<Measurement>(h, Kind::Measurement); }
MeasurementColor* asColor(Handle h) { return as<MeasurementColor>(h, Kind::MeasurementColor); }
Receipt* asReceipt(Handle h) { return as<Receipt>(h, Kind::Receipt); }
Command* asCommand(Handle h) { return as<Command>(h, Kind::Command); }
Response* asResponse(Handle h) { return as<Response>(h, Kind::Response); }

bool live(Handle h) { return find(h) != nullptr; }

// The stored name slot takes a copy of a string, so that later changes of the
// caller's string do not change the stored value; other kinds are refused.
void storeString(Handle& slot, Handle value) {
  if (value == 0) {
    // A value of 0 empties the slot, unlike a value of another kind, which leaves it as it was.
    assign(slot, 0);
    return;
  }
  if (!asString(value)) return;
  // Made before the old string is released, so handing in the very handle that the slot holds
  // works.
  Handle c = makeString(text(value));
  release(slot);
  slot = c;
}

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The number a text starts with ("3 Page" is 3); 0 when it starts with none.
double leadingNumber(const std::string& t) {
  double v = 0;
  // The whole text is tried first, because the scan below knows only a sign, digits and dots and
  // would cut an exponent off.
  if (parseNumber(t, v)) return v;
  size_t b = 0;
  while (b < t.size() && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
  // Marks the stretch that looks like a number: in " -2.5 mm" it starts at the minus and ends
  // before the space, so "-2.5" is parsed.
  size_t e = b;
  if (e < t.size() && (t[e] == '-' || t[e] == '+')) ++e;
  while (e < t.size() && (std::isdigit(static_cast<unsigned char>(t[e])) || t[e] == '.')) ++e;
  return parseNumber(t.substr(b, e - b), v) ? v : 0;
}

} // namespace

extern "C" {

KvHandle KvRetain(KvHandle object) {
  KV_LOCK;
  // Counts only calls through this exported function; the code in this file that retains on its
  // own account calls kv::retain directly.
  ++gRetainCalls;
  return retain(object);
}

void KvRelease(KvHandle object) {
  KV_LOCK;
  ++gReleaseCalls;
  release(object);
}

KvHandle KvCopy(KvHandle object) {
  KV_LOCK;
  return copy(object);
}

KvHandle KvCopyDescription(KvHandle object) {
  KV_LOCK;
  // A dead handle gives no string at all, so the caller can tell it from an object with a short
  // description.
  if (!live(object)) return 0;
  return makeString(describe(object));
}

void KvShow(KvHandle object) {
  std::string line;
  {
    // The text is built under the lock and written after it is released, so a slow log does not
    // block other threads. The newline is added here because KvLogInfo adds none.
    KV_LOCK;
    line = describe(object) + "\n";
  }
  KvLogInfo(line.c_str(), 0);
}

int64_t KvCompareObjects(KvHandle a, KvHandle b) {
  KV_LOCK;
  return compare(a, b);
}

// ---- Arrays

KvHandle KvArrayCreate(void) {
  KV_LOCK;
  return add(std::make_unique<Array>());
}

void KvArrayAppendValue(KvHandle array, KvHandle value) {
  KV_LOCK;
  Array* a = asArray(array);
  // An array may not hold itself: the reference to itself would keep its count from ever reaching
  // zero.
  if (!a || !live(value) || value == array) return;
  // The array takes a reference of its own, and the caller keeps the one it has and must still
  // release it.
  a->items.push_back(retain(value));
}

bool KvArrayContainsValue(KvHandle array, KvHandle value) {
  return KvArrayGetIndexOfValue(array, value) >= 0;
}

int64_t KvArrayGetIndexOfValue(KvHandle array, KvHandle value) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a || !live(value)) return -1;
  // Compares by content through compare and not by handle, so an equal string in another object is
  // found. The first match wins.
  for (size_t i = 0; i < a->items.size(); ++i)
    if (compare(a->items[i], value) == 0) return static_cast<int64_t>(i);
  return -1;
}

void KvArrayInsertValueAtIndex(KvHandle array, int64_t index, KvHandle value) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a || !live(value) || value == array) return;
  // An index equal to the count is allowed and adds at the end; anything beyond is ignored.
  if (index < 0 || index > static_cast<int64_t>(a->items.size())) return;
  a->items.insert(a->items.begin() + index, retain(value));
}

void KvArraySetValueAtIndex(KvHandle array, int64_t index, KvHandle value) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a || !live(value) || value == array) return;
  if (index < 0 || index > static_cast<int64_t>(a->items.size())) return;
  // With three elements, 0 to 2 replace, 3 appends and 4 is ignored by the test above.
  if (index == static_cast<int64_t>(a->items.size())) {
    a->items.push_back(retain(value));
    return;
  }
  // Swaps the slot's reference: the new value is held and the old one given up.
  assign(a->items[index], value);
}

void KvArrayRemoveValueAtIndex(KvHandle array, int64_t index) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a || index < 0 || index >= static_cast<int64_t>(a->items.size())) return;
  // Taken out of the array before it is released, since the release may destroy the object and the
  // array must not be left pointing at it.
  Handle old = a->items[index];
  a->items.erase(a->items.begin() + index);
  release(old);
}

void KvArrayRemoveAllValues(KvHandle array) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a) return;
  // Moved aside first, so the array is already empty while the old values are released.
  auto old = std::move(a->items);
  a->items.clear();
  for (Handle h : old) release(h);
}

int64_t KvArrayGetCount(KvHandle array) {
  KV_LOCK;
  Array* a = asArray(array);
  return a ? static_cast<int64_t>(a->items.size()) : 0;
}

KvHandle KvArrayGetValueAtIndex(KvHandle array, int64_t index) {
  KV_LOCK;
  Array* a = asArray(array);
  if (!a || index < 0 || index >= static_cast<int64_t>(a->items.size())) return 0;
  // No reference is added. A caller that needs the value after the array changes or goes away must
  // retain it.
  return a->items[index];
}

// ---- Dictionaries

KvHandle KvDictionaryCopyAllKeys(KvHandle dictionary) {
  KV_LOCK;
  Dictionary* d = asDict(dictionary);
  if (!d) return 0;
  std::vector<Handle> keys;
  // Keys and values are both listed in the order of the pairs, so key i belongs to value i of
  // KvDictionaryCopyAllValues and to index i of KvDictionaryGetKeyAtIndex, as long as the
  // dictionary does not change in between.
  for (auto& [k, v] : d->pairs.items) keys.push_back(k);
  return makeArray(keys);
}

KvHandle KvDictionaryCopyAllValues(KvHandle dictionary) {
  KV_LOCK;
  Dictionary* d = asDict(dictionary);
  if (!d) return 0;
  std::vector<Handle> values;
  for (auto& [k, v] : d->pairs.items) values.push_back(v);
  return makeArray(values);
}

int64_t KvDictionaryGetCount(KvHandle dictionary) {
  KV_LOCK;
  Dictionary* d = asDict(dictionary);
  return d ? static_cast<int64_t>(d->pairs.items.size()) : 0;
}

KvHandle KvDictionaryGetKeyAtIndex(KvHandle dictionary, int64_t index) {
  KV_LOCK;
  Dictionary* d = asDict(dictionary);
  if (!d || index < 0 || index >= static_cast<int64_t>(d->pairs.items.size())) return 0;
  return d->pairs.items[index].first;
}

KvHandle KvDictionaryGetObjectForKey(KvHandle dictionary, KvHandle key) {
  KV_LOCK;
  Dictionary* d = asDict(dictionary);
  if (!d || !asString(key)) return 0;
  // Uses the dictionary's own find, whereas command arguments and device attributes go through
  // findAnyCase.
  return d->pairs.find(text(key));
}

// ---- Strings

KvHandle KvStringCreate(void) {
  KV_LOCK;
  return makeString("");
}

KvHandle KvStringCreateWithArray(KvHandle components, KvHandle separator) {
  KV_LOCK;
  Array* a = asArray(components);
  if (!a) return 0;
  std::string sep = text(separator);
  std::string out;
  for (size_t i = 0; i < a->items.size(); ++i) {
    // The separator goes before every item but the first, so "a" and "b" with "," give "a,b", and
    // an empty array gives an empty string.
    if (i) out += sep;
    out += text(a->items[i]);
  }
  return makeString(out);
}

KvHandle KvStringCreateWithCString(const char* utf8) {
  KV_LOCK;
  // A null pointer gives no object, which differs from the empty string that "" gives.
  if (!utf8) return 0;
  return makeString(utf8);
}

KvHandle KvStringCreateWithDouble(double value) {
  KV_LOCK;
  return makeString(formatNumber(value));
}

KvHandle KvStringCreateWithFile(KvHandle path) {
  std::string p;
  {
    // Only the path is copied under the lock. The file is read without it, so a slow disk does not
    // stop other threads.
    KV_LOCK;
    if (!asString(path)) return 0;
    p = text(path);
  }
  struct stat st {};
  // Accepts regular files of up to 16,777,216 bytes. Directories are refused, and so are pipes, on
  // which reading could wait without end.
  if (p.empty() || ::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (16 << 20)) return 0;
  std::ifstream in(p, std::ios::binary);
  if (!in) return 0;
  std::ostringstream buf;
  buf << in.rdbuf();
  // Taken again because making the string adds to the shared object store.
  KV_LOCK;
  return makeString(buf.str());
}

const char* KvStringGetCString(KvHandle string) {
  KV_LOCK;
  String* s = asString(string);
  // Points into the string object itself, so it holds only until the text is appended to or the
  // object is released.
  return s ? s->text.c_str() : nullptr;
}

double KvStringGetDoubleValue(KvHandle string) {
  KV_LOCK;
  String* s = asString(string);
  return s ? leadingNumber(s->text) : 0;
}

bool KvStringGetBoolValue(KvHandle string) {
  KV_LOCK;
  String* s = asString(string);
  if (!s) return false;
  std::string t = lowered(s->text);
  // The text may be all blanks: the first erase then removes everything, and in the second npos +
  // 1 wraps to 0, which is harmless on an empty string.
  t.erase(0, t.find_first_not_of(" \t\r\n"));
  t.erase(t.find_last_not_of(" \t\r\n") + 1);
  if (t == "true" || t == "yes" || t == "on") return true;
  // Anything but the three words is judged by its leading number, so "2 x" is true, while "0",
  // "false" and an empty text are false.
  return leadingNumber(t) != 0;
}

void KvStringAppendCString(KvHandle string, const char* utf8) {
  KV_LOCK;
  String* s = asString(string);
  // Permanent strings are left unchanged without notice, so the caller cannot see from the call
  // that nothing was added.
  if (s && utf8 && !s->permanent) s->text += utf8;
}

void KvStringAppendString(KvHandle string, KvHandle other) {
  KV_LOCK;
  String* s = asString(string);
  String* o = asString(other);
  if (s && o && !s->permanent) s->text += std::string(o->text);  // copy first: other may be string
}

int64_t KvStringGetLength(KvHandle string) {
  KV_LOCK;
  String* s = asString(string);
  if (!s) return 0;
  // Counts characters and not bytes: in UTF-8 each byte after a character's first has the form
  // 10xxxxxx and is skipped. An e with an acute accent is the two bytes C3 A9 and counts as 1.
  int64_t n = 0;
  for (unsigned char c : s->text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

KvHandle KvStringCopyComponents(KvHandle string, KvHandle separator) {
  KV_LOCK;
  String* s = asString(string);
  if (!s) return 0;
  std::string sep = text(separator);
  std::vector<Handle> parts;
  // An empty separator matches at every position without moving on, so the loop below would never
  // end. The whole text is returned as the one part.
  if (sep.empty()) {
    parts.push_back(makeString(s->text));
  } else {
    size_t pos = 0;
    while (true) {
      size_t at = s->text.find(sep, pos);
      // Empty parts are kept: "a,,b" gives "a", "" and "b", and "a," gives "a" and "". The last
      // part runs to the end of the text, so there is always at least one.
      parts.push_back(makeString(s->text.substr(pos, at == std::string::npos ? std::string::npos : at - pos)));
      if (at == std::string::npos) break;
      pos = at + sep.size();
    }
  }
  auto a = std::make_unique<Array>();
  a->items = parts;  // the new strings' references move into the array
  return add(std::move(a));
}

// ---- Data

KvHandle KvDataCreateWithBytes(const void* bytes, int64_t length) {
  KV_LOCK;
  // A null pointer is accepted only together with length 0, which makes an empty data object.
  if (length < 0 || (length > 0 && !bytes)) return 0;
  auto d = std::make_unique<Data>();
  // The bytes are copied, so the caller may free or reuse its buffer straight away.
  d->bytes.assign(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return add(std::move(d));
}

int64_t KvDataGetLength(KvHandle data) {
  KV_LOCK;
  Data* d = as<Data>(data, Kind::Data);
  return d ? static_cast<int64_t>(d->bytes.size()) : 0;
}

const void* KvDataGetBytes(KvHandle data) {
  KV_LOCK;
  Data* d = as<Data>(data, Kind::Data);
  // Points into the data object and must not be used once that object has been released.
  return d ? d->bytes.data() : nullptr;
}

KvHandle KvCoderCopyDecodedObjectFromData(KvHandle data) {
  KV_LOCK;
  Data* d = as<Data>(data, Kind::Data);
  if (!d) return 0;
  return decodeJson(d->bytes);
}

// ---- Measurement sets, measurements, colours

KvHandle KvMeasurementSetCreate(void) {
  KV_LOCK;
  return add(std::make_unique<MeasurementSet>());
}

void KvMeasurementSetAddMeasurement(KvHandle set, KvHandle measurement) {
  KV_LOCK;
  MeasurementSet* s = asSet(set);
  // Shared and not copied: later changes to the measurement show in the set, and adding it twice
  // gives two entries.
  if (s && asMeasurement(measurement)) s->measurements.push_back(retain(measurement));
}

KvHandle KvMeasurementSetGetMeasurementAtIndex(KvHandle set, int64_t index) {
  KV_LOCK;
  MeasurementSet* s = asSet(set);
  if (!s || index < 0 || index >= static_cast<int64_t>(s->measurements.size())) return 0;
  return s->measurements[index];
}

int64_t KvMeasurementSetGetCount(KvHandle set) {
  KV_LOCK;
  MeasurementSet* s = asSet(set);
  return s ? static_cast<int64_t>(s->measurements.size()) : 0;
}

KvHandle KvMeasurementSetGetName(KvHandle set) {
  KV_LOCK;
  MeasurementSet* s = asSet(set);
  return s ? s->name : 0;
}

void KvMeasurementSetSetName(KvHandle set, KvHandle name) {
  KV_LOCK;
  if (MeasurementSet* s = asSet(set)) storeString(s->name, name);
}

KvHandle KvMeasurementCreate(void) {
  KV_LOCK;
  return add(std::make_unique<Measurement>());
}

void KvMeasurementAddColor(KvHandle measurement, KvHandle color) {
  KV_LOCK;
  Measurement* m = asMeasurement(measurement);
  // The same sharing as between set and measurement, so a colour can still be filled in after it
  // was added.
  if (m && asColor(color)) m->colors.push_back(retain(color));
}

KvHandle KvMeasurementGetColorAtIndex(KvHandle measurement, int64_t index) {
  KV_LOCK;
  Measurement* m = asMeasurement(measurement);
  if (!m || index < 0 || index >= static_cast<int64_t>(m->colors.size())) return 0;
  return m->colors[index];
}

int64_t KvMeasurementGetColorCount(KvHandle measurement) {
  KV_LOCK;
  Measurement* m = asMeasurement(measurement);
  return m ? static_cast<int64_t>(m->colors.size()) : 0;
}

KvHandle KvMeasurementGetMode(KvHandle measurement) {
  KV_LOCK;
  Measurement* m = asMeasurement(measurement);
  return m ? m->mode : 0;
}

KvHandle KvMeasurementGetName(KvHandle measurement) {
  KV_LOCK;
  Measurement* m = asMeasurement(measurement);
  return m ? m->name : 0;
}

void KvMeasurementSetMode(KvHandle measurement, KvHandle mode) {
  KV_LOCK;
  if (Measurement* m = asMeasurement(measurement)) storeString(m->mode, mode);
}

void KvMeasurementSetName(KvHandle measurement, KvHandle name) {
  KV_LOCK;
  if (Measurement* m = asMeasurement(measurement)) storeString(m->name, name);
}

KvHandle KvMeasurementColorCreate(void) {
  KV_LOCK;
  return add(std::make_unique<MeasurementColor>());
}

KvHandle KvMeasurementColorGetAttribute(KvHandle color, KvHandle key) {
  KV_LOCK;
  MeasurementColor* c = asColor(color);
  if (!c || !asString(key)) return 0;
  return c->attributes.find(text(key));
}

KvHandle KvMeasurementColorGetColorSpace(KvHandle color) {
  KV_LOCK;
  MeasurementColor* c = asColor(color);
  return c ? c->colorSpace : 0;
}

void KvMeasurementColorSetAttribute(KvHandle color, KvHandle key, KvHandle value) {
  KV_LOCK;
  MeasurementColor* c = asColor(color);
  // A value of 0 is refused, so an attribute can be replaced here but not removed.
  if (!c || !asString(key) || !asString(value)) return;
  // A fresh string, so the caller may go on changing its own. The attributes are left as its only
  // holder after the release below.
  Handle v = makeString(text(value));
  c->attributes.set(text(key), v);
  release(v);
}

void KvMeasurementColorSetColorSpace(KvHandle color, KvHandle colorSpace) {
  KV_LOCK;
  if (MeasurementColor* c = asColor(color)) storeString(c->colorSpace, colorSpace);
}

void KvMeasurementColorSetValues(KvHandle color, KvHandle values) {
  KV_LOCK;
  MeasurementColor* c = asColor(color);
  if (!c || !asArray(values)) return;
  // The colour keeps its own array, so the caller's later changes stay out.
  Handle mine = copy(values);
  release(c->values);
  c->values = mine;
}

KvHandle KvMeasurementColorCopyValues(KvHandle color) {
  KV_LOCK;
  MeasurementColor* c = asColor(color);
  if (!c) return 0;
  // A colour that has no values yet gives an empty array, so 0 is left to mean that the handle is
  // no colour.
  if (!c->values) return add(std::make_unique<Array>());
  return copy(c->values);
}

// ---- Receipts

KvHandle KvReceiptCreate(KvHandle textHandle) {
  KV_LOCK;
  auto r = std::make_unique<Receipt>();
  // Ticket and source start as empty strings and not as 0, so their getters give a string handle
  // for a new receipt too.
  r->ticket = makeString("");
  r->source = makeString("");
  r->context = makeString(text(textHandle));
  return add(std::move(r));
}

KvHandle KvReceiptGetContext(KvHandle receipt) {
  KV_LOCK;
  Receipt* r = asReceipt(receipt);
  return r ? r->context : 0;
}

void KvReceiptSetContext(KvHandle receipt, KvHandle textHandle) {
  KV_LOCK;
  if (Receipt* r = asReceipt(receipt)) storeString(r->context, textHandle);
}

KvHandle KvReceiptGetSource(KvHandle receipt) {
  KV_LOCK;
  Receipt* r = asReceipt(receipt);
  return r ? r->source : 0;
}

KvHandle KvReceiptGetTicket(KvHandle receipt) {
  KV_LOCK;
  Receipt* r = asReceipt(receipt);
  return r ? r->ticket : 0;
}

// ---- Commands

KvHandle KvDeviceCommandCreate(KvHandle name) {
  KV_LOCK;
  auto c = std::make_unique<Command>();
  // Without a string for a name the command is still made, and KvDeviceCommandGetCommand then
  // gives 0 for it.
  if (asString(name)) c->name = makeString(text(name));
  return add(std::move(c));
}

KvHandle KvDeviceCommandGetCommand(KvHandle command) {
  KV_LOCK;
  Command* c = asCommand(command);
  return c ? c->name : 0;
}

KvHandle KvDeviceCommandGetArgument(KvHandle command, KvHandle key) {
  KV_LOCK;
  Command* c = asCommand(command);
  if (!c || !asString(key)) return 0;
  return findAnyCase(c->arguments, text(key));
}

void KvDeviceCommandSetArgument(KvHandle command, KvHandle key, KvHandle value) {
  KV_LOCK;
  Command* c = asCommand(command);
  if (!c || !asString(key) || !asString(value)) return;
  // The command keeps a copy of the text, so one string can be altered and reused for several
  // arguments.
  Handle v = makeString(text(value));
  c->arguments.set(text(key), v);
  release(v);
}

KvHandle KvDeviceCommandCopyMeasurementSet(KvHandle command) {
  KV_LOCK;
  Command* c = asCommand(command);
  // Returned as a copy, so what the caller does to it does not reach the command, although the set
  // was put in by reference.
  return c && c->set ? copy(c->set) : 0;
}

void KvDeviceCommandSetMeasurementSet(KvHandle command, KvHandle set) {
  KV_LOCK;
  Command* c = asCommand(command);
  // A 0 takes the set away, and a handle of another kind changes nothing. The set itself is
  // shared, so it should be complete before the command is sent.
  if (c && (set == 0 || asSet(set))) assign(c->set, set);
}

KvHandle KvDeviceCommandGetReceipt(KvHandle command) {
  KV_LOCK;
  Command* c = asCommand(command);
  return c ? c->receipt : 0;
}

// ---- Responses

KvHandle KvDeviceCommandResponseCreate(KvHandle command) {
  KV_LOCK;
  auto r = std::make_unique<Response>();
  // Copied, so the response keeps the command as it was now, whatever happens to the original's
  // arguments later. Without a command the response is still created.
  if (asCommand(command)) r->command = copy(command);
  r->message = makeString("");
  r->source = makeString("");
  return add(std::move(r));
}

int64_t KvDeviceCommandResponseGetCode(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  // A response that is not there is no success.
  return r ? r->code : int64_t{KV_RESULT_NOT_CONNECTED};
}

void KvDeviceCommandResponseSetCode(KvHandle response, int64_t code) {
  KV_LOCK;
  if (Response* r = asResponse(response)) r->code = code;
}

KvHandle KvDeviceCommandResponseGetMessage(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  return r ? r->message : 0;
}

void KvDeviceCommandResponseSetMessage(KvHandle response, KvHandle textHandle) {
  KV_LOCK;
  if (Response* r = asResponse(response)) storeString(r->message, textHandle);
}

KvHandle KvDeviceCommandResponseGetSourceDeviceName(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  return r ? r->source : 0;
}

KvHandle KvDeviceCommandResponseCopyCommand(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  // The caller gets its own copy and must release it. A response made without a command gives 0.
  return r && r->command ? copy(r->command) : 0;
}

KvHandle KvDeviceCommandResponseGetData(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  return r ? r->data : 0;
}

bool KvDeviceCommandResponseContainsMeasurementSet(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  // Tells whether KvDeviceCommandResponseCopyMeasurementSet has something to copy, without making
  // that copy.
  return r && r->set;
}

KvHandle KvDeviceCommandResponseCopyMeasurementSet(KvHandle response) {
  KV_LOCK;
  Response* r = asResponse(response);
  return r && r->set ? copy(r->set) : 0;
}

void KvDeviceCommandResponseSetMeasurementSet(KvHandle response, KvHandle set) {
  KV_LOCK;
  Response* r = asResponse(response);
  // Follows the command's rule: 0 removes the set, and a real set is shared and not copied.
  if (r && (set == 0 || asSet(set))) assign(r->set, set);
}

} // extern "C"
