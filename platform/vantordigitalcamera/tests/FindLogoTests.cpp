// Finding a Tabula target by its logo in scans of the synthetic targets, as
// the Tabula kinds' auto crop asks for it; and what it cannot read.

#include "CameraFixture.h"
#include "ExportedFunctions.h"

#include <tiffio.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace cameratest;
using scantargets::Point;

// A scan of a Tabula kind written as an 8-bit TIFF; the field's corners in
// it (top-left, top-right, bottom-right, bottom-left, as the recognition
// gives them).
struct Scanned {
  std::string path;
  int width = 0, height = 0;
  std::array<Point, 4> corners{};
};

// The expected corners come from the renderer's own mapping, not from measuring the picture:
// scan.toPicture carries the target's corners to where the turn and resolution put them.
Scanned scanned(int code, double ppi, double rotation, uint64_t seed) {
  const auto target = scantargets::makeTarget(code);
  scantargets::RenderOptions o;
  o.ppi = ppi;
  o.rotation = rotation;
  o.seed = seed;
  const auto scan = scantargets::render(target, engines(), o);
  Scanned s;
  s.path = tempPath("scan.tif");
  scantargets::writeTiff(s.path, scan.picture);
  s.width = scan.picture.width;
  s.height = scan.picture.height;
  // The target lists its bottom-left corner before its bottom-right; slot 2, the bottom-right
  // here, therefore takes corner 3 and slot 3 takes corner 2.
  const int order[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i)
    s.corners[i] = scantargets::mapped(scan.toPicture, target.corners[order[i]]);
  return s;
}

void expectCorners(const Result& r, const Scanned& s, const std::string& what) {
  // ASSERT leaves only this helper, so the remaining scans of a loop are still tried; without a
  // found field the corners would hold their start values and tell nothing.
  ASSERT_EQ(r.error, 0) << what << " score " << r.score;
  EXPECT_GE(r.score, 0.8) << what;
  // The share is of the width for y too: a picture 2000 pixels wide allows 4 pixels either way.
  const double tolerance = 0.002 * s.width;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.corners[i].x, s.corners[i].x, tolerance) << what << " corner " << i;
    EXPECT_NEAR(r.corners[i].y, s.corners[i].y, tolerance) << what << " corner " << i;
  }
}

std::string scanFile(const char* name) { return std::string(VANTOR_SCAN_DATA "/scans/") + name; }

// Scans of a kind at each resolution and turn: the corners within 0.2 % of
// the image's width.
void expectFoundAtEach(int code, std::initializer_list<double> resolutions, std::initializer_list<double> turns,
                       uint64_t seed) {
  for (double ppi : resolutions)
    for (double rotation : turns) {
      // The seed moves on with each scan: three resolutions by three turns from seed 1 use 1 to 9.
      const Scanned s = scanned(code, ppi, rotation, seed++);
      Paths p;
      p.image = s.path;
      // The extent passed is the picture's size in pixels, so the corners come back in pixels and
      // compare directly with s.
      expectCorners(findLogo(p, s.width, s.height), s,
                    "ppi " + std::to_string(ppi) + " turned " + std::to_string(rotation));
    }
}

} // namespace

// 150 to 600 ppi and up to a degree turned either way.
TEST(FindLogo, FindsTheTabula24AtEveryResolutionAndTurn) { expectFoundAtEach(0, {150, 300, 600}, {-1, 0, 1}, 1); }

TEST(FindLogo, FindsTheTabulaSGAtEveryResolutionAndTurn) { expectFoundAtEach(1, {225, 450}, {-0.5, 1}, 20); }

// The test data's own Tabula scans: 16 bits, and turned by a degree.
TEST(FindLogo, FindsTheTabulaInTheTestDataScans) {
  const auto target = scantargets::makeTarget(0);
  for (const char* name : {"00_tabula24_16bit.tif", "00_tabula24_skew1.tif"}) {
    // Read here only for its size, which gives the extent and the tolerance; the recognition opens
    // the file itself.
    const auto picture = scantargets::readTiff(scanFile(name));
    Paths p;
    p.image = scanFile(name);
    const Result r = findLogo(p, picture.width, picture.height);
    ASSERT_EQ(r.error, 0) << name;
    EXPECT_GE(r.score, 0.8);
    // The field's width across the top as the recognition found it: the
    // target's, at 300 ppi.
    const double width = std::hypot(r.corners[1].x - r.corners[0].x, r.corners[1].y - r.corners[0].y);
    // The length along the edge does not change with the turn, so the skewed scan is held to the
    // same width as the other.
    EXPECT_NEAR(width, target.corners[1].x - target.corners[0].x, 0.002 * picture.width) << name;
  }
}

