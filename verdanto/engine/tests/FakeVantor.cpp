// A recording stand-in for the colour engine, for tests that fix the order
// and the arguments of engine calls. It exports the engine's names, records
// every call as one line ("Name arg arg ..."), keeps colours, strings and
// name/value maps in memory, and answers what a test scripted:
//   FakeSetInt / FakeSetDouble (result), FakeSetError (error code),
//   FakeSetText (text result), FakeSetDoubles / FakeSetHandles (array result).
// Profiles are read from small text files whose first line is "FAKEPROFILE"
// followed by "key=value" lines (desc, space, pcs, class, creator, version,
// intent).

#include <tiffio.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps the symbol names unmangled, and default visibility exports them even from a
// library built with hidden visibility, so a loader finds them by their plain names.
#define EXPORT extern "C" __attribute__((visibility("default")))

// The engine's own declarations: a stand-in whose signature differs from
// one of them does not compile.
#include "ExportedFunctions.h"

#include <type_traits>

namespace {
// The result type the engine's header declares for a function.
template <typename F>
struct DeclaredResult;
// Matches a plain function type: for a function declared as uint8_t f(int64_t), R is uint8_t. The
// header included above has to declare the function first.
template <typename R, typename... A>
struct DeclaredResult<R(A...)> {
  using type = R;
};
// Success as a declared result gives it: 1, or nothing.
template <typename R>
R success() {
  // With a void result the whole statement is discarded at compile time. An ordinary if would not
  // compile there, since a void function cannot return a value.
  if constexpr (!std::is_void_v<R>)
    return R(1);
}
} // namespace
// The leading :: looks the name up at global scope, where the engine's header declares it.
// Definitions that use this macro therefore follow the header's result type, whether it is void or
// a number.
#define RESULT_OF(fn) DeclaredResult<decltype(::fn)>::type

namespace {
// Recursive because exported functions hold it while they call rec, err or released, which lock it
// again. A plain std::mutex would deadlock on the first such nested call.
std::recursive_mutex mu;
// One line per recorded call, in the order in which rec ran. FakeCallCount and FakeCallAt read it.
std::vector<std::string> calls;
// Keyed by function name, by function name plus a suffix (".failingCall", ".count",
// ".reportedCount", ".space"), or by a free name such as "status", "presetPoints", "intents" or
// "vertexHandle".
std::map<std::string, int64_t> ints;
std::map<std::string, double> doubles;
// Keyed by function name; KvNameValueMapAddValue also looks up its own name followed by a blank
// and the key being added.
std::map<std::string, int64_t> errors;
// Keyed by "KvLookupCentroidName" for a colour name, or by "display0", "display1" and so on for
// the path of a display's profile file.
std::map<std::string, std::string> texts;
// Read by KvTransformDoTransform as the coordinates of its result.
std::map<std::string, std::vector<double>> doubleArrays;
// Read by handles(), which copies the entry into resultBuffer before handing it out.
std::map<std::string, std::vector<int64_t>> handleArrays;
// One counter serves every kind of object, so a number made by fresh() belongs to one object.
// FakeReset does not rewind it, which keeps handles distinct across tests.
int64_t nextHandle = 100;
// Handles handed out and not yet released, by kind, and releases of
// handles that were not live (released twice, or never made).
std::map<int64_t, std::string> live;
// Filled by released() as "kind:handle", in the order of the faulty releases.
std::vector<std::string> releaseFaults;
// err() increments the entry on each of its calls, whether or not an error is scripted, so the
// number counts calls since the last FakeReset.
std::map<std::string, int> errCalls;  // calls per name, for FakeSetInt("<name>.failingCall", n)

// What a colour handle stands for: a colour-space code and its coordinates. Two codes are used by
// the fake itself: 1 for the Lab colours it makes and 9 for CMYK.
struct Colour {
  int32_t space;
  std::vector<double> v;
};
// Releasing a colour edits live and leaves its entry here, so the coordinates can still be looked
// up afterwards. The same holds for strings and maps.
std::map<int64_t, Colour> colours;
std::map<int64_t, std::string> strings;
std::map<int64_t, std::map<std::string, std::string>> maps;
// The parsed content of one FAKEPROFILE file. Values stay text until a query such as
// KvProfileGetColorSpace converts them.
struct Profile {
  std::map<std::string, std::string> keys;
  // The path the file was opened with; KvProfileGetLocation answers with it instead of a key from
  // the file.
  std::string path;
};
std::map<int64_t, Profile> profiles;
// The chart settings that can be read back. Setters without a field here are recorded in the call
// list and have no other effect.
struct Chart {
  double margins[4] = {0, 0, 0, 0};  // as received: top, bottom, left, right
  // -1 is what the getters return until the matching setter has run without a scripted error.
  int32_t format = -1, orientation = -1;
  double widthPercent = 0, heightPercent = 0;
  bool barcode = false;
};
std::map<int64_t, Chart> charts;
std::vector<int64_t> resultBuffer;  // the engine's handle arrays stay valid until the next such call
// Back the two pointers handed out by KvBlackGenerationGetPresetBlackCurve, so those pointers hold
// until that function runs again.
std::vector<double> presetK, presetL;

std::string num(double d) {
  std::ostringstream s;
  s.precision(10);
  s << d;
  return s.str();
}
// Overloads that turn one argument into text for rec. The macros further down call A(v) with
// different parameter types and rely on overload resolution to pick the right one.
std::string A(int64_t v) { return std::to_string(v); }
std::string A(int32_t v) { return std::to_string(v); }
std::string A(uint8_t v) { return std::to_string(int(v)); }
std::string A(double v) { return num(v); }
std::string A(uint32_t v) { return std::to_string(v); }
// Shows the text behind a string handle, in quotes, so that tests can compare texts instead of
// handle numbers. A handle without a string shows as its number in angle brackets, so an unknown 0
// gives <0>. It reads strings without locking, and arguments are evaluated before rec locks, so
// callers take mu first.
std::string S(int64_t h) {
  auto it = strings.find(h);
  return it == strings.end() ? "<" + std::to_string(h) + ">" : "\"" + it->second + "\"";
}
// Formats n doubles without blanks, so the list stays one argument in the recorded line: 0.5 and 1
// give [0.5,1]. A null pointer gives null and a zero count gives [], so a test can tell the two
// apart. p has to hold at least n values.
std::string D(const double* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + num(p[i]);
  return s + "]";
}
// Same form as D, for handles; the numbers are shown, not what they refer to.
std::string H(const int64_t* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}
// Same form again, for 32-bit arrays such as the rendering intents of a transform.
std::string I32(const int32_t* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}

// Builds the line that FakeCallAt returns: the name, then each argument after one blank. Without
// arguments the line is the bare name. Most functions call it before they check handles or errors,
// so failing calls are listed too.
void rec(const char* name, std::initializer_list<std::string> args) {
  std::lock_guard l(mu);
  std::string line = name;
  for (const auto& a : args)
    line += " " + a;
  calls.push_back(line);
}
// Gives the scripted error code of a function, or 0, both as the result and through e when e is
// not null. Because 0 is written as well, a successful call clears what the caller's variable held
// before. Many callers ignore the result and merely report the code.
int64_t err(const char* name, int64_t* e) {
  std::lock_guard l(mu);
  auto it = errors.find(name);
  int64_t v = it == errors.end() ? 0 : it->second;
  // Counted before the filter below, so numbering starts at 1. With FakeSetError("KvColorCopy", 7)
  // and FakeSetInt("KvColorCopy.failingCall", 2), the first call gives 0, the second 7 and the
  // third 0.
  const int call = ++errCalls[name];
  auto only = ints.find(std::string(name) + ".failingCall");
  // Without a ".failingCall" entry the scripted error applies to each call by that name.
  if (only != ints.end() && only->second != call)
    v = 0;
  if (e)
    *e = v;
  return v;
}
// The scripted integer result, or the function's default. Callers often pass fresh() as the
// default; it is evaluated first, so a handle number is used up even when a scripted value is
// returned.
int64_t ival(const char* name, int64_t def) {
  auto it = ints.find(name);
  return it == ints.end() ? def : it->second;
}
double dval(const char* name, double def) {
  auto it = doubles.find(name);
  return it == doubles.end() ? def : it->second;
}
// Hands out a number without entering it in live. Objects numbered this way alone, such as
// profiles, transforms and charts, therefore do not appear in FakeUnreleased. Callers hold mu.
int64_t fresh() { return nextHandle++; }
// Stores the text and marks the handle live, so FakeUnreleased reports it until KvUniStringRelease
// is called on it.
int64_t newString(const std::string& s) {
  const int64_t h = fresh();
  strings[h] = s;
  live[h] = "string";
  return h;
}
// The usual way a colour comes into being here, whether from a test, from KvColorCreate or as a
// result. Entering it in live makes the receiver answerable for releasing it.
int64_t newColour(int32_t space, std::vector<double> v) {
  const int64_t h = fresh();
  colours[h] = {space, std::move(v)};
  live[h] = "colour";
  return h;
}
// Called without an argument it makes an empty map; with one, an independent copy of the given
// pairs.
int64_t newMap(std::map<std::string, std::string> pairs = {}) {
  const int64_t h = fresh();
  maps[h] = std::move(pairs);
  live[h] = "map";
  return h;
}
// Closes the account that newString, newColour, newMap or KvProfileDisplayParamsCreate opened.
void released(const char* kind, int64_t h) {
  std::lock_guard l(mu);
  auto it = live.find(h);
  // The kind has to match as well. A colour handle 105 passed to the string release is noted as
  // "string:105" and stays live, so it shows up in both reports.
  if (it == live.end() || it->second != kind)
    releaseFaults.push_back(std::string(kind) + ":" + std::to_string(h));
  else
    live.erase(it);
}
// A scripted handle array (FakeSetHandles) or, for a count, fresh Lab colours.
const int64_t* handles(const char* name, int32_t* count) {
  // A scripted array takes precedence over ".count". Its handles are passed on as given and are
  // not entered in live here.
  auto it = handleArrays.find(name);
  if (it != handleArrays.end())
    resultBuffer = it->second;
  else {
    // With a ".count" of 2 this makes the live Lab colours (50,1,2) and (51,1,2). Without any
    // script the count is 0 and the result is a null pointer.
    resultBuffer.clear();
    for (int i = 0; i < ival((std::string(name) + ".count").c_str(), 0); ++i)
      resultBuffer.push_back(newColour(1, {50.0 + i, 1, 2}));
  }
  // The reported count can be scripted apart from the array, so a test can present a count that
  // disagrees with the data, for example a positive count with a null pointer.
  if (count)
    *count = int32_t(ival((std::string(name) + ".reportedCount").c_str(), int64_t(resultBuffer.size())));
  // An empty result is given as null rather than as whatever data() returns for an empty vector,
  // so callers see one defined value.
  return resultBuffer.empty() ? nullptr : resultBuffer.data();
}
} // namespace

