/*
 * Builds strings, colours and palettes for the tests, turns them back into standard types for
 * comparison, and passes byte layouts through the library by way of files. Palettes are written to
 * a scratch folder and read back as bytes, while bytes go the other way through a file that the
 * library opens. That folder is created on first use and shared by the whole process, so a later
 * call with the same file name replaces the earlier file.
 */
#include "SwatchformTestSupport.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

namespace sf_test {

// The text ends at its first zero byte, because only a C string is handed over.
String str(const std::string& utf8) { return String(ACStringCreateWithCString(utf8.c_str(), kACStringEncodingUTF8)); }

// Null and text that cannot be converted get their own marks, so a failed comparison tells them
// apart from an empty string. The caller keeps its reference.
std::string text(ACStringRef s) {
  if (!s)
    return "<null>";
  char* c = sfStringUTF8(s);
  std::string out = c ? c : "<unconvertible>";
  free(c);
  return out;
}

std::string nameOf(ACColorRef c) {
  String s(ACColorCopyName(c));
  return text(s.get());
}

std::string shortNameOf(ACColorRef c) {
  String s(ACColorCopyShortName(c));
  return text(s.get());
}

std::vector<double> coordsOf(ACColorRef c) {
  // Four is the largest coordinate count, and the library is not told the size of the array.
  double v[4] = {0, 0, 0, 0};
  ACColorCopyCoordinates(c, v);
  return std::vector<double>(v, v + ACColorGetCoordinateCount(c));
}

Color makeColor(int32_t space, const std::vector<double>& coords, const std::string& name) {
  Color c(ACColorCreateWithColorSpace(space));
  // Throws so that a test with a bad space stops here. A wrong number of coordinates is not
  // reported: the library ignores it and the colour stays at zero.
  if (!c)
    throw std::runtime_error("no colour in that space");
  ACColorSetCoordinates(c.get(), coords.data(), (int32_t)coords.size());
  ACColorSetName(c.get(), str(name).get());
  return c;
}

// The palette takes its own references, so the caller may release its colours afterwards.
Palette makePalette(const std::vector<ACColorRef>& colors) {
  Palette p(ACPaletteCreate());
  for (ACColorRef c : colors)
    ACPaletteAddColor(p.get(), c);
  return p;
}

// Turns "'AB' 0F" into the bytes 41 42 0F. Quotes must come in pairs, and each byte outside them
// needs exactly two hex digits.
Bytes hex(const std::string& layout) {
  Bytes out;
  size_t i = 0;
  while (i < layout.size()) {
    char ch = layout[i];
    if (ch == ' ') {
      ++i;
    } else if (ch == '\'') {
      size_t end = layout.find('\'', i + 1);
      for (size_t k = i + 1; k < end; ++k)
        out.push_back((uint8_t)layout[k]);
      i = end + 1;
    } else {
      out.push_back((uint8_t)std::stoul(layout.substr(i, 2), nullptr, 16));
      i += 2;
    }
  }
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes be16(uint16_t v) { return Bytes{(uint8_t)(v >> 8), (uint8_t)v}; }
Bytes be32(uint32_t v) { return Bytes{(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v}; }
Bytes beFloat(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return be32(bits);
}
Bytes utf16be(const std::u16string& s) {
  Bytes out;
  for (char16_t u : s) {
    out.push_back((uint8_t)(u >> 8));
    out.push_back((uint8_t)u);
  }
  return out;
}

std::string hexString(const Bytes& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i)
      s += ' ';
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

std::string tempFolder() { return vdt::test::makeTempFolder("swatchform").toStdString(); }

// One scratch folder per test process for the files that only carry bytes.
static const std::string& scratchFolder() {
  // Initialised once, on the first call, so later calls get the same folder.
  static const std::string folder = tempFolder();
  return folder;
}

Bytes readFile(const std::string& path) {
  // A file that cannot be opened gives no bytes, just like an empty one.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

bool fileExists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is missing still counts as existing.
  return ::lstat(path.c_str(), &st) == 0;
}

const char* formatName(Format f) {
  switch (f) {
  case Format::ACO:
    return "ACO";
  case Format::ACB:
    return "ACB";
  default:
    return "ASE";
  }
}

int32_t writePalette(ACPaletteRef p, Format f, const std::string& path) {
  String s = str(path);
  switch (f) {
  case Format::ACO:
    return ACPaletteWriteACOToFile(p, s.get());
  case Format::ACB:
    return ACPaletteWriteACBToFile(p, s.get());
  default:
    return ACPaletteWriteASEToFile(p, s.get());
  }
}

Bytes writeToBytes(ACPaletteRef p, Format f, const std::string& fileName) {
  const std::string ext = f == Format::ACO ? ".aco" : f == Format::ACB ? ".acb" : ".ase";
  const std::string path = scratchFolder() + "/" + fileName + ext;
  // A failed write gives an empty result, and no older file is read in its place.
  if (!writePalette(p, f, path))
    return {};
  return readFile(path);
}

Palette readBytes(const Bytes& b) {
  // The name says nothing about the format, and the file is overwritten by each call.
  const std::string path = scratchFolder() + "/in.bin";
  writeFile(path, b);
  return Palette(ACPaletteCreateWithFile(str(path).get()));
}

}  // namespace sf_test
