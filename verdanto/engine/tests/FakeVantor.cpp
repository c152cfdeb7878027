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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::recursive_mutex mu;
std::vector<std::string> calls;
std::map<std::string, int64_t> ints;
std::map<std::string, double> doubles;
std::map<std::string, int64_t> errors;
std::map<std::string, std::string> texts;
std::map<std::string, std::vector<double>> doubleArrays;
std::map<std::string, std::vector<int64_t>> handleArrays;
int64_t nextHandle = 100;

struct Colour {
  int32_t space;
  std::vector<double> v;
};
std::map<int64_t, Colour> colours;
std::map<int64_t, std::string> strings;
std::map<int64_t, std::map<std::string, std::string>> maps;
struct Profile {
  std::map<std::string, std::string> keys;
  std::string path;
};
std::map<int64_t, Profile> profiles;
struct Chart {
  double margins[4] = {0, 0, 0, 0};  // as received: top, bottom, left, right
  int32_t format = -1, orientation = -1;
  double widthPercent = 0, heightPercent = 0;
  bool barcode = false;
};
std::map<int64_t, Chart> charts;
std::vector<int64_t> resultBuffer;  // the engine's handle arrays stay valid until the next such call
std::vector<double> presetK, presetL;

std::string num(double d) {
  std::ostringstream s;
  s.precision(10);
  s << d;
  return s.str();
}
std::string A(int64_t v) { return std::to_string(v); }
std::string A(int32_t v) { return std::to_string(v); }
std::string A(uint8_t v) { return std::to_string(int(v)); }
std::string A(double v) { return num(v); }
std::string S(int64_t h) {
  auto it = strings.find(h);
  return it == strings.end() ? "<" + std::to_string(h) + ">" : "\"" + it->second + "\"";
}
std::string D(const double* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + num(p[i]);
  return s + "]";
}
std::string H(const int64_t* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}
std::string I32(const int32_t* p, int n) {
  if (!p)
    return "null";
  std::string s = "[";
  for (int i = 0; i < n; ++i)
    s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}

void rec(const char* name, std::initializer_list<std::string> args) {
  std::lock_guard l(mu);
  std::string line = name;
  for (const auto& a : args)
    line += " " + a;
  calls.push_back(line);
}
int64_t err(const char* name, int64_t* e) {
  std::lock_guard l(mu);
  auto it = errors.find(name);
  const int64_t v = it == errors.end() ? 0 : it->second;
  if (e)
    *e = v;
  return v;
}
int64_t ival(const char* name, int64_t def) {
  auto it = ints.find(name);
  return it == ints.end() ? def : it->second;
}
double dval(const char* name, double def) {
  auto it = doubles.find(name);
  return it == doubles.end() ? def : it->second;
}
int64_t fresh() { return nextHandle++; }
int64_t newString(const std::string& s) {
  const int64_t h = fresh();
  strings[h] = s;
  return h;
}
int64_t newColour(int32_t space, std::vector<double> v) {
  const int64_t h = fresh();
  colours[h] = {space, std::move(v)};
  return h;
}
// A scripted handle array (FakeSetHandles) or, for a count, fresh Lab colours.
const int64_t* handles(const char* name, int32_t* count) {
  auto it = handleArrays.find(name);
  if (it != handleArrays.end())
    resultBuffer = it->second;
  else {
    resultBuffer.clear();
    for (int i = 0; i < ival((std::string(name) + ".count").c_str(), 0); ++i)
      resultBuffer.push_back(newColour(1, {50.0 + i, 1, 2}));
  }
  if (count)
    *count = int32_t(ival((std::string(name) + ".reportedCount").c_str(), int64_t(resultBuffer.size())));
  return resultBuffer.empty() ? nullptr : resultBuffer.data();
}
} // namespace