// ---- Control -------------------------------------------------------------------------
EXPORT void FakeReset() {
  // Clears the recorded calls, the scripts and the release accounts. The stores of colours,
  // strings, maps, profiles and charts stay, so older handles still resolve, yet releasing a
  // string, colour or map made before the reset now counts as a fault because live is empty.
  std::lock_guard l(mu);
  calls.clear();
  ints.clear();
  doubles.clear();
  errors.clear();
  texts.clear();
  doubleArrays.clear();
  handleArrays.clear();
  live.clear();
  releaseFaults.clear();
  errCalls.clear();
}
// The handles not released since the last reset, "kind:handle" each, and the
// releases of handles that were not live; blank-separated.
EXPORT const char* FakeUnreleased() {
  // The list runs in ascending handle order, since live is an ordered map. Example: "colour:101
  // string:104".
  std::lock_guard l(mu);
  // Static so that the returned pointer outlives the call; it holds until the next call of this
  // function.
  static std::string text;
  text.clear();
  for (const auto& [h, kind] : live)
    text += (text.empty() ? "" : " ") + kind + ":" + std::to_string(h);
  return text.c_str();
}
// Uses the same text form and pointer lifetime as FakeUnreleased, but keeps the order in which the
// faults happened.
EXPORT const char* FakeReleaseFaults() {
  std::lock_guard l(mu);
  static std::string text;
  text.clear();
  for (const auto& f : releaseFaults)
    text += (text.empty() ? "" : " ") + f;
  return text.c_str();
}
EXPORT int32_t FakeCallCount() {
  std::lock_guard l(mu);
  return int32_t(calls.size());
}
// The index starts at 0, and at() throws for one outside the list; a negative index becomes a huge
// size_t and throws too. Copy the text before further engine calls, because recording can move the
// stored lines.
EXPORT const char* FakeCallAt(int32_t i) {
  std::lock_guard l(mu);
  return calls.at(size_t(i)).c_str();
}
// The four scalar scripts stay in force until FakeReset and a second call for the same name
// replaces the first. The key is free text: a misspelt one is accepted and has no effect.
EXPORT void FakeSetInt(const char* n, int64_t v) { std::lock_guard l(mu); ints[n] = v; }
EXPORT void FakeSetDouble(const char* n, double v) { std::lock_guard l(mu); doubles[n] = v; }
EXPORT void FakeSetError(const char* n, int64_t v) { std::lock_guard l(mu); errors[n] = v; }
EXPORT void FakeSetText(const char* n, const char* v) { std::lock_guard l(mu); texts[n] = v; }
// Copies c values, so the caller's array may go away afterwards. A count of 0 still creates an
// entry, which counts as scripted.
EXPORT void FakeSetDoubles(const char* n, const double* v, int32_t c) {
  std::lock_guard l(mu);
  doubleArrays[n] = std::vector<double>(v, v + c);
}
// An entry with a count of 0 makes handles() return null and report 0, and keeps ".count" from
// being consulted.
EXPORT void FakeSetHandles(const char* n, const int64_t* v, int32_t c) {
  std::lock_guard l(mu);
  handleArrays[n] = std::vector<int64_t>(v, v + c);
}
// A colour made directly in the fake's store (not recorded).
EXPORT int64_t FakeMakeColour(int32_t space, const double* v, int32_t n) {
  // The colour counts as live like any other, so a test that wants an empty FakeUnreleased has to
  // see it released.
  std::lock_guard l(mu);
  return newColour(space, std::vector<double>(v, v + n));
}
// Lets a test read a string without adding a line to the call list, unlike KvUniStringToUtf8. An
// unknown handle gives an empty text.
EXPORT const char* FakeStringText(int64_t h) {
  std::lock_guard l(mu);
  auto it = strings.find(h);
  return it == strings.end() ? "" : it->second.c_str();
}

