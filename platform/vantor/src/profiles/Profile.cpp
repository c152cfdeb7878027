/*
 * Opens, inspects and writes ICC profiles through LittleCMS, and exports the profile calls of the
 * C interface. Bytes read by readFile go to openProfileBytes, which checks the tag table before
 * LittleCMS parses it; on the way out serializeProfile collects the bytes and finishProfileBytes
 * stamps creator and ID. One process-wide mutex from lcmsLock guards the library. The helpers that
 * take a cmsHPROFILE do not lock it themselves, so their callers do, and since the mutex is not
 * recursive, nothing called under it may lock again.
 */
#include "profiles/Profile.h"

#include "colors/Color.h"
#include "strings/UniString.h"

#include <lcms2_plugin.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

namespace vantor {

std::unique_lock<std::mutex> lcmsLock() {
  // Never deleted, so a Profile destroyed while the process exits still finds a live mutex.
  static std::mutex* m = new std::mutex;
  return std::unique_lock<std::mutex>(*m);
}

Profile::~Profile() {
  // The destructor takes the lock itself, so the last reference to a Profile must not go away on a
  // thread that already holds it: that thread would wait for itself.
  auto lock = lcmsLock();
  cmsCloseProfile(h);
}

std::vector<uint8_t> readFile(const std::string& path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO named like a profile must not hang; regular
  // files, the only ones read, ignore the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    fail(KV_ERR_FILE_OPEN);
  struct stat st {};
  // The check is made on the open descriptor, not the path, so the file tested is the one that is
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    fail(KV_ERR_FILE_OPEN);
  }
  // Read straight into a buffer of the file's size: growing it chunk by
  // chunk copied a large profile many times over. A file that grows while
  // it is read still ends at the limit.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
  // The spare byte lets the usual case end without growing: a file of 1000 bytes leaves one byte
  // free, and the next read returns 0.
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // The buffer grows to at most one byte over the limit, so a full buffer of that size proves
      // the file is too long.
      if (bytes.size() > maxBytes) {
        ::close(fd);
        fail(KV_ERR_FILE_OPEN);
      }
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
    }
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    // A signal interrupted the read before any data came; the same read is tried again.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      ::close(fd);
      fail(KV_ERR_FILE_OPEN);
    }
    if (n == 0)
      break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  if (filled > maxBytes)
    fail(KV_ERR_FILE_OPEN);
  bytes.resize(filled);
  return bytes;
}

namespace {

// Does no bounds check: the caller makes sure that four bytes exist from `at` on.
uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
         uint32_t(bytes[at + 3]);
}

// LittleCMS passes over a tag that lies outside the profile, and the
// profile then answers "tag absent" for whatever a damaged or cut file lost.
// Such a profile is refused: its tag table must fit in the file, and every
// tag in the profile's size (the header's, or the file's when that is
// shorter, as LittleCMS reads it).
void requireTagsInside(const std::vector<uint8_t>& bytes) {
  const uint64_t fileSize = bytes.size();
  const uint64_t limit = std::min<uint64_t>(bigEndian32(bytes, 0), fileSize);
  const uint64_t count = bigEndian32(bytes, 128);
  // Computed in 64 bits, so a count of 0xFFFFFFFF gives about 51 billion and is refused instead of
  // wrapping to a small number. Three tags end at 132 + 36 = 168.
  const uint64_t tableEnd = 132 + 12 * count;
  const auto refuse = [](const char* reason, uint64_t tag) {
    if (std::getenv("VANTOR_LOG"))
      std::fprintf(stderr, "Profile refused: %s (tag %llu)\n", reason, static_cast<unsigned long long>(tag));
    // fail does not return, and the checks below count on that: the loop reads entries only once
    // the table is known to fit.
    fail(KV_ERR_NOT_VALID_ICC);
  };
  if (tableEnd > limit)
    refuse("the tag table runs past the end of the profile", count);
  for (uint64_t i = 0; i < count; ++i) {
    const size_t entry = static_cast<size_t>(132 + 12 * i);
    const uint64_t offset = bigEndian32(bytes, entry + 4);
    const uint64_t size = bigEndian32(bytes, entry + 8);
    // The 64-bit sum matters here too: offset 0xFFFFFFF0 with size 0x20 would wrap to 16 in 32
    // bits and pass. A tag that ends exactly at the limit is accepted.
    if (offset + size > limit)
      refuse("a tag lies past the end of the profile", i);
  }
}

} // namespace

