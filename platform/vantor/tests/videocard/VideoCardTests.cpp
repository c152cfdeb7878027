// Video-card curves of display profiles, loading them into the video card
// (offscreen: the virtual monitor) and installing display profiles.

#include "VideoCardFixtures.h"
#include "ExportedFunctions.h"

#include "Screens.h"
#include "VideoCardRamps.h"
#include "core/Handles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <random>

using namespace vantor::test;

namespace {

// The defaults are sentinels: error and count start at -1 and the 768 values at 0xABCD, so a test
// can tell a call that wrote nothing from one that wrote zeros.
struct Extracted {
  uint8_t ok = 0;
  int64_t error = -1;
  int32_t count = -1;
  std::vector<uint16_t> values = std::vector<uint16_t>(768, 0xABCD);
};

// `display` picks which of the two exports is called. Without a buffer the export gets a null
// pointer, so `values` keeps its 0xABCD fill and just the count and the error carry an answer.
Extracted extract(const std::string& path, bool display, bool withBuffer = true) {
  Str p(path);
  Extracted e;
  e.ok = display ? KvProfileExtractDisplayLutData(p.h, withBuffer ? e.values.data() : nullptr, &e.count, &e.error)
                 : KvProfileExtractLutData(p.h, withBuffer ? e.values.data() : nullptr, &e.count, &e.error);
  return e;
}

// Returns the error code, after checking that the return value agrees with it: 1 exactly when the
// error is 0. Because `err` starts at -1, a call that never sets it cannot pass for a success.
int64_t install(const std::string& path, int32_t index) {
  Str p(path);
  int64_t err = -1;
  const uint8_t ok = KvInstallActivateDisplayProfile(p.h, index, &err);
  EXPECT_EQ(ok, err == 0 ? 1 : 0);
  return err;
}

// An empty vector stands for a null pointer. `count` is handed on as given, not taken from the
// vector, so a test can announce 1024 values while holding 768; the engine has to refuse such a
// count before it reads the buffer.
int64_t setLuts(int32_t index, const std::vector<uint16_t>& v, int32_t count) {
  int64_t err = -1;
  const uint8_t ok = KvSetLUTs(index, v.empty() ? nullptr : v.data(), count, &err);
  EXPECT_EQ(ok, err == 0 ? 1 : 0);
  return err;
}

class VideoCard : public ::testing::Test {
 protected:
  // The monitors are reset before each test, since ramps loaded by one test would otherwise show
  // up in the next. A failed assertion here keeps the test body from running.
  void SetUp() override { ASSERT_EQ(monitors().call(VDT_FN(VmReset)), VM_OK); }
  std::string dir = tempFolder("vcard");
};

} // namespace

