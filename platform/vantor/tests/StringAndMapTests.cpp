// Engine strings in every form the callers hand over or read back, the names
// of name/value maps, and the release of colour arrays.

#include "TestHelpers.h"
#include "core/Handles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace vantor::test;

namespace {

KvHandle mapOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
  int64_t err = 0;
  KvHandle m = KvNameValueMapCreate(&err);
  for (const auto& p : pairs) {
    Str name(p.first), value(p.second);
    KvNameValueMapAddValue(m, name.h, value.h, &err);
  }
  return m;
}

// Takes over the names of a KvNameValueMapGetNames array.
std::vector<std::string> takeNames(const KvHandle* names, int32_t count) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < count; ++i)
    out.push_back(take(names[i]));
  return out;
}

} // namespace

TEST(EngineStrings, FromUtf8IsTheSameAsCreate) {
  const char* texts[] = {"", "Lab-Profile.icm", "Grün 50 % – ∆E", "\xF0\x9F\x8E\xA8", "a\xFF" "b"};
  for (const char* t : texts) {
    KvHandle a = KvUniStringCreate(t), b = KvUniStringCreateFromUtf8(t);
    ASSERT_GT(b, 0);
    EXPECT_STREQ(KvUniStringToUtf8(a), KvUniStringToUtf8(b));
    KvUniStringRelease(a);
    KvUniStringRelease(b);
  }
  EXPECT_EQ(KvUniStringCreateFromUtf8(nullptr), 0);
}

TEST(EngineStrings, MultibyteTextIsReadInTheCLocale) {
  struct Case {
    const char* in;
    const char* utf8;
  } cases[] = {
      {"Profile 1.icc", "Profile 1.icc"},
      {"", ""},
      // Bytes above ASCII are no characters of the C locale, whatever their
      // meaning elsewhere (here: UTF-8 for "é" and Latin-1 for "é").
      {"caf\xC3\xA9", "caf\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"caf\xE9!", "caf\xEF\xBF\xBD!"},
  };
  // The program's own locale does not change the reading.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const char* locale : {"C", "C.UTF-8"}) {
    if (!std::setlocale(LC_CTYPE, locale))
      continue;
    for (const Case& c : cases) {
      KvHandle s = KvUniStringCreateFromMBCS(c.in);
      ASSERT_GT(s, 0) << c.in;
      EXPECT_EQ(take(s), c.utf8) << locale << " " << c.in;
    }
  }
  std::setlocale(LC_CTYPE, before.c_str());
  EXPECT_EQ(KvUniStringCreateFromMBCS(nullptr), 0);
}

TEST(EngineStrings, WideTextIsUtf32KeptByTheString) {
  KvHandle s = KvUniStringCreate("A\xC3\xA9\xE2\x88\x86\xF0\x9F\x8E\xA8");  // A é ∆ 🎨
  const wchar_t* wide = KvUniStringToWide(s);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::wstring(wide), std::wstring(L"A\u00E9\u2206\U0001F3A8"));
  // The same buffer on every call, until the string is released.
  EXPECT_EQ(KvUniStringToWide(s), wide);
  // Wide text made into a string and read back again is unchanged.
  KvHandle back = KvUniStringCreateFromWide(wide);
  EXPECT_STREQ(KvUniStringToUtf8(back), KvUniStringToUtf8(s));
  KvUniStringRelease(back);
  KvUniStringRelease(s);
  // Not a string: an empty text, never a crash.
  EXPECT_STREQ(KvUniStringToWide(s), L"");
  EXPECT_STREQ(KvUniStringToWide(0), L"");
  KvHandle c = lab(50, 0, 0);
  EXPECT_STREQ(KvUniStringToWide(c), L"");
  KvColorRelease(c);
}

TEST(EngineStrings, WideTextOfOneStringFromManyThreads) {
  KvHandle s = KvUniStringCreate("D50 \xE2\x80\x93 2\xC2\xB0");
  std::vector<const wchar_t*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = KvUniStringToWide(s); });
  for (auto& t : threads)
    t.join();
  for (const wchar_t* w : seen) {
    EXPECT_EQ(w, seen[0]);
    EXPECT_EQ(std::wstring(w), L"D50 \u2013 2\u00B0");
  }
  KvUniStringRelease(s);
}

TEST(EngineStrings, CStringDataIsTheCallersCopy) {
  KvHandle s = KvUniStringCreate("Gr\xC3\xBCn");
  char* copy = KvUniStringCopyCStringData(s);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "Gr\xC3\xBCn");
  EXPECT_NE(static_cast<const char*>(copy), KvUniStringToUtf8(s));
  // The copy outlives the string.
  KvUniStringRelease(s);
  EXPECT_STREQ(copy, "Gr\xC3\xBCn");
  KvUniCStringRelease(copy);
  KvUniCStringRelease(nullptr);
  EXPECT_EQ(KvUniStringCopyCStringData(s), nullptr);
  EXPECT_EQ(KvUniStringCopyCStringData(0), nullptr);
}

