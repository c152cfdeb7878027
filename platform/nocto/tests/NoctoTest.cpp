// Nocto reached as the programs reach it: opened by path, functions by name.
#include "Nocto.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const libraryPath = VDT_FRAMEWORKS_DIR "/Nocto.so";

// Loads the library by path and binds each function by name for every test. The library's state is
// shared by the whole process and would carry over from one test to the next, so SetUp ends with a
// reset.
class Nocto : public ::testing::Test {
protected:
  void SetUp() override {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps
    // the library's names out of the global lookup.
    handle_ = ::dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << ::dlerror();
    initialize = fn<int32_t(const void*)>("NoctoInitialize");
    check = fn<int32_t(int32_t)>("NoctoCheckForUpdates");
    copyFeed = fn<int32_t(char*, int32_t)>("NoctoCopyFeedAddress");
    lastFlag = fn<int32_t()>("NoctoLastCheckFlag");
    checkCount = fn<int32_t()>("NoctoCheckCount");
    failWith = fn<void(int32_t)>("NoctoTestSetInitializeFailure");
    reset = fn<void()>("NoctoTestReset");
    // dlsym answers null for a missing name; stopping here keeps the tests from calling through a
    // null pointer.
    ASSERT_TRUE(initialize && check && copyFeed && lastFlag && checkCount && failWith && reset);
    reset();
  }
  void TearDown() override {
    // A notice left open would still be counted by notices() in the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
      w->close();
    QApplication::processEvents();
  }

  // The signature is written by hand at each use and nothing compares it with the library, so it
  // must match the declaration in Nocto.h.
  template <typename Signature>
  Signature* fn(const char* name) {
    return reinterpret_cast<Signature*>(::dlsym(handle_, name));
  }

  // Asks for the length first, then fills a buffer with one byte more for the terminator. The
  // buffer starts as all 'x', so the NUL that ends the string has to come from the library.
  std::string feed() {
    const int32_t length = copyFeed(nullptr, 0);
    if (length < 0)
      return "<none>";
    std::vector<char> buffer(std::size_t(length) + 1, 'x');
    EXPECT_EQ(copyFeed(buffer.data(), int32_t(buffer.size())), length);
    return std::string(buffer.data());
  }

  std::vector<QMessageBox*> notices() {
    std::vector<QMessageBox*> found;
    // Visibility matters because Qt defers the deletion of a closed box, which can still be listed
    // as a top-level widget for a while.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        found.push_back(box);
    return found;
  }

  void* handle_ = nullptr;
  int32_t (*initialize)(const void*) = nullptr;
  int32_t (*check)(int32_t) = nullptr;
  int32_t (*copyFeed)(char*, int32_t) = nullptr;
  int32_t (*lastFlag)() = nullptr;
  int32_t (*checkCount)() = nullptr;
  void (*failWith)(int32_t) = nullptr;
  void (*reset)() = nullptr;
};

// The main program's record: size, address pointer, three 32-bit zeros.
std::vector<unsigned char> mainProgramRecord(const char* address) {
  // 8 bytes of size, 8 of pointer and 12 of zeros make 28. Only the pointer is stored, so the text
  // must outlive the call to initialize.
  std::vector<unsigned char> record(28, 0);
  const int64_t size = 28;
  std::memcpy(record.data(), &size, 8);
  std::memcpy(record.data() + 8, &address, 8);
  return record;
}

// The profiling program's record: size, address pointer, seven 64-bit zeros.
std::vector<unsigned char> profilingProgramRecord(const char* address) {
  // 8 + 8 + 56 bytes make 72; the pointer is borrowed here too.
  std::vector<unsigned char> record(72, 0);
  const uint64_t size = 72;
  std::memcpy(record.data(), &size, 8);
  std::memcpy(record.data() + 8, &address, 8);
  return record;
}

} // namespace

TEST_F(Nocto, InitialisesFromEitherProgramsRecordAndKeepsItsOwnCopy) {
  {
    // A trailing blank and characters beyond ASCII arrive as given; the text
    // is gone once the call returns.
    auto address = std::make_unique<std::string>("https://updates.example/appcast-\xC3\xA9t\xC3\xA9.xml ");
    const auto record = mainProgramRecord(address->c_str());
    EXPECT_EQ(initialize(record.data()), kNoctoOK);
  }
  EXPECT_EQ(feed(), "https://updates.example/appcast-\xC3\xA9t\xC3\xA9.xml ");

  std::string other = "https://updates.example/display.xml";
  const auto record72 = profilingProgramRecord(other.c_str());
  EXPECT_EQ(initialize(record72.data()), kNoctoOK);
  // Overwrites the caller's text in place. Had the library kept the pointer, feed() would now
  // return a row of '#'.
  other.assign(other.size(), '#');
  EXPECT_EQ(feed(), "https://updates.example/display.xml");

  // Eight bytes hold the first seven characters and the NUL, while the result is still the full
  // length of 35.
  char cut[8];
  EXPECT_EQ(copyFeed(cut, sizeof cut), 35);
  EXPECT_STREQ(cut, "https:/");
}