// ---- Control -------------------------------------------------------------------------
EXPORT void FakeReset() {
  std::lock_guard l(mu);
  calls.clear();
  ints.clear();
  doubles.clear();
  errors.clear();
  texts.clear();
  doubleArrays.clear();
  handleArrays.clear();
}
EXPORT int32_t FakeCallCount() {
  std::lock_guard l(mu);
  return int32_t(calls.size());
}
EXPORT const char* FakeCallAt(int32_t i) {
  std::lock_guard l(mu);
  return calls.at(size_t(i)).c_str();
}
EXPORT void FakeSetInt(const char* n, int64_t v) { std::lock_guard l(mu); ints[n] = v; }
EXPORT void FakeSetDouble(const char* n, double v) { std::lock_guard l(mu); doubles[n] = v; }
EXPORT void FakeSetError(const char* n, int64_t v) { std::lock_guard l(mu); errors[n] = v; }
EXPORT void FakeSetText(const char* n, const char* v) { std::lock_guard l(mu); texts[n] = v; }
EXPORT void FakeSetDoubles(const char* n, const double* v, int32_t c) {
  std::lock_guard l(mu);
  doubleArrays[n] = std::vector<double>(v, v + c);
}
EXPORT void FakeSetHandles(const char* n, const int64_t* v, int32_t c) {
  std::lock_guard l(mu);
  handleArrays[n] = std::vector<int64_t>(v, v + c);
}
// A colour made directly in the fake's store (not recorded).
EXPORT int64_t FakeMakeColour(int32_t space, const double* v, int32_t n) {
  std::lock_guard l(mu);
  return newColour(space, std::vector<double>(v, v + n));
}
EXPORT const char* FakeStringText(int64_t h) {
  std::lock_guard l(mu);
  auto it = strings.find(h);
  return it == strings.end() ? "" : it->second.c_str();
}