TEST_F(VideoCard, TableAndFormulaCurvesAsLittleCmsReadsThem) {
  const std::vector<uint8_t> table = saved(profileWithVcgt({1.8, 2.2, 0.6}));
  writeBytes(dir + "/table.icc", table);
  const std::vector<uint16_t> reference = lcmsVcgt(table);
  ASSERT_EQ(reference.size(), 768u);
  // This profile has no display curves of its own, so both exports have to answer with the same
  // 'vcgt'.
  for (const bool display : {false, true}) {
    const Extracted e = extract(dir + "/table.icc", display);
    ASSERT_EQ(e.error, 0);
    EXPECT_EQ(e.ok, 1);
    EXPECT_EQ(e.count, 768);
    // The 768 values are three channels of 256 entries; a difference of one step in 65535 is
    // allowed for rounding.
    for (size_t i = 0; i < 768; ++i)
      ASSERT_NEAR(e.values[i], reference[i], 1) << i;
  }
  // A formula 'vcgt': gamma 2.0 from 0.1 to 0.9 on red, 1.0 from 0 to 1 on
  // green and blue (s15Fixed16 numbers).
  auto fixed = [](double v, std::vector<uint8_t>& b) {
    // Scales to 16 fractional bits: 2.0 becomes 131072, written below as 00 02 00 00, and 0.1
    // becomes 6554, written as 00 00 19 9A. The bytes go out highest first, as ICC files store
    // numbers.
    const auto n = static_cast<uint32_t>(std::lround(v * 65536.0));
    for (int s = 24; s >= 0; s -= 8)
      b.push_back(static_cast<uint8_t>(n >> s));
  };
  // The tag type signature, four reserved zero bytes and the big-endian type 1 for a formula. The
  // nine numbers that follow bring the tag to 12 + 36 = 48 bytes.
  std::vector<uint8_t> formula = {'v', 'c', 'g', 't', 0, 0, 0, 0, 0, 0, 0, 1};
  // Each channel takes three numbers in the order gamma, minimum, maximum.
  for (const double v : {2.0, 0.1, 0.9, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0})
    fixed(v, formula);
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  cmsWriteRawTag(h, cmsSigVcgtTag, formula.data(), static_cast<cmsUInt32Number>(formula.size()));
  const std::vector<uint8_t> file = saved(h);
  writeBytes(dir + "/formula.icc", file);
  const Extracted e = extract(dir + "/formula.icc", false);
  ASSERT_EQ(e.error, 0);
  const std::vector<uint16_t> reference2 = lcmsVcgt(file);
  ASSERT_EQ(reference2.size(), 768u);
  for (size_t i = 0; i < 768; ++i)
    ASSERT_NEAR(e.values[i], reference2[i], 2) << i;
  // Checks the formula without Little CMS. Red fills the first 256 values, so index 128 is its
  // middle entry: (128/255)² is about 0.252, times 0.8 plus 0.1 gives about 0.3016, which is near
  // 19764 of 65535.
  EXPECT_NEAR(e.values[128], std::lround((0.1 + 0.8 * std::pow(128 / 255.0, 2.0)) * 65535), 1);
  // Only the count.
  const Extracted countOnly = extract(dir + "/table.icc", false, false);
  EXPECT_EQ(countOnly.error, 0);
  EXPECT_EQ(countOnly.count, 768);
}

TEST_F(VideoCard, HardwareCalibratedProfileKeepsTheDisplaysCurvesApart) {
  // Linear 'vcgt' for the video card, the display's own curves in 'kvlc'.
  const std::vector<uint16_t> own = gammaCurves({1.1, 0.9, 1.3});
  cmsHPROFILE h = profileWithVcgt({1.0, 1.0, 1.0});
  const std::vector<uint8_t> raw = vcgtTableBytes(own);
  cmsWriteRawTag(h, static_cast<cmsTagSignature>(kHardwareCurvesSig), raw.data(), static_cast<cmsUInt32Number>(raw.size()));
  writeBytes(dir + "/hw.icc", saved(h));
  // With both tags present, the video-card reader has to take 'vcgt' and the display reader the
  // private tag. The two sets of curves differ, so mixing up the tags would fail one of the
  // comparisons.
  const Extracted card = extract(dir + "/hw.icc", false);
  ASSERT_EQ(card.error, 0);
  EXPECT_EQ(card.values, identityRamps());
  const Extracted display = extract(dir + "/hw.icc", true);
  ASSERT_EQ(display.error, 0);
  EXPECT_EQ(display.values, own);
  // Only the private tag: both readers take it.
  h = cmsCreate_sRGBProfile();
  cmsWriteRawTag(h, static_cast<cmsTagSignature>(kHardwareCurvesSig), raw.data(), static_cast<cmsUInt32Number>(raw.size()));
  writeBytes(dir + "/only.icc", saved(h));
  EXPECT_EQ(extract(dir + "/only.icc", false).values, own);
  EXPECT_EQ(extract(dir + "/only.icc", true).values, own);
}

