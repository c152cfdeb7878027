// Every kind of profile the engine writes, read back as another program
// would: the tags its class and version require, the type of each tag as
// its version allows it, and the profile ID.

#include "printing/CreatorFixture.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "creator/ProfileBuilder.h"
#include "display/DisplayCalibration.h"
#include "profiles/BuiltinProfiles.h"
#include "profiles/PlusNProfile.h"
#include "science/Adaptation.h"
#include "science/Spectral.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::creator::BuildContext;
using vantor::creator::BuildSettings;
using vantor::creator::Sample;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes a profile of each kind in a list, many of them in ICC versions 4 and 2, and checks the
// bytes against the rules for tags, types, profile ID, white adaptation, gamut, named colours,
// inks and metadata. kinds pairs a label and version with a function that writes the file and
// returns its path, or an empty string on failure. The single test runs these in turn, reading the
// raw bytes with be32 and tagTable and opening the same bytes with LittleCMS. be32 needs four
// bytes at its offset, so the test first requires 132.
uint32_t be32(const Bytes& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | uint32_t{b[at + 3]};
}

// Splits a signature into its four characters, highest byte first: 0x64657363 gives "desc".
// Padding spaces stay, which is why the XYZ type is written "XYZ " in the tables below.
std::string sig(uint32_t s) {
  std::string t;
  for (int shift = 24; shift >= 0; shift -= 8)
    t += static_cast<char>((s >> shift) & 0xff);
  return t;
}

// Copies into unsigned bytes, so that be32 does not widen a char above 127 to a negative number.
Bytes fileOf(const std::string& path) {
  const QByteArray a = vdt::test::readFile(QString::fromStdString(path));
  return Bytes(a.begin(), a.end());
}

// The static makes one folder at the first call and gives the same one to all later calls in the
// run.
std::string folder() {
  static const std::string f = vdt::test::makeTempFolder("icc-kinds").toStdString();
  return f;
}

// Two profiles of one name would share a file, the later replacing the earlier, so callers have to
// pass names that differ.
std::string pathOf(const std::string& name) { return folder() + "/" + name + ".icc"; }

// The tag table as the file holds it: signature to type signature.
std::map<std::string, std::string> tagTable(const Bytes& b) {
  std::map<std::string, std::string> tags;
  const uint32_t count = be32(b, 128);
  for (uint32_t i = 0; i < count; ++i) {
    // Entries of 12 bytes follow the 128-byte header and the 4-byte count, so the third entry (i =
    // 2) begins at 132 + 24 = 156.
    const size_t entry = 132 + 12 * size_t{i};
    const uint32_t offset = be32(b, entry + 4), size = be32(b, entry + 8);
    // Added as size_t, so that on a 64-bit platform a large offset and size cannot wrap round to a
    // small sum.
    EXPECT_LE(size_t{offset} + size, b.size()) << sig(be32(b, entry));
    EXPECT_EQ(offset % 4, 0u) << sig(be32(b, entry));
    // The type is the first four bytes of a tag's data. A tag that starts too near the end is left
    // out of the map instead of being read past the end.
    if (size_t{offset} + 4 <= b.size())
      tags[sig(be32(b, entry))] = sig(be32(b, offset));
  }
  return tags;
}

// The types each version defines for the tags the engine writes.
const std::map<std::string, std::set<std::string>>& allowedTypes(int version) {
  // For a listed tag any type of its set passes; a tag missing from the table is not judged by it.
  // Texts such as the description are of type desc here and mluc in the other table.
  static const std::map<std::string, std::set<std::string>> v2 = {
      {"desc", {"desc"}}, {"cprt", {"text"}}, {"wtpt", {"XYZ "}}, {"bkpt", {"XYZ "}},
      {"A2B0", {"mft1", "mft2"}}, {"A2B1", {"mft1", "mft2"}}, {"A2B2", {"mft1", "mft2"}},
      {"B2A0", {"mft1", "mft2"}}, {"B2A1", {"mft1", "mft2"}}, {"B2A2", {"mft1", "mft2"}},
      {"gamt", {"mft1", "mft2"}}, {"pre0", {"mft1", "mft2"}}, {"targ", {"text"}},
      {"rXYZ", {"XYZ "}}, {"gXYZ", {"XYZ "}}, {"bXYZ", {"XYZ "}},
      {"rTRC", {"curv"}}, {"gTRC", {"curv"}}, {"bTRC", {"curv"}}, {"kTRC", {"curv"}},
      {"lumi", {"XYZ "}}, {"ncl2", {"ncl2"}}, {"clrt", {"clrt"}}, {"clro", {"clro"}},
      {"pseq", {"pseq"}}, {"dmnd", {"desc"}}, {"dmdd", {"desc"}}, {"vued", {"desc"}},
      {"chrm", {"chrm"}}, {"meas", {"meas"}}, {"tech", {"sig "}}, {"view", {"view"}},
      {"calt", {"dtim"}},
  };
  // Version 4 allows more for some tags: curves may be para, and device tables mAB or mBA, beside
  // the older types.
  static const std::map<std::string, std::set<std::string>> v4 = {
      {"desc", {"mluc"}}, {"cprt", {"mluc"}}, {"wtpt", {"XYZ "}}, {"bkpt", {"XYZ "}},
      {"A2B0", {"mft1", "mft2", "mAB "}}, {"A2B1", {"mft1", "mft2", "mAB "}}, {"A2B2", {"mft1", "mft2", "mAB "}},
      {"B2A0", {"mft1", "mft2", "mBA "}}, {"B2A1", {"mft1", "mft2", "mBA "}}, {"B2A2", {"mft1", "mft2", "mBA "}},
      {"gamt", {"mft1", "mft2", "mBA "}}, {"targ", {"text"}},
      {"rXYZ", {"XYZ "}}, {"gXYZ", {"XYZ "}}, {"bXYZ", {"XYZ "}},
      {"rTRC", {"curv", "para"}}, {"gTRC", {"curv", "para"}}, {"bTRC", {"curv", "para"}},
      {"kTRC", {"curv", "para"}}, {"lumi", {"XYZ "}}, {"ncl2", {"ncl2"}}, {"clrt", {"clrt"}},
      {"clro", {"clro"}}, {"pseq", {"pseq"}}, {"dmnd", {"mluc"}}, {"dmdd", {"mluc"}}, {"vued", {"mluc"}},
      {"chad", {"sf32"}}, {"meta", {"dict"}}, {"chrm", {"chrm"}}, {"meas", {"meas"}}, {"tech", {"sig "}},
      {"view", {"view"}}, {"calt", {"dtim"}}, {"ciis", {"sig "}}, {"rig0", {"sig "}},
  };
  // Any version other than 2 is held to the version 4 table.
  return version == 2 ? v2 : v4;
}

