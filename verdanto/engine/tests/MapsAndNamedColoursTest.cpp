// Name/value maps and named-colour profiles.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvNamedColorProfile.h"
#include "KvNamedValueMap.h"
#include "TestSupport.h"

#include <QFileInfo>

using namespace enginetest;

using RealMaps = RealEngine;
using FakeMaps = FakeEngine;

TEST_F(RealMaps, ValuesCrossAsUtf8AndCopiesAreIndependent) {
  KvNamedValueMap map;
  ASSERT_TRUE(map.isValid());
  map.AddValue("a", "b");
  map.AddValue("Grüße", "Señal ✓");
  EXPECT_EQ(map.GetValue(std::make_shared<KvUniString>("a", false)), "b");
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_EQ(map.GetValue(std::make_shared<KvUniString>("Grüße", false)), "Señal ✓");
  EXPECT_EQ(map.GetValue(std::make_shared<KvUniString>("missing", false)), "");
  EXPECT_NE(Vantor::LastError, 0);
  auto copy = map.Copy();
  ASSERT_TRUE(copy);
  copy->AddValue("a", "changed");
  EXPECT_EQ(map.GetValue(std::make_shared<KvUniString>("a", false)), "b");
  auto other = std::make_shared<KvNamedValueMap>();
  other->AddValue("x", "y");
  map.Append(other);
  EXPECT_EQ(map.GetValue(std::make_shared<KvUniString>("x", false)), "y");
  EXPECT_THROW(map.Append(nullptr), vdt::shell::MissingObjectException);
  EXPECT_THROW(map.GetValue(nullptr), vdt::shell::MissingObjectException);
}

TEST_F(FakeMaps, OwnershipAndErrors) {
  int64_t original = 0, copied = 0;
  {
    KvNamedValueMap map;
    original = map.getHandle();
    auto copy = map.Copy();
    copied = copy->getHandle();
    copy.reset();
    EXPECT_EQ(calls("KvNameValueMapRelease"), QStringList{QString("KvNameValueMapRelease %1").arg(copied)});
    setError("KvNameValueMapCopy", 26);
    EXPECT_EQ(map.Copy(), nullptr);
    EXPECT_EQ(Vantor::LastError, 26);
  }
  EXPECT_EQ(calls("KvNameValueMapRelease").last(), QString("KvNameValueMapRelease %1").arg(original));
  { KvNamedValueMap none(int64_t(0)); EXPECT_FALSE(none.isValid()); }
  EXPECT_EQ(countOf("KvNameValueMapRelease"), 2);
}

TEST_F(FakeMaps, ValueLookupReleasesOnlyWhatItTakesOver) {
  KvNamedValueMap map;
  auto name = std::make_shared<KvUniString>("nope", false);
  const int before = countOf("KvUniStringRelease");
  EXPECT_EQ(map.GetValue(name), "");  // the engine reports the name missing
  EXPECT_EQ(Vantor::LastError, 50);
  EXPECT_EQ(countOf("KvUniStringRelease"), before);
  setInt("KvNameValueMapGetValue", 0);  // no string, no error
  EXPECT_EQ(map.GetValue(name), "");
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_EQ(countOf("KvUniStringRelease"), before);
}

namespace {
KvColorRefPtr colour(int space, QVector<double> v) { return std::make_shared<KvColorRef>(v, space); }
} // namespace

TEST_F(FakeMaps, NamedColourProfileArguments) {
  const QString file = vdt::test::makeTempFolder() + "/book.icc";
  QVector<KvColorRefPtr> labs{colour(1, {50, 1, 2}), std::make_shared<KvColorRef>(int64_t(0)), colour(1, {70, 0, 0})};
  QVector<KvColorRefPtr> devices{colour(9, {1, 2, 3, 4}), colour(9, {5, 6, 7, 8}), colour(9, {0, 0, 0, 0}), colour(9, {9, 9, 9, 9})};
  QStringList names{"Rot", "Grün", "Blau"};
  EXPECT_TRUE(KvNamedColorProfile::BuildNCPProfile(file, &labs, &devices, &names, "Maker", "", 4));
  const QString expected =
      QString("KvNamedColorProfileCreate \"%1\" [%2,0,%3] 0 [%4,%5,%6] 0 [\"Rot\",\"Grün\",\"Blau\"] 3 \"Maker\" \"\" 4")
          .arg(Extensions::UnixPath(file))
          .arg(labs[0]->getHandle())
          .arg(labs[2]->getHandle())
          .arg(devices[0]->getHandle())
          .arg(devices[1]->getHandle())
          .arg(devices[2]->getHandle());
  EXPECT_EQ(calls("KvNamedColorProfileCreate"), QStringList{expected});
  EXPECT_EQ(countOf("KvUniStringCreateFromWide"), 5);  // two texts and three names, all wide
  // Every string of the call is released again.
  EXPECT_EQ(countOf("KvUniStringRelease"), 6);

  setError("KvNamedColorProfileCreate", 39);
  EXPECT_FALSE(KvNamedColorProfile::BuildNCPProfile(file, &labs, &devices, &names, "Maker", "", 2));
  EXPECT_EQ(Vantor::LastError, 39);
  setError("KvNamedColorProfileCreate", 0);
  QVector<KvColorRefPtr> none;
  QStringList noNames;
  EXPECT_TRUE(KvNamedColorProfile::BuildNCPProfile(file, &none, &none, &noNames, "", "", 2));
  EXPECT_TRUE(calls("KvNamedColorProfileCreate").last().endsWith("[] 0 [] 0 [] 0 \"\" \"\" 2"));

  QStringList shortNames{"Rot"};
  const int made = countOf("KvNamedColorProfileCreate");
  EXPECT_THROW(KvNamedColorProfile::BuildNCPProfile(file, &labs, &devices, &shortNames, "", "", 4),
               vdt::shell::OutOfRangeException);
  EXPECT_THROW(KvNamedColorProfile::BuildNCPProfile(file, nullptr, &devices, &names, "", "", 4),
               vdt::shell::MissingObjectException);
  QVector<KvColorRefPtr> holes{colour(1, {50, 1, 2}), nullptr, colour(1, {1, 1, 1})};
  EXPECT_THROW(KvNamedColorProfile::BuildNCPProfile(file, &holes, &devices, &names, "", "", 4),
               vdt::shell::MissingObjectException);
  EXPECT_EQ(countOf("KvNamedColorProfileCreate"), made);
}

TEST_F(RealMaps, NamedColourProfileIsWritten) {
  const QString file = vdt::test::makeTempFolder() + "/book.icc";
  QVector<KvColorRefPtr> labs{colour(1, {50, 10, 20}), colour(1, {70, -5, 3})};
  QVector<KvColorRefPtr> devices{colour(9, {10, 20, 30, 0}), colour(9, {0, 5, 40, 10})};
  QStringList names{"Rot", "Grün"};
  EXPECT_TRUE(KvNamedColorProfile::BuildNCPProfile(file, &labs, &devices, &names, "Maker", "", 4));
  EXPECT_GT(QFileInfo(file).size(), 128);
}