TEST_F(VideoCard, BadProfilesGiveACodeAndLeaveTheBufferAlone) {
  writeBytes(dir + "/none.icc", saved(cmsCreate_sRGBProfile()));
  writeBytes(dir + "/text.icc", std::vector<uint8_t>(400, 'x'));
  // Writes an sRGB profile whose 'vcgt' holds the given bytes and returns its path, so the rows of
  // the table below create their files while the table is being initialised.
  auto withRaw = [&](const char* name, std::vector<uint8_t> raw) {
    cmsHPROFILE h = cmsCreate_sRGBProfile();
    cmsWriteRawTag(h, cmsSigVcgtTag, raw.data(), static_cast<cmsUInt32Number>(raw.size()));
    writeBytes(dir + "/" + name, saved(h));
    return dir + "/" + name;
  };
  std::vector<uint8_t> shortTable = vcgtTableBytes(gammaCurves({2, 2, 2}));
  // One byte less than the header announces, which catches a reader that trusts the announced
  // size.
  shortTable.resize(shortTable.size() - 1);
  std::vector<uint8_t> twoChannels = vcgtTableBytes(gammaCurves({2, 2, 2}));
  // Byte 13 is the low byte of the 16-bit channel count, which now says 2 instead of 3.
  twoChannels[13] = 2;
  std::vector<uint8_t> badType = vcgtTableBytes(gammaCurves({2, 2, 2}));
  // Byte 11 is the low byte of the 32-bit curve type; 0 is a table and 1 a formula, so 7 is
  // neither.
  badType[11] = 7;
  std::vector<uint8_t> wrongSignature = vcgtTableBytes(gammaCurves({2, 2, 2}));
  wrongSignature[0] = 'x';
  // The two readers report unreadable or absent curves under different codes, but share the codes
  // for a file that is no profile or cannot be opened.
  const struct {
    std::string path;
    int64_t lut, display;
  } table[] = {
      {dir + "/none.icc", KV_ERR_GET_LUTS, KV_ERR_GET_DISPLAY_LUTS},
      {withRaw("short.icc", shortTable), KV_ERR_GET_LUTS, KV_ERR_GET_DISPLAY_LUTS},
      {withRaw("channels.icc", twoChannels), KV_ERR_GET_LUTS, KV_ERR_GET_DISPLAY_LUTS},
      {withRaw("type.icc", badType), KV_ERR_GET_LUTS, KV_ERR_GET_DISPLAY_LUTS},
      {withRaw("signature.icc", wrongSignature), KV_ERR_GET_LUTS, KV_ERR_GET_DISPLAY_LUTS},
      {withRaw("formula.icc", {'v', 'c', 'g', 't', 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}), KV_ERR_GET_LUTS,
       KV_ERR_GET_DISPLAY_LUTS},
      {dir + "/text.icc", KV_ERR_NOT_VALID_ICC, KV_ERR_NOT_VALID_ICC},
      {dir + "/missing.icc", KV_ERR_FILE_OPEN, KV_ERR_FILE_OPEN},
  };
  for (const auto& row : table)
    for (const bool display : {false, true}) {
      const Extracted e = extract(row.path, display);
      EXPECT_EQ(e.error, display ? row.display : row.lut) << row.path << " " << display;
      EXPECT_EQ(e.ok, 0);
      EXPECT_EQ(e.count, -1);
      EXPECT_EQ(e.values, std::vector<uint16_t>(768, 0xABCD));
    }
  int64_t err = 0;
  // Both the handle and the count pointer are bad here, and the pointer error is the one expected:
  // that check comes before the handle lookup. The next call passes a valid count and so reaches
  // the handle error.
  EXPECT_EQ(KvProfileExtractLutData(987654, nullptr, nullptr, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  int32_t count = 0;
  EXPECT_EQ(KvProfileExtractLutData(987654, nullptr, &count, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST_F(VideoCard, DamagedFilesGiveAnErrorOrFullCurves) {
  // Seeded mutations of a profile with curves: every answer is an error
  // that writes nothing, or 768 values.
  const std::vector<uint8_t> original = saved(profileWithVcgt({2.2, 1.8, 2.4}));
  // The fixed seed gives the same mutations on every run, so a failing round can be repeated.
  std::mt19937 random(20261219);
  const std::string path = dir + "/fuzz.icc";
  // Counted before the loop and compared after it: a string handle left behind on an error path
  // would raise the number.
  const size_t strings = vantor::handles().count(vantor::Kind::String);
  int answered = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = original;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      // Half the edits land in the curves (the last tag written), the rest anywhere.
      const size_t tail = std::min<size_t>(bytes.size(), 1560);
      // For a file of 2000 bytes the first branch picks an index from 440 to 1999. The buffer
      // never becomes empty, because truncation keeps `at + 1` bytes, so neither modulo divides by
      // zero.
      const size_t at = random() % 2 ? bytes.size() - 1 - random() % tail : random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes.resize(at + 1); break;
        default: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
      }
    }
    writeBytes(path, bytes);
    // Even rounds use the video-card reader, odd rounds the display reader.
    const Extracted e = extract(path, round % 2 == 1);
    if (e.error == 0) {
      ++answered;
      EXPECT_EQ(e.count, 768);
    } else {
      EXPECT_EQ(e.ok, 0);
      EXPECT_EQ(e.values, std::vector<uint16_t>(768, 0xABCD));
    }
  }
  // Guards against an empty success: if every mutated file were refused, the check on full curves
  // would never have run.
  EXPECT_GT(answered, 0);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::String), strings);
}

