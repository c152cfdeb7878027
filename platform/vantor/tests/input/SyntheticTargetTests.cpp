// The synthetic scanned targets of the test data read as the scanner pages
// and the reference readers read them: the crop marks where the auto crop's
// search meets them, the grey ramp where its check samples it, and the
// reference files in the dialects the readers detect, with the targets'
// colours.

#include "ScanFixture.h"

#include <tiffio.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace scantest;
using scantargets::Family;
using scantargets::Point;

// The auto crop's search of one block (origin left, top; size w x v) for the
// first crop-mark pixel, walking rows and columns in the given directions:
// a bright, nearly neutral pixel with dark pixels `m` rows above and below.
bool findMark(const scantargets::Picture& p, int left, int top, int w, int v, bool fromBottom, bool fromRight,
              int threshold, Point& found) {
  const int m = 10;
  auto px = [&](int x, int y, int c) { return (p.at(left + x, top + y)[c] + 128) / 257; };
  auto mark = [&](int x, int y) {
    for (int c = 0; c < 3; ++c)
      if (px(x, y, c) <= threshold)
        return false;
    const int r = px(x, y, 0), g = px(x, y, 1), b = px(x, y, 2);
    if (std::abs(b - r) > 24 || std::abs(r - g) > 24 || std::abs(g - b) > 24)
      return false;
    for (int dy : {m, -m})
      for (int c = 0; c < 3; ++c)
        if (px(x, y + dy, c) >= threshold)
          return false;
    return true;
  };
  for (int i = 0; i < v - 1 - 2 * m; ++i) {
    const int y = fromBottom ? v - 1 - m - i : m + i;
    for (int j = 0; j < w - 1 - 2 * m; ++j) {
      const int x = fromRight ? w - 1 - m - j : m + j;
      if (mark(x, y)) {
        found = {static_cast<double>(left + x), static_cast<double>(top + y)};
        return true;
      }
    }
  }
  return false;
}

// The four blocks of the auto crop, in the order top-left, top-right,
// bottom-left, bottom-right.
bool autoCrop(const scantargets::Picture& p, int threshold, std::array<Point, 4>& corners) {
  const int b = p.width / 6, h = p.height / 2, r = 5 * p.width / 6;
  const int low = std::min(h - 100, p.height - h);
  return findMark(p, 0, 0, b, h, true, true, threshold, corners[0]) &&
         findMark(p, r, 0, b, h, true, false, threshold, corners[1]) &&
         findMark(p, 0, h, b, low, false, true, threshold, corners[2]) &&
         findMark(p, r, h, b, low, false, false, threshold, corners[3]);
}

bool neutralNear(const Rgb& c, double reference, double tolerance) {
  const double d = (std::abs(c[0] - reference) + std::abs(c[1] - reference) + std::abs(c[2] - reference)) / 3;
  return d <= tolerance && std::abs(c[0] - c[1]) <= 50 && std::abs(c[0] - c[2]) <= 50 && std::abs(c[1] - c[2]) <= 50;
}

