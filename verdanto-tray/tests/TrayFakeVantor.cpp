// A recording stand-in of libVantor for the tray's tests: displays with
// names, profile paths and creation records, string handles, and scripted
// error codes; every call is recorded.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Tests arrange displays and error codes through the TrayFake functions, the tray's code calls the
// Kv functions, and the tests read back the calls and the handles still live. Both groups work on
// one FakeState, which lasts from test to test until it is reset. A string or display handle
// counts as live until its release function removes it. Each Kv function records its call before
// anything can fail, so refused calls are in the record too.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

// The library's own declarations: a stand-in whose signature differs from
// one of them does not compile.
#include "ExportedFunctions.h"

namespace {

struct FakeDisplay {
  std::string name;
  bool hasPath = true;
  int32_t record[6] = {2026, 1, 1, 0, 0, 0};
};

struct FakeState {
  std::vector<FakeDisplay> displays;
  std::vector<int64_t> list;
  std::map<int64_t, std::string> strings;
  std::map<int64_t, int32_t> liveDisplays;  // handle -> index
  std::map<std::string, int64_t> errors;
  std::vector<std::string> calls;
  std::string joined;
  // Strings and displays draw from this one counter, so a string handle is never also a display
  // handle, and 0 stays free to mean none. The first handle is 1001.
  int64_t next = 1000;
};

FakeState& fake() {
  // Never deleted, so the exported functions can still use it while other statics are destroyed at
  // exit.
  static FakeState* s = new FakeState;
  return *s;
}

// The name must match the exported function's exactly. A code stays in force until it is set to 0
// or the state is reset.
int64_t errorOf(const char* fn) {
  auto it = fake().errors.find(fn);
  return it == fake().errors.end() ? 0 : it->second;
}

int64_t newString(const std::string& text) {
  const int64_t h = ++fake().next;
  fake().strings[h] = text;
  return h;
}

} // namespace

// ---- Control ----

FAKE_EXPORT void TrayFakeReset() {
  // next is left alone, so a handle kept from before the reset matches nothing handed out after
  // it.
  FakeState& s = fake();
  s.displays.clear();
  s.list.clear();
  s.strings.clear();
  s.liveDisplays.clear();
  s.errors.clear();
  s.calls.clear();
}

FAKE_EXPORT void TrayFakeAddDisplay(const char* name, int32_t hasPath, int32_t y, int32_t mo, int32_t d, int32_t h,
                                    int32_t mi, int32_t se) {
  FakeDisplay display;
  display.name = name;
  display.hasPath = hasPath != 0;
  const int32_t r[6] = {y, mo, d, h, mi, se};
  std::memcpy(display.record, r, sizeof r);
  fake().displays.push_back(display);
}

FAKE_EXPORT void TrayFakeSetError(const char* fn, int64_t code) { fake().errors[fn] = code; }

// The calls so far, one per line.
FAKE_EXPORT const char* TrayFakeCalls() {
  FakeState& s = fake();
  s.joined.clear();
  for (const std::string& c : s.calls)
    s.joined += c + "\n";
  // Points into joined, which the next call rebuilds; copy the text before calling again.
  return s.joined.c_str();
}

FAKE_EXPORT int64_t TrayFakeLiveStrings() { return int64_t(fake().strings.size()); }
FAKE_EXPORT int64_t TrayFakeLiveDisplays() { return int64_t(fake().liveDisplays.size()); }

// ---- The engine's functions ----

FAKE_EXPORT int64_t KvUniStringCreate(const char* utf8) {
  fake().calls.push_back(std::string("KvUniStringCreate ") + (utf8 ? utf8 : ""));
  if (errorOf("KvUniStringCreate"))
    return 0;
  return newString(utf8 ? utf8 : "");
}