// Types of version 4 only, which no version 2 reader knows, on any tag.
const std::set<std::string> kVersion4Types = {"mluc", "mAB ", "mBA ", "para", "dict", "mpet"};

// The mask drops the first character and compares the other three with CLR, so 5CLR (0x35434c52)
// matches. XCLR ends the same way and is excluded by its full value.
bool isInkSpace(uint32_t space) {
  // 2CLR .. FCLR: n-colour spaces, which need their colorant table.
  return (space & 0xffffff) == 0x434c52 && space != 0x58434c52;
}

// The tags ICC.1:2010 (version 4) and ICC.1:2001-04 (version 2) require of
// a profile of this class and data colour space.
std::vector<std::string> requiredTags(const Bytes& b, const std::map<std::string, std::string>& tags) {
  // Byte 8 of the header is the major version. The class, the data colour space and the connection
  // space are the words at 12, 16 and 20.
  const int version = b[8];
  const std::string cls = sig(be32(b, 12));
  const uint32_t space = be32(b, 16), pcs = be32(b, 20);
  std::vector<std::string> need = {"desc", "cprt"};
  // A link leads from one device straight to another, so it has no media white to state.
  if (cls != "link")
    need.push_back("wtpt");
  // Decides by what the profile holds. An RGB profile with an A2B0 tag is checked as a table
  // profile, one without it as a matrix profile with colorants and curves. Any other space needs
  // the table, since the matrix form is for three channels. A display with tables also needs B2A0,
  // the way back from the connection space.
  auto matrixOrTable = [&] {
    if (tags.count("A2B0") || space != cmsSigRgbData) {
      need.push_back("A2B0");
      if (cls == "mntr")
        need.push_back("B2A0");
    } else {
      for (const char* t : {"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"})
        need.push_back(t);
    }
  };
  if (cls == "scnr" || cls == "mntr") {
    // A grey device has one channel, so a single curve describes it.
    if (space == cmsSigGrayData)
      need.push_back("kTRC");
    else
      matrixOrTable();
  } else if (cls == "prtr") {
    for (const char* t : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2", "gamt"})
      need.push_back(t);
    if (isInkSpace(space))
      need.push_back("clrt");
  } else if (cls == "link") {
    need.push_back("A2B0");
    need.push_back("pseq");
    if (version >= 4 && isInkSpace(space))
      need.push_back("clrt");
    // In a link the connection space field holds the space of the output device, so it is tested
    // for inks just like the input side.
    if (version >= 4 && isInkSpace(pcs))
      need.push_back("clot");
  } else if (cls == "spac") {
    need.push_back("A2B0");
    need.push_back("B2A0");
  } else if (cls == "abst") {
    need.push_back("A2B0");
  } else if (cls == "nmcl") {
    need.push_back("ncl2");
  } else {
    // An unknown class is recorded as a failure, but the tags gathered so far are still returned
    // and checked.
    ADD_FAILURE() << "class " << cls;
  }
  return need;
}

// Works on a copy, because the hash is defined with some header fields set to zero: the flags at
// 44, the rendering intent at 64 and the ID itself at 84. The ID could not otherwise be stored in
// the data it is computed from.
std::array<uint8_t, 16> md5Id(Bytes b) {
  std::memset(b.data() + 44, 0, 4);
  std::memset(b.data() + 64, 0, 4);
  std::memset(b.data() + 84, 0, 16);
  cmsHANDLE md5 = cmsMD5alloc(nullptr);
  cmsMD5add(md5, b.data(), static_cast<cmsUInt32Number>(b.size()));
  cmsProfileID id;
  // Finishing also frees the hash state, so no separate release follows.
  cmsMD5finish(&id, md5);
  std::array<uint8_t, 16> out;
  std::memcpy(out.data(), id.ID8, 16);
  return out;
}

// The gamut tag's verdict on an L*a*b* colour: 0 in gamut.
int gamutAt(cmsHPROFILE h, int version, const cmsCIELab& lab) {
  // The pipeline belongs to the open profile and is not freed here. A missing tag gives -1, which
  // fails the check for 0 as well as the checks for more than 0.
  const auto* lut = static_cast<const cmsPipeline*>(cmsReadTag(h, cmsSigGamutTag));
  if (!lut)
    return -1;
  cmsUInt16Number in[3], out[cmsMAXCHANNELS] = {};
  // The two versions code Lab differently in 16 bits: L* 100 is 0xFF00 in version 2 and 0xFFFF in
  // version 4. With the wrong coding the table would be asked about a slightly different colour.
  if (version == 2)
    cmsFloat2LabEncodedV2(in, &lab);
  else
    cmsFloat2LabEncoded(in, &lab);
  cmsPipelineEval16(in, out, lut);
  return out[0];
}

// The white a profile's colours were adopted under (Y = 1).
using AdoptedWhite = std::function<cmsCIEXYZ(cmsHPROFILE)>;

// One row of the test: how to write a profile and what to expect of it. make runs when the test
// reaches the row and not when the list is built, so each file is written just before it is
// checked.
struct ProfileKind {
  std::string name;
  int version;
  std::function<std::string()> make;  // the written file's path, empty on failure
  // The empty defaults here and below let a row stop after make when it has no metadata and D50 is
  // its white.
  std::vector<std::pair<std::string, std::string>> metadata = {};  // read back through the engine
  AdoptedWhite adoptedWhite = {};  // empty: D50, the connection space's own
};

// Scales a white to Y = 1, so {95, 100, 108} becomes {0.95, 1, 1.08}. Y must not be zero.
cmsCIEXYZ unitY(double X, double Y, double Z) { return {X / Y, 1.0, Z / Y}; }

// A display's colours are adopted under its own white, which its luminance
// tag holds.
cmsCIEXYZ displayWhite(cmsHPROFILE h) {
  const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigLuminanceTag));
  // Written as a negated comparison so that NaN is caught along with zero and negative values
  // before unitY divides by it. Returning D50 lets the remaining checks go on after the failure is
  // recorded.
  if (!lumi || !(lumi->Y > 0)) {
    ADD_FAILURE() << "no luminance";
    return *cmsD50_XYZ();
  }
  return unitY(lumi->X, lumi->Y, lumi->Z);
}

