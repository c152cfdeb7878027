#pragma once
// Helpers of the palette-file tests: owned handles, strings, byte sequences
// and files.

#include "../src/Internal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sf_test {

using Bytes = std::vector<uint8_t>;

struct PaletteDeleter {
  void operator()(_ACPalette* p) const { ACPaletteRelease(p); }
};
struct ColorDeleter {
  void operator()(_ACColor* c) const { ACColorRelease(c); }
};
struct StringDeleter {
  void operator()(_ACString* s) const { ACStringRelease(s); }
};
using Palette = std::unique_ptr<_ACPalette, PaletteDeleter>;
using Color = std::unique_ptr<_ACColor, ColorDeleter>;
using String = std::unique_ptr<_ACString, StringDeleter>;

String str(const std::string& utf8);
std::string text(ACStringRef s);  // UTF-8; "<null>" for null
std::string nameOf(ACColorRef c);
std::string shortNameOf(ACColorRef c);
std::vector<double> coordsOf(ACColorRef c);

Color makeColor(int32_t space, const std::vector<double>& coords, const std::string& name);
// A palette of the given colours, each added once.
Palette makePalette(const std::vector<ACColorRef>& colors);

// "00 01 ff" to bytes; letters in single quotes are ASCII: "'ASEF' 00 01".
Bytes hex(const std::string& layout);
Bytes concat(std::initializer_list<Bytes> parts);
Bytes be16(uint16_t v);
Bytes be32(uint32_t v);
Bytes beFloat(float v);
Bytes utf16be(const std::u16string& s);
std::string hexString(const Bytes& b);

// A fresh folder for this test.
std::string tempFolder();
Bytes readFile(const std::string& path);
void writeFile(const std::string& path, const Bytes& b);
bool fileExists(const std::string& path);

enum class Format { ACO, ACB, ASE };
const char* formatName(Format f);
// Writes with the library's writer to a fresh file named name; returns the
// writer's result.
int32_t writePalette(ACPaletteRef p, Format f, const std::string& path);
// Writes to a temporary file and returns the file's bytes (empty when the
// writer failed).
Bytes writeToBytes(ACPaletteRef p, Format f, const std::string& fileName = "Book");
// Stores the bytes in a file and opens it with ACPaletteCreateWithFile.
Palette readBytes(const Bytes& b);

}  // namespace sf_test