// ---- Strings --------------------------------------------------------------------------
EXPORT int64_t KvUniStringCreate(const char* t) {
  std::lock_guard l(mu);
  if (ints.count("KvUniStringCreate")) {
    rec("KvUniStringCreate", {std::string("\"") + t + "\""});
    return ints["KvUniStringCreate"];
  }
  const int64_t h = newString(t);
  rec("KvUniStringCreate", {S(h)});
  return h;
}
EXPORT int64_t KvUniStringCreateFromWide(const wchar_t* w) {
  std::lock_guard l(mu);
  std::string s;
  for (; *w; ++w) {  // UTF-32 to UTF-8
    uint32_t c = uint32_t(*w);
    if (c < 0x80) s += char(c);
    else if (c < 0x800) { s += char(0xC0 | (c >> 6)); s += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) { s += char(0xE0 | (c >> 12)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
    else { s += char(0xF0 | (c >> 18)); s += char(0x80 | ((c >> 12) & 0x3F)); s += char(0x80 | ((c >> 6) & 0x3F)); s += char(0x80 | (c & 0x3F)); }
  }
  const int64_t h = newString(s);
  rec("KvUniStringCreateFromWide", {S(h)});
  return h;
}
EXPORT int64_t KvUniStringCopy(int64_t o) {
  std::lock_guard l(mu);
  rec("KvUniStringCopy", {A(o)});
  if (!strings.count(o))
    return 0;
  return newString(strings[o]);
}
EXPORT const char* KvUniStringToUtf8(int64_t h) {
  std::lock_guard l(mu);
  rec("KvUniStringToUtf8", {A(h)});
  auto it = strings.find(h);
  return it == strings.end() ? "" : it->second.c_str();
}
EXPORT uint8_t KvUniStringRelease(int64_t h) {
  rec("KvUniStringRelease", {A(h)});
  return 1;
}

// ---- Colours ------------------------------------------------------------------------------
EXPORT int64_t KvColorCreate(const double* c, int32_t n, int32_t space, int64_t user, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCreate", {D(c, n), A(n), A(space), A(user)});
  if (err("KvColorCreate", e))
    return ival("KvColorCreate", 0);
  if (ints.count("KvColorCreate"))
    return ints["KvColorCreate"];
  return newColour(space, std::vector<double>(c, c + n));
}
EXPORT int64_t KvColorCopy(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCopy", {A(h)});
  if (err("KvColorCopy", e) || !colours.count(h))
    return 0;
  return newColour(colours[h].space, colours[h].v);
}
EXPORT uint8_t KvColorCompare(int64_t a, int64_t b, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorCompare", {A(a), A(b)});
  err("KvColorCompare", e);
  return colours.count(a) && colours.count(b) && colours[a].space == colours[b].space && colours[a].v == colours[b].v;
}
EXPORT int32_t KvColorGetColorSpace(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetColorSpace", {A(h)});
  if (!colours.count(h)) { if (e) *e = 21; return 29; }
  if (err("KvColorGetColorSpace", e)) return int32_t(ival("KvColorGetColorSpace", 5));
  return colours[h].space;
}
EXPORT int64_t KvColorGetNumberOfCoordinates(int64_t h, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetNumberOfCoordinates", {A(h)});
  if (!colours.count(h)) { if (e) *e = 21; return 0; }
  err("KvColorGetNumberOfCoordinates", e);
  return int64_t(colours[h].v.size());
}
EXPORT uint8_t KvColorGetCoordinates(int64_t h, double* out, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetCoordinates", {A(h)});
  if (!colours.count(h)) { if (e) *e = 21; return 0; }
  if (err("KvColorGetCoordinates", e)) return 0;
  std::copy(colours[h].v.begin(), colours[h].v.end(), out);
  return 1;
}
EXPORT uint8_t KvColorGetSpectralParams(int64_t h, double* s, double* en, double* i, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvColorGetSpectralParams", {A(h)});
  if (err("KvColorGetSpectralParams", e)) return 0;
  *s = 380; *en = 730; *i = 10;
  return 1;
}
EXPORT uint8_t KvColorSetSpectralParams(int64_t h, double s, double i, int64_t* e) {
  rec("KvColorSetSpectralParams", {A(h), A(s), A(i)});
  err("KvColorSetSpectralParams", e);
  return 1;
}
EXPORT uint8_t KvColorRelease(int64_t h) {
  rec("KvColorRelease", {A(h)});
  return 1;
}

// ---- Differences and spectra ------------------------------------------------------------------
static double diff(const char* name, int64_t a, int64_t b, int64_t* e) {
  std::lock_guard l(mu);
  err(name, e);
  if (doubles.count(name))
    return doubles[name];
  const auto& x = colours[a].v;
  const auto& y = colours[b].v;
  double s = 0;
  for (size_t i = 0; i < 3 && i < x.size() && i < y.size(); ++i)
    s += (x[i] - y[i]) * (x[i] - y[i]);
  return std::sqrt(s);
}
EXPORT double KvCalculateDeltaE(int64_t a, int64_t b, int64_t* e) {
  rec("KvCalculateDeltaE", {A(a), A(b)});
  return diff("KvCalculateDeltaE", a, b, e);
}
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
  rec("KvConvertSpectralToLabWithIlluminant", {D(s, 36), ill, A(opt), A(a), A(b), A(c)});
  err("KvConvertSpectralToLabWithIlluminant", e);
  if (ints.count("KvConvertSpectralToLabWithIlluminant"))
    return ints["KvConvertSpectralToLabWithIlluminant"];
  return newColour(1, {s[0] * 100, 0, 0});
}

// ---- Colour names ------------------------------------------------------------------------------
EXPORT int64_t KvLookupCentroidIndexLab(int64_t c, int64_t* e) {
  rec("KvLookupCentroidIndexLab", {A(c)});
  err("KvLookupCentroidIndexLab", e);
  return ival("KvLookupCentroidIndexLab", 1);
}
EXPORT const char* KvLookupCentroidName(int32_t i, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvLookupCentroidName", {A(i)});
  err("KvLookupCentroidName", e);
  static std::string name;
  name = texts.count("KvLookupCentroidName") ? texts["KvLookupCentroidName"] : "centroid " + std::to_string(i);
  return name.c_str();
}

// ---- Profiles ------------------------------------------------------------------------------------
static int64_t openProfile(const std::string& path, int64_t* e) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line) || line.rfind("FAKEPROFILE", 0) != 0) {
    if (e) *e = 31;
    return 0;
  }
  Profile p;
  p.path = path;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos)
      p.keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  const int64_t h = fresh();
  profiles[h] = p;
  return h;
}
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
  return openProfile(strings[path], e);
}
EXPORT uint8_t KvProfileRelease(int64_t h) {
  rec("KvProfileRelease", {A(h)});
  return 1;
}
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
EXPORT int32_t KvProfileGetConnectionSpace(int64_t h, int64_t* e) { return int32_t(KvProfileGetConnectionSpaceImpl(h, e)); }
EXPORT int64_t KvProfileGetRenderingIntent(int64_t h, int64_t* e) { return KvProfileGetRenderingIntentImpl(h, e); }
EXPORT int64_t KvProfileGetVersion(int64_t h, int64_t* e) { return KvProfileGetVersionImpl(h, e); }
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
EXPORT const char* KvVantorQueryVersion() {
  rec("KvVantorQueryVersion", {});
  return "fake 1.0";
}

