/*
 * Builds malformed XML, number texts and image files as byte arrays or strings, without touching
 * the disk. The XML makers put one declaration before the caller's opening markup, and the shape
 * table wraps them so a test can loop over them by name. The TIFF and PNG makers write well-formed
 * headers around whatever dimensions they are given and allocate nothing in proportion to them.
 */
#include "BadInput.h"

#include <QtEndian>

namespace vdt::test {

namespace {
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

QByteArray deeplyNestedXml(const QByteArray& open, const QByteArray& close, int depth) {
  QByteArray out = kDeclaration + open;
  // Each level costs 7 bytes, 3 for the start tag and 4 for the end tag, so the loops append
  // without regrowing the buffer.
  out.reserve(out.size() + depth * 7 + close.size());
  for (int i = 0; i < depth; ++i)
    out += "<n>";
  for (int i = 0; i < depth; ++i)
    out += "</n>";
  return out + close;
}

QByteArray entityBlowUpXml(const QByteArray& open, const QByteArray& close, int entityChars, int references) {
  // The document type must come before the root element, so `open` cannot bring a DOCTYPE of its
  // own.
  QByteArray out = kDeclaration + "<!DOCTYPE doc [\n<!ENTITY big \"" + QByteArray(entityChars, 'x') + "\">\n]>\n" + open;
  for (int i = 0; i < references; ++i)
    out += "&big;";
  return out + close;
}

QByteArray truncatedXml(const QByteArray& open, const QByteArray& close) {
  const QByteArray whole = kDeclaration + open + "<n a=\"1\">text</n>" + close;
  // Six bytes past `open` is just after the attribute's opening quote, so the text ends inside an
  // unfinished start tag and `close` is never reached.
  return whole.left(kDeclaration.size() + open.size() + 6);
}

const std::vector<BadXmlShape>& badXmlShapes() {
  // The lambdas let the makers' default sizes apply, which a plain function pointer would lose.
  static const std::vector<BadXmlShape> shapes{
      {"DeepNesting", [](const QByteArray& o, const QByteArray& c) { return deeplyNestedXml(o, c); }},
      {"EntityBlowUp", [](const QByteArray& o, const QByteArray& c) { return entityBlowUpXml(o, c); }},
      {"Truncated", [](const QByteArray& o, const QByteArray& c) { return truncatedXml(o, c); }},
  };
  return shapes;
}

const QStringList& absurdNumberTexts() {
  static const QStringList texts{QStringLiteral("1e300"),      QStringLiteral("-1e300"),
                                 QStringLiteral("4294967295"), QStringLiteral("-1"),
                                 QStringLiteral("nan"),        QStringLiteral("inf"),
                                 QStringLiteral("-inf"),       QStringLiteral("99999999999999999999")};
  return texts;
}

QByteArray tiffClaimingSize(uint32_t width, uint32_t height) {
  // Little-endian: header, one directory of nine entries, the three sample
  // sizes and the strip.
  struct Entry {
    uint16_t tag, type;
    uint32_t count, value;
  };
  constexpr uint16_t kShort = 3, kLong = 4;
  constexpr uint32_t kEntries = 9;
  constexpr uint32_t kDirectory = 8;
  // Entry count, nine 12-byte entries and the next-directory offset follow the header: 8 + 2 + 108
  // + 4 = 122, which puts the strip at 128.
  constexpr uint32_t kBitsAt = kDirectory + 2 + kEntries * 12 + 4;
  constexpr uint32_t kStripAt = kBitsAt + 6;
  const Entry entries[kEntries] = {
      {256, kLong, 1, width},   {257, kLong, 1, height}, {258, kShort, 3, kBitsAt},
      {259, kShort, 1, 1},      {262, kShort, 1, 2},     {273, kLong, 1, kStripAt},
      {277, kShort, 1, 3},      {278, kLong, 1, height}, {279, kLong, 1, 16},
  };
  // The explicit length keeps the trailing zero byte of the magic number.
  QByteArray out("II*\0", 4);
  auto u16 = [&out](uint16_t v) {
    const uint16_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
  };
  auto u32 = [&out](uint32_t v) {
    const uint32_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
  };
  u32(kDirectory);
  u16(kEntries);
  for (const Entry& e : entries) {
    u16(e.tag);
    u16(e.type);
    u32(e.count);
    // A single short sits in the value's first two bytes.
    if (e.type == kShort && e.count == 1) {
      u16(uint16_t(e.value));
      u16(0);
    } else {
      // Three shorts need six bytes and do not fit here, so that entry holds their offset,
      // `kBitsAt`.
      u32(e.value);
    }
  }
  // A zero offset ends the chain of directories.
  u32(0);
  u16(8);
  u16(8);
  u16(8);
  out.append(QByteArray(16, '\x80'));
  return out;
}

QByteArray pngClaimingSize(uint32_t width, uint32_t height, int bits) {
  const auto u32 = [](uint32_t v) {
    const uint32_t be = qToBigEndian(v);
    return QByteArray(reinterpret_cast<const char*>(&be), 4);
  };
  const auto crc = [](const QByteArray& bytes) {
    uint32_t c = 0xffffffffu;
    for (const char byte : bytes) {
      c ^= uint8_t(byte);
      for (int k = 0; k < 8; ++k)
        c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
  };
  const auto chunk = [&](const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    // The length counts the data alone, while the checksum also covers the type.
    return u32(uint32_t(data.size())) + typed + u32(crc(typed));
  };
  QByteArray header = u32(width) + u32(height);
  header += char(bits);
  header += QByteArray("\x02\x00\x00\x00", 4);  // RGB, deflate, no filter set, not interlaced
  // A zlib stream of a few zero bytes: far too little for the image.
  const QByteArray data("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data) + chunk("IEND", {});
}

} // namespace vdt::test