FAKE_EXPORT int64_t KvUniStringCreateFromWide(const wchar_t* wide) {
  fake().calls.push_back("KvUniStringCreateFromWide");
  if (errorOf("KvUniStringCreateFromWide") || !wide)
    return 0;
  std::string utf8;
  for (const wchar_t* p = wide; *p; ++p) {
    // Each wchar_t is taken as a whole code point whose value decides the number of UTF-8 bytes:
    // U+00E9 becomes C3 A9, U+20AC becomes E2 82 AC.
    const uint32_t c = uint32_t(*p);
    if (c < 0x80) {
      utf8 += char(c);
    } else if (c < 0x800) {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += char(0xE0 | (c >> 12));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    } else {
      utf8 += char(0xF0 | (c >> 18));
      utf8 += char(0x80 | ((c >> 12) & 0x3F));
      utf8 += char(0x80 | ((c >> 6) & 0x3F));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return newString(utf8);
}

FAKE_EXPORT int64_t KvUniStringCopy(int64_t h) {
  fake().calls.push_back("KvUniStringCopy " + std::to_string(h));
  auto it = fake().strings.find(h);
  return it == fake().strings.end() ? 0 : newString(it->second);
}

FAKE_EXPORT const char* KvUniStringCopyCString(int64_t h) {
  fake().calls.push_back("KvUniStringCopyCString " + std::to_string(h));
  auto it = fake().strings.find(h);
  // Points into the stored string, so the caller must not free it, and it ends with the handle's
  // release or a reset.
  return it == fake().strings.end() ? nullptr : it->second.c_str();
}

FAKE_EXPORT uint8_t KvUniStringRelease(int64_t h) {
  fake().calls.push_back("KvUniStringRelease " + std::to_string(h));
  return fake().strings.erase(h) ? 1 : 0;
}

FAKE_EXPORT const int64_t* KvGetDisplayList(int32_t* count, int64_t* error) {
  FakeState& s = fake();
  s.calls.push_back("KvGetDisplayList");
  *error = errorOf("KvGetDisplayList");
  if (*error) {
    *count = 0;
    return nullptr;
  }
  // Only the returned array is renewed. Handles from an earlier list stay live until released, so
  // one display can have several.
  s.list.clear();
  for (size_t i = 0; i < s.displays.size(); ++i) {
    const int64_t h = ++s.next;
    s.liveDisplays[h] = int32_t(i);
    s.list.push_back(h);
  }
  *count = int32_t(s.list.size());
  return s.list.data();
}

FAKE_EXPORT int64_t KvDisplayProfileGetPathWithMonitorIndex(int32_t index, int64_t* error) {
  FakeState& s = fake();
  s.calls.push_back("KvDisplayProfileGetPathWithMonitorIndex " + std::to_string(index));
  *error = errorOf("KvDisplayProfileGetPathWithMonitorIndex");
  // An index outside the list gives 0 without an error of its own, while a display without a
  // profile reports 7.
  if (*error || index < 0 || size_t(index) >= s.displays.size())
    return 0;
  if (!s.displays[size_t(index)].hasPath) {
    *error = 7;
    return 0;
  }
  return newString("/profiles/display-" + std::to_string(index) + ".icc");
}

FAKE_EXPORT KvDateTime KvProfileGetCreationTime(int64_t path, int64_t* error) {
  FakeState& s = fake();
  s.calls.push_back("KvProfileGetCreationTime " + std::to_string(path));
  KvDateTime t{};
  *error = errorOf("KvProfileGetCreationTime");
  // A scripted code reaches the caller without ending the call: a known path still gets its
  // record.
  auto it = s.strings.find(path);
  if (it == s.strings.end())
    return t;
  const std::string& p = it->second;
  const size_t dash = p.rfind('-');
  // The index is read back out of the path text: for /profiles/display-2.icc the part after the
  // last dash is 2.icc, and atoi stops at the dot and gives 2.
  const int index = std::atoi(p.c_str() + dash + 1);
  if (index >= 0 && size_t(index) < s.displays.size())
    std::memcpy(&t, s.displays[size_t(index)].record, sizeof t);
  return t;
}

FAKE_EXPORT int64_t KvDisplayInfoGetDisplayName(int64_t display, int64_t* error) {
  FakeState& s = fake();
  s.calls.push_back("KvDisplayInfoGetDisplayName " + std::to_string(display));
  *error = errorOf("KvDisplayInfoGetDisplayName");
  auto it = s.liveDisplays.find(display);
  if (*error || it == s.liveDisplays.end())
    return 0;
  return newString(s.displays[size_t(it->second)].name);
}

FAKE_EXPORT uint8_t KvDisplayInfoRelease(int64_t display) {
  fake().calls.push_back("KvDisplayInfoRelease " + std::to_string(display));
  return fake().liveDisplays.erase(display) ? 1 : 0;
}
