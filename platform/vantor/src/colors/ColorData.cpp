// Colours as bytes: the record the programs put on the pasteboard when
// colours are dragged, and read back on the drop. Everything a colour holds
// travels: space, coordinates, spectral range, emissive mark and white, the
// caller's user data, user maps and locations.
//
// Layout, little-endian throughout:
//   "KvCo"  u16 version (1)  u16 0
//   i32 space  u32 flags (bit 0 emissive, bit 1 has a white)  i64 user data
//   f64 start  f64 interval  f64 white X, Y, Z
//   u32 n, f64 coordinates[n]
//   u32 n, f64 locations[n]
//   u32 n maps: { text key, u32 n pairs: { text name, text value } }
// where a text is u32 length and that many bytes of UTF-8 (no NUL). A record
// is read only when every length fits the bytes given and the bytes end
// exactly with it; anything else is refused as bad data.

#include "colors/Color.h"
#include "strings/UniString.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vantor {
namespace {

constexpr char kRecordMagic[4] = {'K', 'v', 'C', 'o'};
constexpr uint16_t kRecordVersion = 1;
constexpr uint32_t kFlagEmissive = 1u, kFlagWhite = 2u;

class RecordWriter {
 public:
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void u16(uint16_t v) { little(v, 2); }
  void u32(uint32_t v) { little(v, 4); }
  void u64(uint64_t v) { little(v, 8); }
  void f64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    u64(bits);
  }
  void text(const std::string& s) {
    require(s.size() <= UINT32_MAX, KV_ERR_OUT_OF_RANGE);
    u32(static_cast<uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  void count(size_t n) {
    require(n <= UINT32_MAX, KV_ERR_OUT_OF_RANGE);
    u32(static_cast<uint32_t>(n));
  }
  std::vector<uint8_t> out;

 private:
  void little(uint64_t v, int n) {
    for (int i = 0; i < n; ++i)
      out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

// Every read checks the bytes left first; a short record is bad data.
class RecordReader {
 public:
  RecordReader(const uint8_t* p, size_t n) : p_(p), left_(n) {}
  const uint8_t* take(size_t n) {
    require(n <= left_, KV_ERR_BAD_VALUE);
    const uint8_t* at = p_;
    p_ += n;
    left_ -= n;
    return at;
  }
  uint64_t little(int n) {
    const uint8_t* b = take(static_cast<size_t>(n));
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return v;
  }
  uint16_t u16() { return static_cast<uint16_t>(little(2)); }
  uint32_t u32() { return static_cast<uint32_t>(little(4)); }
  uint64_t u64() { return little(8); }
  double f64() {
    const uint64_t bits = u64();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  // A count of items of at least `itemBytes` each: never more than the
  // bytes left could hold, so nothing is reserved on a record's word.
  size_t count(size_t itemBytes) {
    const uint32_t n = u32();
    require(static_cast<uint64_t>(n) * itemBytes <= left_, KV_ERR_BAD_VALUE);
    return n;
  }
  std::string text() {
    const size_t n = count(1);
    const uint8_t* b = take(n);
    std::string s(reinterpret_cast<const char*>(b), n);
    require(s.find('\0') == std::string::npos, KV_ERR_BAD_VALUE);
    require(validUtf8(s.c_str()) == s, KV_ERR_BAD_VALUE);
    return s;
  }
  std::vector<double> doubles() {
    const size_t n = count(8);
    std::vector<double> v(n);
    for (double& d : v)
      d = f64();
    return v;
  }
  size_t left() const { return left_; }

 private:
  const uint8_t* p_;
  size_t left_;
};

std::vector<uint8_t> encodeColor(const Color& c) {
  RecordWriter w;
  w.bytes(kRecordMagic, 4);
  w.u16(kRecordVersion);
  w.u16(0);
  w.u32(static_cast<uint32_t>(c.space));
  w.u32((c.emissive ? kFlagEmissive : 0u) | (c.hasWhitePoint ? kFlagWhite : 0u));
  w.u64(static_cast<uint64_t>(c.userData));
  w.f64(c.start);
  w.f64(c.interval);
  for (double v : c.whitePoint)
    w.f64(v);
  w.count(c.coords.size());
  for (double v : c.coords)
    w.f64(v);
  w.count(c.locations.size());
  for (double v : c.locations)
    w.f64(v);
  w.count(c.userMaps.size());
  for (const auto& m : c.userMaps) {
    w.text(m.first);
    w.count(m.second.size());
    for (const auto& p : m.second) {
      w.text(p.first);
      w.text(p.second);
    }
  }
  return std::move(w.out);
}

// The colour of a record, checked as the exported setters check each part.
std::shared_ptr<Color> decodeColor(const uint8_t* data, size_t size) {
  RecordReader r(data, size);
  require(std::memcmp(r.take(4), kRecordMagic, 4) == 0, KV_ERR_BAD_VALUE);
  require(r.u16() == kRecordVersion, KV_ERR_BAD_VALUE);
  require(r.u16() == 0, KV_ERR_BAD_VALUE);
  const auto space = static_cast<int32_t>(r.u32());
  const uint32_t flags = r.u32();
  require((flags & ~(kFlagEmissive | kFlagWhite)) == 0, KV_ERR_BAD_VALUE);
  const auto userData = static_cast<int64_t>(r.u64());
  const double start = r.f64(), interval = r.f64();
  require(std::isfinite(start) && std::isfinite(interval) && start > 0 && interval > 0, KV_ERR_BAD_VALUE);
  double white[3];
  for (double& v : white)
    v = r.f64();
  if (flags & kFlagWhite)
    require(std::isfinite(white[0]) && std::isfinite(white[1]) && std::isfinite(white[2]) && white[0] >= 0 &&
                white[1] > 0 && white[2] >= 0,
            KV_ERR_BAD_VALUE);
  else
    require(white[0] == 0 && white[1] == 0 && white[2] == 0, KV_ERR_BAD_VALUE);
  const std::vector<double> coords = r.doubles();
  validateColor(space, coords.data(), static_cast<int64_t>(coords.size()));
  std::vector<double> locations = r.doubles();
  validateLocations(locations.data(), static_cast<int64_t>(locations.size()));

  auto c = std::make_shared<Color>(space, Coordinates(coords), userData);
  c->start = start;
  c->interval = interval;
  c->emissive = (flags & kFlagEmissive) != 0;
  c->hasWhitePoint = (flags & kFlagWhite) != 0;
  std::copy(white, white + 3, c->whitePoint);
  c->locations = std::move(locations);
  // Each map is at least a key length and a pair count; each pair two lengths.
  const size_t maps = r.count(8);
  for (size_t i = 0; i < maps; ++i) {
    std::string key = r.text();
    for (const auto& m : c->userMaps)
      require(m.first != key, KV_ERR_BAD_VALUE);
    const size_t n = r.count(8);
    NameValuePairs pairs;
    for (size_t j = 0; j < n; ++j) {
      std::string name = r.text();
      for (const auto& p : pairs)
        require(p.first != name, KV_ERR_BAD_VALUE);
      pairs.emplace_back(std::move(name), r.text());
    }
    c->userMaps.emplace_back(std::move(key), std::move(pairs));
  }
  require(r.left() == 0, KV_ERR_BAD_VALUE);
  return c;
}

} // namespace
} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT int64_t KvColorCopyData(KvHandle color, void* buffer, int64_t capacity, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::vector<uint8_t> record =
        handles().visit<Color>(color, [](const Color& c) { return encodeColor(c); });
    const auto size = static_cast<int64_t>(record.size());
    if (buffer == nullptr)
      return size;
    require(capacity >= 0, KV_ERR_BAD_PARAMETER);
    require(capacity >= size, KV_ERR_OUT_OF_RANGE);
    std::memcpy(buffer, record.data(), record.size());
    return size;
  });
}

KV_EXPORT KvHandle KvColorCreateWithData(const void* bytes, int64_t length, int32_t* status) {
  // The drop code passes the address of an int: exactly four bytes are
  // written.
  int64_t code = 0;
  const KvHandle h = guarded<int64_t>(&code, 0, [&] {
    require(bytes != nullptr, KV_ERR_INVALID_PTR);
    require(length >= 0, KV_ERR_BAD_PARAMETER);
    std::shared_ptr<Color> c;
    try {
      c = decodeColor(static_cast<const uint8_t*>(bytes), static_cast<size_t>(length));
    } catch (const Error&) {
      // Whatever part of the record is wrong, the caller learns one thing:
      // the data are not a colour.
      fail(KV_ERR_BAD_VALUE);
    }
    return handles().add(std::move(c));
  });
  if (status)
    *status = static_cast<int32_t>(code);
  return h;
}

} // extern "C"