cmsHPROFILE openProfileBytes(const std::vector<uint8_t>& bytes) {
  // Shorter than the 128-byte header plus the tag count: no profile.
  require(bytes.size() >= 132, KV_ERR_NOT_VALID_ICC);
  requireTagsInside(bytes);
  // LittleCMS copies the block when it opens it for reading, so the handle outlives `bytes`.
  // KvProfileFromPathCreate depends on this, as its buffer is gone when the call returns. The
  // caller has to close the handle.
  cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  require(h != nullptr, KV_ERR_NOT_VALID_ICC);
  return h;
}

cmsHPROFILE openProfileFile(const std::string& path) {
  require(!path.empty(), KV_ERR_FILE_OPEN);
  return openProfileBytes(readFile(path, kMaxProfileBytes));
}

// Two families of signatures exist for five to eight colours, and both lead to the same value.
// KV_CS_NONE stands for everything unlisted; the exported getters turn it into an error.
int32_t kvSpaceFromSignature(uint32_t sig) {
  switch (sig) {
    case cmsSigXYZData: return KV_CS_XYZ;
    case cmsSigLabData: return KV_CS_LAB;
    case cmsSigLuvData: return KV_CS_LUV;
    case cmsSigYCbCrData: return KV_CS_YCBCR;
    case cmsSigYxyData: return KV_CS_YXY;
    case cmsSigRgbData: return KV_CS_RGB;
    case cmsSigGrayData: return KV_CS_GREY;
    case cmsSigHsvData: return KV_CS_HSV;
    case cmsSigHlsData: return KV_CS_HLS;
    case cmsSigCmykData: return KV_CS_CMYK;
    case cmsSigCmyData: return KV_CS_CMY;
    case cmsSigMCH5Data: case cmsSig5colorData: return KV_CS_5COLOR;
    case cmsSigMCH6Data: case cmsSig6colorData: return KV_CS_6COLOR;
    case cmsSigMCH7Data: case cmsSig7colorData: return KV_CS_7COLOR;
    case cmsSigMCH8Data: case cmsSig8colorData: return KV_CS_8COLOR;
    default: return KV_CS_NONE;
  }
}

// Takes the four bytes from the highest down: 0x6D6E7472 gives "mntr". Zero bytes are dropped but
// spaces are kept, so "RGB " stays four characters long, and a zero signature gives an empty
// string.
std::string signatureText(uint32_t sig) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((sig >> shift) & 0xff);
    if (c != 0)
      s += c;
  }
  return s;
}

std::string profileDescription(cmsHPROFILE h) {
  // The first call, without a buffer, only asks for the size, which is in bytes and not in
  // characters. The buffer gets one element more than that, and its last is set to zero so that
  // the text always ends.
  const cmsUInt32Number n = cmsGetProfileInfo(h, cmsInfoDescription, "en", "US", nullptr, 0);
  if (n == 0)
    return {};
  std::vector<wchar_t> buffer(n / sizeof(wchar_t) + 1, 0);
  cmsGetProfileInfo(h, cmsInfoDescription, "en", "US", buffer.data(), n);
  buffer.back() = 0;
  return utf8FromUtf32(buffer.data());
}