// ---- Transforms -----------------------------------------------------------------------------------
static int64_t makeTransform(const char* name, const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  std::lock_guard l(mu);
  rec(name, {H(p, n), A(n), I32(i, ival("intents", n))});
  if (err(name, e))
    return ival(name, 0);
  for (int k = 0; k < n; ++k)
    if (!profiles.count(p[k])) {
      if (e) *e = 116;
      return 0;
    }
  return ival(name, fresh());
}
EXPORT int64_t KvTransformCreate(const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  return makeTransform("KvTransformCreate", p, n, i, e);
}
EXPORT int64_t KvTransformCreateFast(const int64_t* p, int32_t n, const int32_t* i, int64_t* e) {
  return makeTransform("KvTransformCreateFast", p, n, i, e);
}
// Scripted result coordinates "KvTransformDoTransform" (space from the int),
// else the colour's own coordinates.
EXPORT int64_t KvTransformDoTransform(int64_t t, int64_t c, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvTransformDoTransform", {A(t), A(c)});
  if (err("KvTransformDoTransform", e))
    return fresh();
  if (!colours.count(c)) { if (e) *e = 21; return 0; }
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
  const std::string k = "display" + std::to_string(i);
  if (!texts.count(k)) {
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
  const int64_t h = fresh();
  maps[h];
  return h;
}
EXPORT uint8_t KvNameValueMapAddValue(int64_t m, int64_t n, int64_t v, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapAddValue", {A(m), S(n), S(v)});
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  if (err("KvNameValueMapAddValue", e)) return 0;
  maps[m][strings[n]] = strings[v];
  return 1;
}
EXPORT uint8_t KvNameValueMapAppend(int64_t m, int64_t o, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapAppend", {A(m), A(o)});
  if (!maps.count(m) || !maps.count(o)) { if (e) *e = 21; return 0; }
  err("KvNameValueMapAppend", e);
  for (auto& kv : maps[o]) maps[m][kv.first] = kv.second;
  return 1;
}
EXPORT int64_t KvNameValueMapCopy(int64_t m, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapCopy", {A(m)});
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  if (err("KvNameValueMapCopy", e)) return fresh();
  const int64_t h = fresh();
  maps[h] = maps[m];
  return h;
}
EXPORT int64_t KvNameValueMapGetValue(int64_t m, int64_t n, int64_t* e) {
  std::lock_guard l(mu);
  rec("KvNameValueMapGetValue", {A(m), S(n)});
  if (ints.count("KvNameValueMapGetValue")) { err("KvNameValueMapGetValue", e); return ints["KvNameValueMapGetValue"]; }
  if (!maps.count(m)) { if (e) *e = 21; return 0; }
  if (!maps[m].count(strings[n])) { if (e) *e = 50; return newString("stale"); }
  err("KvNameValueMapGetValue", e);
  return newString(maps[m][strings[n]]);
}
EXPORT uint8_t KvNameValueMapRelease(int64_t h) {
  rec("KvNameValueMapRelease", {A(h)});
  return 1;
}

// ---- Named-colour profiles -------------------------------------------------------------------------------
EXPORT uint8_t KvNamedColorProfileCreate(int64_t path, const int64_t* lab, int64_t r1, const int64_t* dev, int64_t r2,
                                         const int64_t* names, int32_t n, int64_t t1, int64_t t2, int64_t version,
                                         int64_t* e) {
  std::lock_guard l(mu);
  std::string nameTexts = "[";
  for (int i = 0; i < n; ++i)
    nameTexts += (i ? "," : "") + S(names[i]);
  nameTexts += "]";
  rec("KvNamedColorProfileCreate", {S(path), H(lab, n), A(r1), H(dev, n), A(r2), nameTexts, A(n), S(t1), S(t2), A(version)});
  err("KvNamedColorProfileCreate", e);
  return uint8_t(ival("KvNamedColorProfileCreate", 0));
}
