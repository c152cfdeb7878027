#pragma once
// A profile file as its bytes and tag table, for editing some tags while
// every other byte stays as it was.

#include <cstdint>
#include <map>
#include <vector>

namespace vantor {

struct IccTagEntry {
  uint32_t signature;
  uint32_t offset;
  uint32_t size;
};

struct IccFile {
  std::vector<uint8_t> bytes;  // the whole file as read
  std::vector<IccTagEntry> tags;  // in the table's order

  const IccTagEntry* find(uint32_t signature) const;
  std::vector<uint8_t> tagData(const IccTagEntry& entry) const;
};

// Checks the header and tag table (KV_ERR_NOT_VALID_ICC when they do not
// hold together) and that LittleCMS reads the profile.
IccFile parseIccFile(std::vector<uint8_t> bytes);

// The file with the tags of `replaced` set to their new data (tags not in the
// table are appended to it). The header and the table keep their order; the
// data of every other tag is copied byte for byte (tags that shared their
// data still do). After a change the profile id is 0.
std::vector<uint8_t> rebuildIccFile(const IccFile& file, const std::map<uint32_t, std::vector<uint8_t>>& replaced);

// Big-endian fields.
inline uint32_t readU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
inline void writeU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

} // namespace vantor