void setDescription(cmsHPROFILE h, const std::string& utf8, cmsTagSignature tag) {
  // UTF-8 to wide text for the multi-localised Unicode tag.
  std::wstring wide;
  // The lead byte decides the length: C3 A9 gives (3 << 6) | 0x29 = U+00E9. A byte that starts no
  // sequence, or one whose sequence is cut off by the end of the text, becomes U+FFFD, and the
  // loop moves on by one byte, so it always advances.
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6 && i + 1 < utf8.size()) {
      cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
      len = 2;
    } else if ((c >> 4) == 14 && i + 2 < utf8.size()) {
      cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
      len = 3;
    } else if ((c >> 3) == 30 && i + 3 < utf8.size()) {
      cp = ((c & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) | ((utf8[i + 2] & 0x3F) << 6) | (utf8[i + 3] & 0x3F);
      len = 4;
    }
    wide += static_cast<wchar_t>(cp);
    i += len;
  }
  cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
  require(mlu != nullptr, KV_ERR_MEM_ALLOC);
  const bool ok = cmsMLUsetWide(mlu, "en", "US", wide.c_str()) && cmsWriteTag(h, tag, mlu);
  // Freed before the result is tested, as the tag holds its own copy and a throw would otherwise
  // leak it.
  cmsMLUfree(mlu);
  require(ok, KV_ERR_FAILURE);
}

namespace {

// The encoded version has the major number in its top byte: 2.1 is 0x02100000 and 4.0 is
// 0x04000000. Every version below 4 counts as version 2 here.
bool isVersion2(cmsHPROFILE h) { return cmsGetEncodedICCversion(h) < 0x4000000; }

// The text form puts one name=value pair on a line, so these characters must not appear raw in
// either part. The percent sign is escaped as well, which makes the step reversible: "a=b%"
// becomes "a%3Db%25".
std::string escapedMetaText(const std::string& s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '%': out += "%25"; break;
      case '=': out += "%3D"; break;
      case '\n': out += "%0A"; break;
      case '\r': out += "%0D"; break;
      default: out += c;
    }
  }
  return out;
}

