#pragma once
// ICC profiles held by the engine (LittleCMS profile objects).
//
// LittleCMS reads a profile's tags lazily through the profile's own I/O
// handler, which is not safe to share between threads; every use of a
// cmsHPROFILE therefore runs under lcmsLock().

#include "core/Handles.h"

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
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

// A profile's bytes as LittleCMS saves them, empty if it cannot.
std::vector<uint8_t> serializeProfile(cmsHPROFILE h);
// Serialises a profile the engine made, with the engine's creator
// signature "kvcm" in the header and its profile ID (finishProfileBytes).
std::vector<uint8_t> saveEngineProfile(cmsHPROFILE h);
// The last touch on a profile's serialised bytes: the creator signature
// "kvcm" (header bytes 80-83), then the profile ID (84-99). A version 4
// profile gets the MD5 of its bytes with the flags, rendering intent and ID
// fields taken as zero; a version 2 profile has no ID field, which stays
// zero.
void finishProfileBytes(std::vector<uint8_t>& bytes);
// Its first half: the creator signature, and the ID field as zeros.
void stampProfileCreator(std::vector<uint8_t>& bytes);
// The profile ID the bytes should carry: the MD5 as above for version 4,
// sixteen zeros for version 2.
std::array<uint8_t, 16> profileIdOf(const std::vector<uint8_t>& bytes);

// The copyright text of every profile the engine makes.
inline constexpr const char* kEngineCopyright = "No copyright, use freely";
void setDescription(cmsHPROFILE h, const std::string& utf8, cmsTagSignature tag = cmsSigProfileDescriptionTag);
// The ICC metadata dictionary ('meta') of name/value texts (UTF-8), in
// order; nothing is written for none. False when LittleCMS refuses. The
// dictionary type exists from version 4 on: a version 2 profile keeps the
// same entries in the private tag kMetaTextTag instead (a dataType of UTF-8
// text, one "name=value" line per entry, '%', '=' and line ends written as
// %25, %3D, %0A and %0D).
bool writeMetaDictionary(cmsHPROFILE h, const std::vector<std::pair<std::string, std::string>>& entries);
// The entries writeMetaDictionary wrote, from either tag ('meta' first);
// none when the profile has neither. Throws KV_ERR_NOT_VALID_ICC for a
// damaged tag.
std::vector<std::pair<std::string, std::string>> readMetaDictionary(cmsHPROFILE h);
inline constexpr cmsTagSignature kMetaTextTag = static_cast<cmsTagSignature>(0x6B766D64);  // 'kvmd'

// The chromatic adaptation tag's nine numbers, row by row (LittleCMS reads
// 'chad' in the tag's order); KV_ERR_NOT_PRESENT without it,
// KV_ERR_NOT_VALID_ICC for a damaged one.
std::array<double, 9> chadNumbers(cmsHPROFILE h);

// The colorant table ('clrt'): each colorant's name (cut to the tag's 31
// bytes) and its paper-relative L*a*b*, in the PCS encoding of the
// profile's version. False when LittleCMS refuses.
bool writeColorantTable(cmsHPROFILE h, const std::vector<std::pair<std::string, std::array<double, 3>>>& colorants);

// The names of the inks of a 4 + n ink print, as its charts name them:
// Cyan, Magenta, Yellow, Black, then each extra ink by the name given, or
// "Ink 5" ... where none is.
std::vector<std::string> inkNames(int inks, const std::vector<std::string>& extraNames);

// Reads profile bytes the way the engine's callers would and exercises every
// query and a transform: the fuzz entry point of the profile reader. Returns
// 0 when the bytes are a usable profile, else the error code.
int64_t exerciseProfileBytes(const uint8_t* data, size_t size);

} // namespace vantor
