/*
 * Splits an ICC profile into its bytes and tag table, and writes it out again with the data of
 * chosen tags replaced. parseIccFile does the range checks that the rest builds on: tagData and
 * rebuildIccFile index the bytes by a table entry's offset and size without testing them again.
 * The tags must therefore keep describing the bytes they were parsed from. rebuildIccFile leaves
 * its input alone and builds a new vector.
 */
#include "profiles/IccFile.h"

#include "core/Errors.h"
#include "profiles/Profile.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vantor {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kMaxTags = 1000;

// Rounds up to a multiple of four: 133 becomes 136, and 136 stays.
size_t aligned4(size_t n) { return (n + 3) & ~size_t{3}; }

} // namespace

const IccTagEntry* IccFile::find(uint32_t signature) const {
  for (const IccTagEntry& t : tags)
    if (t.signature == signature)
      return &t;
  return nullptr;
}

std::vector<uint8_t> IccFile::tagData(const IccTagEntry& entry) const {
  return {bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size};
}

IccFile parseIccFile(std::vector<uint8_t> bytes) {
  require(bytes.size() >= kHeaderSize + 4, KV_ERR_NOT_VALID_ICC);
  const uint32_t declared = readU32(bytes.data());
  require(declared >= kHeaderSize + 4 && declared <= bytes.size(), KV_ERR_NOT_VALID_ICC);
  require(std::memcmp(bytes.data() + 36, "acsp", 4) == 0, KV_ERR_NOT_VALID_ICC);
  // Bytes after the declared size are not the profile's.
  bytes.resize(declared);
  const uint32_t count = readU32(bytes.data() + kHeaderSize);
  // The count is bounded before the loop reads any entry; 10 tags need 128 + 4 + 120 = 252 bytes.
  require(count <= kMaxTags && kHeaderSize + 4 + size_t{count} * 12 <= bytes.size(), KV_ERR_NOT_VALID_ICC);
  const size_t tableEnd = kHeaderSize + 4 + size_t{count} * 12;
  IccFile file;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = bytes.data() + kHeaderSize + 4 + size_t{i} * 12;
    const IccTagEntry t{readU32(e), readU32(e + 4), readU32(e + 8)};
    // Data must start behind the table, and the sum is taken in size_t so that a large offset plus
    // a size does not wrap in 32 bits.
    require(t.offset >= tableEnd && t.size >= 8 && size_t{t.offset} + t.size <= bytes.size(), KV_ERR_NOT_VALID_ICC);
    // find returns the first match and replacements are keyed by signature, so a second entry with
    // the same signature could not be addressed.
    require(file.find(t.signature) == nullptr, KV_ERR_NOT_VALID_ICC);
    file.tags.push_back(t);
  }
  {
    auto lock = lcmsLock();
    cmsCloseProfile(openProfileBytes(bytes));
  }
  file.bytes = std::move(bytes);
  return file;
}

std::vector<uint8_t> rebuildIccFile(const IccFile& file, const std::map<uint32_t, std::vector<uint8_t>>& replaced) {
  if (replaced.empty())
    return file.bytes;
  std::vector<IccTagEntry> table = file.tags;
  // The zero offset and size are placeholders; a new tag is in `replaced`, so the loop below never
  // reads old data for it.
  for (const auto& [sig, data] : replaced)
    if (!file.find(sig))
      table.push_back({sig, 0, 0});
  const size_t tableEnd = kHeaderSize + 4 + table.size() * 12;
  std::vector<uint8_t> out(file.bytes.begin(), file.bytes.begin() + kHeaderSize);
  out.resize(aligned4(tableEnd), 0);
  // Unchanged data in the order it had, written once per (offset, size).
  std::vector<std::pair<IccTagEntry, uint32_t>> written;  // old block -> new offset
  auto append = [&](const uint8_t* data, size_t size) {
    const size_t at = out.size();
    require(at + size <= 0xFFFFFFF0u, KV_ERR_BAD_VALUE);
    out.insert(out.end(), data, data + size);
    out.resize(aligned4(out.size()), 0);
    return static_cast<uint32_t>(at);
  };
  std::vector<size_t> order(table.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  // With old blocks at 400 and 200 and one replaced tag, the order is 200, 400, then the replaced
  // one. Replaced tags compare equal, and the stable sort keeps them in table order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const bool na = replaced.count(table[a].signature) != 0, nb = replaced.count(table[b].signature) != 0;
    if (na != nb)
      return !na;  // new data after the old
    return !na && table[a].offset < table[b].offset;
  });
  std::vector<IccTagEntry> placed = table;
  for (const size_t i : order) {
    const IccTagEntry& t = table[i];
    const auto r = replaced.find(t.signature);
    if (r != replaced.end()) {
      placed[i].offset = append(r->second.data(), r->second.size());
      placed[i].size = static_cast<uint32_t>(r->second.size());
      continue;
    }
    auto same = std::find_if(written.begin(), written.end(), [&](const auto& w) {
      return w.first.offset == t.offset && w.first.size == t.size;
    });
    if (same != written.end()) {
      placed[i].offset = same->second;
    } else {
      placed[i].offset = append(file.bytes.data() + t.offset, t.size);
      written.emplace_back(t, placed[i].offset);
    }
  }
  // The total is known only after the last append.
  writeU32(out.data(), static_cast<uint32_t>(out.size()));
  std::fill(out.begin() + 84, out.begin() + 100, uint8_t{0});  // the profile id no longer holds
  writeU32(out.data() + kHeaderSize, static_cast<uint32_t>(placed.size()));
  for (size_t i = 0; i < placed.size(); ++i) {
    uint8_t* e = out.data() + kHeaderSize + 4 + i * 12;
    writeU32(e, placed[i].signature);
    writeU32(e + 4, placed[i].offset);
    writeU32(e + 8, placed[i].size);
  }
  return out;
}

} // namespace vantor