// Undoes escapedMetaText in a single pass: "%253D" gives "%3D" and is not decoded again to "=".
// Only the four codes written there are known; any other percent sign stays as it is.
std::string unescapedMetaText(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string code = s.substr(i + 1, 2);
      const char c = code == "25" ? '%' : code == "3D" ? '=' : code == "0A" ? '\n' : code == "0D" ? '\r' : 0;
      if (c != 0) {
        out += c;
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

} // namespace

bool writeMetaDictionary(cmsHPROFILE h, const std::vector<std::pair<std::string, std::string>>& entries) {
  // Nothing to write counts as success, and a dictionary already in the profile is left in place.
  if (entries.empty())
    return true;
  // Profiles below version 4 get the pairs as escaped text in kMetaTextTag, newer ones as a real
  // dictionary tag. readMetaDictionary understands both.
  if (isVersion2(h)) {
    std::string text;
    for (const auto& [name, value] : entries)
      text += escapedMetaText(name) + "=" + escapedMetaText(value) + "\n";
    if (text.size() >= (1u << 30))
      return false;
    // dataType, binary flag: the UTF-8 bytes as they are.
    std::vector<uint8_t> raw(12 + text.size(), 0);
    // Bytes 0 to 3 hold the type, 4 to 7 are reserved and zero, and 8 to 11 are the big-endian
    // flag, whose last byte is set to 1 for binary. The text starts at 12.
    std::memcpy(raw.data(), "data", 4);
    raw[11] = 1;
    std::memcpy(raw.data() + 12, text.data(), text.size());
    return cmsWriteRawTag(h, kMetaTextTag, raw.data(), static_cast<cmsUInt32Number>(raw.size())) != 0;
  }
  cmsHANDLE dict = cmsDictAlloc(cmsGetProfileContextID(h));
  bool ok = dict != nullptr;
  for (const auto& [name, value] : entries) {
    if (!ok)
      break;
    const std::wstring wn = UniString::utf32FromUtf8(name), wv = UniString::utf32FromUtf8(value);
    ok = cmsDictAddEntry(dict, wn.c_str(), wv.c_str(), nullptr, nullptr);
  }
  ok = ok && cmsWriteTag(h, cmsSigMetaTag, dict);
  // The profile keeps its own copy of the dictionary, so this one is freed after success and
  // failure alike.
  if (dict)
    cmsDictFree(dict);
  return ok;
}

std::vector<std::pair<std::string, std::string>> readMetaDictionary(cmsHPROFILE h) {
  std::vector<std::pair<std::string, std::string>> out;
  // The dictionary tag wins when both forms are present. With neither, the result is empty, which
  // is not an error.
  if (cmsIsTag(h, cmsSigMetaTag)) {
    // What cmsReadTag returns belongs to the profile, so it is not freed here, and the strings are
    // copied out.
    cmsHANDLE dict = cmsReadTag(h, cmsSigMetaTag);
    require(dict != nullptr, KV_ERR_NOT_VALID_ICC);
    for (const cmsDICTentry* e = cmsDictGetEntryList(dict); e != nullptr; e = cmsDictNextEntry(e))
      out.emplace_back(e->Name ? utf8FromUtf32(e->Name) : std::string(),
                       e->Value ? utf8FromUtf32(e->Value) : std::string());
    return out;
  }
  if (!cmsIsTag(h, kMetaTextTag))
    return out;
  const cmsUInt32Number size = cmsReadRawTag(h, kMetaTextTag, nullptr, 0);
  // A tag shorter than the type header would make the subtraction below wrap around.
  require(size >= 12, KV_ERR_NOT_VALID_ICC);
  std::vector<uint8_t> raw(size);
  require(cmsReadRawTag(h, kMetaTextTag, raw.data(), size) == size && std::memcmp(raw.data(), "data", 4) == 0,
          KV_ERR_NOT_VALID_ICC);
  const std::string text(reinterpret_cast<const char*>(raw.data()) + 12, raw.size() - 12);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline. Setting `start` one past the end of the text then ends
    // the loop.
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty())
      continue;
    // The first equals sign is the separator, since those within a name were escaped on writing.
    // Splitting must come before unescaping, or a decoded sign could be taken for it.
    const size_t eq = line.find('=');
    require(eq != std::string::npos, KV_ERR_NOT_VALID_ICC);
    out.emplace_back(unescapedMetaText(line.substr(0, eq)), unescapedMetaText(line.substr(eq + 1)));
  }
  return out;
}

// Copies the nine numbers out, because the array belongs to the profile and goes when that is
// closed. A missing tag and an unreadable one give different errors.
std::array<double, 9> chadNumbers(cmsHPROFILE h) {
  require(cmsIsTag(h, cmsSigChromaticAdaptationTag), KV_ERR_NOT_PRESENT);
  const auto* v = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
  require(v != nullptr, KV_ERR_NOT_VALID_ICC);
  std::array<double, 9> out{};
  for (size_t i = 0; i < 9; ++i) {
    require(std::isfinite(v[i]), KV_ERR_NOT_VALID_ICC);
    out[i] = v[i];
  }
  return out;
}

