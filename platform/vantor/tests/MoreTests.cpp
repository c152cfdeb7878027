// Name/value maps, colour names and displays (through a test provider).

#include "TestHelpers.h"
#include "TestSupport.h"
#include "centroids/Centroids.h"
#include "displays/Displays.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <set>

using namespace vantor::test;

TEST(NameValueMaps, AddGetAppendCopy) {
  int64_t err = 0;
  KvHandle m = KvNameValueMapCreate(&err);
  ASSERT_EQ(err, 0);
  Str a("a"), b("b"), c("c"), grün("grün"), wert("Wert – ∆E");
  EXPECT_TRUE(KvNameValueMapAddValue(m, a.h, b.h, &err));
  EXPECT_TRUE(KvNameValueMapAddValue(m, grün.h, wert.h, &err));
  EXPECT_EQ(take(KvNameValueMapGetValue(m, a.h, &err)), "b");
  EXPECT_EQ(take(KvNameValueMapGetValue(m, grün.h, &err)), "Wert – ∆E");
  EXPECT_EQ(err, 0);
  EXPECT_EQ(KvNameValueMapGetValue(m, c.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  // Adding a name again replaces its value.
  err = 0;
  KvNameValueMapAddValue(m, a.h, c.h, &err);
  EXPECT_EQ(take(KvNameValueMapGetValue(m, a.h, &err)), "c");
  KvHandle copy = KvNameValueMapCopy(m, &err);
  KvHandle other = KvNameValueMapCreate(&err);
  KvNameValueMapAddValue(other, c.h, a.h, &err);
  EXPECT_TRUE(KvNameValueMapAppend(m, other, &err));
  EXPECT_EQ(take(KvNameValueMapGetValue(m, c.h, &err)), "a");
  // The copy is independent, and the appended map unchanged.
  EXPECT_EQ(KvNameValueMapGetValue(copy, c.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_PRESENT);
  err = 0;
  EXPECT_EQ(KvNameValueMapGetValue(other, a.h, &err), 0);
  EXPECT_TRUE(KvNameValueMapRelease(m));
  EXPECT_TRUE(KvNameValueMapRelease(copy));
  EXPECT_TRUE(KvNameValueMapRelease(other));
  // Misuse.
  err = 0;
  EXPECT_FALSE(KvNameValueMapAddValue(m, a.h, b.h, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  KvHandle m2 = KvNameValueMapCreate(&err);
  EXPECT_FALSE(KvNameValueMapAddValue(m2, a.h, 0, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  EXPECT_FALSE(KvNameValueMapAddValue(m2, m2, a.h, &err));
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_FALSE(KvNameValueMapRelease(a.h));
  KvNameValueMapRelease(m2);
}

TEST(ColourNames, NearestCentroid) {
  const auto& table = vantor::centroids::table();
  ASSERT_EQ(table.size(), 205u);
  std::set<std::string> names;
  for (const auto& c : table)
    names.insert(c.name);
  EXPECT_EQ(names.size(), table.size());  // every name once
  struct Case {
    std::vector<double> lab;
    const char* name;
  } cases[] = {
      {{50, 0, 0}, "Grey"},
      {{97, 0.5, -0.5}, "White"},
      {{5, 0, 0}, "Black"},
      {{50, 47.6, 27.5}, "Vivid Red"},           // LCh 50, 55, 30°
      {{72, -9.8, -27.0}, "Moderate Light Blue"},  // LCh 72, 28.7, 250°
      {{31, 0, 11}, "Greyish Dark Yellow"},
      // Tints of a print's magenta (the handheld's 40, 20 and 10 %): three
      // names, none of them White; the palest, its hue turned to 339° by
      // the paper's blue, lies nearer the purple centroids.
      {{66.57, 40.52, -6.24}, "Moderate Light Magenta"},
      {{79.9, 21.07, -4.98}, "Moderate Very Light Magenta"},
      {{89.07, 9.04, -3.45}, "Greyish Very Light Purple"},
      {{95.1, 0.7, -2.3}, "White"},  // paper
      // A print's yellow at 100, 75 and 50 % (C* 93, 77 and 55): three
      // names, not one.
      {{89.63, -7.02, 92.53}, "Brilliant Very Light Yellow"},
      {{90.37, -6.99, 76.63}, "Intense Very Light Yellow"},
      {{91.54, -6.17, 54.31}, "Vivid Very Light Yellow"},
      // The same magenta ink's solid and 75 % (C* 67 and 57).
      {{50.10, 67.19, -4.29}, "Intense Magenta"},
      {{56.62, 56.34, -5.45}, "Vivid Magenta"},
  };
  for (const Case& k : cases) {
    KvHandle c = lab_(k.lab);
    int64_t err = 0;
    const int64_t index = KvLookupCentroidIndexLab(c, &err);
    EXPECT_EQ(err, 0);
    ASSERT_GE(index, 1);
    EXPECT_STREQ(KvLookupCentroidName(static_cast<int32_t>(index), &err), k.name);
    KvColorRelease(c);
  }
  // Every centroid is its own nearest.
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& c = table[i];
    const double h = c.h * 3.14159265358979323846 / 180;
    EXPECT_EQ(vantor::centroids::nearest({c.L, c.C * std::cos(h), c.C * std::sin(h)}), int64_t(i + 1)) << c.name;
  }
  // Ties go to the lower index: exactly between Black (8) and Dark Grey (30)
  // in CIEDE2000 lightness terms is found by bisection.
  double lo = 8, hi = 30;
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (lo + hi);
    (vantor::centroids::nearest({mid, 0, 0}) == 1 ? lo : hi) = mid;
  }
  EXPECT_EQ(vantor::centroids::nearest({lo, 0, 0}), 1);
  int64_t err = 0;
  for (int32_t bad : {0, -1, 206, 1000}) {
    err = 0;
    EXPECT_STREQ(KvLookupCentroidName(bad, &err), "");
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  }
  KvHandle cmyk = color(KV_CS_CMYK, {1, 2, 3, 4});
  err = 0;
  EXPECT_EQ(KvLookupCentroidIndexLab(cmyk, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  KvColorRelease(cmyk);
}

namespace {
struct ProviderScope {
  explicit ProviderScope(std::vector<vantor::displays::Display> list) {
    vantor::displays::setProvider([list] { return list; });
  }
  ~ProviderScope() { vantor::displays::setProvider({}); }
};
} // namespace

TEST(Displays, ListNamesAndProfiles) {
  const QString dir = vdt::test::makeTempFolder();
  const std::string profile = (dir + "/left.icc").toStdString();
  QFile::copy(QStringLiteral(VANTOR_PROFILE_DIR "/sRGB-Profile.icc"), QString::fromStdString(profile));
  ProviderScope scope({{"Left", profile}, {"Right", (dir + "/none.icc").toStdString()}});
  int32_t count = -1;
  int64_t err = 0;
  const KvHandle* list = KvGetDisplayList(&count, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, 2);
  std::vector<KvHandle> displays(list, list + count);
  EXPECT_EQ(take(KvDisplayInfoGetDisplayName(displays[0], &err)), "Left");
  EXPECT_EQ(take(KvDisplayInfoGetDisplayName(displays[1], &err)), "Right");
  EXPECT_EQ(take(KvDisplayProfileGetPathWithMonitorIndex(0, &err)), profile);
  KvHandle p = KvDisplayProfileGetWithMonitorIndex(0, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(take(KvProfileGetLocation(p, &err)), profile);
  KvProfileRelease(p);
  // A display without a profile file, and one that does not exist.
  for (int32_t index : {1, 2, -1}) {
    err = 0;
    EXPECT_EQ(KvDisplayProfileGetPathWithMonitorIndex(index, &err), 0);
    EXPECT_EQ(err, index == 1 ? KV_ERR_GETTING_DISPLAY_PROFILE : KV_ERR_OUT_OF_RANGE);
    err = 0;
    EXPECT_EQ(KvDisplayProfileGetWithMonitorIndex(index, &err), 0);
    EXPECT_NE(err, 0);
  }
  for (KvHandle d : displays)
    EXPECT_TRUE(KvDisplayInfoRelease(d));
  EXPECT_FALSE(KvDisplayInfoRelease(displays[0]));
  err = 0;
  EXPECT_EQ(KvDisplayInfoGetDisplayName(displays[0], &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  EXPECT_EQ(KvGetDisplayList(nullptr, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

TEST(Displays, NoApplicationMeansNoDisplays) {
  // This test program has no QGuiApplication: the desktop lists nothing.
  int32_t count = -1;
  int64_t err = 0;
  KvGetDisplayList(&count, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(KvDisplayProfileGetWithMonitorIndex(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
}