TEST_F(VideoCard, OffscreenTheVirtualMonitorTakesTheCurves) {
  // An X display in the environment does not make the offscreen platform X11.
  ::setenv("DISPLAY", ":0", 1);
  EXPECT_FALSE(vdt::desktop::VideoCardRamps::onX11());
  const std::vector<uint16_t> curves = gammaCurves({1 / 1.1, 1.0, 1.2});
  EXPECT_EQ(setLuts(0, curves, 768), 0);
  EXPECT_EQ(monitorRamps(0), curves);
  // Bad input changes nothing.
  const std::vector<uint16_t> other = gammaCurves({2, 2, 2});
  // Each row breaks one argument: the count, the buffer or the index. Index 1 is out of range
  // because the test runs with a single monitor.
  const struct {
    int32_t index, count;
    bool values;
    int64_t code;
  } table[] = {{0, 767, true, KV_ERR_BAD_PARAMETER}, {0, 1024, true, KV_ERR_BAD_PARAMETER},
               {0, 768, false, KV_ERR_INVALID_PTR},  {1, 768, true, KV_ERR_OUT_OF_RANGE},
               {-1, 768, true, KV_ERR_OUT_OF_RANGE}};
  for (const auto& row : table)
    EXPECT_EQ(setLuts(row.index, row.values ? other : std::vector<uint16_t>{}, row.count), row.code) << row.index;
  EXPECT_EQ(monitorRamps(0), curves);
}

TEST_F(VideoCard, InstallWritesTheScreensFileAndLoadsItsCurves) {
  const std::vector<uint8_t> bytes = saved(profileWithVcgt({1.2, 1.0, 0.8}));
  writeBytes(dir + "/new.icc", bytes);
  const auto screens = vdt::desktop::screens();
  ASSERT_FALSE(screens.isEmpty());
  const std::string target = vdt::desktop::screenProfilePath(screens[0].name).toStdString();
  EXPECT_EQ(install(dir + "/new.icc", 0), 0);
  // The profile is installed byte for byte, not rewritten.
  EXPECT_EQ(fileBytes(target), bytes);
  EXPECT_EQ(monitorRamps(0), lcmsVcgt(bytes));
  // The display's profile is the installed file.
  int64_t err = -1;
  EXPECT_EQ(take(KvDisplayProfileGetPathWithMonitorIndex(0, &err)), target);
  EXPECT_EQ(err, 0);
  // The built-in linear profile has no curves: the video card goes linear.
  EXPECT_EQ(install(resourceProfile("Korvel_LinearProfile.icc"), 0), 0);
  EXPECT_EQ(fileBytes(target), fileBytes(resourceProfile("Korvel_LinearProfile.icc")));
  EXPECT_EQ(monitorRamps(0), identityRamps());
  // Installing the installed file itself.
  EXPECT_EQ(install(target, 0), 0);
  EXPECT_EQ(fileBytes(target), fileBytes(resourceProfile("Korvel_LinearProfile.icc")));
}