bool writeColorantTable(cmsHPROFILE h, const std::vector<std::pair<std::string, std::array<double, 3>>>& colorants) {
  cmsNAMEDCOLORLIST* list = cmsAllocNamedColorList(cmsGetProfileContextID(h),
                                                   static_cast<cmsUInt32Number>(colorants.size()), 0, "", "");
  bool ok = list != nullptr;
  for (const auto& [name, lab] : colorants) {
    if (!ok)
      break;
    // Clamped to what the 16-bit Lab encoding can hold, so a very saturated solid is stored at the
    // edge of the range.
    const cmsCIELab l{std::clamp(lab[0], 0.0, 100.0), std::clamp(lab[1], -128.0, 127.0),
                      std::clamp(lab[2], -128.0, 127.0)};
    cmsUInt16Number pcs[3];
    // The two encodings differ in scale: L 100 is 0xFF00 in version 2 and 0xFFFF in version 4. The
    // wrong one would shift every colour slightly.
    if (isVersion2(h))
      cmsFloat2LabEncodedV2(pcs, &l);
    else
      cmsFloat2LabEncoded(pcs, &l);
    cmsUInt16Number device[cmsMAXCHANNELS] = {};
    // The tag has 32 bytes for a name, one of them for the terminating zero.
    const std::string shortName = name.substr(0, 31);
    ok = cmsAppendNamedColor(list, shortName.c_str(), pcs, device);
  }
  ok = ok && cmsWriteTag(h, cmsSigColorantTableTag, list);
  if (list)
    cmsFreeNamedColorList(list);
  return ok;
}

// The first four names are fixed, and fewer inks cut the list short: 2 gives Cyan and Magenta. Six
// inks with the one extra name "Orange" give the four, then "Orange", then "Ink 6", as a missing
// or empty name falls back to the ink's number counted from 1.
std::vector<std::string> inkNames(int inks, const std::vector<std::string>& extraNames) {
  std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black"};
  names.resize(static_cast<size_t>(std::clamp(inks, 0, 4)));
  for (int e = 4; e < inks; ++e) {
    const size_t i = static_cast<size_t>(e - 4);
    names.push_back(i < extraNames.size() && !extraNames[i].empty() ? extraNames[i]
                                                                     : "Ink " + std::to_string(e + 1));
  }
  return names;
}

std::array<uint8_t, 16> profileIdOf(const std::vector<uint8_t>& bytes) {
  std::array<uint8_t, 16> id{};
  // Byte 8 is the major version, and profiles below 4 have no ID. All zeros is the ICC way of
  // saying that none was computed.
  if (bytes.size() < 128 || bytes[8] < 4)
    return id;
  // The header is hashed with three fields as zeros; the rest as it is.
  uint8_t header[128];
  // The fields are cleared in a copy, so the caller's bytes stay as they are. With the ID field
  // zeroed, the result is the same whether or not an ID is already in place.
  std::memcpy(header, bytes.data(), sizeof header);
  std::memset(header + 44, 0, 4);   // profile flags
  std::memset(header + 64, 0, 4);   // rendering intent
  std::memset(header + 84, 0, 16);  // profile ID
  cmsHANDLE md5 = cmsMD5alloc(nullptr);
  require(md5 != nullptr, KV_ERR_MEM_ALLOC);
  cmsMD5add(md5, header, sizeof header);
  cmsMD5add(md5, bytes.data() + sizeof header, static_cast<cmsUInt32Number>(bytes.size() - sizeof header));
  cmsProfileID result;
  cmsMD5finish(&result, md5);  // frees the handle
  std::memcpy(id.data(), result.ID8, 16);
  return id;
}

void stampProfileCreator(std::vector<uint8_t>& bytes) {
  require(bytes.size() >= 128, KV_ERR_FAILURE);
  std::memcpy(bytes.data() + 80, "kvcm", 4);
  // The creator is part of what the ID is computed from, so an ID from before this change would no
  // longer match.
  std::memset(bytes.data() + 84, 0, 16);
}

void finishProfileBytes(std::vector<uint8_t>& bytes) {
  // The creator has to be written before the hash is taken. Any later change to the bytes, apart
  // from the three fields left out of the hash, makes the ID wrong.
  stampProfileCreator(bytes);
  const std::array<uint8_t, 16> id = profileIdOf(bytes);
  std::memcpy(bytes.data() + 84, id.data(), 16);
}

