// Named-colour profiles: ICC profiles of class 'nmcl' with one namedColor2
// tag ('ncl2') listing each colour's name, PCS (Lab) value and device value.

#include "colors/Color.h"
#include "core/Files.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace vantor;

namespace {

struct Entry {
  std::string name;
  science::Lab lab;
  std::vector<double> device;
};

// A space without a signature here fails, which buildProfile meets inside its try block, so the
// profile handle is still closed.
cmsColorSpaceSignature deviceSignature(int32_t space) {
  switch (space) {
    case KV_CS_RGB: return cmsSigRgbData;
    case KV_CS_GREY: return cmsSigGrayData;
    case KV_CS_CMYK: return cmsSigCmykData;
    case KV_CS_CMY: return cmsSigCmyData;
    case KV_CS_5COLOR: return cmsSigMCH5Data;
    case KV_CS_6COLOR: return cmsSigMCH6Data;
    case KV_CS_7COLOR: return cmsSigMCH7Data;
    case KV_CS_8COLOR: return cmsSigMCH8Data;
    default: fail(KV_ERR_COLORSPACE_NOT_SUPPORTED);
  }
}

// Device coordinates to the tag's 16-bit encoding: 0..255 for RGB and grey,
// percent for inks, both onto 0..65535.
cmsUInt16Number deviceWord(int32_t space, double v) {
  // A cyan of 50 percent gives 32767.5, stored as 32768 and read back as about 50.0008. An RGB
  // value of 128 gives exactly 32896. Values beyond the scale are clamped, so 120 percent is
  // stored as 65535. readProfile has to use the same two scales.
  const double full = (space == KV_CS_RGB || space == KV_CS_GREY) ? 255.0 : 100.0;
  return static_cast<cmsUInt16Number>(std::lround(std::clamp(v / full, 0.0, 1.0) * 65535.0));
}

std::vector<uint8_t> buildProfile(const std::vector<Entry>& entries, int32_t deviceSpace, const std::string& text1,
                                  const std::string& text2, int version) {
  auto lock = lcmsLock();
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  // Declared outside the try block so that the handler can free it. It is null whenever there is
  // no list to free.
  cmsNAMEDCOLORLIST* list = nullptr;
  std::vector<uint8_t> bytes;
  try {
    cmsSetProfileVersion(h, version == 2 ? 2.4 : 4.3);
    cmsSetDeviceClass(h, cmsSigNamedColorClass);
    cmsSetColorSpace(h, deviceSignature(deviceSpace));
    cmsSetPCS(h, cmsSigLabData);
    const int channels = expectedCoordinates(deviceSpace);
    // The entry count only reserves room. The list starts empty and grows through the appends
    // below.
    list = cmsAllocNamedColorList(nullptr, static_cast<cmsUInt32Number>(entries.size()),
                                  static_cast<cmsUInt32Number>(channels), "", "");
    require(list != nullptr, KV_ERR_MEM_ALLOC);
    for (const Entry& e : entries) {
      // The tag holds 31 name bytes; longer names would be cut inside
      // LittleCMS, and a cut in the middle of a UTF-8 sequence breaks it.
      std::string name = e.name;
      if (name.size() > 31) {
        // name[cut] is the first byte to be dropped. While it is a continuation byte (10xxxxxx)
        // the cut lies inside a character and moves back to that character's start. With 30 ASCII
        // bytes and then a two-byte letter, byte 31 is a continuation, so the cut moves to 30 and
        // the letter goes as a whole.
        size_t cut = 31;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
          --cut;
        name.resize(cut);
      }
      cmsUInt16Number pcs[3];
      const cmsCIELab lab{std::clamp(e.lab.L, 0.0, 100.0), std::clamp(e.lab.a, -128.0, 127.0),
                          std::clamp(e.lab.b, -128.0, 127.0)};
      // The namedColor2 tag keeps the legacy 16-bit Lab encoding (L* 100
      // at 0xFF00) in version 4 profiles too, and LittleCMS's named-colour
      // transforms decode it so whatever the version.
      cmsFloat2LabEncodedV2(pcs, &lab);
      cmsUInt16Number device[cmsMAXCHANNELS] = {};
      for (int i = 0; i < channels; ++i)
        device[i] = deviceWord(deviceSpace, e.device[i]);
      require(cmsAppendNamedColor(list, name.c_str(), pcs, device), KV_ERR_MEM_ALLOC);
    }
    require(cmsWriteTag(h, cmsSigNamedColor2Tag, list), KV_ERR_FAILURE);
    // cmsWriteTag keeps its own copy, so the list is freed here. It is set to null because a later
    // step may still throw, and the handler would otherwise free it twice.
    cmsFreeNamedColorList(list);
    list = nullptr;
    setDescription(h, text1.empty() ? std::string("Named Colours") : text1);
    setDescription(h, kEngineCopyright, cmsSigCopyrightTag);
    // The colours' PCS values are taken as they stand: the media white is
    // the connection space's own.
    require(cmsWriteTag(h, cmsSigMediaWhitePointTag, cmsD50_XYZ()), KV_ERR_FAILURE);
    // The first text serves twice, as the profile's description and as the manufacturer
    // description. Without it the description falls back to a fixed one and the manufacturer tag
    // is left out.
    if (!text1.empty())
      setDescription(h, text1, cmsSigDeviceMfgDescTag);
    if (!text2.empty())
      setDescription(h, text2, cmsSigDeviceModelDescTag);
    bytes = saveEngineProfile(h);
  } catch (...) {
    // Neither the list nor the profile has an owner that would clean up by itself, so both are
    // released here before the error goes on to the caller.
    if (list)
      cmsFreeNamedColorList(list);
    cmsCloseProfile(h);
    throw;
  }
  cmsCloseProfile(h);
  return bytes;
}

// The profile's colours read back, as buildProfile was handed them.
std::vector<Entry> readProfile(const std::string& file, int32_t* deviceSpace) {
  // Device and Lab values return rounded to their 16-bit steps, and names longer than 31 bytes in
  // the shortened form that was stored.
  const std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
  return onProfileBytes(bytes, [&](cmsHPROFILE h) {
    require(cmsGetDeviceClass(h) == cmsSigNamedColorClass, KV_ERR_NOT_VALID_ICC);
    *deviceSpace = kvSpaceFromSignature(cmsGetColorSpace(h));
    const int channels = expectedCoordinates(*deviceSpace);
    // The channel count comes from the header's space and bounds the reads from the device array
    // below.
    require(channels > 0 && channels <= cmsMAXCHANNELS, KV_ERR_NOT_VALID_ICC);
    // The list belongs to the open profile and must not be freed here. Everything needed from it
    // is copied into the entries.
    const auto* list = static_cast<cmsNAMEDCOLORLIST*>(cmsReadTag(h, cmsSigNamedColor2Tag));
    require(list != nullptr, KV_ERR_NOT_VALID_ICC);
    std::vector<Entry> entries;
    const double full = (*deviceSpace == KV_CS_RGB || *deviceSpace == KV_CS_GREY) ? 255.0 : 100.0;
    for (cmsUInt32Number i = 0; i < cmsNamedColorCount(list); ++i) {
      char name[cmsMAX_PATH] = {};
      cmsUInt16Number pcs[3] = {}, device[cmsMAXCHANNELS] = {};
      require(cmsNamedColorInfo(list, i, name, nullptr, nullptr, pcs, device), KV_ERR_NOT_VALID_ICC);
      cmsCIELab lab;
      // Has to mirror the encoding used in buildProfile. The version 4 decoding would scale the
      // same words differently.
      cmsLabEncoded2FloatV2(&lab, pcs);
      Entry e;
      e.name = name;
      e.lab = science::Lab{lab.L, lab.a, lab.b};
      for (int c = 0; c < channels; ++c)
        e.device.push_back(device[c] / 65535.0 * full);
      entries.push_back(std::move(e));
    }
    return entries;
  });
}

} // namespace

