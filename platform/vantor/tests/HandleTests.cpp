// The handle table: released, unknown and foreign handles are errors.

#include "TestHelpers.h"
#include "core/Handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vantor::test;

TEST(Handles, MisuseGivesErrorsNotCrashes) {
  int64_t err = 0;
  KvHandle c = lab(50, 1, 2);
  ASSERT_GT(c, 0);
  EXPECT_TRUE(KvColorRelease(c));
  EXPECT_FALSE(KvColorRelease(c));  // twice
  EXPECT_EQ(KvColorGetColorSpace(c, &err), KV_CS_NONE);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  for (KvHandle bad : {KvHandle{0}, KvHandle{-5}, KvHandle{1}, KvHandle{0x7fffffffffffffff}, KvHandle{123456789}}) {
    err = 0;
    EXPECT_EQ(KvColorGetNumberOfCoordinates(bad, &err), 0);
    EXPECT_EQ(err, KV_ERR_INVALID_HANDLE) << bad;
  }
  // A string handle is no colour, and a colour handle is no string.
  KvHandle s = KvUniStringCreate("text");
  err = 0;
  EXPECT_EQ(KvColorGetColorSpace(s, &err), KV_CS_NONE);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_FALSE(KvColorRelease(s));
  EXPECT_STREQ(KvUniStringToUtf8(s), "text");
  KvHandle c2 = lab(1, 2, 3);
  EXPECT_STREQ(KvUniStringToUtf8(c2), "");
  EXPECT_FALSE(KvUniStringRelease(c2));
  EXPECT_TRUE(KvUniStringRelease(s));
  // A new object in a reused slot does not answer to the old handle.
  KvHandle c3 = lab(9, 9, 9);
  EXPECT_NE(c3, c);
  err = 0;
  KvColorGetColorSpace(c, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // NULL error addresses are allowed.
  EXPECT_EQ(KvColorGetColorSpace(c, nullptr), KV_CS_NONE);
  KvColorRelease(c2);
  KvColorRelease(c3);
}

TEST(Handles, ManyThreadsCreateUseAndRelease) {
  const size_t before = vantor::handles().count(vantor::Kind::Color);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        KvHandle a = lab(t, i % 100, 0), b = lab(t + 1, 0, i % 50);
        int64_t err = 0;
        KvCalculateDeltaE2000(a, b, 1, 1, 1, &err);
        if (err != 0 || !KvColorRelease(a) || !KvColorRelease(b))
          ++failures;
        // Someone else's handles, possibly released already: never a crash.
        KvColorGetColorSpace(a + 1, &err);
      }
    });
  }
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before);
}

TEST(Strings, Utf8AndWideAndCopies) {
  KvHandle s = KvUniStringCreate("Grün – 色");
  EXPECT_STREQ(KvUniStringToUtf8(s), "Grün – 色");
  EXPECT_STREQ(KvUniStringCopyCString(s), "Grün – 色");
  KvHandle copy = KvUniStringCopy(s);
  EXPECT_NE(copy, s);
  EXPECT_TRUE(KvUniStringRelease(s));
  EXPECT_STREQ(KvUniStringToUtf8(copy), "Grün – 色");
  EXPECT_TRUE(KvUniStringRelease(copy));
  KvHandle w = KvUniStringCreateFromWide(L"Grün – 色 \U0001F600");
  EXPECT_EQ(take(w), "Grün – 色 \xF0\x9F\x98\x80");
  const wchar_t bad[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), 0};
  EXPECT_EQ(take(KvUniStringCreateFromWide(bad)), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  // Bytes that are no UTF-8 come back as U+FFFD, valid ones unchanged.
  EXPECT_EQ(take(KvUniStringCreate("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82")),
            "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "d\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(take(KvUniStringCreate("\xF0\x9F\x98\x80 \xC3\xA9")), "\xF0\x9F\x98\x80 \xC3\xA9");
  EXPECT_EQ(KvUniStringCreate(nullptr), 0);
  EXPECT_EQ(KvUniStringCreateFromWide(nullptr), 0);
  EXPECT_EQ(KvUniStringCopy(0), 0);
  KvHandle empty = KvUniStringCreate("");
  EXPECT_GT(empty, 0);
  EXPECT_EQ(take(empty), "");
}