namespace {

// A LittleCMS output stream into a growing byte vector. Saving to memory
// the library's way serialises the profile three times (once to learn the
// size, then its own two passes); into this stream it takes the two.
struct GrowingStream {
  std::vector<uint8_t> bytes;
  // The write position. A seek may set it beyond the end, and the next write then fills the gap
  // with zeros.
  size_t at = 0;
};

cmsUInt32Number growingRead(cmsIOHANDLER*, void*, cmsUInt32Number, cmsUInt32Number) { return 0; }

cmsBool growingSeek(cmsIOHANDLER* io, cmsUInt32Number offset) {
  static_cast<GrowingStream*>(io->stream)->at = offset;
  return TRUE;
}

cmsBool growingClose(cmsIOHANDLER*) { return TRUE; }

cmsUInt32Number growingTell(cmsIOHANDLER* io) {
  return static_cast<cmsUInt32Number>(static_cast<GrowingStream*>(io->stream)->at);
}

cmsBool growingWrite(cmsIOHANDLER* io, cmsUInt32Number size, const void* data) {
  auto* s = static_cast<GrowingStream*>(io->stream);
  if (size == 0)
    return TRUE;
  // Writes may overwrite earlier bytes as well as extend them: 20 bytes at position 100 of 110
  // replace ten and grow the vector to 120.
  if (s->at + size > s->bytes.size())
    s->bytes.resize(s->at + size);
  std::memcpy(s->bytes.data() + s->at, data, size);
  s->at += size;
  // LittleCMS takes tag offsets and the profile size from UsedSpace, so it has to follow the
  // furthest position written and must not shrink after a seek back.
  io->UsedSpace = std::max(io->UsedSpace, static_cast<cmsUInt32Number>(s->at));
  return TRUE;
}

} // namespace

std::vector<uint8_t> serializeProfile(cmsHPROFILE h) {
  // The stream and its handler live on the stack, for the length of the save only.
  GrowingStream stream;
  cmsIOHANDLER io{};
  io.stream = &stream;
  io.ContextID = cmsGetProfileContextID(h);
  io.Read = growingRead;
  io.Seek = growingSeek;
  io.Close = growingClose;
  io.Tell = growingTell;
  io.Write = growingWrite;
  const cmsUInt32Number size = cmsSaveProfileToIOhandler(h, &io);
  // An empty vector is how failure is reported; saveEngineProfile turns it into an error.
  if (size < 128 || size > stream.bytes.size())
    return {};
  stream.bytes.resize(size);
  // A member of a local is not moved by itself on return; without std::move the whole profile
  // would be copied.
  return std::move(stream.bytes);
}

std::vector<uint8_t> saveEngineProfile(cmsHPROFILE h) {
  std::vector<uint8_t> bytes = serializeProfile(h);
  require(!bytes.empty(), KV_ERR_FAILURE);
  finishProfileBytes(bytes);
  return bytes;
}

