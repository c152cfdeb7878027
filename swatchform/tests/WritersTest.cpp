// Failed writes: nothing reported as written that was not, and no
// half-written file left behind.
#include "SwatchformTestSupport.h"
#include "UmaskProbe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace sf_test;
using vdt::test::fileMode;
using vdt::test::ScopedUmask;
using vdt::test::umaskChanges;

namespace {

// A palette big enough that its files cross the stream's buffer several
// times, so failures show up in the middle of the writing as well as at the
// close.
Palette bigPalette(int32_t space) {
  Palette p(ACPaletteCreate());
  ACPaletteSetPrefix(p.get(), str(std::string(3000, 'p')).get());
  ACPaletteSetPostfix(p.get(), str(std::string(3000, 'q')).get());
  const std::vector<double> coords(space == kACColorSpaceCMYK ? 4 : 3, 0.5);
  for (int i = 0; i < 300; ++i) {
    Color c = makeColor(space, coords, "Colour number " + std::to_string(i));
    ACPaletteAddColor(p.get(), c.get());
  }
  return p;
}

// Limits the size of files this process writes; a write beyond it fails with
// EFBIG, as a full disk would fail it.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

class Writers : public ::testing::TestWithParam<Format> {};

TEST_P(Writers, WriteThatCannotCompleteFailsAndLeavesNoFile) {
  const Format format = GetParam();
  Palette p = bigPalette(kACColorSpaceRGB);
  const Bytes whole = writeToBytes(p.get(), format);
  ASSERT_GT(whole.size(), 15000u);
  const std::string folder = tempFolder();
  for (size_t cut : {0ul, 7ul, 100ul, 3000ul, 4096ul, 6100ul, 9000ul, whole.size() / 2, whole.size() - 8,
                     whole.size() - 1}) {
    const std::string path = folder + "/cut" + std::to_string(cut);
    ::testing::internal::CaptureStdout();
    int32_t result;
    {
      FileSizeLimit limit(cut);
      result = writePalette(p.get(), format, path);
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << formatName(format) << " cut at " << cut;
    EXPECT_FALSE(fileExists(path)) << formatName(format) << " cut at " << cut;
    if (format == Format::ACO) {
      EXPECT_NE(printed.find("err:27"), std::string::npos) << printed;  // EFBIG
    } else {
      EXPECT_EQ(printed, "");
    }
  }
  // The same name as the first file, since a book's title is its file name.
  const std::string exact =
      folder + (format == Format::ACO ? "/Book.aco" : format == Format::ACB ? "/Book.acb" : "/Book.ase");
  {
    FileSizeLimit limit(whole.size());
    EXPECT_EQ(writePalette(p.get(), format, exact), 1);
  }
  EXPECT_EQ(readFile(exact), whole);
}

TEST_P(Writers, PathInAMissingFolderFailsWithoutCreatingAnything) {
  Color c = makeColor(kACColorSpaceRGB, {1, 0, 0}, "Red");
  const std::string folder = tempFolder() + "/missing";
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(writePalette(makePalette({c.get()}).get(), GetParam(), folder + "/x"), 0);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(fileExists(folder));
  if (GetParam() == Format::ACO) {
    EXPECT_EQ(printed, "ACPalette ACPaletteWriteSwatchformBookToFile error creating file, err:2\n");
  } else {
    EXPECT_EQ(printed, "");
  }
}

TEST_P(Writers, FullDeviceFailsAndTheDeviceIsNeverRemoved) {
  struct stat before;
  ASSERT_EQ(::stat("/dev/full", &before), 0);
  Palette p = bigPalette(kACColorSpaceCMYK);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(writePalette(p.get(), GetParam(), "/dev/full"), 0);
  ::testing::internal::GetCapturedStdout();
  struct stat after;
  ASSERT_EQ(::stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  // A small file fails only when the buffer reaches the device at the close.
  Color c = makeColor(kACColorSpaceRGB, {1, 0, 0}, "Red");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(writePalette(makePalette({c.get()}).get(), GetParam(), "/dev/full"), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::stat("/dev/full", &after), 0);
}

TEST_P(Writers, SuccessfulWriteReplacesAnExistingFile) {
  const std::string path = tempFolder() + "/replace";
  writeFile(path, Bytes(100000, 0xAB));
  Palette empty(ACPaletteCreate());
  EXPECT_EQ(writePalette(empty.get(), GetParam(), path), 1);
  EXPECT_LT(readFile(path).size(), 400u);
}

TEST_P(Writers, FailedWriteOverAnExistingFileKeepsItWhole) {
  const Format format = GetParam();
  Palette p = bigPalette(kACColorSpaceRGB);
  const Bytes whole = writeToBytes(p.get(), format);
  const std::string folder = tempFolder();
  const std::string path = folder + "/Keep";
  const Bytes old = {'o', 'l', 'd', ' ', 'p', 'a', 'l', 'e', 't', 't', 'e'};
  writeFile(path, old);
  ::testing::internal::CaptureStdout();
  int32_t result;
  {
    FileSizeLimit limit(whole.size() / 2);
    result = writePalette(p.get(), format, path);
  }
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 0) << formatName(format);
  EXPECT_EQ(readFile(path), old) << formatName(format);
  // Nothing is left beside it either.
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  // A write that completes replaces the old file.
  EXPECT_EQ(writePalette(p.get(), format, path), 1);
  EXPECT_GT(readFile(path).size(), whole.size() / 2);
  EXPECT_NE(readFile(path), old);
}

TEST_P(Writers, NewFilesAreOrdinaryAndReplacedFilesKeepTheirPermissions) {
  ScopedUmask scoped(027);
  const int changesBefore = umaskChanges();
  Color c = makeColor(kACColorSpaceRGB, {1, 0, 0}, "Red");
  Palette p = makePalette({c.get()});
  const std::string folder = tempFolder();
  const std::string fresh = folder + "/fresh";
  EXPECT_EQ(writePalette(p.get(), GetParam(), fresh), 1);
  EXPECT_EQ(fileMode(fresh.c_str()), 0640);
  // A palette that is replaced keeps whatever its owner gave it.
  const std::string shared = folder + "/shared";
  writeFile(shared, Bytes(10, 0));
  ASSERT_EQ(::chmod(shared.c_str(), 0604), 0);
  EXPECT_EQ(writePalette(p.get(), GetParam(), shared), 1);
  EXPECT_EQ(fileMode(shared.c_str()), 0604);
  EXPECT_GT(readFile(shared).size(), 10u);
  // The mask is the kernel's business: no writer changes it, even briefly.
  EXPECT_EQ(umaskChanges(), changesBefore);
}

INSTANTIATE_TEST_SUITE_P(Formats, Writers, ::testing::Values(Format::ACO, Format::ACB, Format::ASE),
                         [](const auto& info) { return std::string(formatName(info.param)); });

TEST(Writers, AcbCleanupStepClosesAndRemovesAFailedBook) {
  const std::string path = tempFolder() + "/half.acb";
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("8BCB", f);
  EXPECT_EQ(_doCleanupForWriteACB(f, str(path).get(), 0), 0);
  EXPECT_FALSE(fileExists(path));
  f = fopen(path.c_str(), "wb");
  fputs("8BCB", f);
  EXPECT_EQ(_doCleanupForWriteACB(f, str(path).get(), 1), 1);
  EXPECT_EQ(readFile(path), hex("'8BCB'"));
}

}  // namespace
