#include "profiles/BuiltinProfiles.h"

#include "core/Errors.h"
#include "profiles/Profile.h"

#include <lcms2.h>

namespace vantor::builtin {

namespace {

std::vector<uint8_t> finish(cmsHPROFILE h, const std::string& description) {
  std::vector<uint8_t> bytes;
  try {
    setDescription(h, description);
    setDescription(h, "No copyright, use freely", cmsSigCopyrightTag);
    bytes = saveEngineProfile(h);
  } catch (...) {
    cmsCloseProfile(h);
    throw;
  }
  cmsCloseProfile(h);
  return bytes;
}

} // namespace

std::vector<uint8_t> srgbProfile() {
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, "sRGB IEC61966-2.1");
}

std::vector<uint8_t> labProfile(const std::string& description, int majorVersion) {
  cmsHPROFILE h = majorVersion == 2 ? cmsCreateLab2Profile(nullptr) : cmsCreateLab4Profile(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<uint8_t> xyzProfile(const std::string& description) {
  cmsHPROFILE h = cmsCreateXYZProfile();
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<ResourceProfile> resourceProfiles() {
  return {
      {"sRGB-Profile.icc", srgbProfile()},
      {"Korvel Generic Lab Profile.icm", labProfile("Korvel Generic Lab Profile", 4)},
      {"Lab-Profile.icm", labProfile("Lab Profile", 4)},
      {"LabPreview.icc", labProfile("Lab Preview", 2)},
      {"XYZ-Profile.icc", xyzProfile("XYZ Profile")},
  };
}

} // namespace vantor::builtin