int autoCropThreshold(int code) { return code == 6 ? 100 : 150; }
int whiteTolerance(const scantargets::KindInfo& k) { return k.kodak ? 80 : k.transmissive ? 75 : 50; }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    out.push_back(l);
  return out;
}

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
std::string upper(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The readers' dialect detection: 0 own, 3 earlier product, 5 IT8.7, 6 HCT.
int dialectOf(const std::vector<std::string>& file) {
  for (const std::string& l : file) {
    const std::string u = upper(l);
    if (startsWith(u, "BEGIN_DATA"))
      return 0;
    if (contains(u, "IS12642") || contains(u, "LOGO") || contains(u, "LGOROWLENGTH") || contains(u, "LGOMCCHANNEL"))
      return 3;
    if (contains(u, "IT8.7/1") || contains(u, "IT8.7/2"))
      return 5;
    if (startsWith(l, "HCT"))
      return 6;
  }
  return -1;
}

std::vector<std::string> header(const std::vector<std::string>& file) {
  std::vector<std::string> out;
  for (const std::string& l : file) {
    if (startsWith(l, "BEGIN_DATA") && !startsWith(l, "BEGIN_DATA_FORMAT"))
      break;
    out.push_back(l);
  }
  return out;
}

std::string keyword(const std::vector<std::string>& head, const char* key) {
  for (const std::string& l : head)
    if (startsWith(l, key)) {
      std::istringstream in(l);
      std::string k, v;
      in >> k >> v;
      return v;
    }
  return {};
}

// The target kind the dialect's reader reports (the scanner target type is
// this minus 2).
int readerKind(int dialect, const std::vector<std::string>& head) {
  if (dialect == 3) {
    int kind = 1;
    for (const std::string& l : head)
      if (startsWith(l, "ORIGINATOR"))
        kind = contains(l, "Tabula24") ? 2 : contains(l, "TabulaSG") ? 3 : kind;
    return kind;
  }
  if (dialect == 6) {
    const std::string type = keyword(head, "MEDIA_TYPE"), size = keyword(head, "MEDIA_SIZE");
    if (type == "REFLECTION")
      return 15;
    if (type == "TRANSMISSION" && size == "4x5")
      return 16;
    if (type == "TRANSMISSION" && (contains(upper(size), "6X7") || contains(size, "35")))
      return 17;
    return -1;
  }
  std::string identifier, originator, manufacturer;
  std::vector<std::string> parts;
  for (const std::string& l : head) {
    if (startsWith(l, "IT8.7/1") || startsWith(l, "IT8.7/2"))
      identifier = l.substr(0, 7);
    else if (startsWith(l, "ORIGINATOR"))
      originator = l;
    else if (startsWith(l, "DESCRIPTOR")) {
      parts.clear();
      std::istringstream in(l);
      for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    } else if (startsWith(l, "MANUFACTURER"))
      manufacturer = l;
  }
  for (const std::string& p : parts) {
    if (contains(p, "Q60E3"))
      return 8;
    if (contains(p, "Q60E1"))
      return 7;
    if (contains(p, "Q60R1") || contains(p, "Q60R2"))
      return 6;
    if (contains(p, "IT8.7/2"))
      return 4;
    if (contains(p, "IT8.7/1"))
      return 5;
  }
  for (const std::string& maker : {originator, manufacturer}) {
    if (contains(upper(maker), "VARNHOLT"))
      return identifier == "IT8.7/1" ? 11 : identifier == "IT8.7/2" ? 9 : -1;
    if (contains(upper(maker), "LASERSOFT"))
      return identifier == "IT8.7/1" ? 14 : identifier == "IT8.7/2" ? 12 : -1;
  }
  return -1;
}

struct Read {
  std::string name;
  scantargets::Lab lab;
};

// The data lines the dialect's reader takes: after "#ID" for the IT8 kinds
// 4 to 8, else after BEGIN_DATA; as many as the header announces.
std::vector<Read> readData(int dialect, int kind, const std::vector<std::string>& file) {
  const std::vector<std::string> head = header(file);
  const int sets = std::atoi(keyword(head, dialect == 6 ? "PATCHES_ACTIVE" : "NUMBER_OF_SETS").c_str());
  size_t at = 0;
  const bool afterId = dialect == 5 && kind >= 4 && kind <= 8;
  while (at < file.size() && !(afterId ? contains(file[at], "#ID")
                                       : startsWith(file[at], "BEGIN_DATA") && !startsWith(file[at], "BEGIN_DATA_FORMAT")))
    ++at;
  std::vector<Read> out;
  for (int i = 0; i < sets && ++at < file.size(); ++i) {
    std::istringstream in(file[at]);
    std::vector<std::string> t;
    for (std::string token; in >> token;)
      t.push_back(token);
    Read r;
    // Columns: IT8 SAMPLE_ID SAMPLE_NAME XYZ Lab; HCT SAMPLE_ID XYZ Lab;
    // earlier product SampleID SAMPLE_NAME Lab spectrum.
    const size_t lab = dialect == 5 ? 5 : dialect == 6 ? 4 : 2;
    if (t.size() < lab + 3)
      return {};
    r.name = dialect == 6 ? t[0] : t[1];
    r.lab = {std::atof(t[lab].c_str()), std::atof(t[lab + 1].c_str()), std::atof(t[lab + 2].c_str())};
    out.push_back(r);
  }
  return out;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

} // namespace

// Every crop-mark kind's scan: the auto crop finds its four marks, which
// are the corners the patch sampling of the kind wants.
TEST(SyntheticTargets, CropMarksAreWhereTheAutoCropFindsThem) {
  for (const auto& kind : scantargets::kinds()) {
    if (kind.family == Family::Tabula)
      continue;
    const auto target = scantargets::makeTarget(kind.code);
    const auto picture = scantargets::readTiff(scanPath(kind.code, "8bit"));
    std::array<Point, 4> found;
    ASSERT_TRUE(autoCrop(picture, autoCropThreshold(kind.code), found)) << kind.code;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(found[i].x, target.corners[i].x) << kind.code << " corner " << i;
      EXPECT_EQ(found[i].y, target.corners[i].y) << kind.code << " corner " << i;
    }
  }
}