TEST_F(Nocto, RefusesUnusableRecordsAndKeepsTheLastGoodAddress) {
  const auto good = mainProgramRecord("https://updates.example/a.xml");
  ASSERT_EQ(initialize(good.data()), kNoctoOK);

  // Changes only the size field. The address stays valid, so a refusal can come only from the
  // size, and b.xml differs from the good address, so a wrongly stored one would show in feed().
  auto withSize = [](int64_t size) {
    auto r = mainProgramRecord("https://updates.example/b.xml");
    std::memcpy(r.data(), &size, 8);
    return r;
  };
  // The library scans at most 65536 bytes for a NUL. The 10 extra bytes keep that scan inside the
  // vector, which has no terminator anywhere.
  const std::string unterminated(64 * 1024 + 10, 'a');
  std::vector<char> noNul(unterminated.begin(), unterminated.end());
  struct Case {
    const char* name;
    std::vector<unsigned char> record;
    int32_t expected;
  };
  const Case cases[] = {
      {"size too small", withSize(8), kNoctoBadSettingsSize},
      {"size negative", withSize(-28), kNoctoBadSettingsSize},
      {"size absurd", withSize(int64_t(1) << 40), kNoctoBadSettingsSize},
      {"no address", mainProgramRecord(nullptr), kNoctoNoFeedAddress},
      {"empty address", profilingProgramRecord(""), kNoctoNoFeedAddress},
      {"address without end", mainProgramRecord(noNul.data()), kNoctoFeedAddressTooLong},
  };
  EXPECT_EQ(initialize(nullptr), kNoctoNoSettings);
  for (const auto& c : cases) {
    EXPECT_EQ(initialize(c.record.data()), c.expected) << c.name;
    EXPECT_EQ(feed(), "https://updates.example/a.xml") << c.name;
  }
}

TEST_F(Nocto, ChecksReportNoUpdateAndNeedAnInitialisation) {
  // After the reset there is no address, so this check is refused before the flag and the count
  // are touched.
  EXPECT_EQ(check(1), kNoctoNotInitialized);
  EXPECT_EQ(checkCount(), 0);
  EXPECT_EQ(lastFlag(), -1);

  const auto record = mainProgramRecord("https://updates.example/a.xml");
  ASSERT_EQ(initialize(record.data()), kNoctoOK);
  EXPECT_EQ(check(0), kNoctoNoUpdateAvailable);
  EXPECT_EQ(lastFlag(), 0);
  EXPECT_EQ(checkCount(), 1);
  // Runs anything the silent check might have queued; without this the empty list would prove
  // nothing, as notices appear only from the event loop.
  QApplication::processEvents();
  EXPECT_TRUE(notices().empty()) << "a silent check shows nothing";

  EXPECT_EQ(check(1), kNoctoNoUpdateAvailable);
  EXPECT_EQ(lastFlag(), 1);
  EXPECT_EQ(checkCount(), 2);
  EXPECT_TRUE(notices().empty()) << "the check returns before anything is shown";
  QApplication::processEvents();
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices()[0]->text(), "No update is available.");
  EXPECT_FALSE(notices()[0]->isModal());

  // Asking again while the notice is open does not stack a second one.
  EXPECT_EQ(check(1), kNoctoNoUpdateAvailable);
  QApplication::processEvents();
  EXPECT_EQ(notices().size(), 1u);
}

TEST_F(Nocto, ForcedInitialisationFailureLeavesTheStateAlone) {
  const auto record = mainProgramRecord("https://updates.example/a.xml");
  // 5 is outside the result codes 0 to 4 of NoctoInitialize, so it can come only from the hook.
  failWith(5);
  EXPECT_EQ(initialize(record.data()), 5);
  EXPECT_EQ(feed(), "<none>");
  EXPECT_EQ(check(0), kNoctoNotInitialized);
  failWith(0);
  EXPECT_EQ(initialize(record.data()), kNoctoOK);
  EXPECT_EQ(check(0), kNoctoNoUpdateAvailable);
}

TEST_F(Nocto, ExportsEveryFunctionByName) {
  // The programs and their tests bind by these names.
  for (const char* name : {"NoctoInitialize", "NoctoCheckForUpdates", "NoctoCopyFeedAddress",
                           "NoctoLastCheckFlag", "NoctoCheckCount", "NoctoTestSetInitializeFailure",
                           "NoctoTestReset"})
    EXPECT_NE(::dlsym(handle_, name), nullptr) << name;
}
