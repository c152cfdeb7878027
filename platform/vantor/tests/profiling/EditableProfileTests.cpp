// Editable profiles: XYZ tags read and set, saved with every other tag as
// it was.

#include "ProfilingFixtures.h"
#include "profiles/IccFile.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>

using namespace vantor::test;

namespace {

// Opens ICC profiles for editing, changes their XYZ tags through the C interface, saves them and
// compares the result with the source byte by byte. Editable holds the open profile for one scope,
// while xyzValues, setXyz and save wrap the calls and hand the error code to the caller. Edits are
// made on the open handle and reach a file at the save, so the order is open, set, save, then read
// the file back. Damaged files are refused at opening, and a refused edit must leave the saved
// bytes as they were.
constexpr uint32_t kWtptTag = 0x77747074, kLumiTag = 0x6C756D69, kDescTag = 0x64657363, kRXYZTag = 0x7258595A;

// Owns one editable profile and releases it at the end of the scope. Copying is disabled because
// two copies would release the same handle. The constructor fails no test by itself: callers look
// at error, and h is 0 when a damaged file is refused.
struct Editable {
  explicit Editable(const std::string& path) {
    Str p(path);
    h = KvEditableICCProfileFromPathCreate(p.h, &error);
  }
  ~Editable() { KvEditableICCProfileRelease(h); }
  Editable(const Editable&) = delete;
  Editable& operator=(const Editable&) = delete;
  KvHandle h = 0;
  // Set before the constructor body runs, so a create call that wrote no code would leave -1 and
  // not pass for success.
  int64_t error = -1;
};

// Returns one set of coordinates for each value in the tag, in the order of the tag. A missing tag
// and one of another type both give an empty result, so callers need err to tell them apart.
std::vector<std::vector<double>> xyzValues(KvHandle profile, uint32_t sig, int64_t& err) {
  int32_t count = 0;
  const KvHandle* colors = KvEditableICCProfileGetXYZTagValues(profile, sig, &count, &err);
  std::vector<std::vector<double>> out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back(coordinates(colors[i]));
  KvReleaseChart(colors, count);
  return out;
}

// Writes a single value to the tag. The colour is released right after the call and before any
// save, so the profile has to keep the numbers and not the handle.
bool setXyz(KvHandle profile, uint32_t sig, std::vector<double> xyz, int64_t& err) {
  const KvHandle c = color(KV_CS_XYZ, xyz);
  const bool ok = KvEditableICCProfileSetXYZTagValues(profile, sig, &c, 1, &err) != 0;
  KvColorRelease(c);
  return ok;
}

bool save(KvHandle profile, const std::string& path, int64_t& err) {
  Str p(path);
  return KvEditableICCProfileSaveToPath(profile, p.h, &err) != 0;
}

// Every tag but `changed` has the same bytes; the header too, but for its
// size and profile id.
void expectOnlyTagChanged(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, uint32_t changed) {
  // The comparisons below read the new file up to byte 128, so a shorter one has to end the
  // function here.
  ASSERT_GE(after.size(), 128u);
  // The size is in bytes 0 to 3 and the profile ID in 84 to 99, which leaves the ranges 4 to 83
  // and 100 to 127 to compare.
  EXPECT_TRUE(std::equal(before.begin() + 4, before.begin() + 84, after.begin() + 4));
  EXPECT_TRUE(std::equal(before.begin() + 100, before.begin() + 128, after.begin() + 100));
  const auto tags = tagSignatures(before);
  // With no tags the loop below would pass without having compared anything.
  ASSERT_FALSE(tags.empty());
  for (uint32_t sig : tags) {
    if (sig == changed)
      continue;
    EXPECT_EQ(rawTag(before, sig), rawTag(after, sig)) << std::hex << sig;
  }
  // The edited tag has to differ, or a save that lost the edit would pass as well.
  EXPECT_NE(rawTag(before, changed), rawTag(after, changed));
}

} // namespace

