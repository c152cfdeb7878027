// Display details, display-profile bindings and display-profile parameters.

#include "displays/DisplayProfiles.h"

#include "VantorProfiling.h"
#include "core/Files.h"
#include "displays/Displays.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <cmath>
#include <filesystem>
#include <system_error>

using namespace vantor;

namespace {

template <typename R, typename F>
R displayField(KvHandle display, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<DisplayInfo>(display, [&](const DisplayInfo& d) { return f(d); });
  });
}

// The bytes of a readable display profile, else the error code the callers
// distinguish: 3 for a file that cannot be read, 31 for no display profile.
std::vector<uint8_t> displayProfileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = readFile(path, kMaxProfileBytes);
  } catch (const Error&) {
    fail(KV_ERR_OPEN_PROFILE);
  }
  auto lock = lcmsLock();
  cmsHPROFILE h = nullptr;
  try {
    h = openProfileBytes(bytes);
  } catch (const Error&) {
    fail(KV_ERR_NOT_VALID_ICC);
  }
  const bool display = cmsGetDeviceClass(h) == cmsSigDisplayClass;
  cmsCloseProfile(h);
  require(display, KV_ERR_NOT_VALID_ICC);
  return bytes;
}

} // namespace

extern "C" {

KV_EXPORT int32_t KvDisplayInfoGetDisplayId(KvHandle display, int64_t* error) {
  return displayField<int32_t>(display, error, -1, [](const DisplayInfo& d) { return displays::displayId(d.display); });
}

KV_EXPORT int32_t KvDisplayInfoGetAdapterId(KvHandle display, int64_t* error) {
  return displayField<int32_t>(display, error, -1, [](const DisplayInfo& d) { return d.index; });
}

KV_EXPORT KvHandle KvDisplayInfoGetDeviceName(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.name; }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetDisplayHardwareId(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return displays::hardwareId(d.display); }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetManufacturerId(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.manufacturer; }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetSerialNumberCopy(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.serialNumber; }));
  });
}

KV_EXPORT uint8_t KvDisplayInfoGetIsPrimary(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0,
                               [](const DisplayInfo& d) { return static_cast<uint8_t>(d.display.primary); });
}

KV_EXPORT uint8_t KvDisplayInfoGetIsAppleDisplay(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0, [](const DisplayInfo& d) {
    const std::string& m = d.display.manufacturer;
    return static_cast<uint8_t>(m.rfind("Apple", 0) == 0 || m == "APP");
  });
}

KV_EXPORT uint8_t KvDisplayInfoGetIsiMac4kOrAbove(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0, [](const DisplayInfo&) { return uint8_t{0}; });
}

KV_EXPORT uint8_t KvIs2016OrLaterMacbookPro(void) { return 0; }

KV_EXPORT uint32_t KvDisplayInfoGetFrequency(KvHandle display, int64_t* error) {
  return displayField<uint32_t>(display, error, 0, [](const DisplayInfo& d) {
    const double hz = d.display.refreshRate;
    return hz > 0 && hz < 1e6 ? static_cast<uint32_t>(std::lround(hz)) : 0u;
  });
}

KV_EXPORT uint8_t KvDisplayInfoListRelease(const KvHandle* list, int32_t count) {
  return quiet<uint8_t>(0, [&] {
    if (count == 0)
      return uint8_t{1};
    if (list == nullptr || count < 0)
      return uint8_t{0};
    bool all = true;
    for (int32_t i = 0; i < count; ++i)
      all = handles().release(list[i], Kind::DisplayInfo) && all;
    return static_cast<uint8_t>(all ? 1 : 0);
  });
}

KV_EXPORT KvHandle KvDisplayProfileMatchDisplaysCreate(KvHandle profilePath, const KvHandle* names, int32_t count,
                                                       KvHandle description, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string path = stringText(profilePath);
    const std::string text = description ? stringText(description) : std::string();
    require(count > 0, KV_ERR_BAD_PARAMETER);
    require(names != nullptr, KV_ERR_INVALID_PTR);
    const std::vector<uint8_t> bytes = displayProfileBytes(path);
    // Every name is checked before any display changes.
    const auto list = displays::current();
    auto binding = std::make_shared<DisplayProfile>();
    binding->profilePath = path;
    binding->description = text;
    for (int32_t i = 0; i < count; ++i) {
      const int32_t index = displays::findDisplay(list, stringText(names[i]));
      require(index >= 0, KV_ERR_DISPLAY_NAME);
      require(!list[static_cast<size_t>(index)].profilePath.empty(), KV_ERR_DISPLAY_NAME);
      binding->displays.push_back(index);
    }
    for (const int32_t index : binding->displays) {
      const std::string& target = list[static_cast<size_t>(index)].profilePath;
      if (target == path)
        continue;
      // The display's profile folder may not exist before its first profile.
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
      if (const int64_t e = replaceFile(target, bytes))
        fail(e);
    }
    return handles().add(std::move(binding));
  });
}

KV_EXPORT uint8_t KvDisplayProfileRelease(KvHandle displayProfile) {
  return quiet<uint8_t>(0, [&] { return handles().release(displayProfile, Kind::DisplayProfile) ? 1 : 0; });
}

KV_EXPORT KvHandle KvProfileDisplayParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<DisplayParams>(); });
}

KV_EXPORT uint8_t KvProfileDisplayParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::DisplayParams) ? 1 : 0; });
}

KV_EXPORT double KvProfileDisplayParamsGetAmbient(KvHandle params, int64_t* error) {
  return guarded<double>(error, -1.0, [&] {
    return handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.ambientLux < 0 ? -1.0 : p.ambientLux; });
  });
}

KV_EXPORT uint8_t KvProfileDisplayParamsGetUseCIECAM02(KvHandle params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return static_cast<uint8_t>(p.useCiecam02); });
  });
}

KV_EXPORT uint8_t KvProfileDisplayParamsSetCustomAttributes(KvHandle params, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      p.customAttributes = std::move(pairs);
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvProfileDisplayParamsGetCustomAttributes(KvHandle params, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    NameValuePairs pairs =
        handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.customAttributes; });
    return makeHandle<NameValueMap>(std::move(pairs));
  });
}

} // extern "C"
