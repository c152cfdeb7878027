// Colour transforms, the Lab-to-screen transformer and the display
// transformers with their cache and warnings.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvDisplayTransformer.h"
#include "Lab2SRGBTransformer.h"
#include "TestSupport.h"

#include <QDir>

#include <lcms2.h>

#include <cmath>

using namespace enginetest;

namespace {

// Lays out a temporary resource folder with the two profiles that the transformers look up by file
// name. Either flag can leave one out, to test what happens when it is absent. The object must
// live as long as the test needs the folder override.
struct Resources {
  QString path = vdt::test::makeTempFolder("Resources");
  explicit Resources(bool withLab = true, bool withSrgb = true) {
    Extensions::setResourceFolderOverride(path);
    QDir().mkpath(path + "/profiles");
    if (withLab)
      writeFakeProfile(path + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst", "kvcm");
    if (withSrgb)
      writeFakeProfile(path + "/profiles/sRGB-Profile.icc", "sRGB", 5, "mntr", "kvcm");
  }
  // As a destructor this also runs when a fatal ASSERT leaves the test early, which a plain call
  // on the last line would not.
  ~Resources() { Extensions::setResourceFolderOverride(QString()); }
};

// The description doubles as the file name, so it may only hold characters that are valid in a
// path.
KvProfileRefPtr fakeProfile(const QString& description) {
  return std::make_shared<KvProfileRef>(
      writeFakeProfile(vdt::test::makeTempFolder() + "/" + description + ".icc", description));
}
} // namespace

using FakeTransforms = FakeEngine;
using RealTransforms = RealEngine;

TEST_F(FakeTransforms, ProfileAndIntentBuffers) {
  auto a = fakeProfile("A");
  auto b = fakeProfile("B");
  const QString ha = QString::number(a->getHandle()), hb = QString::number(b->getHandle());
  {
    // This transform dies at the end of its block and accounts for the single release counted
    // below.
    KvTransformRef t({a, b}, {3, 3}, false);
    EXPECT_TRUE(t.isValid());
  }
  // The next transform passes one intent for two profiles, which the expected log shows as 2 [1].
  setInt("intents", 1);
  KvTransformRef one({a, b}, {1}, true);
  // Empty lists must reach the engine as null pointers with a count of 0, not as pointers to empty
  // buffers.
  KvTransformRef none(QVector<KvProfileRefPtr>{}, QVector<int32_t>{}, false);
  // The log is joined by function name, not by time: the fast transform was made before the empty
  // one but comes last here. The third constructor argument selects between the two functions.
  const QStringList created = calls("KvTransformCreate") + calls("KvTransformCreateFast");
  EXPECT_EQ(created, (QStringList{"KvTransformCreate [" + ha + "," + hb + "] 2 [3,3]", "KvTransformCreate null 0 null",
                                  "KvTransformCreateFast [" + ha + "," + hb + "] 2 [1]"}));
  EXPECT_EQ(countOf("KvTransformRelease"), 1);
  // Whatever the fake returns for an empty transform, validity means a handle above 0.
  EXPECT_EQ(none.isValid(), none.getHandle() > 0);
}

TEST_F(FakeTransforms, AbsentProfileRaisesBeforeTheEngine) {
  auto a = fakeProfile("A");
  EXPECT_THROW(KvTransformRef({a, nullptr}, {0, 0}, false), vdt::shell::MissingObjectException);
  // The constructor that takes two single profiles has the same rule as the one that takes a list.
  EXPECT_THROW(KvTransformRef(nullptr, nullptr, false), vdt::shell::MissingObjectException);
  // The check comes before any engine call, so there is no half-made transform to release either.
  EXPECT_EQ(countOf("KvTransformCreate"), 0);
  EXPECT_EQ(countOf("KvTransformRelease"), 0);
}

TEST_F(FakeTransforms, ConversionErrorsGiveNoColour) {
  KvTransformRef t({fakeProfile("A"), fakeProfile("B")}, {0, 0}, false);
  auto c = lab(50, 0, 0);
  setError("KvTransformDoTransform", 118);
  // A failed conversion gives null and leaves its code in LastError; it does not throw.
  EXPECT_EQ(t.DoTransform(c), nullptr);
  EXPECT_EQ(Vantor::LastError, 118);
  // A set error stays in force until it is set back to 0.
  setError("KvTransformDoTransform", 0);
  // Kept outside the block, because the colour is gone by the time its release is looked up.
  int64_t h = 0;
  {
    auto out = t.DoTransform(c);
    ASSERT_TRUE(out);
    h = out->getHandle();
  }
  // Exactly one release for this handle: none would leak the colour, two would free it twice.
  EXPECT_EQ(calls("KvColorRelease").count(QString("KvColorRelease %1").arg(h)), 1);
  // A null colour is the caller's mistake and raises, unlike a conversion that the engine refuses.
  EXPECT_THROW(t.DoTransform(nullptr), vdt::shell::MissingObjectException);
}

TEST_F(FakeTransforms, LabToScreenColours) {
  Resources r;
  auto shared = Vantor::getLab2SRGBTransform();
  EXPECT_EQ(Vantor::getLab2SRGBTransform(), shared);
  // Two requests, one creation: the transformer is kept and shared between callers.
  EXPECT_EQ(countOf("KvTransformCreate"), 1);
  // Channels are cut down to whole numbers, not rounded: 254.9 gives 254 and 127.5 gives 127.
  setDoubles("KvTransformDoTransform", {254.9, 0.2, 127.5});
  EXPECT_EQ(shared->doTransform(lab(50, 10, 10)), QColor(254, 0, 127));
  // Values outside the range are clamped to 0 to 255: 300 gives 255 and -0.7 gives 0.
  setDoubles("KvTransformDoTransform", {300, -0.7, 12});
  EXPECT_EQ(shared->doTransform(lab(50, 10, 10)), QColor(255, 0, 12));
  // Taken before the two calls that must be answered without a conversion.
  const int conversions = countOf("KvTransformDoTransform");
  auto cmyk = std::make_shared<KvColorRef>(QVector<double>{1, 2, 3, 4}, 9);
  // A colour in space 9 is not converted here but shown as white, and so is a null one.
  EXPECT_EQ(shared->doTransform(cmyk), QColor(Qt::white));
  EXPECT_EQ(shared->doTransform(nullptr), QColor(Qt::white));
  EXPECT_EQ(countOf("KvTransformDoTransform"), conversions);
  setError("KvTransformDoTransform", 118);
  EXPECT_EQ(shared->doTransform(lab(50, 10, 10)), QColor(Qt::white));
}

TEST_F(FakeTransforms, LabToScreenWithoutProfiles) {
  {
    Resources r(false, true);
    EXPECT_THROW(Vantor::getLab2SRGBTransform(), vdt::shell::MissingObjectException);
    // After the exception nothing may stay behind in the shared pointer, or later callers would
    // get an unusable transformer.
    EXPECT_EQ(Vantor::lab2srgb, nullptr);
  }
  Resources r(true, false);
  auto t = Vantor::getLab2SRGBTransform();
  ASSERT_TRUE(t);
  // The missing sRGB profile goes in as handle 0, still counted as one of 2. That this is the
  // first creation logged also shows that the attempt without a Lab profile never reached the
  // engine.
  EXPECT_TRUE(calls("KvTransformCreate").first().contains(",0] 2"));
  EXPECT_FALSE(t->TheTransformer->isValid());
  EXPECT_EQ(t->doTransform(lab(50, 0, 0)), QColor(Qt::white));
  // Even a transformer that can only answer white is kept, so the next request does not build
  // another.
  EXPECT_EQ(Vantor::getLab2SRGBTransform(), t);
}

TEST_F(FakeTransforms, DisplayTransformerCache) {
  Resources r;
  const QString folder = vdt::test::makeTempFolder("displays");
  // The fake answers a display's profile lookup with the path stored under its index.
  setText("display0", writeFakeProfile(folder + "/d0.icc", "Display 0", 5, "mntr"));
  setText("display1", writeFakeProfile(folder + "/d1.icc", "Display 1", 5, "mntr"));
  auto t0 = Vantor::getTransformerForDisplayAtIndex(0);
  ASSERT_TRUE(t0);
  EXPECT_TRUE(t0->Valid());
  const int transforms = countOf("KvTransformCreate");
  // Building one display transformer takes two transforms; the repeated request below must add
  // none.
  EXPECT_EQ(transforms, 2);
  EXPECT_EQ(Vantor::getTransformerForDisplayAtIndex(0), t0);
  EXPECT_EQ(countOf("KvTransformCreate"), transforms);
  auto t1 = Vantor::getTransformerForDisplayAtIndex(1);
  EXPECT_NE(t1, t0);
  EXPECT_EQ(Vantor::displayTransformers.size(), 2);
  // Display 1 gets another profile file: its entry is replaced, display 0's stays.
  setText("display1", writeFakeProfile(folder + "/d1-new.icc", "Display 1 new", 5, "mntr"));
  auto t1b = Vantor::getTransformerForDisplayAtIndex(1);
  EXPECT_NE(t1b, t1);
  // The new entry takes the old one's place in the list, and display 0 keeps the same object.
  EXPECT_EQ(Vantor::displayTransformers, (QVector<std::shared_ptr<KvDisplayTransformer>>{t0, t1b}));
  const int lookups = countOf("KvDisplayProfileGetWithMonitorIndex");
  // A transformer made for display 0 is rejected for index 1 by the index alone, which is why the
  // lookup count must not move.
  EXPECT_FALSE(t0->ValidForDisplayAtIndex(1));
  EXPECT_EQ(countOf("KvDisplayProfileGetWithMonitorIndex"), lookups);
}

TEST_F(FakeTransforms, DisplayWithoutProfileUsesSrgb) {
  Resources r;
  // No profile was set for display 2, so the sRGB file from the resource folder takes its place.
  auto t = Vantor::getTransformerForDisplayAtIndex(2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->displayProfileLocation, Extensions::UnixPath(r.path + "/profiles/sRGB-Profile.icc"));
  EXPECT_TRUE(t->ValidForDisplayAtIndex(2));
  EXPECT_EQ(Vantor::getTransformerForDisplayAtIndex(2), t);
}

TEST_F(FakeTransforms, NoLabProfileNoDisplayTransformer) {
  Resources r(false, true);
  // Without the Lab profile the answer is null, not an exception as from getLab2SRGBTransform, and
  // nothing enters the cache.
  EXPECT_EQ(Vantor::getTransformerForDisplayAtIndex(0), nullptr);
  EXPECT_TRUE(Vantor::displayTransformers.isEmpty());
}

TEST_F(FakeTransforms, DisplayColourAndWarnings) {
  Resources r;
  const QString file = writeFakeProfile(vdt::test::makeTempFolder() + "/d.icc", "D", 5, "mntr");
  setText("display0", file);
  auto t = Vantor::getTransformerForDisplayAtIndex(0);
  // The ages below are counted from the file's own date, so the test does not depend on when it
  // runs.
  const QDateTime created = KvDisplayTransformer::fileCreationDate(file);
  ASSERT_TRUE(created.isValid());
  struct Case {
    double deltaE;
    qint64 age;
    bool gamut, old;
  };
  // Both limits are exclusive. A colour difference of 1.5 passes and 1.5001 warns; 2592000
  // seconds, which is 30 days, pass and one second more warns. NaN compares false with any limit,
  // so it gives no warning.
  const Case cases[] = {{1.5, 2592000, false, false}, {1.5001, 2592001, true, true}, {NAN, 0, false, false}};
  setDoubles("KvTransformDoTransform", {254.9, 0.2, 127.5});
  for (const Case& c : cases) {
    setDouble("KvCalculateDeltaE2000", c.deltaE);
    KvDisplayTransformer::clock = [&] { return created.addSecs(c.age); };
    auto ref = t->GetDisplayRGB(lab(50, 1, 1));
    EXPECT_EQ(ref->getDisplayColour(), QColor(254, 0, 127));
    EXPECT_EQ(ref->hasGamutWarning(), c.gamut) << c.deltaE;
    EXPECT_EQ(ref->hasDisplayWarning(), c.old) << c.age;
    EXPECT_EQ(ref->getDisplayIndex(), 0);
    EXPECT_EQ(ref->getTransformer(), t);
  }
  EXPECT_TRUE(calls("KvCalculateDeltaE2000").first().endsWith(" 1 1 1"));
  // The transformer was built while the file was there; using it after the file is gone must still
  // raise.
  QFile::remove(file);
  EXPECT_THROW(t->GetDisplayRGB(lab(50, 1, 1)), vdt::shell::MissingObjectException);
}

TEST(DisplayColorReference, FieldsInConstructorOrder) {
  // The two flags differ, so swapping them in the constructor would be noticed.
  KvDisplayColorReference ref(Qt::white, true, false, 2, nullptr);
  EXPECT_TRUE(ref.hasGamutWarning());
  EXPECT_FALSE(ref.hasDisplayWarning());
  EXPECT_EQ(ref.getDisplayIndex(), 2);
  ref.updateDisplayIndex(5);
  EXPECT_EQ(ref.getDisplayIndex(), 5);
}

TEST_F(RealTransforms, LabToSrgbThroughRealProfiles) {
  ASSERT_TRUE(engineHas("KvTransformCreate")) << "the engine lacks KvTransformCreate";
  const QString res = vdt::test::makeTempFolder("Resources");
  QDir().mkpath(res + "/profiles");
  // A null white point makes lcms use D50. The file names must match those the transformers look
  // for.
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(res + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(res + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
  Extensions::setResourceFolderOverride(res);
  auto t = Vantor::getLab2SRGBTransform();
  ASSERT_TRUE(t->TheTransformer->isValid());
  // Lab 100, 0, 0 is the profile's white; a tolerance of 2 allows for rounding in the conversion.
  const QColor white = t->doTransform(lab(100, 0, 0));
  EXPECT_GE(white.red(), 253);
  EXPECT_GE(white.blue(), 253);
  // Close to the Lab value of pure sRGB red under D50, hence a high red and a low green channel.
  const QColor red = t->doTransform(lab(54.3, 80.8, 69.9));
  EXPECT_GT(red.red(), 200);
  EXPECT_LT(red.green(), 60);
  Extensions::setResourceFolderOverride(QString());
}

TEST_F(RealTransforms, DisplayTransformerThroughRealProfiles) {
  ASSERT_TRUE(engineHas("KvDisplayProfileGetWithMonitorIndex"))
      << "the engine lacks KvDisplayProfileGetWithMonitorIndex";
  const QString res = vdt::test::makeTempFolder("Resources");
  QDir().mkpath(res + "/profiles");
  cmsHPROFILE labP = cmsCreateLab4Profile(nullptr);
  cmsSaveProfileToFile(labP, QFile::encodeName(res + "/profiles/Korvel Generic Lab Profile.icm").constData());
  cmsCloseProfile(labP);
  cmsHPROFILE srgbP = cmsCreate_sRGBProfile();
  cmsSaveProfileToFile(srgbP, QFile::encodeName(res + "/profiles/sRGB-Profile.icc").constData());
  cmsCloseProfile(srgbP);
  Extensions::setResourceFolderOverride(res);
  // A display index that no desktop has: the program's sRGB profile stands in.
  auto t = Vantor::getTransformerForDisplayAtIndex(57);
  ASSERT_TRUE(t);
  ASSERT_TRUE(t->Valid());
  EXPECT_EQ(t->displayProfileLocation, Extensions::UnixPath(res + "/profiles/sRGB-Profile.icc"));
  // The clock is static and shared by all tests, so the real time is set here before the profile's
  // age is judged.
  KvDisplayTransformer::clock = [] { return QDateTime::currentDateTimeUtc(); };
  auto grey = t->GetDisplayRGB(lab(50, 0, 0));
  EXPECT_FALSE(grey->hasGamutWarning());
  EXPECT_FALSE(grey->hasDisplayWarning());
  // A neutral L of 50 is about 18 percent luminance, which the sRGB curve encodes as 119.
  EXPECT_NEAR(grey->getDisplayColour().red(), 119, 2);
  auto outside = t->GetDisplayRGB(lab(50, -120, 100));  // far outside sRGB
  EXPECT_TRUE(outside->hasGamutWarning());
  EXPECT_EQ(Vantor::getTransformerForDisplayAtIndex(57), t);
  Extensions::setResourceFolderOverride(QString());
}