// An engine illuminant's white for the 2 degree observer.
cmsCIEXYZ illuminantWhite(int code) {
  // The white is computed from the engine's spectrum for this code and not taken from tabled
  // coordinates. An unknown code is recorded as a failure, with D50 in its place.
  const auto spd = vantor::science::standardIlluminant(code);
  if (!spd) {
    ADD_FAILURE() << "no illuminant " << code;
    return *cmsD50_XYZ();
  }
  const vantor::science::Xyz w = vantor::science::whiteOf(*spd, vantor::science::Observer::Cie1931TwoDegree);
  return unitY(w.X, w.Y, w.Z);
}

// The third coordinate is what is left of 1. For x = 0.3127 and y = 0.3290 it is 0.3583, which
// gives the white {0.9505, 1, 1.0891}.
cmsCIEXYZ whiteOfXy(double x, double y) { return unitY(x, y, 1 - x - y); }

// Each coordinate has to be within the tolerance by itself. A NaN compares false and therefore
// counts as not near.
bool nearXyz(const cmsCIEXYZ& a, const cmsCIEXYZ& b, double tolerance) {
  return std::abs(a.X - b.X) <= tolerance && std::abs(a.Y - b.Y) <= tolerance && std::abs(a.Z - b.Z) <= tolerance;
}

// One press serves the charts and builds, so profiles made by different routes describe the same
// print. It is const, so no builder can change it for the next.
const Press& press() {
  static const Press p;
  return p;
}

// A sample holds ink as a fraction while the press is asked in percent: 40 percent cyan is stored
// as 0.4 and measured at 40.
Sample sampleOf(const Cmyk& c) { return Sample{{c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100}, press()(c)}; }

std::vector<Sample> cmykChart() {
  std::vector<Sample> s;
  for (const Cmyk& c : vantor::generateTarget(5, 300, 328))
    s.push_back(sampleOf(c));
  return s;
}

// Six levels a channel, 0 to 100 in steps of 20, give 6 * 6 * 6 = 216 samples. The three channels
// go to the press as its first three inks, with the fourth at 0.
std::vector<Sample> rgbChart() {
  std::vector<Sample> s;
  for (int r = 0; r <= 100; r += 20)
    for (int g = 0; g <= 100; g += 20)
      for (int b = 0; b <= 100; b += 20)
        s.push_back(sampleOf({double(r), double(g), double(b), 0}));
  return s;
}

BuildSettings settings(int version) {
  BuildSettings s;
  s.aToBGrid = 9;
  s.bToAGrid = 17;
  // The same limit that cmykChart passes when it generates its patches.
  s.totalInk = 300;
  s.version = version;
  return s;
}

// The second pair has the characters that storing names and values as text could break: an equals
// sign, a percent sign, a line break and letters outside ASCII.
const std::vector<std::pair<std::string, std::string>> kMeta = {
    {"CreatorApp", "Verdanto"}, {"Odd = name %", "two\nlines, 100% and ünïcode"}};

// Calls the builder directly with samples, without handles. Any result but 0 becomes an empty
// path, which the test reports as a failed make.
std::string printer(const std::string& name, const std::vector<Sample>& samples, const BuildSettings& s) {
  const std::string path = pathOf(name);
  return vantor::creator::buildPrinterProfile(samples, s, path, BuildContext{}) == 0 ? path : std::string();
}

std::string extraInk(const std::string& name, int version) {
  // An orange ink as a filter over the print.
  std::vector<Sample> samples = cmykChart();
  vantor::creator::ExtraInks orange;
  orange.count = 1;
  orange.names = {"Orange"};
  // amounts runs parallel to samples, so the CMYK patches get zeros here and each sample added
  // below needs an entry of its own.
  orange.amounts.assign(samples.size(), {0, 0, 0, 0});
  for (int i = 1; i <= 10; ++i) {
    const double amount = i / 10.0;
    // Each step starts from the bare paper's colour, so the ten added samples are a ramp of the
    // extra ink alone, from 10 to 100 percent.
    const vantor::science::Xyz x = vantor::science::labToXyz(press()({0, 0, 0, 0}));
    const double t[3] = {0.9, 0.45, 0.08};
    // The share of light let through falls in a straight line from 1 without ink to t[k] at full
    // ink. At amount 0.5 the Z value is multiplied by 1 - 0.5 * 0.92 = 0.54, while X keeps 0.95,
    // and that turns the paper orange.
    auto f = [&](int k) { return 1 - amount * (1 - t[k]); };
    samples.push_back({{0, 0, 0, 0}, vantor::science::xyzToLab({x.X * f(0), x.Y * f(1), x.Z * f(2)})});
    orange.amounts.push_back({amount, 0, 0, 0});
  }
  const std::string path = pathOf(name);
  return vantor::creator::buildExtraInkProfile(samples, orange, settings(version), path, BuildContext{}) == 0
             ? path
             : std::string();
}

