/*
 * Makes ICC profiles in memory from fixed colour data and returns them as serialised bytes. The
 * simple ones are created by LittleCMS and pass through one shared step that labels, saves and
 * closes them; the CMYK+n ones come from the plusn code. resourceProfiles gathers them all with
 * their file names.
 */
#include "profiles/BuiltinProfiles.h"

#include "core/Errors.h"
#include "profiles/PlusNProfile.h"
#include "profiles/Profile.h"

#include <lcms2.h>

#include <future>

namespace vantor::builtin {

namespace {

// Takes over the handle and closes it on success and on failure, so callers must not touch it
// afterwards. They check for null before handing it over.
std::vector<uint8_t> finish(cmsHPROFILE h, const std::string& description) {
  std::vector<uint8_t> bytes;
  try {
    setDescription(h, description);
    setDescription(h, kEngineCopyright, cmsSigCopyrightTag);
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
  // Any version other than 2 gives a version 4 profile. The null white point makes LittleCMS use
  // D50.
  cmsHPROFILE h = majorVersion == 2 ? cmsCreateLab2Profile(nullptr) : cmsCreateLab4Profile(nullptr);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<uint8_t> xyzProfile(const std::string& description) {
  cmsHPROFILE h = cmsCreateXYZProfile();
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<uint8_t> linearProfile(const std::string& description) {
  // sRGB's primaries and white (D65) with straight curves: device values
  // proportional to light.
  const cmsCIExyY white{0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
  require(linear != nullptr, KV_ERR_MEM_ALLOC);
  // One curve serves all three channels: with gamma 1.0, a device value of 0.5 means half the
  // light.
  cmsToneCurve* curves[3] = {linear, linear, linear};
  cmsHPROFILE h = cmsCreateRGBProfile(&white, &primaries, curves);
  // The profile keeps its own copies of the curves. Freeing before the null check means a failed
  // creation leaks nothing.
  cmsFreeToneCurve(linear);
  require(h != nullptr, KV_ERR_MEM_ALLOC);
  return finish(h, description);
}

std::vector<uint8_t> plusNResourceProfile(int extraInks) {
  return plusn::plusNProfile(plusn::defaultPaper(), plusn::defaultSolids(extraInks),
                             "CMYK_" + std::to_string(extraInks) + " Profile");
}

std::vector<ResourceProfile> resourceProfiles() {
  // The four CMYK+n profiles take the longest: made side by side.
  std::vector<std::future<std::vector<uint8_t>>> plusN;
  // The async policy forces a thread for each profile; the default policy could put the work off
  // until get().
  for (int n = 1; n <= 4; ++n)
    plusN.push_back(std::async(std::launch::async, plusNResourceProfile, n));
  // Built once, so both preview entries carry identical bytes.
  const std::vector<uint8_t> labPreview = labProfile("Lab Preview", 2);
  std::vector<ResourceProfile> list = {
      {"sRGB-Profile.icc", srgbProfile()},
      {"Korvel Generic Lab Profile.icm", labProfile("Korvel Generic Lab Profile", 4)},
      {"Lab-Profile.icm", labProfile("Lab Profile", 4)},
      {"LabPreview.icc", labPreview},
      // The profiling program's name for the same profile.
      {"labpreview.icc", labPreview},
      {"XYZ-Profile.icc", xyzProfile("XYZ Profile")},
      {"Korvel_LinearProfile.icc", linearProfile("Korvel Linear Profile")},
  };
  // get() waits for its thread and rethrows what it threw. Collecting by index keeps the order 1
  // to 4, whichever finishes first.
  for (int n = 1; n <= 4; ++n)
    list.push_back({"CMYK_" + std::to_string(n) + "-Profile.icc", plusN[static_cast<size_t>(n - 1)].get()});
  return list;
}

} // namespace vantor::builtin
