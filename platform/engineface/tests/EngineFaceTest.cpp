/*
 * Runs the engine wrappers against the real library: text goes in and out by both encodings, Held
 * releases or hands on its handle, and colour coordinates or the error code come back. Several
 * tests keep a handle's number past its release and read it again to prove that the object is
 * gone.
 */
#include "EngineFace.h"
#include "ExportedFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class EngineFace : public ::testing::Test {
 protected:
  // The path is set before the reset, so whatever the binder loads afterwards finds it; the 1
  // replaces a value already in the environment.
  void SetUp() override {
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
  }
  // The caller owns the colour. The error code is dropped, so a failure shows only in the handle.
  static int64_t labColour(double l, double a, double b) {
    const double lab[] = {l, a, b};
    int64_t error = 0;
    return vdt::binder::vantor().call(VDT_FN(KvColorCreate), lab, 3, int32_t{KV_CS_LAB}, int64_t{0}, &error);
  }
};

// Each string is read back by both encodings, whichever one made it. The literal is cut into
// pieces because a hex escape would otherwise swallow a following hex digit, such as the "e" after
// \xAD.
TEST_F(EngineFace, EngineStringsKeepEveryCharacterEitherWay) {
  // Latin, Greek, CJK and a character beyond the 16-bit plane.
  const QString text = QString::fromUtf8("Pap" "\xC3\xAD" "er " "\xCE\xB4" "E " "\xE7\xB4\x99" " " "\xF0\x9D\x84\x9E");
  for (const bool wide : {false, true}) {
    vdt::engine::Held string(VDT_FN(KvUniStringRelease),
                             wide ? vdt::engine::newWideString(text) : vdt::engine::newString(text));
    ASSERT_TRUE(string) << wide;
    EXPECT_EQ(vdt::engine::utf8Text(string.get()), text) << wide;
    EXPECT_EQ(vdt::engine::wideText(string.get()), text) << wide;
  }
  // An empty text still makes a real engine string with a handle to release, unlike handle 0 in
  // the next test.
  vdt::engine::Held empty(VDT_FN(KvUniStringRelease), vdt::engine::newString(QString()));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(vdt::engine::utf8Text(empty.get()).isEmpty());
}

TEST_F(EngineFace, NoStringReadsAsNoText) {
  EXPECT_TRUE(vdt::engine::utf8Text(0).isNull());
  EXPECT_TRUE(vdt::engine::wideText(0).isNull());
}

TEST_F(EngineFace, AHeldObjectIsReleasedWhenItsScopeEndsUnlessHandedOn) {
  int64_t released = 0;
  {
    vdt::engine::Held string(VDT_FN(KvUniStringRelease), vdt::engine::newString(QStringLiteral("gone")));
    released = string.get();
  }
  // A released handle names no object any more.
  EXPECT_TRUE(vdt::engine::utf8Text(released).isEmpty());

  int64_t kept = 0;
  {
    vdt::engine::Held string(VDT_FN(KvUniStringRelease), vdt::engine::newString(QStringLiteral("kept")));
    kept = string.take();
    EXPECT_FALSE(string);
  }
  EXPECT_EQ(vdt::engine::utf8Text(kept), QStringLiteral("kept"));
  vdt::engine::Held later(VDT_FN(KvUniStringRelease), kept);
  // The new string is made before reset() releases the old one, so the two cannot share a handle
  // and the next check really looks at the released one.
  later.reset(vdt::engine::newString(QStringLiteral("next")));
  EXPECT_TRUE(vdt::engine::utf8Text(kept).isEmpty());
  EXPECT_EQ(vdt::engine::utf8Text(later.get()), QStringLiteral("next"));
}

TEST_F(EngineFace, CoordinatesOfAColourOrTheEnginesCode) {
  vdt::engine::Held colour(VDT_FN(KvColorRelease), labColour(52.5, -3.25, 18));
  ASSERT_TRUE(colour);
  // Starts at -1 so that the 0 expected below proves the call wrote it.
  int64_t error = -1;
  EXPECT_EQ(vdt::engine::coordinates(colour.get(), &error), (std::vector<double>{52.5, -3.25, 18}));
  EXPECT_EQ(error, 0);

  // Copied first, since reset() leaves 0 in the holder.
  const int64_t gone = colour.get();
  colour.reset();
  EXPECT_TRUE(vdt::engine::coordinates(gone, &error).empty());
  EXPECT_EQ(error, int64_t{KV_ERR_INVALID_HANDLE});
}

} // namespace