// No logo where there is none: an IT8 target, a mirrored Tabula.
TEST(FindLogo, TargetsWithoutTheLogoGiveNoLogo) {
  const auto it8 = scantargets::readTiff(scanFile("02_korvel-reflective_8bit.tif"));
  Paths p;
  p.image = scanFile("02_korvel-reflective_8bit.tif");
  Result r = findLogo(p, it8.width, it8.height);
  EXPECT_EQ(r.error, KV_DC_ERR_NO_LOGO);
  // A search that ran without a match still reports a score: below the 0.8 asked for, and no
  // longer the -1 that Result starts with.
  EXPECT_LT(r.score, 0.8);
  EXPECT_GT(r.score, -1);
  const auto tabula = scantargets::render(scantargets::makeTarget(0), engines(), {});
  p.image = tempPath("mirrored.tif");
  scantargets::writeTiff(p.image, scantargets::mirrored(tabula.picture));
  r = findLogo(p, tabula.picture.width, tabula.picture.height);
  EXPECT_EQ(r.error, KV_DC_ERR_NO_LOGO);
}

TEST(FindLogo, AFieldBeyondTheImagesExtentIsRefused) {
  const auto picture = scantargets::readTiff(scanFile("00_tabula24_8bit.tif"));
  Paths p;
  p.image = scanFile("00_tabula24_8bit.tif");
  // The file stays whole and only the width told to the call is halved, so the field that the logo
  // leads to no longer fits.
  EXPECT_EQ(findLogo(p, picture.width / 2.0, picture.height).error, KV_DC_ERR_FIELD_OUTSIDE);
}

TEST(FindLogo, ArgumentsItCannotUseAreRefused) {
  Paths good;
  good.image = scanFile("00_tabula24_8bit.tif");
  struct Case {
    const char* what;
    Paths paths;
    double width, height, gamma, smallest, accept;
  };
  Paths noImage = good, noMask = good;
  noImage.image.clear();
  noMask.mask.clear();
  const Case cases[] = {
      {"an empty image path", noImage, 100, 100, 2.2, 0.4, 0.8},
      {"an empty mask path", noMask, 100, 100, 2.2, 0.4, 0.8},
      {"no gamma", good, 100, 100, 0, 0.4, 0.8},
      {"a gamma that is none", good, 100, 100, std::nan(""), 0.4, 0.8},
      {"no smallest scale", good, 100, 100, 2.2, 0, 0.8},
      {"a smallest scale above the largest", good, 100, 100, 2.2, 3, 0.8},
      {"a score above 1", good, 100, 100, 2.2, 0.4, 1.5},
      {"an image without extent", good, 0, 0, 2.2, 0.4, 0.8},
  };
  for (const Case& c : cases) {
    const Result r = findLogo(c.paths, c.width, c.height, c.gamma, c.smallest, c.accept);
    EXPECT_EQ(r.error, KV_ERR_BAD_PARAMETER) << c.what;
    // Still the start value of Result: a refusal for bad arguments writes no score, unlike a
    // search without a match.
    EXPECT_EQ(r.score, -1) << c.what;
  }
  // Handles that are none.
  int64_t error = 0;
  // Handle 0 in place of the strings and coordinates is reported as a bad parameter here, where
  // the corner getters report an invalid handle; the error is written although the score pointer
  // is null.
  EXPECT_EQ(camera().call(VDT_FN(KvTargetRecognitionAutoCroppingFindLogo), KvHandle{0}, KvHandle{0}, KvHandle{0}, KvHandle{0},
                KvHandle{0}, nullptr, 2.2, 0.4, 0.8, KvHandle{0}, KvHandle{0}, KvHandle{0}, nullptr, &error),
            0);
  EXPECT_EQ(error, KV_ERR_BAD_PARAMETER);
}

namespace {

std::vector<char> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
  // Truncating matters when the same path is written again with a shorter copy: no tail of the
  // longer one stays behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeFloatTiff(const std::string& path, int width, int height) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(3));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(32));
  // Without this tag a reader takes 32-bit samples for unsigned integers, the TIFF default.
  TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  std::vector<float> row(static_cast<size_t>(width) * 3, 0.5f);
  for (int y = 0; y < height; ++y)
    TIFFWriteScanline(t, row.data(), static_cast<uint32_t>(y), 0);
  // Closing writes the directory with the tags; before that the file is not a complete TIFF.
  TIFFClose(t);
}

} // namespace

