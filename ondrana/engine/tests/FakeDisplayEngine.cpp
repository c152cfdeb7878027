// A scripted stand-in for the colour engine's display queries, for the
// display-list cases the built engine cannot produce (unnamed displays, the
// clone-mode code, the laptop and all-in-one model checks). Tests script it
// with FakeSetDisplays and read FakeLiveHandles to see that all went back.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// C linkage keeps the plain names, by which the binder can look the functions up; default
// visibility exports them even when the build hides symbols.
#define EXPORT extern "C" __attribute__((visibility("default")))

// The library's own declarations: a stand-in whose signature differs from
// one of them does not compile.
#include "ExportedFunctions.h"

namespace {
struct FakeDisplay {
  std::string name, deviceName, hardwareId;
  int32_t id = 0;
  bool fourK = false;
};
// The current script. Display handles refer to it by index, and its first entry counts as the
// primary display.
std::vector<FakeDisplay> displays;
int64_t listError = 0;
bool laptop2016 = false;
// Backs the pointer KvGetDisplayList returns, so the next call of that function overwrites the
// array a caller was given.
std::vector<int64_t> listArray;
std::map<int64_t, size_t> displayHandles;  // handle -> index
std::map<int64_t, std::string> strings;
// Display handles and strings share this counter, so one number never stands for both. It is
// raised before use: the first handle is 1001, and 0 stays free to mean none.
int64_t nextHandle = 1000;

// The string stays in the map, and in the live count, until KvUniStringRelease is called with its
// handle.
int64_t newString(const std::string& text) {
  strings[++nextHandle] = text;
  return nextHandle;
}
// Writes the error on both paths, so the pointer must not be null. An unknown or released handle
// gives null and 21, which the getters turn into 0 or -1.
const FakeDisplay* find(int64_t handle, int64_t* error) {
  auto it = displayHandles.find(handle);
  if (it == displayHandles.end()) {
    *error = 21;
    return nullptr;
  }
  *error = 0;
  return &displays[it->second];
}
} // namespace

// Displays as "name|deviceName|hardwareId|id|fourK" records separated by ';'.
EXPORT void FakeSetDisplays(const char* records, int64_t error, int32_t isLaptop2016) {
  displays.clear();
  listError = error;
  laptop2016 = isLaptop2016 != 0;
  std::string all = records ? records : "";
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos)
      end = all.size();
    std::vector<std::string> fields;
    std::string record = all.substr(start, end - start);
    size_t from = 0;
    // Empty fields are kept: "||hw|1|0" gives "", "", "hw", "1" and "0". The last field has no bar
    // after it and ends the loop.
    for (;;) {
      const size_t bar = record.find('|', from);
      fields.push_back(record.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos)
        break;
      from = bar + 1;
    }
    // A short record is filled up with empty fields, which become id 0 and no 4k mark; fields
    // after the fifth are dropped.
    fields.resize(5);
    displays.push_back({fields[0], fields[1], fields[2], std::atoi(fields[3].c_str()), fields[4] == "1"});
    // After the last record this lies beyond the text and ends the loop, so a single ';' at the
    // end adds no display.
    start = end + 1;
  }
}

EXPORT int32_t FakeLiveHandles() { return int32_t(displayHandles.size() + strings.size()); }

// Every call makes new handles, and those from earlier calls stay live until they are released.
// The scripted error is set even when displays are returned; without displays the result is null
// and the count 0.
EXPORT const int64_t* KvGetDisplayList(int32_t* count, int64_t* error) {
  listArray.clear();
  for (size_t i = 0; i < displays.size(); ++i) {
    displayHandles[++nextHandle] = i;
    listArray.push_back(nextHandle);
  }
  *count = int32_t(listArray.size());
  *error = listError;
  return listArray.empty() ? nullptr : listArray.data();
}

// Releases the handles in the array but not the array, which belongs to listArray. A null list is
// accepted, and unknown handles are ignored.
EXPORT uint8_t KvDisplayInfoListRelease(const int64_t* list, int32_t count) {
  for (int32_t i = 0; list && i < count; ++i)
    displayHandles.erase(list[i]);
  return 1;
}

// The caller owns the new string handle. An unknown display creates no string, so nothing is left
// to release.
EXPORT int64_t KvDisplayInfoGetDisplayName(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? newString(display->name) : 0;
}
EXPORT int64_t KvDisplayInfoGetDeviceName(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? newString(display->deviceName) : 0;
}
EXPORT int64_t KvDisplayInfoGetDisplayHardwareId(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? newString(display->hardwareId) : 0;
}
EXPORT int64_t KvDisplayInfoGetManufacturerId(int64_t d, int64_t* e) {
  return find(d, e) ? newString("MAN") : 0;
}
EXPORT int64_t KvDisplayInfoGetSerialNumberCopy(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? newString("SN" + std::to_string(display->id)) : 0;
}
EXPORT int32_t KvDisplayInfoGetDisplayId(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? display->id : -1;
}
EXPORT int32_t KvDisplayInfoGetAdapterId(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display ? display->id * 10 : -1;
}
EXPORT uint8_t KvDisplayInfoGetIsPrimary(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  // Compares addresses, so two records with equal contents are still told apart.
  return display && display == &displays.front() ? 1 : 0;
}
EXPORT uint8_t KvDisplayInfoGetIsAppleDisplay(int64_t d, int64_t* e) { return find(d, e) ? 0 : 0; }
EXPORT uint8_t KvDisplayInfoGetIsiMac4kOrAbove(int64_t d, int64_t* e) {
  const FakeDisplay* display = find(d, e);
  return display && display->fourK ? 1 : 0;
}
EXPORT uint8_t KvIs2016OrLaterMacbookPro() { return laptop2016 ? 1 : 0; }
EXPORT uint32_t KvDisplayInfoGetFrequency(int64_t d, int64_t* e) { return find(d, e) ? 60u : 0u; }

// Hands out a separate copy that stays valid after the string is released. It has to go to
// KvUniCStringRelease, and FakeLiveHandles does not count it.
EXPORT char* KvUniStringCopyCStringData(int64_t s) {
  auto it = strings.find(s);
  return it == strings.end() ? nullptr : strdup(it->second.c_str());
}
EXPORT void KvUniCStringRelease(char* text) { std::free(text); }
// Answers 1 for a live string and 0 for one that is unknown or already released.
EXPORT uint8_t KvUniStringRelease(int64_t s) { return strings.erase(s) ? 1 : 0; }
