// A short fuzzing run of each reader under the sanitizers: seeds written by
// the library itself and by hand, mutated, cut, spliced and random. A longer
// run uses the libFuzzer executables (SWATCHFORM_LIBFUZZER with clang).
#include "../fuzz/FuzzTargets.h"
#include "SwatchformTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <unistd.h>

using namespace sf_test;

namespace {

// Gives seven seeds: two palettes in three formats, and one layout written by hand. Between them
// they cover several colour spaces, an empty name, a name outside ASCII and a palette prefix.
std::vector<Bytes> seeds() {
  Color rgb = makeColor(kACColorSpaceRGB, {1, 0.5, 0}, "Red");
  Color cmyk = makeColor(kACColorSpaceCMYK, {0.1, 0.2, 0.3, 0.4}, "Grün");
  Color lab = makeColor(kACColorSpaceLab, {0.5, 0.2, 0.8}, "Lab 1");
  Color gray = makeColor(kACColorSpaceGray, {0.5}, "");
  Palette mixed = makePalette({rgb.get(), lab.get(), gray.get()});
  Palette inks = makePalette({cmyk.get(), rgb.get()});
  ACPaletteSetPrefix(inks.get(), str("P ").get());
  std::vector<Bytes> out;
  for (Format f : {Format::ACO, Format::ACB, Format::ASE}) {
    out.push_back(writeToBytes(mixed.get(), f));
    out.push_back(writeToBytes(inks.get(), f));
  }
  // In hex() notation, quoted text stands for its own bytes and everything else is pairs of hex
  // digits.
  out.push_back(hex("'ASEF' 00 01 00 00 00 00 00 03 C0 01 00 00 00 06 00 02 00 47 00 00"
                    "00 01 00 00 00 12 00 01 00 00 'Gray' 3F 00 00 00 00 02 C0 02 00 00 00 00"));
  return out;
}

// Silences what the readers and writers print while the run lasts.
class QuietStdout {
public:
  QuietStdout() {
    // Text already buffered must leave before descriptor 1 is redirected, or it would be lost in
    // /dev/null.
    fflush(stdout);
    // Works on the descriptor, so output is caught however it is written to stdout. The duplicate
    // keeps the real target open for the destructor.
    saved_ = dup(1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    // Flushing first sends what is still buffered to /dev/null. After the restore it would appear
    // in the test output.
    fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }

private:
  int saved_;
};

// Applies one to four changes in turn, each to the result of the one before. The position is drawn
// again at every step because the length may have changed.
Bytes mutate(const Bytes& seed, const std::vector<Bytes>& all, std::mt19937& rng) {
  Bytes b = seed;
  const uint8_t interesting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xC0, 0x02};
  const int steps = 1 + (int)(rng() % 4);
  for (int s = 0; s < steps; ++s) {
    // The check for empty avoids a remainder by zero. An earlier cut at position 0 can leave
    // nothing, after which only the inserting cases still have an effect.
    const size_t at = b.empty() ? 0 : rng() % b.size();
    switch (rng() % 6) {
    case 0:
      if (!b.empty())
        b[at] ^= (uint8_t)(1u << (rng() % 8));
      break;
    case 1:
      if (!b.empty())
        b[at] = interesting[rng() % sizeof interesting];
      break;
    case 2:
      b.resize(at);  // cut
      break;
    case 3:
      b.insert(b.begin() + (long)at, (uint8_t)rng());
      break;
    case 4: {  // splice a run of bytes from another seed
      const Bytes& other = all[rng() % all.size()];
      if (!other.empty()) {
        const size_t from = rng() % other.size();
        // Limits the run to what is left of the other seed: with 10 bytes and a start at 8, at
        // most 2 are taken.
        const size_t n = std::min<size_t>(other.size() - from, 1 + rng() % 32);
        b.insert(b.begin() + (long)at, other.begin() + (long)from, other.begin() + (long)(from + n));
      }
      break;
    }
    default:
      // Writes 7F FF FF FF, which a big-endian reader takes as 2147483647, the largest signed
      // 32-bit value. It needs four bytes from the position on.
      if (b.size() >= at + 4)  // a large count or length
        for (int k = 0; k < 4; ++k)
          b[at + (size_t)k] = (uint8_t)(k == 0 ? 0x7F : 0xFF);
      break;
    }
  }
  return b;
}

const char* readerName(int reader) {
  switch (reader) {
  case kSwatchformFuzzASE:
    return "ASE";
  case kSwatchformFuzzACB:
    return "ACB";
  case kSwatchformFuzzACO:
    return "ACO";
  default:
    return "Any";
  }
}

class Fuzz : public ::testing::TestWithParam<int> {};

TEST_P(Fuzz, ReaderSurvivesThousandsOfHostileInputs) {
  const int reader = GetParam();
  const std::vector<Bytes> corpus = seeds();
  // A fixed seed for each reader repeats the same inputs on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(20240u + (unsigned)reader);
  QuietStdout quiet;
  // The unchanged seeds go first. Nothing is compared: the test passes if no read crashes or trips
  // a sanitizer.
  for (const Bytes& s : corpus)
    SwatchformFuzzRead(reader, s.data(), s.size());
  for (int i = 0; i < 3000; ++i) {
    const Bytes input = mutate(corpus[(size_t)i % corpus.size()], corpus, rng);
    SwatchformFuzzRead(reader, input.data(), input.size());
  }
  // Lengths run from 0 to 63, so empty input is included, for which data() may be null.
  for (int i = 0; i < 300; ++i) {
    Bytes random(rng() % 64);
    for (uint8_t& byte : random)
      byte = (uint8_t)rng();
    SwatchformFuzzRead(reader, random.data(), random.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Fuzz,
                         ::testing::Values(kSwatchformFuzzAny, kSwatchformFuzzASE, kSwatchformFuzzACB,
                                           kSwatchformFuzzACO),
                         [](const auto& info) { return std::string(readerName(info.param)); });

}  // namespace