extern "C" {

KV_EXPORT uint8_t KvNamedColorProfileCreate(KvHandle path, const KvHandle* labColors, int64_t reserved1,
                                            const KvHandle* deviceColors, int64_t reserved2, const KvHandle* names,
                                            int32_t count, KvHandle text1, KvHandle text2, int64_t version,
                                            int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(version == 2 || version == 4, KV_ERR_INVALID_VERSION);
    require(count >= 0, KV_ERR_BAD_PARAMETER);
    require(count == 0 || (labColors && deviceColors && names), KV_ERR_INVALID_PTR);
    const std::string file = stringText(path);
    // Both texts are optional: a handle of 0 or below counts as an empty text and is not looked
    // up.
    const std::string t1 = text1 > 0 ? stringText(text1) : std::string();
    const std::string t2 = text2 > 0 ? stringText(text2) : std::string();
    std::vector<Entry> entries;
    int32_t deviceSpace = KV_CS_CMYK;  // the space of an empty list
    for (int32_t i = 0; i < count; ++i) {
      Entry e;
      e.name = stringText(names[i]);
      e.lab = labOf(labColors[i]);
      const int32_t space = handles().visit<Color>(deviceColors[i], [&](const Color& c) {
        e.device = c.coords.vector();
        return c.space;
      });
      // The first colour decides the space of the profile, and each later one has to match it. A
      // CMYK colour followed by an RGB one fails before anything is written.
      if (i == 0)
        deviceSpace = space;
      // One profile has one device colour space.
      require(space == deviceSpace, KV_ERR_COLORSPACE_MISMATCH);
      entries.push_back(std::move(e));
    }
    // The whole profile is built in memory first, so a colour or tag that fails leaves a file
    // already at the path untouched.
    const auto bytes = buildProfile(entries, deviceSpace, t1, t2, static_cast<int>(version));
    if (const int64_t e = replaceFile(file, bytes))
      fail(e);
    return uint8_t{1};
  });
}

KV_EXPORT int32_t KvNamedColorProfileCopyColors(KvHandle path, KvHandle* labColors, KvHandle* deviceColors,
                                                KvHandle* names, int32_t capacity, int64_t* error) {
  return guarded<int32_t>(error, 0, [&] {
    int32_t deviceSpace = KV_CS_NONE;
    const std::vector<Entry> entries = readProfile(stringText(path), &deviceSpace);
    const auto count = static_cast<int32_t>(entries.size());
    // With too little room nothing is written and the count needed is returned, so a caller can
    // ask with capacity 0, allocate and call again. The file is read anew on each call.
    if (capacity < count)
      return count;
    require(labColors && deviceColors && names, KV_ERR_INVALID_PTR);
    std::vector<std::vector<double>> labs, devices;
    for (const Entry& e : entries) {
      labs.push_back({e.lab.L, e.lab.a, e.lab.b});
      devices.push_back(e.device);
    }
    // The handles are made in entry order, so index i means the same colour in all three arrays.
    const std::vector<int64_t> labHandles = makeColors(KV_CS_LAB, labs);
    const std::vector<int64_t> deviceHandles = makeColors(deviceSpace, devices);
    for (int32_t i = 0; i < count; ++i) {
      labColors[i] = labHandles[i];
      deviceColors[i] = deviceHandles[i];
      names[i] = makeString(entries[i].name);
    }
    return count;
  });
}

} // extern "C"