// Every IT8 kind's grey ramp, print or film, runs from near white to near
// black where the ramp check samples it; the Kodak kinds lack 24 patches.
TEST(SyntheticTargets, GreyRampsPassTheRampCheck) {
  for (const auto& kind : scantargets::kinds()) {
    if (kind.family != Family::It8)
      continue;
    const auto target = scantargets::makeTarget(kind.code);
    EXPECT_EQ(target.patches.size(), kind.kodak ? 264u : 288u) << kind.code;
    const auto rgb = sampledFile(kind.code, "8bit");
    const Rgb first = rgb[rgb.size() - 24], last = rgb.back();
    EXPECT_TRUE(neutralNear(first, 255, whiteTolerance(kind))) << kind.code;
    EXPECT_TRUE(neutralNear(last, 0, 50)) << kind.code << ": " << last[0];
  }
}

// The film's densities are a colour transparency's: its grey ramp darkens
// step by step from clear film to a maximum density well above 2.5 (the
// darkest steps pass far under 1 % of the light), denser than the same
// colours printed on the press's paper; the film's unexposed mask is
// denser still.
TEST(SyntheticTargets, FilmReachesATransparencysMaximumDensity) {
  auto density = [](const scantargets::Spectrum& s) {
    return -std::log10(engines().xyz(s)[1] / 100);
  };
  for (const auto& kind : scantargets::kinds()) {
    if (kind.family != Family::It8 || !kind.transmissive)
      continue;
    const auto target = scantargets::makeTarget(kind.code);
    // The print's densities over its paper, as the film's are over clear
    // film.
    const double paper = density(engines().print({}));
    std::vector<double> film, print;
    for (size_t i = target.patches.size() - 24; i < target.patches.size(); ++i) {
      film.push_back(density(engines().film(target.patches[i].cmyk)));
      print.push_back(density(engines().print(target.patches[i].cmyk)) - paper);
    }
    EXPECT_NEAR(film.front(), 0, 1e-3) << kind.code;
    for (size_t i = 1; i < film.size(); ++i) {
      EXPECT_GT(film[i], film[i - 1]) << kind.code << " step " << i;
      EXPECT_GT(film[i], print[i]) << kind.code << " step " << i;
    }
    EXPECT_GT(film.back(), 3.0) << kind.code;
    EXPECT_LT(film.back(), 4.0) << kind.code;
    EXPECT_GT(scantargets::kFilmMaskDensity, film.back()) << kind.code;
  }
}

// Every reference file is detected as its dialect, reports the kind of its
// target, and holds the target's colours in the target's patch order.
TEST(SyntheticTargets, ReferenceFilesReadAsTheirKinds) {
  for (const auto& kind : scantargets::kinds()) {
    const std::string path = std::string(VANTOR_SCAN_DATA "/references/") + kind.referenceFile;
    const auto file = lines(fileText(path));
    const int dialect = dialectOf(file);
    const int expectedDialect = kind.family == Family::Tabula ? 3 : kind.family == Family::Hct ? 6 : 5;
    ASSERT_EQ(dialect, expectedDialect) << path;
    const int reported = readerKind(dialect, header(file)) - 2;
    // The readers report the 35 mm type for every Varnholt and LaserSoft
    // film, which the 4x5 kinds accept.
    const int accepted = kind.code == 8 ? 9 : kind.code == 11 ? 12 : kind.code;
    EXPECT_EQ(reported, accepted) << path;
    const auto read = readData(dialect, reported + 2, file);
    const auto target = scantargets::makeTarget(kind.code);
    const auto want = referenceLabs(kind.code);
    ASSERT_EQ(read.size(), target.patches.size()) << path;
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].name, target.patches[i].name) << path << " " << i;
      EXPECT_NEAR(read[i].lab.L, want[i].L, 0.006) << path << " " << i;
      EXPECT_NEAR(read[i].lab.a, want[i].a, 0.006) << path << " " << i;
      EXPECT_NEAR(read[i].lab.b, want[i].b, 0.006) << path << " " << i;
    }
  }
  // The compressed Korvel reference holds the same text.
  const std::string plain = fileText(VANTOR_SCAN_DATA "/references/R2301_DRVR_Korvel.txt");
  gzFile f = gzopen(VANTOR_SCAN_DATA "/references/R2301_DRVR_Korvel.qorf", "rb");
  ASSERT_NE(f, nullptr);
  std::string unpacked(plain.size() + 16, '\0');
  const int n = gzread(f, unpacked.data(), static_cast<unsigned>(unpacked.size()));
  gzclose(f);
  EXPECT_EQ(unpacked.substr(0, static_cast<size_t>(std::max(n, 0))), plain);
}