std::string asyncBuildUnder(const std::string& name, int version, int illuminant);

// `source` builds the profile refined (its path), a direct build when empty.
std::string optimised(const std::string& name, int version,
                      const std::function<std::string(const std::string&)>& source = {}) {
  // The source gets a file name of its own, so the refined profile is not written over the file it
  // is made from.
  const std::string sourceName = name + "-source";
  const std::string from = source ? source(sourceName) : printer(sourceName, cmykChart(), settings(version));
  if (from.empty())
    return {};
  // Other arguments than the shared press has, so the new readings disagree with the source
  // profile and the refinement has something to correct.
  const Press drifted(0.75, 0.85);
  std::vector<Sample> chart;
  const std::vector<Sample> all = cmykChart();
  // Takes each fourth patch, so the refinement works from about a quarter of the readings the
  // build had.
  for (size_t i = 0; i < all.size(); i += 4) {
    const auto& d = all[i].device;
    chart.push_back({d, drifted({d[0] * 100, d[1] * 100, d[2] * 100, d[3] * 100})});
  }
  vantor::creator::OptimizeExtras extras;
  // The default source is built without metadata, so what the test reads back has to come from the
  // refinement step.
  extras.metadata = kMeta;
  const std::string path = pathOf(name);
  return vantor::creator::optimizePrinterProfile(chart, from, path, BuildContext{}, extras) == 0 ? path
                                                                                                   : std::string();
}

// Goes through colour handles and the fixture's build, while printer calls the builder directly,
// so the same kind of profile is checked by both routes.
std::string asyncBuild(const std::string& name, int version) {
  Patches patches = pressPatches(vantor::generateTarget(5, 300, 328), press());
  Reports reports;
  Separation s;
  s.version = version;
  const std::string path = pathOf(name);
  return build(patches, path, s, reports) == 0 ? path : std::string();
}

// Spectral readings seen in an illuminant of the engine's (its code), which
// the build adapts to D50.
std::string asyncBuildUnder(const std::string& name, int version, int illuminant) {
  Patches patches;
  for (const Cmyk& c : vantor::generateTarget(5, 300, 328)) {
    // Target and measurement are added in pairs, so equal positions in the two lists belong to the
    // same patch.
    patches.targets.push_back(color(KV_CS_CMYK, {c[0], c[1], c[2], c[3]}));
    patches.measurements.push_back(color(KV_CS_SPECTRAL, spectralPress(c)));
  }
  Reports reports;
  Separation s;
  s.version = version;
  const std::string path = pathOf(name);
  // Given to build to set the viewing light on its parameters. The view and the light are released
  // before the lambda ends, so the parameters have to keep the viewing conditions without these
  // handles.
  const auto viewing = [&](KvHandle params) {
    int64_t err = 0;
    const KvHandle light = KvIlluminantCreateForStandard(illuminant, &err);
    const KvHandle view = KvViewingEnvironmentCreateWithIlluminant(light, &err);
    KvProfilePrinterParamsSetViewIlluminant(params, view, &err);
    KvViewingEnvironmentRelease(view);
    KvIlluminantRelease(light);
  };
  return build(patches, path, s, reports, viewing) == 0 ? path : std::string();
}

