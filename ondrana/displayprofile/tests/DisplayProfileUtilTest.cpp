// Video-card curves of display profiles and installing profiles on a
// display, offscreen: the virtual monitor behind the screen is the video
// card.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "display/DisplayProfileUtil.h"
#include "core/ProfilesDirectory.h"
#include "displayprofile/tests/ScreenProfileSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Gives each test reset virtual monitors and a freshly saved profile with curves, in a folder that
// is deleted with the fixture.
class DisplayProfileInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledEngine();
    // Without the reset, ramps loaded by an earlier test would still be on the monitor. A failed
    // assert here keeps the test body from running.
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ownProfile_ = folder_.filePath(QStringLiteral("screen.icc"));
    ASSERT_TRUE(saveScreenProfile(ownProfile_));
  }
  QTemporaryDir folder_;
  QString ownProfile_;
};

}  // namespace

TEST_F(DisplayProfileInstall, AnOwnProfileLoadsItsCurves) {
  std::vector<uint16_t> curves;
  ASSERT_TRUE(DisplayProfileUtil::extractLutData(ownProfile_, curves));
  ASSERT_EQ(curves.size(), 768u);
  // The curves must differ from linear ramps, or the checks below could not tell loading them from
  // making the card linear.
  EXPECT_NE(curves, linearRamps());
  // Old text in the error shows that a successful install empties it.
  QString error = QStringLiteral("stale");
  EXPECT_TRUE(DisplayProfileUtil::installActivateProfile(ownProfile_, 0, error));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(virtualMonitorRamps(0), curves);

  // The built-in linear profile has no curves and is no profile of ours:
  // the install itself makes the video card linear.
  const QString linear = QStringLiteral(VDT_FRAMEWORKS_DIR "/../Resources/Profiles/Korvel_LinearProfile.icc");
  // Three marker values show that a refused extraction leaves the caller's vector alone.
  std::vector<uint16_t> untouched{1, 2, 3};
  EXPECT_FALSE(DisplayProfileUtil::extractLutData(linear, untouched));
  EXPECT_EQ(untouched, (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_TRUE(DisplayProfileUtil::installActivateProfile(linear, 0, error));
  // The ramps held the own profile's curves until now, so linear ramps here prove that this
  // install changed them.
  EXPECT_EQ(virtualMonitorRamps(0), linearRamps());
  // Succeeds for the very profile that extractLutData refuses; having no curves is no failure when
  // setting the card.
  EXPECT_TRUE(DisplayProfileUtil::setLutsFromProfile(linear, 0));
  EXPECT_TRUE(DisplayProfileUtil::setLutsFromProfile(ownProfile_, 0));
  EXPECT_EQ(virtualMonitorRamps(0), curves);
}

TEST_F(DisplayProfileInstall, RefusalsAndTheirMessages) {
  QString error = QStringLiteral("stale");
  // An empty path counts as success and clears the error too.
  EXPECT_TRUE(DisplayProfileUtil::installActivateProfile(QString(), 0, error));
  EXPECT_TRUE(error.isEmpty());

  const QString missing = folder_.filePath(QStringLiteral("missing.icc"));
  EXPECT_FALSE(DisplayProfileUtil::installActivateProfile(missing, 0, error));
  EXPECT_EQ(error, QStringLiteral("Error trying to install profile %1. File does not exist.").arg(missing));

  // The file exists, so this failure comes from the display index 7; the text names path, index
  // and code.
  EXPECT_FALSE(DisplayProfileUtil::installActivateProfile(ownProfile_, 7, error));
  EXPECT_EQ(error, QStringLiteral("Failed to install profile: %1 on display index: 7. Error Code: 48").arg(ownProfile_));

  // A test has no resource folder beside it: the built-in linear profile
  // is missing.
  EXPECT_FALSE(DisplayProfileUtil::installLinearProfile(0));
  // installLinearProfile has no error argument, so its message has to be looked for in the log.
  EXPECT_TRUE(displayLogHas(QStringLiteral("Error trying to install profile %1. File does not exist.")
                                .arg(ProfilesDirectory::instance()->linearProfile())));

  std::vector<uint16_t> curves{9};
  EXPECT_FALSE(DisplayProfileUtil::extractLutData(missing, curves));
  EXPECT_FALSE(DisplayProfileUtil::extractDisplayLuts(missing, curves));
  EXPECT_EQ(curves, std::vector<uint16_t>{9});
  // The same vector goes from its one marker value to the full curves, so success replaces the
  // content and does not append.
  EXPECT_TRUE(DisplayProfileUtil::extractDisplayLuts(ownProfile_, curves));
  EXPECT_EQ(curves.size(), 768u);
}