// Takes the bytes through the same steps as real use and drops the results; only the error code
// counts. A profile for which no transform can be made is not an error. `data` must hold `size`
// bytes.
int64_t exerciseProfileBytes(const uint8_t* data, size_t size) {
  int64_t error = 0;
  guarded<int>(&error, 0, [&] {
    std::vector<uint8_t> bytes(data, data + size);
    auto lock = lcmsLock();
    cmsHPROFILE h = openProfileBytes(bytes);
    (void)profileDescription(h);
    (void)kvSpaceFromSignature(cmsGetColorSpace(h));
    (void)kvSpaceFromSignature(cmsGetPCS(h));
    (void)cmsGetDeviceClass(h);
    (void)cmsGetHeaderRenderingIntent(h);
    (void)cmsIsTag(h, cmsSigCharTargetTag);
    struct tm t {};
    (void)cmsGetHeaderCreationDateTime(h, &t);
    // A transform to Lab reads the profile's tables as a conversion would.
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    const int32_t space = kvSpaceFromSignature(cmsGetColorSpace(h));
    // Zero marks a space for which no transform is tried.
    cmsUInt32Number format = 0;
    switch (space) {
      case KV_CS_RGB: format = TYPE_RGB_DBL; break;
      case KV_CS_CMYK: format = TYPE_CMYK_DBL; break;
      case KV_CS_GREY: format = TYPE_GRAY_DBL; break;
      case KV_CS_LAB: format = TYPE_Lab_DBL; break;
      default: break;
    }
    // A device link already joins two spaces, and a named colour profile takes colour indexes, so
    // neither fits a transform from device values to Lab.
    if (format != 0 && cmsGetDeviceClass(h) != cmsSigLinkClass && cmsGetDeviceClass(h) != cmsSigNamedColorClass) {
      cmsHTRANSFORM xf = cmsCreateTransform(h, format, labProfile, TYPE_Lab_DBL, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
      if (xf) {
        // Four inputs cover the widest format above, CMYK; the others read only the first one or
        // three.
        double in[4] = {50, 20, 10, 5}, out[3];
        cmsDoTransform(xf, in, out, 1);
        cmsDeleteTransform(xf);
      }
    }
    cmsCloseProfile(labProfile);
    cmsCloseProfile(h);
    return 0;
  });
  return error;
}

} // namespace vantor

using namespace vantor;

namespace {

// Runs `f` on the profile of a handle with the lock held. The order of the two locals matters:
// they are destroyed in reverse, so the lock is released before the reference. Should that be the
// last one, ~Profile can then take the lock. `f` must not lock again, nor return pointers into the
// profile.
template <typename F>
auto withProfile(KvHandle profile, F&& f) {
  auto p = handles().get<Profile>(profile);
  auto lock = lcmsLock();
  return f(*p);
}

// A tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
KvDateTime fromTm(const struct tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvProfileFromPathCreate(KvHandle path, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string file = stringText(path);
    // The file is read before the lock is taken, so a slow disk does not hold up other users of
    // the library.
    std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
    auto lock = lcmsLock();
    cmsHPROFILE h = openProfileBytes(bytes);
    // Released here because both the catch block and ~Profile take the lock themselves.
    lock.unlock();
    std::shared_ptr<Profile> p;
    try {
      p = std::make_shared<Profile>(h, file);
    } catch (...) {
      // Until the Profile exists nobody owns the handle, so it is closed by hand. Afterwards the
      // destructor does it, also when adding to the handle table throws.
      auto again = lcmsLock();
      cmsCloseProfile(h);
      throw;
    }
    return handles().add(std::move(p));
  });
}

KV_EXPORT uint8_t KvProfileRelease(KvHandle profile) {
  return quiet<uint8_t>(0, [&] { return handles().release(profile, Kind::Profile) ? 1 : 0; });
}

KV_EXPORT int32_t KvProfileGetColorSpace(KvHandle profile, int64_t* error) {
  return guarded<int32_t>(error, KV_CS_NONE, [&] {
    const int32_t s = withProfile(profile, [](Profile& p) { return kvSpaceFromSignature(cmsGetColorSpace(p.h)); });
    require(s != KV_CS_NONE, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    return s;
  });
}

KV_EXPORT int32_t KvProfileGetConnectionSpace(KvHandle profile, int64_t* error) {
  return guarded<int32_t>(error, KV_CS_NONE, [&] {
    const int32_t s = withProfile(profile, [](Profile& p) { return kvSpaceFromSignature(cmsGetPCS(p.h)); });
    require(s != KV_CS_NONE, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    return s;
  });
}

KV_EXPORT KvHandle KvProfileGetCreator(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The text is copied out under the lock, and the string handle is made after its release; the
    // description and device class calls do the same.
    return makeString(withProfile(profile, [](Profile& p) { return signatureText(cmsGetHeaderCreator(p.h)); }));
  });
}

KV_EXPORT KvHandle KvProfileGetDescription(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(withProfile(profile, [](Profile& p) { return profileDescription(p.h); }));
  });
}