std::string written(const std::string& name, const Bytes& bytes) {
  const std::string path = pathOf(name);
  QFile f(QString::fromStdString(path));
  // Empty bytes mean that the maker failed, and then no file is opened. The number of bytes
  // written is compared because a short write would otherwise leave a cut-off profile behind a
  // valid path.
  if (bytes.empty() || !f.open(QIODevice::WriteOnly) ||
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    return {};
  return path;
}

// A simulated panel for channel values 0 to 255. Each channel has its own gamma, so one curve
// shared by all three would not fit. The Y row of the matrix sums to 1, so white has Y = 0.2 +
// 179.8 = 180 and black Y = 0.2. Both use the row sums, so black has the same hue as white.
std::vector<double> panelXyz(double r, double g, double b) {
  const double m[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
  const double d[3] = {std::pow(r / 255, 2.35), std::pow(g / 255, 2.2), std::pow(b / 255, 2.05)};
  std::vector<double> xyz(3);
  for (int i = 0; i < 3; ++i)
    xyz[i] = 0.2 * (m[i][0] + m[i][1] + m[i][2]) + 179.8 * (m[i][0] * d[0] + m[i][1] * d[1] + m[i][2] * d[2]);
  return xyz;
}

std::string display(const std::string& name, int version, int type) {
  std::vector<vantor::display::Reading> readings;
  // Six levels in steps of 51 reach from 0 to 255 exactly and give 216 readings.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        const auto x = panelXyz(r * 51.0, g * 51.0, b * 51.0);
        readings.push_back({{r * 51.0, g * 51.0, b * 51.0}, {x[0], x[1], x[2]}});
      }
  const auto panel = vantor::display::fitPanel(readings, {0, 0, 0});
  // Without a fitted panel there is nothing to calibrate, and the empty path makes the test report
  // the kind as failed.
  if (!panel)
    return {};
  vantor::DisplayParams params;
  params.profileVersion = version;
  // As kinds uses it, 0 stands for tables, 1 for a matrix and 2 for both.
  params.profileType = type;
  params.dictTag = kMeta;
  const vantor::display::CalibratedDisplay shown{*panel, vantor::display::calibrate(*panel, params)};
  return written(name, vantor::display::displayProfileBytes(shown, params, "Display", ""));
}

// The named-colour profiles' colours, the paper's white among them.
const std::vector<cmsCIELab> kNamedLabs = {{50, 20, -30}, {80, -10, 60}, {30, 0, 0}, {100, 0, 0}};

std::string namedColours(const std::string& name, int version) {
  const Str path(pathOf(name)), text1("Swatches"), text2("Fan");
  std::vector<KvHandle> labs;
  for (const cmsCIELab& l : kNamedLabs)
    labs.push_back(lab(l.L, l.a, l.b));
  // Runs parallel to the Lab values and the names. The last entry has no ink and belongs to L*
  // 100, the paper.
  std::vector<KvHandle> device = {color(KV_CS_CMYK, {60, 30, 0, 10}), color(KV_CS_CMYK, {20, 0, 80, 0}),
                                  color(KV_CS_CMYK, {0, 0, 0, 80}), color(KV_CS_CMYK, {0, 0, 0, 0})};
  std::vector<Str> names;
  // With room for all the names up front, adding one does not move those already there.
  names.reserve(kNamedLabs.size());
  for (const char* n : {"Sky", "Lime", "Slate", "Paper"})
    names.emplace_back(n);
  std::vector<KvHandle> nameHandles;
  for (const Str& s : names)
    nameHandles.push_back(s.h);
  int64_t err = -1;
  const bool ok = KvNamedColorProfileCreate(path.h, labs.data(), 0, device.data(), 0, nameHandles.data(),
                                            static_cast<int32_t>(labs.size()), text1.h, text2.h, version, &err);
  for (KvHandle h : labs)
    KvColorRelease(h);
  for (KvHandle h : device)
    KvColorRelease(h);
  // The return value and the error code both have to report success before the path is handed out.
  return ok && err == 0 ? pathOf(name) : std::string();
}

std::string link(const std::string& name, int version) {
  Patches input = pressPatches(vantor::generateTarget(6, 320, 530), press());
  // Built with other arguments than the shared press, so the two ends of the link print
  // differently and the link has something to convert.
  Patches output = pressPatches(vantor::generateTarget(6, 320, 530), Press(0.3, 0.45));
  int64_t err = 0;
  KvHandle p = KvLinkProfileParamsCreate(KV_CS_CMYK, KV_CS_CMYK, &err);
  KvLinkProfileParamsSetTargetData(p, input.targets.data(), input.measurements.data(),
                                   static_cast<int32_t>(input.targets.size()), &err);
  KvLinkProfileParamsSetSourceData(p, output.targets.data(), output.measurements.data(),
                                   static_cast<int32_t>(output.targets.size()), &err);
  KvLinkProfileParamsSetTableDimensions(p, 9, &err);
  KvLinkProfileParamsSetInkLimit(p, 320, &err);
  KvLinkProfileParamsSetProfileVersion(p, version, &err);
  KvHandle map = KvNameValueMapCreate(&err);
  for (const auto& [n, v] : kMeta) {
    const Str ns(n), vs(v);
    KvNameValueMapAddValue(map, ns.h, vs.h, &err);
  }
  const Str out(pathOf(name));
  // Reset so that a 0 left by the setup calls cannot pass for the success of the create call.
  err = -1;
  const KvHandle made = KvLinkProfileCreateAdv(p, out.h, map, 0, &err);
  KvNameValueMapRelease(map);
  KvLinkProfileParamsRelease(p);
  if (made)
    KvDeviceProfileRelease(made);
  return made && err == 0 ? pathOf(name) : std::string();
}

std::string scanner(const std::string& name, int version) {
  // A 24-patch target seen by a scanner that sees sRGB.
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr), srgb = cmsCreate_sRGBProfile();
  cmsHTRANSFORM t = cmsCreateTransform(labP, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  std::vector<KvHandle> labs, rgbs;
  for (int i = 0; i < 24; ++i) {
    // The first six patches are greys from L* 15 to 90 in steps of 15. The other 18 turn the hue
    // by 0.26 radians each, with a chroma of 20, 32 or 44 and L* between 35 and 75.
    const double hue = i * 0.26, chroma = i < 6 ? 0 : 20 + (i % 3) * 12;
    const cmsCIELab l{i < 6 ? 15.0 + i * 15 : 35.0 + (i % 5) * 10, chroma * std::cos(hue), chroma * std::sin(hue)};
    double rgb[3];
    cmsDoTransform(t, &l, rgb, 1);
    labs.push_back(lab(l.L, l.a, l.b));
    // A Lab colour can lie outside sRGB and give a channel below 0 or above 1, so each is clamped
    // first. The result then lies between 0 and 250.
    rgbs.push_back(color(KV_CS_RGB, {std::clamp(rgb[0], 0.0, 1.0) * 250, std::clamp(rgb[1], 0.0, 1.0) * 250,
                                     std::clamp(rgb[2], 0.0, 1.0) * 250}));
  }
  cmsDeleteTransform(t);
  cmsCloseProfile(labP);
  cmsCloseProfile(srgb);
  int64_t err = 0;
  KvHandle params = KvProfileInputParamsCreate(&err);
  KvProfileInputParamsSetProfileVersion(params, version, &err);
  const Str out(pathOf(name));
  err = -1;
  const KvHandle made = KvProfileScannerCreate(0, labs.data(), rgbs.data(), 24, 24, params, out.h, &err);
  KvProfileInputParamsRelease(params);
  for (KvHandle h : labs)
    KvColorRelease(h);
  for (KvHandle h : rgbs)
    KvColorRelease(h);
  if (made)
    KvInputProfileRelease(made);
  // The overexposure warning comes with a finished profile, so it counts as success here.
  return made && (err == 0 || err == KV_WARN_SCAN_OVEREXPOSED) ? pathOf(name) : std::string();
}

std::vector<ProfileKind> kinds() {
  namespace builtin = vantor::builtin;
  // This helper and the three below take the settings by value and return the changed copy, so
  // each can be wrapped round settings(v) within a row.
  auto withMeta = [](BuildSettings s) {
    s.metadata = kMeta;
    return s;
  };
  auto eightBit = [](BuildSettings s) {
    s.tableBits = 8;
    return s;
  };
  auto film = [](BuildSettings s) {
    s.transparency = true;
    return s;
  };
  auto rgb = [](BuildSettings s) {
    s.rgb = true;
    return s;
  };
  std::vector<ProfileKind> k;
  // The version goes into both the label and the file name, which keeps the two runs apart on
  // disk. The lambdas copy what they use, because they run in the test after v and tag are gone.
  for (int v : {4, 2}) {
    const std::string tag = "-v" + std::to_string(v);
    k.push_back({"printer CMYK" + tag, v, [=] { return printer("cmyk" + tag, cmykChart(), settings(v)); }});
    k.push_back({"printer CMYK 8-bit" + tag, v, [=] { return printer("cmyk8" + tag, cmykChart(), eightBit(settings(v))); }});
    k.push_back({"printer CMYK with metadata" + tag, v,
                 [=] { return printer("cmyk-meta" + tag, cmykChart(), withMeta(settings(v))); }, kMeta});
    k.push_back({"printer RGB" + tag, v, [=] { return printer("rgb" + tag, rgbChart(), rgb(settings(v))); }});
    k.push_back({"film" + tag, v, [=] { return printer("film" + tag, cmykChart(), film(settings(v))); }});
    k.push_back({"CMYK+1 build" + tag, v, [=] { return extraInk("extra" + tag, v); }});
    k.push_back({"optimised" + tag, v, [=] { return optimised("optimised" + tag, v); }, kMeta});
    // The refinement itself is given no light. The white of the source build, D65, has to be
    // carried over from the profile being refined.
    k.push_back({"optimised from a build seen in D65" + tag, v,
                 [=] {
                   return optimised("optimised-d65" + tag, v,
                                    [=](const std::string& n) { return asyncBuildUnder(n, v, 3); });
                 },
                 kMeta, [](cmsHPROFILE) { return illuminantWhite(3); }});
    k.push_back({"async build" + tag, v, [=] { return asyncBuild("async" + tag, v); }});
    k.push_back({"async build seen in D65" + tag, v, [=] { return asyncBuildUnder("async-d65" + tag, v, 3); },
                 {}, [](cmsHPROFILE) { return illuminantWhite(3); }});
    // Light A is much warmer than D50 while D65 is cooler, so the adaptation is tried in both
    // directions.
    k.push_back({"async build seen in A" + tag, v, [=] { return asyncBuildUnder("async-a" + tag, v, 6); }, {},
                 [](cmsHPROFILE) { return illuminantWhite(6); }});
    // A display's white comes from the finished file, which is why the expected white is a
    // function of the open profile and not a fixed value.
    k.push_back({"display matrix" + tag, v, [=] { return display("matrix" + tag, v, 1); }, kMeta, displayWhite});
    k.push_back({"display table" + tag, v, [=] { return display("table" + tag, v, 0); }, kMeta, displayWhite});
    k.push_back({"display matrix and table" + tag, v, [=] { return display("both" + tag, v, 2); }, kMeta,
                 displayWhite});
    k.push_back({"named colour" + tag, v, [=] { return namedColours("named" + tag, v); }});
    k.push_back({"device link" + tag, v, [=] { return link("link" + tag, v); }, kMeta});
    k.push_back({"scanner" + tag, v, [=] { return scanner("scanner" + tag, v); }});
    k.push_back({"Lab" + tag, v, [=] { return written("lab" + tag, builtin::labProfile("Lab", v)); }});
  }
  k.push_back({"CMYK+1 from solids", 4, [] { return written("plus1", builtin::plusNResourceProfile(1)); }});
  k.push_back({"CMYK+4 from solids", 4, [] { return written("plus4", builtin::plusNResourceProfile(4)); }});
  // sRGB's white, D65.
  const AdoptedWhite d65 = [](cmsHPROFILE) { return whiteOfXy(0.3127, 0.3290); };
  k.push_back({"sRGB", 4, [] { return written("srgb", builtin::srgbProfile()); }, {}, d65});
  k.push_back({"XYZ", 4, [] { return written("xyz", builtin::xyzProfile("XYZ")); }});
  k.push_back({"linear RGB", 4, [] { return written("linear", builtin::linearProfile("Linear")); }, {}, d65});
  return k;
}

}  // namespace

