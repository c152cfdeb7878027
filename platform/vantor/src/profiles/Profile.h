#pragma once
// ICC profiles held by the engine (LittleCMS profile objects).
//
// LittleCMS reads a profile's tags lazily through the profile's own I/O
// handler, which is not safe to share between threads; every use of a
// cmsHPROFILE therefore runs under lcmsLock().

#include "core/Handles.h"

#include <lcms2.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vantor {

std::unique_lock<std::mutex> lcmsLock();

class Profile : public TypedObject<Kind::Profile> {
 public:
  Profile(cmsHPROFILE h, std::string path) : h(h), path(std::move(path)) {}
  ~Profile() override;
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
  const cmsHPROFILE h;
  const std::string path;  // empty for a profile made in memory
};

// Largest profile file the engine reads.
constexpr size_t kMaxProfileBytes = 256u << 20;

std::vector<uint8_t> readFile(const std::string& path, size_t maxBytes);

// Opens profile bytes; KV_ERR_NOT_VALID_ICC when LittleCMS refuses them.
cmsHPROFILE openProfileBytes(const std::vector<uint8_t>& bytes);
// Opens a profile file; KV_ERR_FILE_OPEN / KV_ERR_NOT_VALID_ICC.
cmsHPROFILE openProfileFile(const std::string& path);

// Runs f(cmsHPROFILE) on the profile the bytes hold, under lcmsLock(), and
// closes it again (also when f throws).
template <typename F>
auto onProfileBytes(const std::vector<uint8_t>& bytes, F&& f) {
  auto lock = lcmsLock();
  cmsHPROFILE h = openProfileBytes(bytes);
  try {
    auto result = f(h);
    cmsCloseProfile(h);
    return result;
  } catch (...) {
    cmsCloseProfile(h);
    throw;
  }
}

// The KV_CS_* code of an ICC colour-space signature, KV_CS_NONE if none.
// Taken as a number: a damaged profile's header may hold any value, which
// the library's enumeration type cannot represent.
int32_t kvSpaceFromSignature(uint32_t sig);
std::string signatureText(uint32_t sig);
std::string profileDescription(cmsHPROFILE h);

// Serialises a profile the engine made, with the engine's creator
// signature "kvcm" in the header.
std::vector<uint8_t> saveEngineProfile(cmsHPROFILE h);
void setDescription(cmsHPROFILE h, const std::string& utf8, cmsTagSignature tag = cmsSigProfileDescriptionTag);

// Reads profile bytes the way the engine's callers would and exercises every
// query and a transform: the fuzz entry point of the profile reader. Returns
// 0 when the bytes are a usable profile, else the error code.
int64_t exerciseProfileBytes(const uint8_t* data, size_t size);

} // namespace vantor