TEST(EditableProfile, WhitePointChangeLeavesEveryOtherTagByteIdentical) {
  const std::string dir = tempFolder("edit");
  // Profiles with many tags: a display profile (shared curve data) and the
  // engine's CMYK profile with its big tables.
  for (const std::string& source : {resourceProfile("Korvel_LinearProfile.icc"), resourceProfile("CMYK-Profile.icc"),
                                    resourceProfile("CMYK_3-Profile.icc")}) {
    SCOPED_TRACE(source);
    const std::vector<uint8_t> before = fileBytes(source);
    Editable e(source);
    ASSERT_EQ(e.error, 0);
    int64_t err = -1;
    const auto white = xyzValues(e.h, kWtptTag, err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(white.size(), 1u);
    ASSERT_TRUE(setXyz(e.h, kWtptTag, {90.0, 95.0, 80.0}, err));
    const std::string out = dir + "/edited.icc";
    ASSERT_TRUE(save(e.h, out, err));
    EXPECT_EQ(err, 0);
    const std::vector<uint8_t> after = fileBytes(out);
    expectOnlyTagChanged(before, after, kWtptTag);

    // The new white reads back, through the engine and through LittleCMS.
    Editable again(out);
    const auto w = xyzValues(again.h, kWtptTag, err);
    ASSERT_EQ(w.size(), 1u);
    // The tag stores steps of 1/65536 on a scale where 1 stands for 100 here. One step is
    // therefore about 0.0015, and rounding to the nearest errs by less than 0.0008, which is
    // within the tolerance.
    EXPECT_NEAR(w[0][0], 90.0, 1e-3);
    EXPECT_NEAR(w[0][1], 95.0, 1e-3);
    EXPECT_NEAR(w[0][2], 80.0, 1e-3);
    cmsHPROFILE h = cmsOpenProfileFromMem(after.data(), static_cast<cmsUInt32Number>(after.size()));
    ASSERT_NE(h, nullptr);
    const auto* read = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
    ASSERT_NE(read, nullptr);
    // LittleCMS returns the stored number, so the 95 set above is 0.95 here.
    EXPECT_NEAR(read->Y, 0.95, 1e-4);
    cmsCloseProfile(h);
    // Tags that shared their data still do.
    const vantor::IccFile original = vantor::parseIccFile(before), edited = vantor::parseIccFile(after);
    for (const auto& a : original.tags) {
      for (const auto& b : original.tags) {
        // Equal offsets mean that two signatures point at one block of data. The order of the
        // signatures picks each pair once and leaves out a tag paired with itself.
        if (a.signature < b.signature && a.offset == b.offset) {
          EXPECT_EQ(edited.find(a.signature)->offset, edited.find(b.signature)->offset);
        }
      }
    }
    // The source file is as it was.
    EXPECT_EQ(fileBytes(source), before);
  }
}

TEST(EditableProfile, SaveWithoutChangesWritesTheSameBytes) {
  const std::string dir = tempFolder("edit");
  const std::string source = resourceProfile("sRGB-Profile.icc");
  Editable e(source);
  int64_t err = -1;
  ASSERT_TRUE(save(e.h, dir + "/same.icc", err));
  // The whole file is compared, with the size and profile ID that expectOnlyTagChanged leaves out.
  EXPECT_EQ(fileBytes(dir + "/same.icc"), fileBytes(source));
}

TEST(EditableProfile, SavingOverItselfIsAtomic) {
  const std::string dir = tempFolder("edit");
  const std::string path = dir + "/display.icc";
  // Works on a copy, because the save below writes over the file the profile was opened from.
  writeBytes(path, fileBytes(resourceProfile("Korvel_LinearProfile.icc")));
  const std::vector<uint8_t> before = fileBytes(path);
  Editable e(path);
  int64_t err = -1;
  ASSERT_TRUE(setXyz(e.h, kWtptTag, {95.05, 100, 108.9}, err));
  ASSERT_TRUE(save(e.h, path, err));
  expectOnlyTagChanged(before, fileBytes(path), kWtptTag);
  // Hidden files are listed too, so a temporary file left beside the profile would show.
  EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden), QStringList{"display.icc"});
  // A folder that does not exist: an error and no file.
  EXPECT_FALSE(save(e.h, dir + "/no/such/folder.icc", err));
  EXPECT_EQ(err, KV_ERR_FILE_CREATE);
}

TEST(EditableProfile, AddsAnXyzTagItDidNotHave) {
  const std::string dir = tempFolder("edit");
  const std::string source = resourceProfile("Korvel_LinearProfile.icc");
  Editable e(source);
  int64_t err = -1;
  EXPECT_TRUE(xyzValues(e.h, kLumiTag, err).empty());
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  // Values go in at 100 times what the tag stores, as with the white point: 12000 is stored as
  // 120, which KvProfileGetWhiteXYZ gives back below.
  ASSERT_TRUE(setXyz(e.h, kLumiTag, {0, 12000, 0}, err));
  const std::string out = dir + "/lumi.icc";
  ASSERT_TRUE(save(e.h, out, err));
  const std::vector<uint8_t> before = fileBytes(source), after = fileBytes(out);
  // Goes through the old file's tags, since the new file has one more. The added tag may move the
  // others but must not change their bytes.
  for (uint32_t sig : tagSignatures(before))
    EXPECT_EQ(rawTag(before, sig), rawTag(after, sig)) << std::hex << sig;
  Str p(out);
  double X = 0, Y = 0, Z = 0;
  ASSERT_EQ(KvProfileGetWhiteXYZ(p.h, &X, &Y, &Z, &err), 1);
  EXPECT_NEAR(Y, 120, 1e-3);
}