TEST(NameValueMaps, NamesComeInTheOrderTheyWereFirstAdded) {
  KvHandle m = mapOf({{"Row", "3"}, {"Column", "7"}, {"Page", "1"}, {"Row", "4"}, {"SampleName", "Grün"}});
  int64_t err = -1;
  int32_t count = -1;
  const KvHandle* names = KvNameValueMapGetNames(m, &count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(takeNames(names, count), (std::vector<std::string>{"Row", "Column", "Page", "SampleName"}));
  // The values read back under the listed names; a repeated name kept its
  // place and took the later value.
  Str row("Row");
  EXPECT_EQ(take(KvNameValueMapGetValue(m, row.h, &err)), "4");
  KvNameValueMapRelease(m);
}

TEST(NameValueMaps, AnEmptyMapListsNoNamesWithoutFailing) {
  KvHandle m = mapOf({});
  int64_t err = -1;
  int32_t count = -1;
  const KvHandle* names = KvNameValueMapGetNames(m, &count, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NE(names, nullptr);
  EXPECT_EQ(count, 0);
  KvNameValueMapRelease(m);
}

TEST(NameValueMaps, TheNameArrayIsEachThreadsOwn) {
  KvHandle a = mapOf({{"a1", "x"}, {"a2", "y"}});
  KvHandle b = mapOf({{"b1", "x"}});
  int64_t err = 0;
  int32_t countA = 0;
  const KvHandle* namesA = KvNameValueMapGetNames(a, &countA, &err);
  const std::vector<KvHandle> keptA(namesA, namesA + countA);
  // Another thread's call leaves this thread's array alone.
  std::vector<std::string> other;
  std::thread([&] {
    int32_t n = 0;
    int64_t e = 0;
    const KvHandle* names = KvNameValueMapGetNames(b, &n, &e);
    other = takeNames(names, n);
  }).join();
  EXPECT_EQ(other, std::vector<std::string>{"b1"});
  EXPECT_EQ(std::vector<KvHandle>(namesA, namesA + countA), keptA);
  EXPECT_EQ(takeNames(namesA, countA), (std::vector<std::string>{"a1", "a2"}));
  KvNameValueMapRelease(a);
  KvNameValueMapRelease(b);
}

TEST(NameValueMaps, BadArgumentsForNames) {
  KvHandle m = mapOf({{"k", "v"}});
  KvHandle notAMap = lab(50, 0, 0);
  const size_t strings = vantor::handles().count(vantor::Kind::String);
  struct Case {
    KvHandle map;
    bool nullCount;
    int64_t error;
  } cases[] = {{0, false, KV_ERR_INVALID_HANDLE},
               {m + (int64_t{1} << 40), false, KV_ERR_INVALID_HANDLE},
               {notAMap, false, KV_ERR_TYPE_MISMATCH},
               {m, true, KV_ERR_INVALID_PTR}};
  for (const Case& c : cases) {
    int64_t err = 0;
    int32_t count = 5;
    EXPECT_EQ(KvNameValueMapGetNames(c.map, c.nullCount ? nullptr : &count, &err), nullptr);
    EXPECT_EQ(err, c.error);
    if (!c.nullCount) {
      EXPECT_EQ(count, 0);
    }
  }
  // No name strings were made on the way.
  EXPECT_EQ(vantor::handles().count(vantor::Kind::String), strings);
  KvColorRelease(notAMap);
  KvNameValueMapRelease(m);
}

TEST(ColourArrays, ReleaseChartReleasesEveryColourOfTheArray) {
  const size_t before = vantor::handles().count(vantor::Kind::Color);
  std::vector<KvHandle> chart;
  for (int i = 0; i < 5; ++i)
    chart.push_back(color(KV_CS_CMYK, {i * 20.0, 0, 0, 0}));
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before + 5);
  EXPECT_EQ(KvReleaseChart(chart.data(), static_cast<int32_t>(chart.size())), 1);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before);
  int64_t err = 0;
  KvColorGetColorSpace(chart[0], &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
}

TEST(ColourArrays, ReleaseChartPassesOverWhatIsNoColour) {
  KvHandle s = KvUniStringCreate("not a colour");
  KvHandle c = lab(50, 1, 2);
  const KvHandle mixed[] = {c, s, 0, c};
  // The colour goes once; the string stays; the result says not all were
  // colours.
  EXPECT_EQ(KvReleaseChart(mixed, 4), 0);
  EXPECT_STREQ(KvUniStringToUtf8(s), "not a colour");
  int64_t err = 0;
  KvColorGetColorSpace(c, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  KvUniStringRelease(s);

  EXPECT_EQ(KvReleaseChart(nullptr, 3), 0);
  EXPECT_EQ(KvReleaseChart(mixed, -1), 0);
  EXPECT_EQ(KvReleaseChart(nullptr, 0), 1);
}
