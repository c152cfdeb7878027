#include "displays/Displays.h"
#include "ExportedFunctions.h"

#include "profiles/Profile.h"
#include "strings/UniString.h"

#include "Binder.h"
#include "Screens.h"
#include "VirtualMonitor.h"

#include <cstring>

#include <sys/stat.h>

#include <mutex>

namespace vantor::displays {

namespace {

std::mutex& providerMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
Provider& provider() {
  static Provider* p = new Provider;
  return *p;
}

// Maker, model and serial of the virtual monitor behind screen `index`; false
// for one without identity ("Ideal") or without the monitors' library.
bool virtualIdentity(int index, Display& d) {
  VmIdentityInfo id{};
  try {
    if (vdt::binder::virtualMonitor().call(VDT_FN(VmIdentity), index, &id) != VM_OK)
      return false;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return false;
  }
  auto text = [](const char* field) { return std::string(field, ::strnlen(field, VM_TEXT_SIZE)); };
  d.manufacturer = text(id.maker);
  d.model = text(id.model);
  d.serialNumber = text(id.serial);
  return true;
}

// The model of the virtual monitor behind screen `index`; empty without the
// monitors' library.
std::string virtualModel(int index) {
  VmMonitorInfo info{};
  try {
    if (vdt::binder::virtualMonitor().call(VDT_FN(VmDescribe), index, &info) != VM_OK)
      return {};
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return {};
  }
  return std::string(info.model, ::strnlen(info.model, VM_TEXT_SIZE));
}

std::vector<Display> desktopScreens() {
  // Without a QGuiApplication the desktop lists no screens.
  std::vector<Display> list;
  for (const vdt::desktop::ScreenInfo& s : vdt::desktop::screens()) {
    Display d{s.name.toStdString(), s.profilePath.toStdString(), s.manufacturer.toStdString(),
              s.model.toStdString(), s.serialNumber.toStdString(), s.primary, s.refreshRate, {}};
    // A screen without EDID (offscreen, Xvfb) is known by its virtual monitor.
    if (d.manufacturer.empty() && d.model.empty() && d.serialNumber.empty() && !virtualIdentity(s.index, d))
      d.standInModel = virtualModel(s.index);
    list.push_back(std::move(d));
  }
  return list;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

int32_t displayId(const Display& d) {
  // FNV-1a over the fields, each closed by a NUL so that ("ab", "c") and
  // ("a", "bc") differ.
  uint32_t h = 2166136261u;
  auto add = [&](const std::string& text) {
    for (const unsigned char c : text)
      h = (h ^ c) * 16777619u;
    h = (h ^ 0u) * 16777619u;
  };
  add(d.manufacturer);
  add(d.model);
  add(d.serialNumber);
  // Two displays of one model without serial numbers stay apart by where
  // they are plugged in.
  if (d.serialNumber.empty())
    add(d.name);
  return static_cast<int32_t>(h & 0x7fffffffu);
}

std::string hardwareId(const Display& d) {
  // The programs key a display's files by this id, so a display without
  // EDID still has one: the model of the monitor standing in for it, else
  // its connector.
  if (d.manufacturer.empty() && d.model.empty())
    return d.standInModel.empty() ? d.name : d.standInModel;
  if (d.manufacturer.empty() || d.model.empty())
    return d.manufacturer + d.model;
  return d.manufacturer + " " + d.model;
}

int32_t findDisplay(const std::vector<Display>& list, const std::string& text) {
  if (text.empty())
    return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == text || hardwareId(list[i]) == text)
      return static_cast<int32_t>(i);
  return -1;
}

void setProvider(Provider p) {
  std::lock_guard lock(providerMutex());
  provider() = std::move(p);
}

std::vector<Display> current() {
  Provider p;
  {
    std::lock_guard lock(providerMutex());
    p = provider();
  }
  return p ? p() : desktopScreens();
}

// The profile file of display `index`: KV_ERR_OUT_OF_RANGE for no such
// display, KV_ERR_GETTING_DISPLAY_PROFILE when it has no profile file.
std::string profileFile(int32_t index) {
  const auto list = current();
  require(index >= 0 && static_cast<size_t>(index) < list.size(), KV_ERR_OUT_OF_RANGE);
  const std::string& path = list[static_cast<size_t>(index)].profilePath;
  require(isFile(path), KV_ERR_GETTING_DISPLAY_PROFILE);
  return path;
}

} // namespace vantor::displays

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvDisplayProfileGetWithMonitorIndex(int32_t index, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string path = displays::profileFile(index);
    std::vector<uint8_t> bytes = readFile(path, kMaxProfileBytes);
    auto lock = lcmsLock();
    cmsHPROFILE h = openProfileBytes(bytes);
    lock.unlock();
    std::shared_ptr<Profile> p;
    try {
      p = std::make_shared<Profile>(h, path);
    } catch (...) {
      auto again = lcmsLock();
      cmsCloseProfile(h);
      throw;
    }
    return handles().add(std::move(p));
  });
}

KV_EXPORT const KvHandle* KvGetDisplayList(int32_t* count, int64_t* error) {
  // The array stays the engine's until this thread asks again.
  thread_local std::vector<KvHandle> array;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    *count = 0;
    const auto list = displays::current();
    std::vector<KvHandle> made;
    try {
      for (size_t i = 0; i < list.size(); ++i)
        made.push_back(makeHandle<DisplayInfo>(static_cast<int32_t>(i), list[i]));
    } catch (...) {
      for (KvHandle h : made)
        handles().release(h, Kind::DisplayInfo);
      throw;
    }
    array = std::move(made);
    *count = static_cast<int32_t>(array.size());
    return array.data();
  });
}

KV_EXPORT KvHandle KvDisplayProfileGetPathWithMonitorIndex(int32_t index, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return makeString(displays::profileFile(index)); });
}

KV_EXPORT KvHandle KvDisplayInfoGetDisplayName(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.name; }));
  });
}

KV_EXPORT uint8_t KvDisplayInfoRelease(KvHandle display) {
  return quiet<uint8_t>(0, [&] { return handles().release(display, Kind::DisplayInfo) ? 1 : 0; });
}

} // extern "C"