TEST(IccConformance, EveryKindCarriesTheTagsItsClassAndVersionRequire) {
  for (const ProfileKind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = kind.make();
    // ASSERT returns from the test body, so a kind that cannot be made ends the run and the kinds
    // after it are not checked.
    ASSERT_FALSE(path.empty());
    const Bytes b = fileOf(path);
    // The header takes 128 bytes and the tag count 4 more; the reads below rely on both being
    // there.
    ASSERT_GE(b.size(), 132u);
    EXPECT_EQ(be32(b, 0), b.size());
    EXPECT_EQ(sig(be32(b, 36)), "acsp");
    EXPECT_EQ(sig(be32(b, 80)), "kvcm");
    const int version = b[8];
    EXPECT_EQ(version, kind.version);

    // Required tags, present and readable.
    const auto tags = tagTable(b);
    cmsHPROFILE h = cmsOpenProfileFromMem(b.data(), static_cast<cmsUInt32Number>(b.size()));
    ASSERT_NE(h, nullptr);
    // The map keeps a signature once, so a repeated tag, or one left out for its offset, makes the
    // two counts differ.
    EXPECT_EQ(cmsGetTagCount(h), static_cast<cmsInt32Number>(tags.size()));
    for (const std::string& t : requiredTags(b, tags)) {
      EXPECT_EQ(tags.count(t), 1u) << "no " << t;
      // Turns the four letters back into the number that LittleCMS uses as its key, the reverse of
      // sig.
      const auto s = static_cast<cmsTagSignature>(be32(Bytes(t.begin(), t.end()), 0));
      // LittleCMS (2.14) reads back no version 2 profile sequence it writes
      // itself; the tag is there and of its type.
      if (tags.count(t) && !(version == 2 && t == "pseq"))
        EXPECT_NE(cmsReadTag(h, s), nullptr) << t << " does not read";
    }

    // Every tag's type as its version defines it; nothing of version 4 in
    // version 2.
    const auto& allowed = allowedTypes(version);
    // A tag the table does not list passes the first check. The second looks at the type alone and
    // so covers unlisted tags too.
    for (const auto& [tag, type] : tags) {
      const auto known = allowed.find(tag);
      if (known != allowed.end())
        EXPECT_EQ(known->second.count(type), 1u) << tag << " of type " << type;
      if (version == 2)
        EXPECT_EQ(kVersion4Types.count(type), 0u) << tag << " of the version 4 type " << type;
    }
    for (cmsInt32Number i = 0; i < cmsGetTagCount(h); ++i) {
      const cmsTagSignature s = cmsGetTagSignature(h, static_cast<cmsUInt32Number>(i));
      // The result is 0 for a tag with data of its own. Tags that share data must show one type,
      // because the type stands at the start of that data.
      const cmsTagSignature to = cmsTagLinkedTo(h, s);
      if (to != 0)
        EXPECT_EQ(tags.at(sig(s)), tags.at(sig(to))) << sig(s) << " shares " << sig(to);
    }

    // The profile ID: the MD5 ICC defines in version 4, none (or that) in 2.
    std::array<uint8_t, 16> id;
    std::memcpy(id.data(), b.data() + 84, 16);
    const std::array<uint8_t, 16> zero{};
    if (version >= 4)
      EXPECT_EQ(id, md5Id(b)) << "profile ID";
    else
      EXPECT_TRUE(id == zero || id == md5Id(b)) << "profile ID";

    const std::string cls = sig(be32(b, 12));
    const uint32_t space = be32(b, 16);
    // Version 2 is left out, as its table lists no chad tag, and so are links, which state no
    // white.
    if (version >= 4 && cls != "link") {
      // Colours adopted under another white than D50 carry the adaptation
      // that took that white to D50; one that any profile carries does so.
      const cmsCIEXYZ adopted = kind.adoptedWhite ? kind.adoptedWhite(h) : *cmsD50_XYZ();
      if (cls == "mntr") {
        // A display's media white is the connection space's: its own white
        // is in 'chad'.
        const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
        ASSERT_NE(wtpt, nullptr);
        EXPECT_TRUE(nearXyz(unitY(wtpt->X, wtpt->Y, wtpt->Z), *cmsD50_XYZ(), 1e-3))
            << "wtpt " << wtpt->X << " " << wtpt->Y << " " << wtpt->Z;
      }
      const auto* chad = static_cast<const cmsMAT3*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
      // The tolerance is far smaller than the distance between real whites: Z is about 1.089 for
      // D65 and 0.825 for D50.
      if (!nearXyz(adopted, *cmsD50_XYZ(), 1e-3))
        EXPECT_NE(chad, nullptr) << "no chad for the white " << adopted.X << " " << adopted.Y << " " << adopted.Z;
      // Also runs when the white is already D50; the matrix then has to leave that white as it is.
      if (chad) {
        cmsCIEXYZ toD50{};
        // The pointers let the loop fill X, Y and Z by row number. Each row of the matrix times
        // the adopted white gives one coordinate.
        double* out[3] = {&toD50.X, &toD50.Y, &toD50.Z};
        for (int r = 0; r < 3; ++r)
          *out[r] = chad->v[r].n[0] * adopted.X + chad->v[r].n[1] * adopted.Y + chad->v[r].n[2] * adopted.Z;
        EXPECT_TRUE(nearXyz(toD50, *cmsD50_XYZ(), 1e-3))
            << "chad takes " << adopted.X << " " << adopted.Y << " " << adopted.Z << " to " << toD50.X << " "
            << toD50.Y << " " << toD50.Z;
      }
    }
    if (cls == "prtr") {
      // The gamut tag: the device's mid tone in, a colour no print reaches
      // out.
      cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
      // The number of channels picks the pixel format: RGB by its space, 4 channels as CMYK, and 5
      // or more as a multichannel type, where 5 gives PT_MCH5 + 0 and 8 gives PT_MCH5 + 3. A byte
      // size of 0 is how LittleCMS marks doubles.
      const int n = cmsChannelsOf(cmsGetColorSpace(h));
      // RGB 0..1, inks in percent.
      const cmsUInt32Number format =
          space == cmsSigRgbData ? TYPE_RGB_DBL
          : n == 4               ? TYPE_CMYK_DBL
                                 : FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5 + n - 5) | CHANNELS_SH(n) | BYTES_SH(0);
      cmsHTRANSFORM t = cmsCreateTransform(h, format, labP, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
      ASSERT_NE(t, nullptr);
      // All channels get the same amount. Four inks at 30 percent add up to 120, well under the
      // limit of 300 that the charts use.
      std::vector<double> mid(static_cast<size_t>(n), space == cmsSigRgbData ? 0.5 : 30.0);
      cmsCIELab inside;
      cmsDoTransform(t, mid.data(), &inside, 1);
      cmsDeleteTransform(t);
      cmsCloseProfile(labP);
      // This colour was just computed from the profile's own device values, so the gamut table of
      // the same profile has to accept it.
      EXPECT_EQ(gamutAt(h, version, inside), 0) << inside.L << " " << inside.a << " " << inside.b;
      EXPECT_GT(gamutAt(h, version, {50, 120, 120}), 0);
      EXPECT_GT(gamutAt(h, version, {99, -100, 0}), 0);
    }
    if (cls == "nmcl") {
      // The colours as LittleCMS's named-colour transform gives them, which
      // decodes the tag's legacy Lab encoding in either version.
      cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
      cmsHTRANSFORM t =
          cmsCreateTransform(h, TYPE_NAMED_COLOR_INDEX, labP, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
      ASSERT_NE(t, nullptr);
      for (size_t i = 0; i < kNamedLabs.size(); ++i) {
        // The input is a 16-bit position in the list, so the order of the colours is checked along
        // with their values.
        const cmsUInt16Number index = static_cast<cmsUInt16Number>(i);
        cmsCIELab got{};
        cmsDoTransform(t, &index, &got, 1);
        // The legacy coding has steps of 1/256, about 0.004, for a* and b*, and finer ones for L*,
        // so rounding stays within 0.01.
        EXPECT_NEAR(got.L, kNamedLabs[i].L, 0.01) << i;
        EXPECT_NEAR(got.a, kNamedLabs[i].a, 0.01) << i;
        EXPECT_NEAR(got.b, kNamedLabs[i].b, 0.01) << i;
      }
      cmsDeleteTransform(t);
      cmsCloseProfile(labP);
    }
    if (isInkSpace(space)) {
      // The inks by the charts' names, CMYK first.
      const auto* table = static_cast<cmsNAMEDCOLORLIST*>(cmsReadTag(h, cmsSigColorantTableTag));
      ASSERT_NE(table, nullptr);
      const int n = cmsChannelsOf(static_cast<cmsColorSpaceSignature>(space));
      // The table needs one entry for each channel: 5 for CMYK+1 and 8 for CMYK+4.
      ASSERT_EQ(cmsNamedColorCount(table), static_cast<cmsUInt32Number>(n));
      const char* cmyk[] = {"Cyan", "Magenta", "Yellow", "Black"};
      for (int i = 0; i < n; ++i) {
        char name[cmsMAX_PATH] = {};
        cmsUInt16Number pcs[3];
        // Null is passed for the prefix, the suffix and the device values, which are not used
        // here. pcs receives the solid's Lab in 16-bit coding.
        ASSERT_TRUE(cmsNamedColorInfo(table, static_cast<cmsUInt32Number>(i), name, nullptr, nullptr, pcs, nullptr));
        if (i < 4)
          EXPECT_STREQ(name, cmyk[i]);
        else
          EXPECT_FALSE(std::string(name).empty());
        cmsCIELab l;
        // The coding has to match the version: 0xFF00 means L* 100 in version 2 but would decode
        // to about 99.6 by the version 4 rule.
        if (version == 2)
          cmsLabEncoded2FloatV2(&l, pcs);
        else
          cmsLabEncoded2Float(&l, pcs);
        EXPECT_LT(l.L, 99) << name << ": a solid is darker than the paper";
      }
      // rfind from position 0 looks at the start of the label alone, so the kind matches in both
      // versions.
      if (kind.name.rfind("CMYK+1 build", 0) == 0) {
        char name[cmsMAX_PATH] = {};
        cmsNamedColorInfo(table, 4, name, nullptr, nullptr, nullptr, nullptr);
        // Index 4 is the fifth ink, the first one after CMYK, and its name was handed to the
        // builder in extraInk.
        EXPECT_STREQ(name, "Orange");
      } else if (n > 4) {
        char name[cmsMAX_PATH] = {};
        cmsNamedColorInfo(table, 4, name, nullptr, nullptr, nullptr, nullptr);
        // The profiles made from solids name this ink by its position, counted from 1.
        EXPECT_STREQ(name, "Ink 5");
      }
    }
    // Closed after the last use of h, because the tags read above belong to the open profile. The
    // metadata check opens the file again through the engine.
    cmsCloseProfile(h);

    // The metadata, whichever tag holds it, reads back through the engine.
    if (!kind.metadata.empty()) {
      // The meta tag is of type dict, which belongs to version 4, so a version 2 profile has to
      // hold the pairs in some other tag.
      EXPECT_EQ(tags.count("meta"), version >= 4 ? 1u : 0u);
      int64_t err = -1;
      const Str file(path);
      const KvHandle profile = KvProfileFromPathCreate(file.h, &err);
      ASSERT_EQ(err, 0);
      const KvHandle map = KvProfileGetMetaDataMap(profile, &err);
      ASSERT_EQ(err, 0);
      for (const auto& [name, value] : kind.metadata) {
        const Str n(name);
        // The value has to come back exactly, with its line break, percent sign and non-ASCII
        // letters.
        EXPECT_EQ(take(KvNameValueMapGetValue(map, n.h, &err)), value) << name;
      }
      KvNameValueMapRelease(map);
      KvProfileRelease(profile);
    }
  }
}