TEST(FindLogo, PicturesItCannotReadGiveUnreadable) {
  const auto picture = scantargets::readTiff(scanFile("00_tabula24_8bit.tif"));
  const std::vector<char> whole = bytesOf(scanFile("00_tabula24_8bit.tif"));
  const std::string damaged = tempPath("damaged.tif"), floating = tempPath("float.tif"), text = tempPath("text.tif");
  writeBytes(damaged, std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 3)));
  writeFloatTiff(floating, 64, 48);
  writeBytes(text, {'n', 'o', ' ', 't', 'i', 'f', 'f'});
  struct Case {
    const char* what;
    Paths paths;
  };
  Paths base;
  base.image = scanFile("00_tabula24_8bit.tif");
  std::vector<Case> cases;
  // Starts from readable paths and changes one, so that the code can only come from the picture
  // named.
  auto add = [&](const char* what, auto change) {
    Paths p = base;
    change(p);
    cases.push_back({what, p});
  };
  add("no such image", [](Paths& p) { p.image = "/nonexistent/scan.tif"; });
  add("a damaged image", [&](Paths& p) { p.image = damaged; });
  add("an image of 32-bit floating-point samples", [&](Paths& p) { p.image = floating; });
  add("an image that is no TIFF", [&](Paths& p) { p.image = text; });
  add("no logo picture", [](Paths& p) { p.logo = "/nonexistent/logo.tif"; });
  add("a mask of another size", [](Paths& p) { p.mask = p.neutral; });
  add("a neutral mask of another size", [](Paths& p) { p.neutral = p.mask; });
  add("a damaged small picture", [&](Paths& p) { p.small = damaged; });
  for (const Case& c : cases)
    EXPECT_EQ(findLogo(c.paths, picture.width, picture.height).error, KV_DC_ERR_UNREADABLE) << c.what;
}

// Damaged copies of a small scan: each gives a code, none a crash (the
// sanitizers watch the reading).
TEST(FindLogo, FuzzedImagesGiveACodeNeverACrash) {
  // Small enough that no scale searched fits: the reading is what is tried.
  scantargets::RenderOptions o;
  o.ppi = 24;
  const auto small = scantargets::render(scantargets::makeTarget(0), engines(), o);
  const std::string original = tempPath("small.tif");
  scantargets::writeTiff(original, small.picture, {8, true});
  const std::vector<char> bytes = bytesOf(original);
  // A fixed seed repeats the same 200 copies in each run, so the index printed on a failure points
  // to one file.
  scantargets::Noise random(99);
  const std::string fuzzed = tempPath("fuzzed.tif");
  Paths p;
  p.image = fuzzed;
  for (int i = 0; i < 200; ++i) {
    std::vector<char> copy = bytes;
    // Flip bytes, mostly in the header and tag area where libtiff looks first.
    const int flips = 1 + static_cast<int>(random.uniform() * 8);
    for (int f = 0; f < flips; ++f) {
      const double where = random.uniform();
      // The lower half of the range is stretched over the first 512 bytes, or the whole of a
      // shorter file: 0.25 gives byte 256. The upper half goes to the file's second half, 0.75
      // three quarters in; the remainder keeps a draw of 1 inside.
      const size_t at = where < 0.5 ? static_cast<size_t>(where * 2 * std::min<size_t>(copy.size(), 512))
                                    : static_cast<size_t>(where * copy.size()) % copy.size();
      copy[at] = static_cast<char>(static_cast<uint8_t>(random.uniform() * 256));
    }
    // Every tenth copy is also cut, down to nothing at the least. Cutting before the flips could
    // leave a size of 0, which the remainder above would divide by.
    if (i % 10 == 0)
      copy.resize(static_cast<size_t>(random.uniform() * copy.size()));
    writeBytes(fuzzed, copy);
    const int64_t code = findLogo(p, small.picture.width, small.picture.height).error;
    // A flip may hit a byte that does not matter, so outcomes of a readable picture are allowed
    // too; a bad parameter is not, as the arguments themselves are good.
    EXPECT_TRUE(code == KV_DC_ERR_UNREADABLE || code == KV_DC_ERR_NO_LOGO || code == KV_DC_ERR_FIELD_OUTSIDE ||
                code == 0)
        << i << ": " << code;
  }
}