TEST_F(VideoCard, InstallRefusesBadInputAndChangesNothing) {
  writeBytes(dir + "/curves.icc", saved(profileWithVcgt({1.3, 1.3, 1.3})));
  // Puts a known state in place first; its gamma of 1.3 differs from the 2 of the profiles refused
  // below, so a partial install would be noticed.
  ASSERT_EQ(install(dir + "/curves.icc", 0), 0);
  const std::string target = vdt::desktop::screens()[0].profilePath.toStdString();
  const std::vector<uint8_t> installed = fileBytes(target);
  const std::vector<uint16_t> ramps = monitorRamps(0);
  writeBytes(dir + "/lab.icc", saved(cmsCreateLab4Profile(nullptr)));
  writeBytes(dir + "/text.icc", std::vector<uint8_t>(400, 'x'));
  std::vector<uint8_t> damagedCurves = vcgtTableBytes(gammaCurves({2, 2, 2}));
  // The tag is present but cut off. That has to fail the install, unlike a profile without curves,
  // which installs and sets linear ramps.
  damagedCurves.resize(100);
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  cmsWriteRawTag(h, cmsSigVcgtTag, damagedCurves.data(), static_cast<cmsUInt32Number>(damagedCurves.size()));
  writeBytes(dir + "/damaged.icc", saved(h));
  writeBytes(dir + "/fine.icc", saved(profileWithVcgt({2, 2, 2})));
  const struct {
    std::string path;
    int32_t index;
    int64_t code;
  } table[] = {
      {dir + "/lab.icc", 0, KV_ERR_NOT_VALID_ICC},       // an abstract profile, no 'mntr'
      {dir + "/text.icc", 0, KV_ERR_NOT_VALID_ICC},      // no ICC profile
      {dir + "/missing.icc", 0, KV_ERR_INSTALL_PROFILE},
      {dir + "/damaged.icc", 0, KV_ERR_INSTALL_PROFILE},
      {dir + "/fine.icc", 1, KV_ERR_OUT_OF_RANGE},
      {dir + "/fine.icc", -1, KV_ERR_OUT_OF_RANGE},
  };
  // After every refusal both the file and the ramps are compared, since an install changes the two
  // separately.
  for (const auto& row : table) {
    EXPECT_EQ(install(row.path, row.index), row.code) << row.path;
    EXPECT_EQ(fileBytes(target), installed);
    EXPECT_EQ(monitorRamps(0), ramps);
  }
  int64_t err = 0;
  // A handle that names no string fails before any profile is looked at.
  EXPECT_EQ(KvInstallActivateDisplayProfile(424242, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST_F(VideoCard, ScreensWithoutEdidAreKnownByTheirVirtualMonitor) {
  const struct {
    const char* model;
    const char* maker;
    const char* serial;
    const char* hardwareId;
    uint8_t apple;
  } table[] = {
      {"Calibrating Panel", "Korvel Virtual", "KVC00001", "Korvel Virtual Calibrating Panel", 0},
      {"Built-in Panel", "Apple", "KVB00001", "Apple Built-in Panel", 1},
      // "Ideal" says nothing of itself: the screen stays as it reports, and
      // its id is the model standing behind it.
      {"Ideal", "", "", "Ideal", 0},
  };
  for (const auto& row : table) {
    ::setenv("VIRTUALMONITOR", row.model, 1);
    // The reset follows the change of the environment variable, so that the virtual monitor comes
    // up as the model of this row.
    ASSERT_EQ(monitors().call(VDT_FN(VmReset)), VM_OK);
    int32_t count = 0;
    int64_t err = -1;
    const KvHandle* list = KvGetDisplayList(&count, &err);
    ASSERT_EQ(err, 0);
    ASSERT_GE(count, 1);
    EXPECT_EQ(take(KvDisplayInfoGetManufacturerId(list[0], &err)), row.maker) << row.model;
    EXPECT_EQ(take(KvDisplayInfoGetSerialNumberCopy(list[0], &err)), row.serial) << row.model;
    // The id is maker, space and model: "Apple" and "Built-in Panel" give "Apple Built-in Panel".
    // With no maker it is the model alone, without a leading space.
    EXPECT_EQ(take(KvDisplayInfoGetDisplayHardwareId(list[0], &err)), row.hardwareId) << row.model;
    EXPECT_EQ(KvDisplayInfoGetIsAppleDisplay(list[0], &err), row.apple) << row.model;
    // The list is given back with the count it came with, once per row and after the last use of
    // its handles.
    KvDisplayInfoListRelease(list, count);
  }
  ::unsetenv("VIRTUALMONITOR");
}