KV_EXPORT KvHandle KvProfileGetDeviceClass(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(withProfile(profile, [](Profile& p) { return signatureText(cmsGetDeviceClass(p.h)); }));
  });
}

KV_EXPORT KvHandle KvProfileGetLocation(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto p = handles().get<Profile>(profile);
    // Needs no lock, as it reads only the stored path and calls nothing in LittleCMS.
    require(!p->path.empty(), KV_ERR_NOT_PRESENT);
    return makeString(p->path);
  });
}

KV_EXPORT int64_t KvProfileGetRenderingIntent(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return withProfile(profile, [](Profile& p) { return static_cast<int64_t>(cmsGetHeaderRenderingIntent(p.h)); });
  });
}

KV_EXPORT int64_t KvProfileGetVersion(KvHandle profile, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The version as encoded in the header, not a decimal number: 4.3 comes back as 0x04300000.
    return withProfile(profile, [](Profile& p) { return static_cast<int64_t>(cmsGetEncodedICCversion(p.h)); });
  });
}

// Takes a path and not a profile handle, so the file is opened afresh and closed again within the
// call.
KV_EXPORT uint8_t KvProfileContainsDataTag(KvHandle path, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string file = stringText(path);
    std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
    auto lock = lcmsLock();
    cmsHPROFILE h = openProfileBytes(bytes);
    const bool has = cmsIsTag(h, cmsSigCharTargetTag);
    cmsCloseProfile(h);
    return static_cast<uint8_t>(has ? 1 : 0);
  });
}

KV_EXPORT KvDateTime KvProfileGetCreationTime(KvHandle path, int64_t* error) {
  return guarded<KvDateTime>(error, KvDateTime{}, [&] {
    const std::string file = stringText(path);
    std::vector<uint8_t> bytes = readFile(file, kMaxProfileBytes);
    {
      // The inner block ends the lock before the fallback below asks the file system.
      auto lock = lcmsLock();
      cmsHPROFILE h = openProfileBytes(bytes);
      struct tm t {};
      const bool hasDate = cmsGetHeaderCreationDateTime(h, &t);
      cmsCloseProfile(h);
      // The header's date is in UTC; a zero date means the maker left it out.
      if (hasDate && t.tm_year + 1900 >= 1900 && t.tm_mon >= 0 && t.tm_mday >= 1)
        return fromTm(t);
    }
    // Without a usable date in the header, the file's modification time stands in, converted to
    // UTC so that both sources mean the same clock.
    struct stat st {};
    require(::stat(file.c_str(), &st) == 0, KV_ERR_FILE_OPEN);
    struct tm t {};
    require(::gmtime_r(&st.st_mtime, &t) != nullptr, KV_ERR_FAILURE);
    return fromTm(t);
  });
}

KV_EXPORT const char* KvVantorQueryVersion(void) {
  // Built once, on the first call, and kept until the process ends, so the returned pointer stays
  // valid and the caller must not free it. A LCMS_VERSION of 2160 reads as 2.16.
  static const std::string text = [] {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "1.0.0 (LittleCMS %d.%d)", LCMS_VERSION / 1000, (LCMS_VERSION / 10) % 100);
    return std::string(buffer);
  }();
  return text.c_str();
}

KV_EXPORT void KvVantorVersion(int64_t* major, int64_t* minor, int64_t* revision, int64_t* build,
                               KvHandle* buildDate) {
  // Each output is optional, and a null pointer skips it.
  if (major)
    *major = 1;
  if (minor)
    *minor = 0;
  if (revision)
    *revision = 0;
  if (build)
    *build = 1;
  // A failure to make the string leaves 0 in the date, as this call has no error to report
  // through.
  if (buildDate)
    *buildDate = quiet<int64_t>(0, [] { return makeString(__DATE__); });
}

} // extern "C"
