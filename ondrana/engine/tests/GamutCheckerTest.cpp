/*
 * Checks GamutChecker against the built engine: without a profile, with an sRGB profile, and after
 * a profile that fails to load. The helpers write LittleCMS profiles to temporary folders, wrap
 * engine colours so that they are released, and count lines in the main log. That count tells a
 * real "inside" answer from the false given when no profile is active.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "app/Customization.h"
#include "engine/GamutChecker.h"
#include "core/Logger.h"
#include "TestSupport.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>

namespace {

void useEngineForGamut() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
}

// Asks the logger itself for the path, so the name built here has to be the one the checker's
// messages are logged under.
QString mainLogPath() {
  return Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath();
}

// Compares only the end of each line, so whatever the logger writes before the message does not
// matter. A log that does not exist yet counts as 0.
int mainLogCount(const QString& ending) {
  const QString path = mainLogPath();
  if (path.isEmpty() || !QFile::exists(path))
    return 0;
  int count = 0;
  for (const QString& line : QString::fromUtf8(vdt::test::readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (line.endsWith(ending))
      ++count;
  return count;
}

// Takes over the profile and closes it, so the caller must not use the handle afterwards.
QString savedGamutProfile(cmsHPROFILE profile, const QString& name) {
  const QString path = vdt::test::makeTempFolder(QStringLiteral("gamut")) + QLatin1Char('/') + name;
  EXPECT_TRUE(cmsSaveProfileToFile(profile, path.toUtf8().constData()));
  cmsCloseProfile(profile);
  return path;
}

// An engine L*a*b* colour, released with the object.
struct GamutLab {
  // Needs the engine chosen by useEngineForGamut first. A failed creation is reported here through
  // EXPECT, but the test goes on.
  GamutLab(double l, double a, double b) {
    const double coordinates[3] = {l, a, b};
    int64_t error = 0;
    handle = vdt::binder::vantor().call(VDT_FN(KvColorCreate), coordinates, int32_t{3}, int32_t{1}, int64_t{0}, &error);
    EXPECT_EQ(error, 0);
    EXPECT_NE(handle, 0);
  }
  ~GamutLab() { vdt::binder::vantor().call(VDT_FN(KvColorRelease), handle); }
  // The engine's integer handle in the pointer type isOutOfGamut takes; it may be used only while
  // this object lives.
  _KvColor* color() const { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
  int64_t handle = 0;
};

const QString kNoProfileLine = QStringLiteral("GamutChecker::isOutOfGamut(): No active profile.");

}  // namespace

TEST(GamutChecker, WithoutProfileEveryTestIsFalseWithOneLineEach) {
  useEngineForGamut();
  GamutChecker checker;
  EXPECT_FALSE(checker.hasProfile());
  const GamutLab far(50, 120, 0);
  // The log may hold such lines already, so the test compares counts from before and after: two
  // calls have to add exactly two.
  const int before = mainLogCount(kNoProfileLine);
  EXPECT_FALSE(checker.isOutOfGamut(far.color()));
  EXPECT_FALSE(checker.isOutOfGamut(far.color()));
  EXPECT_EQ(mainLogCount(kNoProfileLine), before + 2);
}

TEST(GamutChecker, ColoursInsideAndOutsideAnRgbProfile) {
  useEngineForGamut();
  // The name has a letter outside ASCII, so the path must reach the engine in the right encoding.
  const QString path = savedGamutProfile(cmsCreate_sRGBProfile(), QStringLiteral("sRGB é.icc"));
  GamutChecker checker;
  ASSERT_TRUE(checker.setProfile(path));
  EXPECT_TRUE(checker.hasProfile());

  struct Case {
    double l, a, b;
    bool outside;
  };
  const Case cases[] = {
      {50, 0, 0, false}, {70, 10, 10, false}, {50, 120, 0, true}, {50, 0, -140, true}, {95, 0, 90, true},
  };
  // An unchanged count proves that the false answers below come from the gamut test and not from a
  // missing profile.
  const int before = mainLogCount(kNoProfileLine);
  for (const Case& c : cases) {
    const GamutLab colour(c.l, c.a, c.b);
    EXPECT_EQ(checker.isOutOfGamut(colour.color()), c.outside) << c.l << " " << c.a << " " << c.b;
  }
  EXPECT_EQ(mainLogCount(kNoProfileLine), before);
}

TEST(GamutChecker, FailingProfileDropsThePreviousBoundaryUntilOneSucceeds) {
  useEngineForGamut();
  const QString good = savedGamutProfile(cmsCreate_sRGBProfile(), QStringLiteral("sRGB.icc"));
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("nogamut"));
  const QString notAProfile = folder + QStringLiteral("/notes.icc");
  vdt::test::writeFile(notAProfile, QByteArrayLiteral("no profile here"));
  // A profile the engine opens but has no device gamut for.
  const QString lab = savedGamutProfile(cmsCreateLab4Profile(nullptr), QStringLiteral("Lab.icc"));

  GamutChecker checker;
  const GamutLab far(50, 120, 0);
  // Each round loads the good profile first and sees the colour outside. The false answer for the
  // same colour after the bad profile then shows that the old boundary is gone, and the one new
  // log line confirms it.
  for (const QString& bad : {notAProfile, folder + QStringLiteral("/missing.icc"), lab}) {
    ASSERT_TRUE(checker.setProfile(good));
    EXPECT_TRUE(checker.isOutOfGamut(far.color()));
    EXPECT_FALSE(checker.setProfile(bad)) << bad.toStdString();
    EXPECT_FALSE(checker.hasProfile());
    const int before = mainLogCount(kNoProfileLine);
    EXPECT_FALSE(checker.isOutOfGamut(far.color()));
    EXPECT_EQ(mainLogCount(kNoProfileLine), before + 1);
  }
  // A failure leaves no lasting state: the same checker accepts the good profile again.
  EXPECT_TRUE(checker.setProfile(good));
  EXPECT_TRUE(checker.isOutOfGamut(far.color()));
}