TEST(EditableProfile, SeveralValuesInOneTag) {
  const std::string dir = tempFolder("edit");
  Editable e(resourceProfile("Korvel_LinearProfile.icc"));
  int64_t err = -1;
  std::vector<KvHandle> colors = {color(KV_CS_XYZ, {10, 20, 30}), color(KV_CS_XYZ, {40, 50, 60})};
  ASSERT_EQ(KvEditableICCProfileSetXYZTagValues(e.h, 0x6B767878 /* 'kvxx' */, colors.data(), 2, &err), 1);
  KvReleaseChart(colors.data(), 2);
  const auto v = xyzValues(e.h, 0x6B767878, err);
  ASSERT_EQ(v.size(), 2u);
  // The second value's Z is 60, so both values were kept and in the order given.
  EXPECT_NEAR(v[1][2], 60, 1e-3);
}

TEST(EditableProfile, BadInputChangesNothing) {
  const std::string dir = tempFolder("edit");
  const std::string source = resourceProfile("Korvel_LinearProfile.icc");
  Editable e(source);
  int64_t err = -1;
  // A tag of another type is neither read nor replaced as XYZ.
  EXPECT_TRUE(xyzValues(e.h, kDescTag, err).empty());
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_FALSE(setXyz(e.h, kDescTag, {1, 2, 3}, err));
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // Not XYZ colours, no colours, too many, a released colour.
  const KvHandle labColor = lab(50, 0, 0);
  EXPECT_EQ(KvEditableICCProfileSetXYZTagValues(e.h, kRXYZTag, &labColor, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_EQ(KvEditableICCProfileSetXYZTagValues(e.h, kRXYZTag, &labColor, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvEditableICCProfileSetXYZTagValues(e.h, kRXYZTag, nullptr, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  KvColorRelease(labColor);
  // The variable still holds the number of the released colour, which must no longer resolve to
  // anything.
  EXPECT_EQ(KvEditableICCProfileSetXYZTagValues(e.h, kRXYZTag, &labColor, 1, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // A value beyond what the tag can hold.
  EXPECT_FALSE(setXyz(e.h, kRXYZTag, {1e9, 0, 0}, err));
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  // One save follows all the refused edits, so equal bytes show that none of them left a partial
  // change in the open profile.
  ASSERT_TRUE(save(e.h, dir + "/unchanged.icc", err));
  EXPECT_EQ(fileBytes(dir + "/unchanged.icc"), fileBytes(source));

  // Starts at 5 so that the 0 checked below must come from the failed call.
  int32_t count = 5;
  EXPECT_EQ(KvEditableICCProfileGetXYZTagValues(labColor, kWtptTag, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(count, 0);
  Str out(dir + "/x.icc");
  // The profile's own handle is passed as the path: a valid handle, but not a string.
  EXPECT_EQ(KvEditableICCProfileSaveToPath(e.h, e.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
}

TEST(EditableProfile, DamagedFilesAreRefused) {
  const std::string dir = tempFolder("edit");
  const std::vector<uint8_t> good = fileBytes(resourceProfile("Korvel_LinearProfile.icc"));
  struct Damage {
    const char* what;
    // The lambdas below capture nothing, so they convert to a plain function pointer.
    void (*apply)(std::vector<uint8_t>&);
  };
  // The damages follow the ICC layout: file size at 0, signature at 36, tag count at 128, then
  // entries of 12 bytes with signature, offset and size. 128 + 4 + 4 is therefore the offset of
  // the first tag. 100 bytes are fewer than the 128 of a header, and the last case claims 4 bytes
  // more than the file has.
  const Damage damages[] = {
      {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
      {"header only", [](std::vector<uint8_t>& b) { b.resize(100); }},
      {"no signature", [](std::vector<uint8_t>& b) { b[36] = 'x'; }},
      {"tag beyond the end", [](std::vector<uint8_t>& b) { vantor::writeU32(b.data() + 128 + 4 + 4, 0x7fffff00); }},
      {"huge tag count", [](std::vector<uint8_t>& b) { vantor::writeU32(b.data() + 128, 0x10000000); }},
      {"size too large", [](std::vector<uint8_t>& b) { vantor::writeU32(b.data(), static_cast<uint32_t>(b.size() + 4)); }},
  };
  for (const Damage& d : damages) {
    // Each case starts from the good bytes, so the damages do not add up.
    std::vector<uint8_t> bytes = good;
    d.apply(bytes);
    writeBytes(dir + "/bad.icc", bytes);
    Editable e(dir + "/bad.icc");
    EXPECT_EQ(e.h, 0) << d.what;
    EXPECT_EQ(e.error, KV_ERR_NOT_VALID_ICC) << d.what;
  }
  Editable missing(dir + "/none.icc");
  // A file that cannot be opened gives another code than one with bad contents.
  EXPECT_EQ(missing.error, KV_ERR_FILE_OPEN);
}