// ---- Strings --------------------------------------------------------------------------
EXPORT int64_t KvUniStringCreate(const char* t) {
  std::lock_guard l(mu);
  // A scripted integer replaces the handle, for instance 0 to play a failed creation. No string is
  // stored then, so the text is quoted here by hand to give the same recorded form as the normal
  // path.
  if (ints.count("KvUniStringCreate")) {
    rec("KvUniStringCreate", {std::string("\"") + t + "\""});
    return ints["KvUniStringCreate"];
  }
  // The string has to be stored before rec runs, because S looks the text up by its handle.
  const int64_t h = newString(t);
  rec("KvUniStringCreate", {S(h)});
  return h;
}
// Reads wide text up to its terminating zero and stores it as UTF-8, so that wide and narrow
// strings compare alike in recorded lines.
EXPORT int64_t KvUniStringCreateFromWide(const wchar_t* w) {
  std::lock_guard l(mu);
  std::string s;
  for (; *w; ++w) {  // UTF-32 to UTF-8
    // Each element is taken as a whole code point, which fits the 32-bit wchar_t of Linux and
    // macOS; surrogate pairs are not combined.
    uint32_t c = uint32_t(*w);
    // The ranges choose one to four bytes. U+00E9 gives C3 A9: E9 shifted right by 6 is 3, and its
    // low six bits are 29 hex. U+20AC takes the three-byte branch and gives E2 82 AC.
    if (c < 0x80) s += char(c);
    else if (c < 0x800) { s += char(0xC0 | (c >> 6)); s += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) { s += char(0xE0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
    else { s += char(0xF0 | (c >> 18)); s += char(0x80 | ((c >> 12) & 0x3F)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
  }
  const int64_t h = newString(s);
  rec("KvUniStringCreateFromWide", {S(h)});
  return h;
}
// Records the handle number, not the text, so a test can check which string was copied. The copy
// is a new live string with its own release; an unknown handle gives 0.
EXPORT int64_t KvUniStringCopy(int64_t o) {
  std::lock_guard l(mu);
  rec("KvUniStringCopy", {A(o)});
  if (!strings.count(o))
    return 0;
  return newString(strings[o]);
}
// The pointer refers to the stored string, which release leaves in place, so the caller has
// nothing to free through it.
EXPORT const char* KvUniStringToUtf8(int64_t h) {
  std::lock_guard l(mu);
  rec("KvUniStringToUtf8", {A(h)});
  auto it = strings.find(h);
  return it == strings.end() ? "" : it->second.c_str();
}
// Takes no lock of its own because rec and released each lock for themselves. The result is 1 even
// for a faulty release; the fault shows in FakeReleaseFaults.
EXPORT uint8_t KvUniStringRelease(int64_t h) {
  rec("KvUniStringRelease", {A(h)});
  released("string", h);
  return 1;
}

// ---- Colours ------------------------------------------------------------------------------
EXPORT int64_t KvColorCreate(const double* c, int32_t n, int32_t space, int64_t user, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCreate", {D(c, n), A(n), A(space), A(user)});
  // On a scripted error no colour is made, so nothing becomes live. The result is 0 unless an
  // integer is scripted too, which lets a test pair an error with a nonzero handle.
  if (err("KvColorCreate", e))
    return ival("KvColorCreate", 0);
  if (ints.count("KvColorCreate"))
    return ints["KvColorCreate"];
  return newColour(space, std::vector<double>(c, c + n));
}
EXPORT int64_t KvColorCopy(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCopy", {A(h)});
  // err comes first in the condition so the call is counted and e is written even for an unknown
  // colour, which then yields 0 without an error code of its own.
  if (err("KvColorCopy", e) || !colours.count(h))
    return 0;
  return newColour(colours[h].space, colours[h].v);
}
EXPORT uint8_t KvColorCompare(int64_t a, int64_t b, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCompare", {A(a), A(b)});
  err("KvColorCompare", e);
  // Equality is exact in space and coordinates, with no tolerance. A scripted error is reported
  // through e but does not alter this result.
  return colours.count(a) && colours.count(b) && colours[a].space == colours[b].space && colours[a].v == colours[b].v;
}
EXPORT int32_t KvColorGetColorSpace(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetColorSpace", {A(h)});
  // 21 is the code this fake reports for a handle it does not know. Returning before err means
  // such a call does not count towards ".failingCall".
  if (!colours.count(h)) { if (e) *e = 21; return 29; }
  // With a scripted error the result is still a plausible number, 5 or the scripted one, so a
  // caller that ignores e gets an answer that differs from the stored space.
  if (err("KvColorGetColorSpace", e)) return int32_t(ival("KvColorGetColorSpace", 5));
  return colours[h].space;
}
EXPORT int64_t KvColorGetNumberOfCoordinates(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetNumberOfCoordinates", {A(h)});
  if (!colours.count(h)) { if (e) *e = 21; return 0; }
  err("KvColorGetNumberOfCoordinates", e);
  // The size callers need for the buffer they pass to KvColorGetCoordinates.
  return int64_t(colours[h].v.size());
}
EXPORT uint8_t KvColorGetCoordinates(int64_t h, double* out, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetCoordinates", {A(h)});
  if (!colours.count(h)) { if (e) *e = 21; return 0; }
  if (err("KvColorGetCoordinates", e)) return 0;
  // Writes as many doubles as the colour has coordinates, without being told the size of out. On
  // the two failure paths above, out is left untouched.
  std::copy(colours[h].v.begin(), colours[h].v.end(), out);
  return 1;
}
// Answers the same range and step for any handle, known or not. On a scripted error the three
// outputs are not written.
EXPORT uint8_t KvColorGetSpectralParams(int64_t h, double* s, double* en, double* i, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetSpectralParams", {A(h)});
  if (err("KvColorGetSpectralParams", e)) return 0;
  *s = 380; *en = 730; *i = 10;
  return 1;
}
// Records the call without storing anything, so KvColorGetSpectralParams does not reflect what was
// set here.
EXPORT uint8_t KvColorSetSpectralParams(int64_t h, double s, double i, int64_t* e) {
  rec("KvColorSetSpectralParams", {A(h), A(s), A(i)});
  err("KvColorSetSpectralParams", e);
  return 1;
}
EXPORT uint8_t KvColorRelease(int64_t h) {
  rec("KvColorRelease", {A(h)});
  released("colour", h);
  return 1;
}

// ---- Differences and spectra ------------------------------------------------------------------
static double diff(const char* name, int64_t a, int64_t b, int64_t* e) {
  std::lock_guard l(mu);
  // The error code is reported, but a distance is returned in any case.
  err(name, e);
  // The script is looked up by the calling function's name, so the four formulas can be given
  // different results in one test.
  if (doubles.count(name))
    return doubles[name];
  // Both references stay valid although the second lookup may insert, because std::map does not
  // move its elements.
  const auto& x = colours[a].v;
  const auto& y = colours[b].v;
  // Plain Euclidean distance over at most three shared coordinates: (50,1,2) against (53,5,2)
  // gives the root of 9 + 16, which is 5. Unless scripted, the other formulas give this value too.
  double s = 0;
  for (size_t i = 0; i < 3 && i < x.size() && i < y.size(); ++i)
    s += (x[i] - y[i]) * (x[i] - y[i]);
  return std::sqrt(s);
}
EXPORT double KvCalculateDeltaE(int64_t a, int64_t b, int64_t* e) {
  rec("KvCalculateDeltaE", {A(a), A(b)});
  return diff("KvCalculateDeltaE", a, b, e);
}
// The weights are recorded and do not enter the result, so a test checks them through the call
// list.
EXPORT double KvCalculateDeltaE94WithLch(int64_t a, int64_t b, double x, double y, double z, int64_t* e) {
  rec("KvCalculateDeltaE94WithLch", {A(a), A(b), A(x), A(y), A(z)});
  return diff("KvCalculateDeltaE94WithLch", a, b, e);
}
EXPORT double KvCalculateDeltaECMC(int64_t a, int64_t b, double x, double y, int64_t* e) {
  rec("KvCalculateDeltaECMC", {A(a), A(b), A(x), A(y)});
  return diff("KvCalculateDeltaECMC", a, b, e);
}
EXPORT double KvCalculateDeltaE2000(int64_t a, int64_t b, double x, double y, double z, int64_t* e) {
  rec("KvCalculateDeltaE2000", {A(a), A(b), A(x), A(y), A(z)});
  return diff("KvCalculateDeltaE2000", a, b, e);
}
EXPORT int64_t KvConvertSpectralToLabWithIlluminant(const double* s, const char* ill, int32_t opt, int32_t a,
                                                    int32_t b, int32_t c, int64_t* e) {
  std::lock_guard l(mu);
  // Reads 36 values from s for the record, so the caller's spectrum has to be that long. ill
  // becomes a std::string and may not be null.
  rec("KvConvertSpectralToLabWithIlluminant", {D(s, 36), ill, A(opt), A(a), A(b), A(c)});
  err("KvConvertSpectralToLabWithIlluminant", e);
  if (ints.count("KvConvertSpectralToLabWithIlluminant"))
    return ints["KvConvertSpectralToLabWithIlluminant"];
  // Only the first band enters the made-up Lab result: a first value of 0.42 gives L = 42 with a
  // and b at 0. That lets a test follow which spectrum led to which colour.
  return newColour(1, {s[0] * 100, 0, 0});
}

// ---- Colour names ------------------------------------------------------------------------------
EXPORT int64_t KvLookupCentroidIndexLab(int64_t c, int64_t* e) {
  rec("KvLookupCentroidIndexLab", {A(c)});
  err("KvLookupCentroidIndexLab", e);
  // The index does not depend on the colour; it is 1 unless scripted.
  return ival("KvLookupCentroidIndexLab", 1);
}
EXPORT const char* KvLookupCentroidName(int32_t i, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvLookupCentroidName", {A(i)});
  err("KvLookupCentroidName", e);
  // Static so the returned pointer stays valid until the next lookup, whose name overwrites this
  // one. Callers that need two names have to copy the first.
  static std::string name;
  name = texts.count("KvLookupCentroidName") ? texts["KvLookupCentroidName"] : "centroid " + std::to_string(i);
  return name.c_str();
}

// ---- Profiles ------------------------------------------------------------------------------------
static int64_t openProfile(const std::string& path, int64_t* e) {
  std::ifstream in(path);
  std::string line;
  // One code covers a file that cannot be opened, an empty one and one with a different first
  // line. rfind with position 0 tests for a prefix, so text after FAKEPROFILE is accepted. On
  // success e is left alone; the callers have already set it through err.
  if (!in || !std::getline(in, line) || line.rfind("FAKEPROFILE", 0) != 0) {
    if (e) *e = 31;
    return 0;
  }
  Profile p;
  p.path = path;
  while (std::getline(in, line)) {
    // Splits at the first equals sign, so "desc=A=B" gives the value "A=B". Lines without one are
    // skipped, and a repeated key keeps its last value.
    const auto eq = line.find('=');
    if (eq != std::string::npos)
      p.keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  const int64_t h = fresh();
  profiles[h] = p;
  return h;
}
// Falls back to def for an unknown profile as well as for a missing key, so a test file needs just
// the keys that matter to it.
static std::string key(int64_t h, const char* k, const char* def) {
  auto it = profiles.find(h);
  if (it == profiles.end() || !it->second.keys.count(k))
    return def;
  return it->second.keys[k];
}
EXPORT int64_t KvProfileFromPathCreate(int64_t path, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfileFromPathCreate", {S(path)});
  if (err("KvProfileFromPathCreate", e))
    return ival("KvProfileFromPathCreate", 0);
  // Reached when no error is scripted; openProfile may then still set its own code for a file it
  // cannot use.
  return openProfile(strings[path], e);
}
// Recorded only: profile handles are not tracked in live, so tests check their release through the
// call list.
EXPORT uint8_t KvProfileRelease(int64_t h) {
  rec("KvProfileRelease", {A(h)});
  return 1;
}
// Defines the query as fnImpl with a 64-bit result; the wrappers below give it the exact signature
// the header declares. #def turns the default into text for key(), so def has to be a plain
// number: 29 becomes "29" and std::stoll reads it back. std::stoll throws when a file's value is
// not numeric.
#define PROFILE_INT(fn, k, def)                                      \
  EXPORT int64_t fn##Impl(int64_t h, int64_t* e) {                   \
    std::lock_guard l(mu);                                           \
    rec(#fn, {A(h)});                                                \
    if (!profiles.count(h)) { if (e) *e = 21; return ival(#fn, def); } \
    if (err(#fn, e)) return ival(#fn, def);                          \
    return std::stoll(key(h, k, #def));                              \
  }
PROFILE_INT(KvProfileGetColorSpace, "space", 29)
PROFILE_INT(KvProfileGetConnectionSpace, "pcs", 1)
PROFILE_INT(KvProfileGetRenderingIntent, "intent", 0)
PROFILE_INT(KvProfileGetVersion, "version", 0)
EXPORT int32_t KvProfileGetColorSpace(int64_t h, int64_t* e) { return int32_t(KvProfileGetColorSpaceImpl(h, e)); }
// The code is parsed as 64 bits and narrowed here to the 32-bit result type of the declaration.
EXPORT int32_t KvProfileGetConnectionSpace(int64_t h, int64_t* e) { return int32_t(KvProfileGetConnectionSpaceImpl(h, e)); }
EXPORT int64_t KvProfileGetRenderingIntent(int64_t h, int64_t* e) { return KvProfileGetRenderingIntentImpl(h, e); }
EXPORT int64_t KvProfileGetVersion(int64_t h, int64_t* e) { return KvProfileGetVersionImpl(h, e); }
// On a scripted error the result is a real, live string, so FakeUnreleased shows whether a caller
// releases what it was given along with a failure. "path" is no key of the file; it selects the
// path stored at opening.
#define PROFILE_TEXT(fn, k)                                         \
  EXPORT int64_t fn(int64_t h, int64_t* e) {                        \
    std::lock_guard l(mu);                                          \
    rec(#fn, {A(h)});                                               \
    if (err(#fn, e)) return newString("error text");                \
    if (!profiles.count(h)) { if (e) *e = 21; return 0; }           \
    return newString(std::string(k) == "path" ? profiles[h].path : key(h, k, "")); \
  }
PROFILE_TEXT(KvProfileGetCreator, "creator")
PROFILE_TEXT(KvProfileGetDescription, "desc")
PROFILE_TEXT(KvProfileGetDeviceClass, "class")
PROFILE_TEXT(KvProfileGetLocation, "path")
EXPORT uint8_t KvProfileContainsDataTag(int64_t path, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfileContainsDataTag", {S(path)});
  err("KvProfileContainsDataTag", e);
  return uint8_t(ival("KvProfileContainsDataTag", 1));
}
// Returns a string literal, so the pointer stays valid for the life of the library.
EXPORT const char* KvVantorQueryVersion() {
  rec("KvVantorQueryVersion", {});
  return "fake 1.0";
}

// ---- Transforms -----------------------------------------------------------------------------------
static int64_t makeTransform(const char* name, const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  std::lock_guard l(mu);
  // The number of intents shown can be scripted as "intents" for callers whose intent array does
  // not have n entries; reading n from a shorter one would run past its end.
  rec(name, {H(p, n), A(n), I32(i, ival("intents", n))});
  if (err(name, e))
    return ival(name, 0);
  // A single unknown profile fails the whole transform, with its own code 116 instead of the usual
  // 21. A scripted error was handled before this check.
  for (int k = 0; k < n; ++k)
    if (!profiles.count(p[k])) {
      if (e) *e = 116;
      return 0;
    }
  // A transform has no stored content, merely a number; KvTransformDoTransform does not look it
  // up.
  return ival(name, fresh());
}
EXPORT int64_t KvTransformCreate(const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  return makeTransform("KvTransformCreate", p, n, i, e);
}
// Shares its behaviour with KvTransformCreate. The different name in the call list tells a test
// which variant the code chose.
EXPORT int64_t KvTransformCreateFast(const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  return makeTransform("KvTransformCreateFast", p, n, i, e);
}
// Scripted result coordinates "KvTransformDoTransform" (space from the int),
// else the colour's own coordinates.
EXPORT int64_t KvTransformDoTransform(int64_t t, int64_t c, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvTransformDoTransform", {A(t), A(c)});
  // Returns a nonzero handle together with the error, so a caller that tests the handle instead of
  // the code is noticed. No colour is stored under it.
  if (err("KvTransformDoTransform", e))
    return fresh();
  if (!colours.count(c)) { if (e) *e = 21; return 0; }
  // The scripted coordinates serve each call until reset. The ".space" integer says which space
  // they are in, and without it the code is 5.
  if (doubleArrays.count("KvTransformDoTransform"))
    return newColour(int32_t(ival("KvTransformDoTransform.space", 5)), doubleArrays["KvTransformDoTransform"]);
  return newColour(colours[c].space, colours[c].v);
}
EXPORT uint8_t KvTransformRelease(int64_t h) {
  rec("KvTransformRelease", {A(h)});
  return 1;
}
// The profile file of display i is the text "display<i>".
EXPORT int64_t KvDisplayProfileGetWithMonitorIndex(int32_t i, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvDisplayProfileGetWithMonitorIndex", {A(i)});
  if (err("KvDisplayProfileGetWithMonitorIndex", e))
    return 0;
  // For i = 1 the key is "display1", so FakeSetText("display1", path) is what makes that display
  // exist.
  const std::string k = "display" + std::to_string(i);
  if (!texts.count(k)) {
    // A display without a script is reported as 76, distinct from the 31 openProfile gives when
    // the scripted file cannot be used.
    if (e) *e = 76;
    return 0;
  }
  return openProfile(texts[k], e);
}

// ---- Name/value maps ---------------------------------------------------------------------------------
EXPORT int64_t KvNameValueMapCreate(int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapCreate", {});
  if (err("KvNameValueMapCreate", e)) return ival("KvNameValueMapCreate", 0);
  return newMap();
}
EXPORT uint8_t KvNameValueMapAddValue(int64_t m, int64_t n, int64_t v, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapAddValue", {A(m), S(n), S(v)});
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  // Two lookups follow each other: one for the function, one for the function plus the key. Both
  // write e, so the second one's code is what a caller sees after the first has passed.
  if (err("KvNameValueMapAddValue", e)) return 0;
  // A failure scripted for one key: FakeSetError("KvNameValueMapAddValue <key>", code).
  if (err(("KvNameValueMapAddValue " + strings[n]).c_str(), e)) return 0;
  // Stores the texts, not the handles, so the caller may release both strings afterwards. Adding
  // an existing name replaces its value.
  maps[m][strings[n]] = strings[v];
  return 1;
}
EXPORT uint8_t KvNameValueMapAppend(int64_t m, int64_t o, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapAppend", {A(m), A(o)});
  if (!maps.count(m) || !maps.count(o)) { if (e) *e = 21; return 0; }
  err("KvNameValueMapAppend", e);
  // Values from o win where both maps hold a name, and o itself is unchanged. A scripted error is
  // reported although the pairs are still merged.
  for (auto& kv : maps[o]) maps[m][kv.first] = kv.second;
  return 1;
}
EXPORT int64_t KvNameValueMapCopy(int64_t m, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapCopy", {A(m)});
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  // As in KvTransformDoTransform, a failure comes with a nonzero handle. It is not live, so
  // releasing it would be listed as a fault.
  if (err("KvNameValueMapCopy", e)) return fresh();
  // The pairs are copied, so later additions to either map do not show in the other.
  return newMap(maps[m]);
}
EXPORT int64_t KvNameValueMapGetValue(int64_t m, int64_t n, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapGetValue", {A(m), S(n)});
  // A scripted handle is returned before the map is looked at, so it works for unknown maps and
  // missing names too.
  if (ints.count("KvNameValueMapGetValue")) { err("KvNameValueMapGetValue", e); return ints["KvNameValueMapGetValue"]; }
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  // A missing name gives code 50 and also a live string, "stale". The caller has to go by the code
  // to avoid using the text, and FakeUnreleased shows whether it still released the string.
  if (!maps[m].count(strings[n])) { if (e) *e = 50; return newString("stale"); }
  err("KvNameValueMapGetValue", e);
  // Each query makes a new live string, so asking twice for a name means two releases.
  return newString(maps[m][strings[n]]);
}
EXPORT uint8_t KvNameValueMapRelease(int64_t h) {
  rec("KvNameValueMapRelease", {A(h)});
  released("map", h);
  return 1;
}

// ---- Named-colour profiles -------------------------------------------------------------------------------
EXPORT uint8_t KvNamedColorProfileCreate(int64_t path, const int64_t* lab, int64_t r1, const int64_t* dev, int64_t r2,
                                         const int64_t* names, int32_t n, int64_t t1, int64_t t2, int64_t version,
                                         int64_t* e) {
  std::lock_guard l(mu);
  // Names are shown as texts while the colour arrays are shown as handles. The lab, dev and names
  // arrays are read for n entries; lab and dev may be null.
  std::string nameTexts = "[";
  for (int i = 0; i < n; ++i)
    nameTexts += (i ? "," : "") + S(names[i]);
  nameTexts += "]";
  rec("KvNamedColorProfileCreate", {S(path), H(lab, n), A(r1), H(dev, n), A(r2), nameTexts, A(n), S(t1), S(t2), A(version)});
  err("KvNamedColorProfileCreate", e);
  // The default result is 0, unlike the 1 of most other functions with this result type; script an
  // integer to change it.
  return uint8_t(ival("KvNamedColorProfileCreate", 0));
}

// ---- Ink limits and illuminants ------------------------------------------------------------------------
EXPORT int64_t KvInkLimitCreate(int32_t cs, int32_t limit, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvInkLimitCreate", {A(cs), A(limit)});
  err("KvInkLimitCreate", e);
  // A scripted error does not change the handle, so the caller learns of it through e alone.
  return ival("KvInkLimitCreate", fresh());
}
EXPORT int64_t KvInkLimitCopy(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvInkLimitCopy", {A(h)});
  err("KvInkLimitCopy", e);
  // The copy is a new number with no tie to h; neither handle is tracked in live.
  return ival("KvInkLimitCopy", fresh());
}
EXPORT int32_t KvInkLimitGetColorSpace(int64_t h, int64_t* e) {
  rec("KvInkLimitGetColorSpace", {A(h)});
  err("KvInkLimitGetColorSpace", e);
  // The value is independent of the limit passed to KvInkLimitCreate; the defaults here and below
  // are 9 and 400.
  return int32_t(ival("KvInkLimitGetColorSpace", 9));
}
EXPORT int32_t KvInkLimitGetInkValue(int64_t h, int64_t* e) {
  rec("KvInkLimitGetInkValue", {A(h)});
  err("KvInkLimitGetInkValue", e);
  return int32_t(ival("KvInkLimitGetInkValue", 400));
}
EXPORT uint8_t KvInkLimitRelease(int64_t h) { rec("KvInkLimitRelease", {A(h)}); return 1; }
EXPORT int64_t KvIlluminantCreateForStandard(int32_t code, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvIlluminantCreateForStandard", {A(code)});
  err("KvIlluminantCreateForStandard", e);
  return ival("KvIlluminantCreateForStandard", fresh());
}
EXPORT int64_t KvIlluminantCreateForDaylight(double k, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvIlluminantCreateForDaylight", {A(k)});
  err("KvIlluminantCreateForDaylight", e);
  return ival("KvIlluminantCreateForDaylight", fresh());
}
EXPORT uint8_t KvIlluminantRelease(int64_t h) { rec("KvIlluminantRelease", {A(h)}); return 1; }

// ---- Printer-profile parameters -------------------------------------------------------------------------
EXPORT int64_t KvProfilePrinterParamsCreate(int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfilePrinterParamsCreate", {});
  err("KvProfilePrinterParamsCreate", e);
  return ival("KvProfilePrinterParamsCreate", fresh());
}
EXPORT uint8_t KvProfilePrinterParamsRelease(int64_t h) { rec("KvProfilePrinterParamsRelease", {A(h)}); return 1; }
// For setters whose one value is 32 bits wide. The success value is returned even when an error is
// scripted, so a failure is visible through e alone. Nothing is stored, and tests check the
// recorded argument.
#define PARAM_SET32(fn)                                   \
  EXPORT RESULT_OF(fn) fn(int64_t h, int32_t v, int64_t* e) {   \
    rec(#fn, {A(h), A(v)});                               \
    err(#fn, e);                                          \
    return success<RESULT_OF(fn)>();                      \
  }
PARAM_SET32(KvProfilePrinterParamsSetColorSpace)
PARAM_SET32(KvProfilePrinterParamsSetTableSizeBToAWithEnum)
PARAM_SET32(KvProfilePrinterParamsSetProfileVersion)
PARAM_SET32(KvProfilePrinterParamsSetMeasurementType)
PARAM_SET32(KvProfilePrinterParamsSetDeviceFilterType)
EXPORT RESULT_OF(KvProfilePrinterParamsSetTableSizeAToBWithEnum) KvProfilePrinterParamsSetTableSizeAToBWithEnum(int64_t h, int32_t s, int32_t cs, int64_t* e) {
  // Written out by hand because this setter takes two numbers, which PARAM_SET32 has no room for.
  rec("KvProfilePrinterParamsSetTableSizeAToBWithEnum", {A(h), A(s), A(cs)});
  err("KvProfilePrinterParamsSetTableSizeAToBWithEnum", e);
  return success<RESULT_OF(KvProfilePrinterParamsSetTableSizeAToBWithEnum)>();
}
EXPORT RESULT_OF(KvProfilePrinterParamsSetGeometry) KvProfilePrinterParamsSetGeometry(int64_t h, double g, int64_t* e) {
  rec("KvProfilePrinterParamsSetGeometry", {A(h), A(g)});
  err("KvProfilePrinterParamsSetGeometry", e);
  return success<RESULT_OF(KvProfilePrinterParamsSetGeometry)>();
}
// The same setter for handle values. It records the handle's number, so a test can match it with
// the object created earlier.
#define PARAM_SETH(fn)                                    \
  EXPORT RESULT_OF(fn) fn(int64_t h, int64_t v, int64_t* e) {   \
    rec(#fn, {A(h), A(v)});                               \
    err(#fn, e);                                          \
    return success<RESULT_OF(fn)>();                      \
  }
PARAM_SETH(KvProfilePrinterParamsSetInkLimit)
PARAM_SETH(KvProfilePrinterParamsSetBlackGeneration)
EXPORT RESULT_OF(KvProfilePrinterParamsSetCustomAttributes) KvProfilePrinterParamsSetCustomAttributes(int64_t h, int64_t m, int64_t* e) {
  std::lock_guard l(mu);
  std::string content;
  // Records the pairs instead of the handle, sorted by key since the map is ordered:
  // "class=prtr;desc=Built;". An empty or unknown map gives an empty argument. The lock above is
  // needed because maps is read before rec runs.
  for (auto& kv : maps[m]) content += kv.first + "=" + kv.second + ";";
  rec("KvProfilePrinterParamsSetCustomAttributes", {A(h), content});
  err("KvProfilePrinterParamsSetCustomAttributes", e);
  return success<RESULT_OF(KvProfilePrinterParamsSetCustomAttributes)>();
}
EXPORT double KvProfilePrinterParamsGetContrast(int64_t h, int64_t* e) {
  rec("KvProfilePrinterParamsGetContrast", {A(h)});
  err("KvProfilePrinterParamsGetContrast", e);
  // The default differs from the 0.75 of the saturation query, so a caller that mixes the two up
  // gets a visibly wrong number.
  return dval("KvProfilePrinterParamsGetContrast", 0.25);
}
EXPORT double KvProfilePrinterParamsGetSaturation(int64_t h, int64_t* e) {
  rec("KvProfilePrinterParamsGetSaturation", {A(h)});
  err("KvProfilePrinterParamsGetSaturation", e);
  return dval("KvProfilePrinterParamsGetSaturation", 0.75);
}
EXPORT uint8_t KvProfilePrinterParamsHasInkLimit(int64_t h, int64_t* e) {
  rec("KvProfilePrinterParamsHasInkLimit", {A(h)});
  err("KvProfilePrinterParamsHasInkLimit", e);
  return uint8_t(ival("KvProfilePrinterParamsHasInkLimit", 1));
}
EXPORT int64_t KvProfilePrinterParamsInkLimitCopy(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfilePrinterParamsInkLimitCopy", {A(h)});
  err("KvProfilePrinterParamsInkLimitCopy", e);
  // The result cannot be scripted through FakeSetInt here; it is a new number on each call, with
  // or without an error.
  return fresh();
}
EXPORT int64_t KvProfilePrinterParamsBlackGenerationCopy(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfilePrinterParamsBlackGenerationCopy", {A(h)});
  err("KvProfilePrinterParamsBlackGenerationCopy", e);
  return fresh();
}

// ---- Black generation --------------------------------------------------------------------------------------
EXPORT int64_t KvBlackGenerationGetPresetBlackCurve(int32_t type, const double** k, const double** l, int32_t* count,
                                                    double start, double limit) {
  // Named g because l is already a parameter. The error code is this function's result, since it
  // has no error pointer.
  std::lock_guard g(mu);
  rec("KvBlackGenerationGetPresetBlackCurve", {A(type), A(start), A(limit)});
  int64_t e = 0;
  err("KvBlackGenerationGetPresetBlackCurve", &e);
  // Returns before the three outputs are touched, so on failure they keep the caller's values.
  if (e)
    return e;
  const int n = int(ival("presetPoints", 3));
  presetK.clear();
  presetL.clear();
  for (int i = 0; i < n; ++i) {
    // Spreads the points evenly from start to limit: 0 to 90 with three points gives 0, 45 and 90.
    // The max keeps the divisor at 1 for a single point, which then lies at start. The matching L
    // values fall by 10: 100, 90, 80.
    presetK.push_back(start + i * (limit - start) / std::max(1, n - 1));
    presetL.push_back(100.0 - i * 10);
  }
  *k = presetK.empty() ? nullptr : presetK.data();
  *l = presetL.empty() ? nullptr : presetL.data();
  *count = n;
  return 0;
}
EXPORT int64_t KvBlackGenerationCreate(int32_t zero, int32_t flag, const double* k, const double* l, int32_t n,
                                       int32_t type, double gcr, int64_t* e) {
  std::lock_guard g(mu);
  // The curve arrays are written out in full, n values each, so a test can see whether the preset
  // points reached this call unchanged.
  rec("KvBlackGenerationCreate", {A(zero), A(flag), D(k, n), D(l, n), A(n), A(type), A(gcr)});
  err("KvBlackGenerationCreate", e);
  return ival("KvBlackGenerationCreate", fresh());
}
EXPORT int64_t KvBlackGenerationCopy(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvBlackGenerationCopy", {A(h)});
  err("KvBlackGenerationCopy", e);
  return ival("KvBlackGenerationCopy", fresh());
}
EXPORT uint8_t KvBlackGenerationRelease(int64_t h) { rec("KvBlackGenerationRelease", {A(h)}); return 1; }
// Answers a scripted double first, then a scripted integer, then the default. The conditional
// yields a double, and the cast brings it to the declared type, so 2.7 scripted for an int32_t
// query comes back as 2.
#define BG_QUERY(fn, type, def)                           \
  EXPORT type fn(int64_t h, int64_t* e) {                 \
    rec(#fn, {A(h)});                                     \
    err(#fn, e);                                          \
    return type(doubles.count(#fn) ? doubles[#fn] : ival(#fn, def)); \
  }
BG_QUERY(KvBlackGenerationGetBlackType, int32_t, 2)
BG_QUERY(KvBlackGenerationGetBlackWidth, double, 40)
BG_QUERY(KvBlackGenerationGetCurveNumberOfPoints, int32_t, 2)
BG_QUERY(KvBlackGenerationGetCurveType, int32_t, 5)
BG_QUERY(KvBlackGenerationGetIsIntelligentBlackEnabled, uint8_t, 1)
BG_QUERY(KvBlackGenerationGetMaxBlackInk, double, 95)
EXPORT uint8_t KvBlackGenerationGetCurvePoints(int64_t h, double* k, double* l, int32_t n, int64_t* e) {
  // Writes n pairs into buffers the caller supplies: (0,100), (10,99), (20,98) and so on. A
  // scripted error returns 0 and leaves both buffers alone.
  rec("KvBlackGenerationGetCurvePoints", {A(h), A(n)});
  if (err("KvBlackGenerationGetCurvePoints", e))
    return 0;
  for (int i = 0; i < n; ++i) {
    k[i] = i * 10.0;
    l[i] = 100.0 - i;
  }
  return 1;
}
EXPORT uint8_t KvBlackGenerationGetCurveInterpolation(const double* k, const double* l, int32_t n, double* ko,
                                                      double* lo, int32_t count) {
  rec("KvBlackGenerationGetCurveInterpolation", {D(k, n), D(l, n), A(n), A(count)});
  // The output ignores the input curve: ko gets 1, 2, 3 and lo gets 2, 3, 4 for a count of 3. The
  // two sequences differ, so swapped buffers are noticed.
  for (int i = 0; i < count; ++i) {
    ko[i] = 1.0 + i;
    lo[i] = 2.0 + i;
  }
  return 1;
}

// ---- Profile creation --------------------------------------------------------------------------------------
namespace {
// Mirrors the layout of KvProfileCreatorCallbacks, because the caller's struct is copied over it
// byte by byte. Order and types of the members have to match the header's struct.
struct Record {
  int64_t one;
  void (*begin)(int64_t);
  void (*update)(int64_t, double);
  void (*end)(int64_t, int64_t);
  int64_t zero;
};
// There is one record for all creators, so the latest KvProfileCreatorCreate decides which
// callbacks a build calls.
Record creatorRecord;
// Atomic because the worker thread and the polling functions use these flags without taking mu.
std::atomic<bool> cancelled{false}, running{false}, done{false};
std::thread worker;
// Set by KvProfileCreatorCreate and read when a build starts; a later create redirects later
// builds.
std::string creatorOutput;
} // namespace
EXPORT int64_t KvProfileCreatorCreate(const int64_t* targets, const int64_t* measured, int64_t path, int32_t n,
                                      const KvProfileCreatorCallbacks* record) {
  std::lock_guard g(mu);
  // Copies the callbacks, so the caller's struct may go away after this call. The functions it
  // points to have to stay callable until the worker has ended.
  std::memcpy(&creatorRecord, record, sizeof creatorRecord);
  std::string spaces;
  // Lists the space code of each measured colour, with -1 for a handle that is no known colour.
  // Two Lab colours and an unknown one give measured:[1,1,-1].
  for (int i = 0; i < n; ++i)
    spaces += (i ? "," : "") + std::to_string(colours.count(measured[i]) ? colours[measured[i]].space : -1);
  creatorOutput = strings[path];
  rec("KvProfileCreatorCreate",
      {A(n), S(path), "measured:[" + spaces + "]", "record:" + std::to_string(creatorRecord.one) + "," +
                                                       std::to_string(creatorRecord.zero)});
  return ival("KvProfileCreatorCreate", fresh());
}
// The engine's worker: begin, two progress reports, end with the scripted
// status (a profile file is written for status 0).
static void build(int64_t h) {
  // Waits for an earlier build first: assigning to a std::thread that is still joinable would end
  // the program through std::terminate.
  if (worker.joinable())
    worker.join();
  // Set before the thread starts, so KvProfileCreatorIsRunning answers 1 as soon as the start call
  // returns, and a cancel left from an earlier build is forgotten.
  running = true;
  done = false;
  cancelled = false;
  // Status and path are read here and captured by value, so the worker does not touch the shared
  // maps.
  const int64_t status = ival("status", 0);
  const std::string out = creatorOutput;
  worker = std::thread([h, status, out] {
    creatorRecord.begin(h);
    creatorRecord.update(h, 0.5);
    // Leaves a short window between the two progress reports in which a test can call
    // KvProfileCreatorCancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    creatorRecord.update(h, 0.999);
    // A cancel that arrives before this check means no file is written. The callbacks for the
    // second report and the end still come.
    if (status == 0 && !cancelled) {
      std::ofstream f(out);
      // The text has the form openProfile reads, so the result can be opened like a test's own
      // profile. Keys left out here, such as pcs and intent, take their defaults.
      f << "FAKEPROFILE\ndesc=Built\nspace=9\nclass=prtr\ncreator=kvcm\n";
    }
    // The flags change before the end callback runs, so code inside that callback already sees the
    // build as done and no longer running.
    running = false;
    done = true;
    // A cancel takes precedence over the scripted status: 5 is reported even when "status" was set
    // to something else.
    creatorRecord.end(h, cancelled ? 5 : status);
  });
}
EXPORT uint8_t KvProfileCreatorBuildProfileAsync(int64_t h, int64_t params) {
  std::lock_guard g(mu);
  rec("KvProfileCreatorBuildProfileAsync", {A(h), A(params)});
  // Scripting the integer 0 plays a refused start: no thread is started and no callback is called.
  if (!ival("KvProfileCreatorBuildProfileAsync", 1))
    return 0;
  build(h);
  return 1;
}
EXPORT uint8_t KvProfileCreatorOptimizeProfileAsync(int64_t h, int64_t path) {
  std::lock_guard g(mu);
  // The path is recorded but not used; the build writes to the path given to
  // KvProfileCreatorCreate.
  rec("KvProfileCreatorOptimizeProfileAsync", {A(h), S(path)});
  if (!ival("KvProfileCreatorOptimizeProfileAsync", 1))
    return 0;
  build(h);
  return 1;
}
// Sets a flag and returns without waiting. The end callback tells when the worker is finished. The
// flag is shared, so h does not select a build.
EXPORT void KvProfileCreatorCancel(int64_t h) { rec("KvProfileCreatorCancel", {A(h)}); cancelled = true; }
EXPORT uint8_t KvProfileCreatorIsCancelled(int64_t h) { rec("KvProfileCreatorIsCancelled", {A(h)}); return cancelled; }
EXPORT uint8_t KvProfileCreatorIsDone(int64_t h) { rec("KvProfileCreatorIsDone", {A(h)}); return done; }
EXPORT uint8_t KvProfileCreatorIsRunning(int64_t h) { rec("KvProfileCreatorIsRunning", {A(h)}); return running; }
EXPORT uint8_t KvProfileCreatorRelease(int64_t h) {
  rec("KvProfileCreatorRelease", {A(h)});
  // After the join no further callback can arrive, so the caller may free what its callbacks use.
  // It must not be called from a callback, because a thread cannot join itself.
  if (worker.joinable())
    worker.join();
  return 1;
}
// Waits for the worker (tests call it before leaving).
EXPORT void FakeJoinWorker() {
  if (worker.joinable())
    worker.join();
}

// ---- Separation preview ------------------------------------------------------------------------------------
static void writeTiff(const std::string& path, uint8_t grey) {
  // A path that cannot be opened is passed over silently; the test then finds no file.
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t)
    return;
  // Describes a tiny 4 by 2 image, 8 bits, one channel, 0 as black, with both rows in one strip.
  // The fields that define the layout have to be set before the first scanline is written.
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 4);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 2);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 2);
  uint8_t row[4] = {grey, grey, grey, grey};
  TIFFWriteScanline(t, row, 0, 0);
  TIFFWriteScanline(t, row, 1, 0);
  TIFFClose(t);
}
EXPORT int64_t KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile(int64_t lab, int64_t full, int64_t image,
                                                                         int64_t* e) {
  std::lock_guard g(mu);
  rec("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile", {S(lab), S(full), S(image)});
  // Pairs the error with the fixed nonzero result 77, so a caller that checks the handle instead
  // of the code, or releases it, can be recognised in the call list.
  if (err("KvGetPrintPreviewTransformPerceptualCMYKWithTIFFImageFile", e))
    return 77;
  return fresh();
}
EXPORT uint8_t KvPrintPreviewTransformRelease(int64_t h) { rec("KvPrintPreviewTransformRelease", {A(h)}); return 1; }
EXPORT uint8_t KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile(
    int64_t h, int64_t src, int64_t comp, int64_t c, int64_t m, int64_t y, int64_t k, int64_t zero, int32_t curve,
    int64_t four64, int32_t four32, const double* kb, const double* lb, int64_t* e, double ink, double sat,
    double con, double zeroD, double width) {
  std::lock_guard g(mu);
  // The engine's call carries no length for kb and lb, so the fake uses the same "presetPoints"
  // setting, default 3, that sized the preset curve. Both arrays need at least that many values.
  const int n = int(ival("presetPoints", 3));
  rec("KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile",
      {A(h), S(src), S(comp), S(c), S(m), S(y), S(k), A(zero), A(curve), A(four64), A(four32), D(kb, n), D(lb, n),
       A(ink), A(sat), A(con), A(zeroD), A(width)});
  // Kept for the result only; the images below are written even when an error is scripted.
  const bool failed = err("KvApplyPrintPreviewForCMYKSeparationsWithTIFFImageFile", e) != 0;
  // The grey grows before each file: 50 for the composite, then 90, 130, 170 and 210 for c, m, y
  // and k. A test can thus tell by a pixel which file it is looking at.
  uint8_t grey = 10;
  for (int64_t s : {comp, c, m, y, k})
    writeTiff(strings[s], grey += 40);
  return !failed;
}

// ---- Test-chart generator -----------------------------------------------------------------------------------
EXPORT int64_t KvTestChartGeneratorCreate(const int64_t* patches, int32_t n, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorCreate", {H(patches, n), A(n)});
  // 55 is a recognisable handle for the failed case; no chart is stored under it.
  if (err("KvTestChartGeneratorCreate", e))
    return 55;
  const int64_t h = fresh();
  // The bare index expression creates a chart with the default settings under the new handle.
  charts[h];
  return h;
}
EXPORT int64_t KvTestChartGeneratorCreateDefaultChart(int32_t cs, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorCreateDefaultChart", {A(cs)});
  if (err("KvTestChartGeneratorCreateDefaultChart", e))
    return 55;
  const int64_t h = fresh();
  charts[h];
  return h;
}
EXPORT uint8_t KvTestChartGeneratorRelease(int64_t h) { rec("KvTestChartGeneratorRelease", {A(h)}); return 1; }
// A scripted double wins, then a scripted integer, then the default; each is converted to the
// declared type. The values are independent of the chart's settings, so changing the paper format
// does not change them.
#define CHART_Q(fn, type, def)                            \
  EXPORT type fn(int64_t h, int64_t* e) {                 \
    std::lock_guard g(mu);                                \
    rec(#fn, {A(h)});                                     \
    err(#fn, e);                                          \
    return type(doubles.count(#fn) ? doubles[#fn] : ints.count(#fn) ? double(ints[#fn]) : double(def)); \
  }
CHART_Q(KvTestChartGeneratorGetMaximumNumberPatchRows, int32_t, 30)
CHART_Q(KvTestChartGeneratorGetMaximumPatchHeight, double, 1)
CHART_Q(KvTestChartGeneratorGetMaximumPatchWidth, double, 1)
CHART_Q(KvTestChartGeneratorGetMinimalPatchHeight, double, 0.2)
CHART_Q(KvTestChartGeneratorGetMinimalPatchWidth, double, 0.2)
CHART_Q(KvTestChartGeneratorGetNumberPatchColumns, int64_t, 3)
CHART_Q(KvTestChartGeneratorGetNumberPatchRows, int64_t, 2)
CHART_Q(KvTestChartGeneratorGetPatchHeightAbsolute, double, 0.6)
CHART_Q(KvTestChartGeneratorGetPatchWidthAbsolute, double, 0.7)
CHART_Q(KvTestChartGeneratorGetPreviewPageNumber, int64_t, 1)
CHART_Q(KvTestChartGeneratorGetPrintablePaperHeight, double, 10)
CHART_Q(KvTestChartGeneratorGetPrintablePaperWidth, double, 7)
CHART_Q(KvTestChartGeneratorGetNumberOfPages, int64_t, 1)
EXPORT int32_t KvTestChartGeneratorGetPaperFormat(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPaperFormat", {A(h)});
  err("KvTestChartGeneratorGetPaperFormat", e);
  // Gives back what KvTestChartGeneratorSetPaperFormat stored for this chart, so a test can check
  // a round trip; -1 means nothing was stored.
  return charts[h].format;
}
EXPORT int32_t KvTestChartGeneratorGetPaperOrientation(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPaperOrientation", {A(h)});
  err("KvTestChartGeneratorGetPaperOrientation", e);
  return charts[h].orientation;
}
EXPORT double KvTestChartGeneratorGetPatchHeightPercent(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPatchHeightPercent", {A(h)});
  err("KvTestChartGeneratorGetPatchHeightPercent", e);
  return charts[h].heightPercent;
}
EXPORT double KvTestChartGeneratorGetPatchWidthPercent(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPatchWidthPercent", {A(h)});
  err("KvTestChartGeneratorGetPatchWidthPercent", e);
  return charts[h].widthPercent;
}
EXPORT uint8_t KvTestChartGeneratorIsDSCABarcodeEnabled(int64_t h, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorIsDSCABarcodeEnabled", {A(h)});
  err("KvTestChartGeneratorIsDSCABarcodeEnabled", e);
  // Starts out as 0 and becomes 1 once a nonzero value has been set for the chart.
  return charts[h].barcode;
}
EXPORT const int64_t* KvTestChartGeneratorGetPatches(int64_t h, int32_t* count, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPatches", {A(h)});
  err("KvTestChartGeneratorGetPatches", e);
  // The patches come from the script, not from the list given to KvTestChartGeneratorCreate.
  return handles("KvTestChartGeneratorGetPatches", count);
}
// field is a whole statement, run only when no error is scripted, so a failed setter leaves the
// old value in place. (void)v stands for settings that are recorded but not kept.
#define CHART_SET32(fn, field)                            \
  EXPORT RESULT_OF(fn) fn(int64_t h, int32_t v, int64_t* e) {   \
    std::lock_guard g(mu);                                \
    rec(#fn, {A(h), A(v)});                               \
    if (!err(#fn, e)) field;                              \
    return success<RESULT_OF(fn)>();                      \
  }
CHART_SET32(KvTestChartGeneratorSetDimensionsUnit, (void)v)
CHART_SET32(KvTestChartGeneratorSetPaperFormat, charts[h].format = v)
CHART_SET32(KvTestChartGeneratorSetPaperOrientation, charts[h].orientation = v)
CHART_SET32(KvTestChartGeneratorSetInstrumentLayoutType, (void)v)
EXPORT RESULT_OF(KvTestChartGeneratorSetDSCABarcode) KvTestChartGeneratorSetDSCABarcode(int64_t h, uint8_t v, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorSetDSCABarcode", {A(h), A(v)});
  if (!err("KvTestChartGeneratorSetDSCABarcode", e)) charts[h].barcode = v;
  return success<RESULT_OF(KvTestChartGeneratorSetDSCABarcode)>();
}
EXPORT RESULT_OF(KvTestChartGeneratorSetPageDimensions) KvTestChartGeneratorSetPageDimensions(int64_t h, double w, double hh, int64_t* e) {
  // The page size is recorded only; the printable width and height queries keep their own values.
  rec("KvTestChartGeneratorSetPageDimensions", {A(h), A(w), A(hh)});
  err("KvTestChartGeneratorSetPageDimensions", e);
  return success<RESULT_OF(KvTestChartGeneratorSetPageDimensions)>();
}
EXPORT RESULT_OF(KvTestChartGeneratorSetPatchHeightPercent) KvTestChartGeneratorSetPatchHeightPercent(int64_t h, double v, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorSetPatchHeightPercent", {A(h), A(v)});
  // Stored as received, without a range check or a link to the absolute patch height.
  if (!err("KvTestChartGeneratorSetPatchHeightPercent", e)) charts[h].heightPercent = v;
  return success<RESULT_OF(KvTestChartGeneratorSetPatchHeightPercent)>();
}
EXPORT RESULT_OF(KvTestChartGeneratorSetPatchWidthPercent) KvTestChartGeneratorSetPatchWidthPercent(int64_t h, double v, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorSetPatchWidthPercent", {A(h), A(v)});
  if (!err("KvTestChartGeneratorSetPatchWidthPercent", e)) charts[h].widthPercent = v;
  return success<RESULT_OF(KvTestChartGeneratorSetPatchWidthPercent)>();
}
EXPORT RESULT_OF(KvTestChartGeneratorSetPrintMargins) KvTestChartGeneratorSetPrintMargins(int64_t h, double t, double b, double le, double r, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorSetPrintMargins", {A(h), A(t), A(b), A(le), A(r)});
  if (!err("KvTestChartGeneratorSetPrintMargins", e)) {
    auto& m = charts[h].margins;
    // Stored in the setter's argument order: top, bottom, left, right. The getter below uses a
    // different parameter order, so the two lists must not be assumed to match.
    m[0] = t; m[1] = b; m[2] = le; m[3] = r;
  }
  return success<RESULT_OF(KvTestChartGeneratorSetPrintMargins)>();
}
// Fills top, left, bottom, right.
EXPORT RESULT_OF(KvTestChartGeneratorGetPrintMargins) KvTestChartGeneratorGetPrintMargins(int64_t h, double* t, double* le, double* b, double* r, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartGeneratorGetPrintMargins", {A(h)});
  err("KvTestChartGeneratorGetPrintMargins", e);
  // Set with (1, 2, 3, 4), the chart gives top 1, left 3, bottom 2, right 4. The outputs are
  // written even with a scripted error, and none of the four may be null.
  auto& m = charts[h].margins;
  *t = m[0]; *b = m[1]; *le = m[2]; *r = m[3];
  return success<RESULT_OF(KvTestChartGeneratorGetPrintMargins)>();
}
// For calls that take a string handle; the text is recorded, so the handle's number does not
// matter to the test. KvTestChartSave uses it too and writes no file.
#define CHART_SETS(fn)                                    \
  EXPORT RESULT_OF(fn) fn(int64_t h, int64_t s, int64_t* e) {   \
    std::lock_guard g(mu);                                \
    rec(#fn, {A(h), S(s)});                               \
    err(#fn, e);                                          \
    return success<RESULT_OF(fn)>();                      \
  }
CHART_SETS(KvTestChartGeneratorSetTestChartName)
CHART_SETS(KvTestChartGeneratorSetCopyrightString)
CHART_SETS(KvTestChartGeneratorSetInfoFormat)
CHART_SETS(KvTestChartSave)
EXPORT int64_t KvTestChartSaveBitmapFilesAs(int64_t h, int64_t s, int32_t type, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartSaveBitmapFilesAs", {A(h), S(s), A(type)});
  err("KvTestChartSaveBitmapFilesAs", e);
  // No bitmap is written; the result is 1 unless scripted.
  return ival("KvTestChartSaveBitmapFilesAs", 1);
}
EXPORT int64_t KvTestChartSaveBitmapFiles(int64_t h, int64_t s, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartSaveBitmapFiles", {A(h), S(s)});
  err("KvTestChartSaveBitmapFiles", e);
  return ival("KvTestChartSaveBitmapFiles", 1);
}
EXPORT int64_t KvTestChartSaveBitmapFile(int64_t h, int64_t s, int32_t page, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartSaveBitmapFile", {A(h), S(s), A(page)});
  if (err("KvTestChartSaveBitmapFile", e))
    return 0;
  // Builds a name from the base path and the page: "out.tif" and page 2 give "out.tif.2". It is a
  // new live string that the caller releases, and no file of that name is created.
  return newString(strings[s] + "." + std::to_string(page));
}
EXPORT int64_t KvTestChartHBITMAPCreate(int64_t h, int32_t page, int32_t w, int32_t hh, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvTestChartHBITMAPCreate", {A(h), A(page), A(w), A(hh)});
  err("KvTestChartHBITMAPCreate", e);
  // A number standing for a bitmap, with no image behind it, so it can be passed on and released
  // but not drawn.
  return fresh();
}
EXPORT uint8_t KvTestChartHBITMAPRelease(int64_t h) { rec("KvTestChartHBITMAPRelease", {A(h)}); return 1; }

// ---- Target generation --------------------------------------------------------------------------------------
EXPORT const int64_t* KvChartCreate(int32_t type, int64_t ink, int32_t* count, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvChartCreate", {A(type), A(ink)});
  err("KvChartCreate", e);
  // With a scripted error the array is still returned, so callers are expected to go by e.
  return handles("KvChartCreate", count);
}
EXPORT const int64_t* KvChartCreateAdv(int32_t type, int64_t ink, const int64_t* extra, int32_t extraCount,
                                       int32_t three, int32_t zero, int32_t patches, int32_t* count, int64_t* e) {
  std::lock_guard g(mu);
  // Passing no extra colours is visible as null when the pointer is null, and as [] when an array
  // of length 0 was given.
  rec("KvChartCreateAdv", {A(type), A(ink), H(extra, extraCount), A(extraCount), A(three), A(zero), A(patches)});
  err("KvChartCreateAdv", e);
  return handles("KvChartCreateAdv", count);
}

// ---- Gamut boundary ---------------------------------------------------------------------------------------------
EXPORT int64_t KvExtractGamutBoundary3DFromProfile(int64_t path, int32_t intent, void* third, int64_t* e) {
  std::lock_guard g(mu);
  // The pointer is recorded just as given or null, since an address would differ from run to run
  // and spoil the comparison.
  rec("KvExtractGamutBoundary3DFromProfile", {S(path), A(intent), third ? "ptr" : "null"});
  if (err("KvExtractGamutBoundary3DFromProfile", e))
    return 66;
  return fresh();
}
EXPORT uint8_t KvGamutBoundary3DRelease(int64_t h) { rec("KvGamutBoundary3DRelease", {A(h)}); return 1; }
EXPORT uint8_t KvColorInGamut(int64_t h, int64_t c) {
  rec("KvColorInGamut", {A(h), A(c)});
  // There is no error pointer here, so FakeSetError has no effect; script the integer to put a
  // colour outside.
  return uint8_t(ival("KvColorInGamut", 1));
}
EXPORT uint8_t KvColorInGamutGetDistance(int64_t h, int64_t c, double* d) {
  // The distance and the result are scripted apart from each other, under "distance" and the
  // function's name. Unscripted, they are 3.5 and 0.
  rec("KvColorInGamutGetDistance", {A(h), A(c)});
  *d = dval("distance", 3.5);
  return uint8_t(ival("KvColorInGamutGetDistance", 0));
}
// This count and the two below fit together as a closed surface of triangles: 12 faces with three
// sides each, shared in pairs, make 18 edges, and 8 - 18 + 12 = 2.
EXPORT int64_t KvGetNumberOfGamutBoundaryFaces(int64_t h) { rec("KvGetNumberOfGamutBoundaryFaces", {A(h)}); return 12; }
EXPORT int64_t KvGetNumberOfGamutBoundaryVertices(int64_t h) { rec("KvGetNumberOfGamutBoundaryVertices", {A(h)}); return 8; }
EXPORT int64_t KvGetNumberOfGamutBoundaryEdge(int64_t h) { rec("KvGetNumberOfGamutBoundaryEdge", {A(h)}); return 18; }
EXPORT uint8_t KvGetGamutBoundaryFaceIDs(int64_t h, int64_t face, int64_t* ids) {
  rec("KvGetGamutBoundaryFaceIDs", {A(h), A(face)});
  // Writes three IDs, so the buffer needs room for three: face 4 gives 4, 5 and 6. They are not
  // kept within the vertex count.
  ids[0] = face; ids[1] = face + 1; ids[2] = face + 2;
  return uint8_t(ival("KvGetGamutBoundaryFaceIDs", 1));
}
EXPORT uint8_t KvGetGamutBoundaryVertex(int64_t h, int64_t v, int64_t* colour) {
  std::lock_guard g(mu);
  // A scripted "vertexHandle" of 0 or more is passed on as it is, so 0 can play a missing colour.
  // Otherwise each call makes a live Lab colour, (4,1,2) for vertex 4, which the caller has to
  // release.
  rec("KvGetGamutBoundaryVertex", {A(h), A(v)});
  *colour = ival("vertexHandle", -1) >= 0 ? ival("vertexHandle", 0) : newColour(1, {double(v), 1, 2});
  return uint8_t(ival("KvGetGamutBoundaryVertex", 1));
}
EXPORT const int64_t* KvGetGamutBoundarySliceForL(int64_t h, double L, int32_t* count, int64_t* e) {
  std::lock_guard g(mu);
  // count is read as well as written: its incoming value is recorded before handles() overwrites
  // it, so it must not be null.
  rec("KvGetGamutBoundarySliceForL", {A(h), A(L), A(*count)});
  err("KvGetGamutBoundarySliceForL", e);
  return handles("KvGetGamutBoundarySliceForL", count);
}

// ---- Spot-colour optimisation -------------------------------------------------------------------------------------
EXPORT int64_t KvGetSpotColorOptimizationRef(int64_t path, int32_t zero, int64_t illuminant, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvGetSpotColorOptimizationRef", {S(path), A(zero), A(illuminant)});
  err("KvGetSpotColorOptimizationRef", e);
  // The handle carries no state, so the limits and weights set on it later do not influence the
  // converted colours.
  return ival("KvGetSpotColorOptimizationRef", fresh());
}
EXPORT uint8_t KvGetSpotColorOptimizationRelease(int64_t h) { rec("KvGetSpotColorOptimizationRelease", {A(h)}); return 1; }
// Each Lab colour becomes the CMYK colour (L, a, b, 0) of the fake.
EXPORT const int64_t* KvSpotColorOptimizationConvertColors(int64_t h, const int64_t* in, int32_t n, int64_t* e) {
  std::lock_guard g(mu);
  rec("KvSpotColorOptimizationConvertColors", {A(h), H(in, n), A(n)});
  // Unlike the chart functions, this one gives null on a scripted error, and the buffer of the
  // previous call stays as it was.
  if (err("KvSpotColorOptimizationConvertColors", e))
    return nullptr;
  resultBuffer.clear();
  for (int i = 0; i < n; ++i) {
    const auto& v = colours[in[i]].v;
    // The code 9 marks the results as CMYK, and each is live. Coordinates the input lacks count as
    // 0: (50,1,2) becomes (50,1,2,0), and an unknown colour gives four zeros.
    resultBuffer.push_back(newColour(9, {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0, v.size() > 2 ? v[2] : 0, 0}));
  }
  return resultBuffer.data();
}
EXPORT RESULT_OF(KvSpotColorOptimizationSetDeltaEMethod) KvSpotColorOptimizationSetDeltaEMethod(int64_t h, int32_t m, const double* w, int64_t* e) {
  // Reads three weights; a null pointer is recorded as null.
  rec("KvSpotColorOptimizationSetDeltaEMethod", {A(h), A(m), D(w, 3)});
  err("KvSpotColorOptimizationSetDeltaEMethod", e);
  return success<RESULT_OF(KvSpotColorOptimizationSetDeltaEMethod)>();
}
EXPORT RESULT_OF(KvSpotColorOptimizationSetInkWeighting) KvSpotColorOptimizationSetInkWeighting(int64_t h, const double* w, int64_t* e) {
  // Reads four weights, one value more than the method call above, so the array has to be that
  // long.
  rec("KvSpotColorOptimizationSetInkWeighting", {A(h), D(w, 4)});
  err("KvSpotColorOptimizationSetInkWeighting", e);
  return success<RESULT_OF(KvSpotColorOptimizationSetInkWeighting)>();
}
EXPORT RESULT_OF(KvSpotColorOptimizationSetMaximumNumberOfInks) KvSpotColorOptimizationSetMaximumNumberOfInks(int64_t h, int32_t n, int64_t* e) {
  rec("KvSpotColorOptimizationSetMaximumNumberOfInks", {A(h), A(n)});
  err("KvSpotColorOptimizationSetMaximumNumberOfInks", e);
  return success<RESULT_OF(KvSpotColorOptimizationSetMaximumNumberOfInks)>();
}
EXPORT RESULT_OF(KvSpotColorOptimizationSetTotalInkCoverage) KvSpotColorOptimizationSetTotalInkCoverage(int64_t h, double c, int64_t* e) {
  rec("KvSpotColorOptimizationSetTotalInkCoverage", {A(h), A(c)});
  err("KvSpotColorOptimizationSetTotalInkCoverage", e);
  return success<RESULT_OF(KvSpotColorOptimizationSetTotalInkCoverage)>();
}

// ---- Display profile objects ------------------------------------------------------------
// Status results come from FakeSetError; the flare call records each colour
// as its space and values, the preview answers as `handles` does.
EXPORT int64_t KvDiplayProfileObjectBuildProfile(int64_t object) {
  rec("KvDiplayProfileObjectBuildProfile", {A(object)});
  // With a null error pointer the code comes back as the result alone; 0 means no error is
  // scripted.
  return err("KvDiplayProfileObjectBuildProfile", nullptr);
}
EXPORT int64_t KvDisplayProfileObjectSaveProfile(int64_t object, int64_t text, int64_t path) {
  std::lock_guard l(mu);
  // Both strings are recorded as texts and no file is written, so a test cannot open the saved
  // profile.
  rec("KvDisplayProfileObjectSaveProfile", {A(object), S(text), S(path)});
  return err("KvDisplayProfileObjectSaveProfile", nullptr);
}
EXPORT int64_t KvDiplayProfileObjectAddFlareMeasurements(int64_t object, const int64_t* measured, int32_t n,
                                                         double ambient) {
  std::lock_guard l(mu);
  // Each colour appears as its space and values, separated by a blank, and a handle without a
  // colour as "?": a Lab colour and an unknown one give [1:[50,1,2] ?].
  std::string values = "[";
  for (int i = 0; i < n; ++i) {
    auto it = colours.find(measured[i]);
    values += (i ? " " : "") + (it == colours.end() ? std::string("?")
                                                    : A(it->second.space) + ":" + D(it->second.v.data(),
                                                                                    int(it->second.v.size())));
  }
  rec("KvDiplayProfileObjectAddFlareMeasurements", {A(object), values + "]", A(n), A(ambient)});
  return err("KvDiplayProfileObjectAddFlareMeasurements", nullptr);
}
EXPORT const int64_t* KvDisplayProfileObjectGetTargetPreview(int64_t object, int32_t* count, int32_t kind,
                                                             int64_t* e) {
  std::lock_guard l(mu);
  rec("KvDisplayProfileObjectGetTargetPreview", {A(object), A(kind)});
  // A scripted error returns null here and leaves count unwritten, whereas the two target queries
  // below report the code and still answer with an array.
  if (err("KvDisplayProfileObjectGetTargetPreview", e))
    return nullptr;
  return handles("KvDisplayProfileObjectGetTargetPreview", count);
}

// The next pass and the uniformity primaries answer as `handles` does; a
// reported count ("<name>.reportedCount") may differ from the array's.
EXPORT const int64_t* KvDisplayProfileObjectGetNextTarget(int64_t object, int32_t* count, int64_t* e) {
  std::lock_guard l(mu);
  // Records the incoming count, so the caller has to pass a valid pointer to an initialised value.
  rec("KvDisplayProfileObjectGetNextTarget", {A(object), A(*count)});
  err("KvDisplayProfileObjectGetNextTarget", e);
  return handles("KvDisplayProfileObjectGetNextTarget", count);
}
EXPORT const int64_t* KvDisplayUniformityGetPrimaryTarget(int32_t channels, int32_t levels, int32_t* count,
                                                          int64_t* e) {
  std::lock_guard l(mu);
  rec("KvDisplayUniformityGetPrimaryTarget", {A(channels), A(levels)});
  err("KvDisplayUniformityGetPrimaryTarget", e);
  return handles("KvDisplayUniformityGetPrimaryTarget", count);
}

// ---- Display profile parameters -------------------------------------------------------------
// Records are handles with the attribute map they were given (a copy, as the
// engine keeps); every setter records its arguments and answers FakeSetError.
// The make-and-model query gives 11, 22, 33, 44, 55.
namespace {
// Holds an entry once attributes have been set on a record; a record without one answers the query
// with 0.
std::map<int64_t, std::map<std::string, std::string>> displayParamsAttributes;
std::set<int64_t> displayParams;
// Shared body of the display setters: record, then give 0 for a scripted error and 1 otherwise.
// The argument texts are built before this function locks, so callers that use S, which reads
// strings, have to hold mu already.
uint8_t displaySet(const char* name, int64_t* e, std::initializer_list<std::string> args) {
  std::lock_guard l(mu);
  rec(name, args);
  return err(name, e) ? 0 : 1;
}
}  // namespace

EXPORT int64_t KvProfileDisplayParamsCreate(int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfileDisplayParamsCreate", {});
  if (err("KvProfileDisplayParamsCreate", e))
    return 0;
  const int64_t h = fresh();
  displayParams.insert(h);
  // Unlike printer parameters, these records are tracked, so one that is not released shows up as
  // "params:" and its handle.
  live[h] = "params";
  return h;
}
EXPORT uint8_t KvProfileDisplayParamsRelease(int64_t p) {
  std::lock_guard l(mu);
  rec("KvProfileDisplayParamsRelease", {A(p)});
  displayParams.erase(p);
  displayParamsAttributes.erase(p);
  // Checked after the two stores are cleared. A second release finds nothing to erase but is still
  // noted as a fault, and the result is 1 either way.
  released("params", p);
  return 1;
}
EXPORT int64_t KvProfileDisplayParamsGetCustomAttributes(int64_t p, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvProfileDisplayParamsGetCustomAttributes", {A(p)});
  if (err("KvProfileDisplayParamsGetCustomAttributes", e))
    return 0;
  auto it = displayParamsAttributes.find(p);
  // Hands out a new live map on each call, which the caller releases. Changing it does not change
  // the record's own attributes.
  return it == displayParamsAttributes.end() ? 0 : newMap(it->second);
}
EXPORT uint8_t KvProfileDisplayParamsSetCustomAttributes(int64_t p, int64_t m, int64_t* e) {
  std::lock_guard l(mu);
  // On a scripted error the record keeps the attributes it had before.
  if (!displaySet("KvProfileDisplayParamsSetCustomAttributes", e, {A(p), A(m)}))
    return 0;
  // Copies the pairs at this moment, so the caller may change or release its map afterwards.
  displayParamsAttributes[p] = maps[m];
  return 1;
}
EXPORT uint8_t KvProfileDisplayParamsSetDictTagMap(int64_t p, int64_t m, int64_t* e) {
  // The map's number is recorded and its content is not kept, so it does not appear among the
  // custom attributes.
  return displaySet("KvProfileDisplayParamsSetDictTagMap", e, {A(p), A(m)});
}
EXPORT uint8_t KvGet_mmod_TagInfo(int32_t index, uint32_t* id, uint32_t* maker, uint32_t* model, uint32_t* serial,
                                  uint32_t* date, int64_t* e) {
  *id = 11, *maker = 22, *model = 33, *serial = 44, *date = 55;
  // The five outputs have been written by now, whatever the result, so a caller has to check the
  // result before using them.
  return displaySet("KvGet_mmod_TagInfo", e, {A(index)});
}
EXPORT uint8_t KvProfileDisplayParamsSet_mmod_TagInfo(int64_t p, uint32_t maker, uint32_t model, uint32_t serial,
                                                     uint32_t date, int64_t* e) {
  return displaySet("KvProfileDisplayParamsSet_mmod_TagInfo", e, {A(p), A(maker), A(model), A(serial), A(date)});
}
// #Name makes the recorded name and the key for FakeSetError identical to the exported name. Type
// picks the overload of A, so a double is recorded through num and a uint8_t as a number.
#define FAKE_DISPLAY_SETTER(Name, Type) \
  EXPORT uint8_t Name(int64_t p, Type v, int64_t* e) { return displaySet(#Name, e, {A(p), A(v)}); }
// For calls that take the error pointer before the value. The macro for the usual order would not
// match the header's declaration, and the file would not compile.
#define FAKE_DISPLAY_STATUS_FIRST(Name) \
  EXPORT uint8_t Name(int64_t p, int64_t* e, double v) { return displaySet(#Name, e, {A(p), A(v)}); }
// For calls without a value; the record handle is the single recorded argument.
#define FAKE_DISPLAY_CALL(Name) \
  EXPORT uint8_t Name(int64_t p, int64_t* e) { return displaySet(#Name, e, {A(p)}); }
FAKE_DISPLAY_STATUS_FIRST(KvProfileDisplayParamsSetContrastRatio)
FAKE_DISPLAY_STATUS_FIRST(KvProfileDisplayParamsSetBlackLuminance)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetNumIterativeGridPoints, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetNumInitialPatchSet, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetWrite_mmod_Tag, uint8_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetProfileVersion, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetEmbeddedProfileVersion, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetChromaticAdaptation, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetProfileType, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetDisplayType, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetGamma, double)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetAmbient, double)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetUseCIECAM02, uint8_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetLuminanceType, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetTargetLuminosity, double)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetHitTargetLuminosity, uint8_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetWhitePointDaylightTemp, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetWhitePointCIEIlluminant, int32_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetHasInternalLUTs, uint8_t)
FAKE_DISPLAY_SETTER(KvProfileDisplayParamsSetApplyLinearVideoLuts, uint8_t)
FAKE_DISPLAY_CALL(KvProfileDisplayParamsSetSRGBGamma)
FAKE_DISPLAY_CALL(KvProfileDisplayParamsSetBT1886_EOTF)
FAKE_DISPLAY_CALL(KvProfileDisplayParamsSetNativeGamma)
FAKE_DISPLAY_CALL(KvProfileDisplayParamsSetNativeWhitePoint)
FAKE_DISPLAY_CALL(KvProfileDisplayParamsPrint)
EXPORT uint8_t KvProfileDisplayParamsSetCustomGamma(int64_t p, int64_t* e, double gamma, double scale, double offset,
                                                    double linear, double breakpoint) {
  // The error pointer comes second in the parameters but is not recorded, so the line shows the
  // record followed by the five curve numbers in order.
  return displaySet("KvProfileDisplayParamsSetCustomGamma", e,
                    {A(p), A(gamma), A(scale), A(offset), A(linear), A(breakpoint)});
}
EXPORT uint8_t KvProfileDisplayParamsSetWhiteYxy(int64_t p, double Y, double x, double y, int32_t type, int64_t* e) {
  // type is recorded last, after the colour values, in the order of the parameters.
  return displaySet("KvProfileDisplayParamsSetWhiteYxy", e, {A(p), A(Y), A(x), A(y), A(type)});
}
EXPORT uint8_t KvProfileDisplayParamsSetWhiteYupvp(int64_t p, double Y, double u, double v, int64_t* e) {
  return displaySet("KvProfileDisplayParamsSetWhiteYupvp", e, {A(p), A(Y), A(u), A(v)});
}
EXPORT uint8_t KvProfileDisplayParamsSetMeasuredLuminance(int64_t p, int64_t name, int64_t color, int64_t* e,
                                                          double luminance) {
  // Taken before S reads the name's text; displaySet locks again, which the recursive mutex
  // allows.
  std::lock_guard l(mu);
  return displaySet("KvProfileDisplayParamsSetMeasuredLuminance", e, {A(p), S(name), A(color), A(luminance)});
}
EXPORT uint8_t KvProfileDisplayParamsSetMeasuredWhitePoint(int64_t p, int64_t name, int64_t color, int64_t* e) {
  std::lock_guard l(mu);
  // The name appears as text and the colour as its handle number, so a test has to know the handle
  // it passed in.
  return displaySet("KvProfileDisplayParamsSetMeasuredWhitePoint", e, {A(p), S(name), A(color)});
}
