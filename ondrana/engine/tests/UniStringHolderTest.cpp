/*
 * Runs UniStringHolder against the built engine library and against a path where no library
 * exists. Each test names its library in VDT_VANTOR_LIBRARY and then resets the shared binder, so
 * the choice of an earlier test does not carry over. Texts go in as QString, become engine
 * handles, and are read back both through the engine and through a second holder.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "core/UniStringHolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
void useEngineLibrary(const char* path) {
  ::setenv("VDT_VANTOR_LIBRARY", path, 1);
  vdt::binder::vantor().reset();
}
// A handle whose string has been released reads as an empty text here, which is how the tests
// observe a release.
const char* engineText(int64_t handle) {
  return vdt::binder::vantor().call(VDT_FN(KvUniStringToUtf8), handle);
}
} // namespace

TEST(UniStringHolder, TextRoundTripsThroughEngineStrings) {
  useEngineLibrary(VDT_FRAMEWORKS_DIR "/libVantor.so");
  // The samples cover a null QString, plain ASCII, and UTF-8 sequences of two, three and four
  // bytes; the last needs a surrogate pair in QString.
  const QString samples[] = {QString(), QStringLiteral("Location"), QString::fromUtf8("Gr\xc3\xbcn \xe2\x82\xac \xf0\x9f\x8e\xa8")};
  for (const QString& text : samples) {
    UniStringHolder holder(text);
    const int64_t handle = holder.handle();
    ASSERT_NE(handle, 0) << text.toStdString();
    EXPECT_STREQ(engineText(handle), text.toUtf8().constData());
    EXPECT_STREQ(holder.utf8(), text.toUtf8().constData());
    // And back: a holder made from the engine string takes its text.
    UniStringHolder back(handle);
    EXPECT_EQ(back.text(), text);
  }
}

TEST(UniStringHolder, EachRequestMakesAFreshString) {
  useEngineLibrary(VDT_FRAMEWORKS_DIR "/libVantor.so");
  // Declared outside the block so that the handle can still be queried after the holder is
  // destroyed.
  int64_t second = 0;
  {
    UniStringHolder holder(QStringLiteral("SampleName"));
    const int64_t first = holder.handle();
    ASSERT_NE(first, 0);
    second = holder.handle();
    ASSERT_NE(second, 0);
    EXPECT_STREQ(engineText(second), "SampleName");
  }
  // The holder released its last string with itself.
  EXPECT_STREQ(engineText(second), "");
}

TEST(UniStringHolder, NullHandleGivesAnEmptyText) {
  useEngineLibrary(VDT_FRAMEWORKS_DIR "/libVantor.so");
  // The int64_t type selects the handle constructor; a bare 0 is also a null pointer constant and
  // would compete with the wide-text constructor.
  UniStringHolder holder(int64_t{0});
  EXPECT_TRUE(holder.text().isEmpty());
  EXPECT_STREQ(holder.utf8(), "");
}

TEST(UniStringHolder, WithoutTheEngineThereIsNoHandle) {
  useEngineLibrary("/nonexistent/libVantor.so");
  UniStringHolder holder(QStringLiteral("Row"));
  EXPECT_EQ(holder.handle(), 0);
  EXPECT_STREQ(holder.utf8(), "Row");
  UniStringHolder fromHandle(int64_t{42});
  EXPECT_TRUE(fromHandle.text().isEmpty());
}