TEST(SyntheticTargets, VariantsAreWhatTheirNamesSay) {
  const auto normal = scantargets::readTiff(scanPath(2, "8bit"));
  const auto turned = scantargets::readTiff(scanPath(2, "turned90"));
  EXPECT_EQ(turned.width, normal.height);
  EXPECT_EQ(turned.height, normal.width);
  EXPECT_EQ(scantargets::readTiff(scanPath(2, "150ppi")).ppi, 150);
  const auto deep = scantargets::readTiff(scanPath(2, "16bit"));
  EXPECT_EQ(deep.width, normal.width);
  for (const char* variant : {"8bit", "16bit", "lzw"}) {
    TIFF* t = TIFFOpen(scanPath(2, variant).c_str(), "r");
    ASSERT_NE(t, nullptr) << variant;
    uint16_t compression = 0, bits = 0;
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFClose(t);
    EXPECT_EQ(compression, std::string(variant) == "lzw" ? COMPRESSION_LZW : COMPRESSION_NONE) << variant;
    EXPECT_EQ(bits, std::string(variant) == "16bit" ? 16 : 8) << variant;
  }
  // Mirrored and upside down: the same pixels, elsewhere.
  const auto mirrored = scantargets::readTiff(scanPath(2, "mirrored"));
  const auto upside = scantargets::readTiff(scanPath(2, "upsidedown"));
  EXPECT_EQ(std::vector<uint16_t>(mirrored.at(0, 5), mirrored.at(0, 5) + 3),
            std::vector<uint16_t>(normal.at(normal.width - 1, 5), normal.at(normal.width - 1, 5) + 3));
  EXPECT_EQ(std::vector<uint16_t>(upside.at(3, 0), upside.at(3, 0) + 3),
            std::vector<uint16_t>(normal.at(normal.width - 4, normal.height - 1),
                                  normal.at(normal.width - 4, normal.height - 1) + 3));
  for (const char* variant : {"skew1"})
    EXPECT_TRUE(std::filesystem::exists(scanPath(0, variant))) << variant;
  EXPECT_TRUE(std::filesystem::exists(scanPath(1, "perspective")));
}

// The program's resources: the logo recognition's pictures, the corner
// pictures of every crop-mark kind and the built-in references.
TEST(SyntheticTargets, TheProfilingProgramsResourcesAreInItsBundle) {
  const std::string resources = VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources";
  for (const char* name : {"tabulaMirvel_small.tif", "tabulaMirvel_mask.tif", "tabulaMirvel_neutralmask.tif",
                           "tabulaMirvel_logo.tif", "ScannerReferenceFiles/Tabula 24/Tabula24.txt",
                           "ScannerReferenceFiles/Tabula SG/TabulaSG.txt"})
    EXPECT_TRUE(std::filesystem::exists(resources + "/" + name)) << name;
  int corners = 0;
  for (const auto& entry : std::filesystem::directory_iterator(resources + "/IT8"))
    corners += entry.path().extension() == ".png" ? 1 : 0;
  EXPECT_EQ(corners, 14 * 4);
  EXPECT_EQ(fileText(resources + "/ScannerReferenceFiles/Tabula 24/Tabula24.txt"),
            fileText(VANTOR_SCAN_DATA "/references/Tabula24.txt"));
}
