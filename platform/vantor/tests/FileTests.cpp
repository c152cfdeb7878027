// Whole-file writes: permissions of new and replaced files, failures that
// leave the old file and no temporary one, and a process umask that nobody
// touches while files are written.

#include "TestHelpers.h"
#include "TestSupport.h"
#include "UmaskProbe.h"
#include "core/Files.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <new>
#include <thread>
#include <vector>

using namespace vantor::test;
using vdt::test::fileMode;
using vdt::test::ScopedUmask;
using vdt::test::umaskChanges;

namespace {

std::string folder() { return vdt::test::makeTempFolder("files").toStdString(); }

std::vector<uint8_t> bytes(const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); }

// Hidden is needed because a temporary file may have a name that starts with a dot, which a plain
// listing would leave out. Folders are not listed.
QStringList entries(const std::string& dir) {
  return QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class ReplaceFileUnderUmask : public ::testing::TestWithParam<mode_t> {};

TEST_P(ReplaceFileUnderUmask, NewAndReplacedFilesGetTheUsualPermissions) {
  const mode_t mask = GetParam();
  ScopedUmask scoped(mask);
  // The count is taken after ScopedUmask has set the mask, so that change is not counted, and the
  // check at the end runs before the mask is restored.
  const int changesBefore = umaskChanges();
  const std::string dir = folder();
  const std::string path = dir + "/new.icc";
  ASSERT_EQ(vantor::replaceFile(path, bytes("first")), KV_OK);
  // The mask takes bits away from 0666: 022 gives 0644, 027 gives 0640, 077 gives 0600 and 0
  // leaves 0666.
  EXPECT_EQ(fileMode(path.c_str()), static_cast<int>(0666 & ~mask));
  EXPECT_EQ(vdt::test::readFile(QString::fromStdString(path)), QByteArray("first"));
  // A private file that is replaced becomes an ordinary file again.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(vantor::replaceFile(path, bytes("second")), KV_OK);
  EXPECT_EQ(fileMode(path.c_str()), static_cast<int>(0666 & ~mask));
  EXPECT_EQ(vdt::test::readFile(QString::fromStdString(path)), QByteArray("second"));
  EXPECT_EQ(entries(dir), QStringList{"new.icc"});
  EXPECT_EQ(umaskChanges(), changesBefore);
}

INSTANTIATE_TEST_SUITE_P(Masks, ReplaceFileUnderUmask, ::testing::Values(mode_t{022}, mode_t{027}, mode_t{077}, mode_t{0}));

TEST(ReplaceFile, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  const std::string dir = folder();
  const std::string path = dir + "/kept.icc";
  vdt::test::writeFile(QString::fromStdString(path), "old");
  struct Case {
    const char* what;
    // The writer receives the open descriptor and returns an error code, or 0 for success.
    // replaceFile must hand a failure code on unchanged.
    std::function<int64_t(int)> write;
    int64_t expected;
  };
  // In the second case the error is returned only if writeAll gives true, so the two bytes have
  // really been written when the writer reports failure. Otherwise it would return 0 and the case
  // would not pass.
  const Case cases[] = {
      {"the writer fails", [](int) { return int64_t{KV_ERR_BAD_VALUE}; }, KV_ERR_BAD_VALUE},
      {"half written, then fails",
       [](int fd) { return vantor::writeAll(fd, reinterpret_cast<const uint8_t*>("ne"), 2) ? int64_t{KV_ERR_FILE_WRITE} : 0; },
       KV_ERR_FILE_WRITE},
  };
  // The cases share one file, so each relies on the one before having left "old" in place.
  for (const Case& c : cases) {
    EXPECT_EQ(vantor::replaceFile(path, c.write), c.expected) << c.what;
    EXPECT_EQ(vdt::test::readFile(QString::fromStdString(path)), QByteArray("old")) << c.what;
    EXPECT_EQ(entries(dir), QStringList{"kept.icc"}) << c.what;
  }
  // A writer that throws: the exception goes on, the temporary file does not stay.
  EXPECT_THROW(vantor::replaceFile(path, [](int) -> int64_t { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_EQ(entries(dir), QStringList{"kept.icc"});
}

TEST(ReplaceFile, NowhereToCreateTheFile) {
  const std::string dir = folder();
  EXPECT_EQ(vantor::replaceFile("", bytes("x")), KV_ERR_FILE_CREATE);
  EXPECT_EQ(vantor::replaceFile(dir + "/no/such/folder/x.icc", bytes("x")), KV_ERR_FILE_CREATE);
  EXPECT_TRUE(entries(dir).isEmpty());
}

// The umask belongs to the whole process. A thread that changed it for a moment would alter the
// permissions of files that the other threads create meanwhile.
TEST(ReplaceFile, ManyThreadsWriteAtOnceWithoutTouchingTheUmask) {
  ScopedUmask scoped(027);
  const int changesBefore = umaskChanges();
  const std::string dir = folder();
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // All threads compete for shared.icc, while each own file has a single writer. That makes 8
      // × 20 × 2 = 320 replacements, and a failure only counts up the atomic, which is read after
      // the joins.
      for (int i = 0; i < 20; ++i) {
        const std::string text = std::to_string(t) + "/" + std::to_string(i);
        if (vantor::replaceFile(dir + "/shared.icc", std::vector<uint8_t>(text.begin(), text.end())) != KV_OK)
          ++failures;
        if (vantor::replaceFile(dir + "/own" + std::to_string(t) + ".icc", bytes("x")) != KV_OK)
          ++failures;
      }
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(umaskChanges(), changesBefore);
  const QStringList names = entries(dir);
  // Eight own files and the shared one.
  EXPECT_EQ(names.size(), 9);  // no temporary file left over
  for (const QString& n : names)
    EXPECT_EQ(fileMode((dir + "/" + n.toStdString()).c_str()), 0640) << n.toStdString();
}

// The same rule is checked through a public function that writes a profile: 0666 without the bits
// of 027 is 0640.
TEST(ReplaceFile, NamedColourProfilesAreOrdinaryFiles) {
  ScopedUmask scoped(027);
  const int changesBefore = umaskChanges();
  const std::string path = folder() + "/book.icc";
  Str file(path);
  int64_t err = 0;
  EXPECT_TRUE(KvNamedColorProfileCreate(file.h, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, 4, &err));
  ASSERT_EQ(err, 0);
  EXPECT_EQ(fileMode(path.c_str()), 0640);
  EXPECT_EQ(umaskChanges(), changesBefore);
}
