// The build progress page: percentages, the outcome texts and pictures, the
// result page's buttons, and the session it saves after a new build.
#include "ProfilingFixture.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "NavigationBar.h"
#include "ProfileBuildingProgressWidget.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace proftest;

namespace proftest {
// Adds an empty session folder and a record of the page's messages to the common fixture. The
// tests call the engine thread's notifications directly, with the bundle's generic profile as the
// finished result, so most outcomes are checked without a real build.
class ProgressPage : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    // The tests count the files in this folder, so sessions of an earlier test would falsify them.
    QDir(GlobalAccess::getSessionFolder()).removeRecursively();
    messages.clear();
    // The handler is static and captures this fixture, so TearDown must clear it before the
    // fixture is destroyed.
    ProfileBuildingProgressWidget::messageHandler = [this](const QString& m) { messages << m; };
  }
  void TearDown() override {
    ProfileBuildingProgressWidget::messageHandler = nullptr;
    ProfilingTest::TearDown();
  }
  static KvProfileRefPtr genericProfile() {
    return std::make_shared<KvProfileRef>(
        QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles/VDT Generic CMYK Profile.icc"));
  }
  QStringList messages;
};
} // namespace proftest

// 0.29 is the telling case: in binary floating point 0.29 * 100 comes out just under 29, so
// cutting gives 28 where rounding would give 29. Likewise 0.999 must stay at 99, so that 100 is
// not shown before the end.
TEST(ProgressPercent, IsOneHundredTimesTheFractionCutTowardZero) {
  const struct {
    double fraction;
    int64_t percent;
  } cases[] = {{0.4567, 45}, {0.999, 99}, {1.0, 100}, {0.29, 28}, {0.0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ProfileBuildingProgressWidget::percentOf(c.fraction), c.percent) << c.fraction;
}

TEST_F(ProgressPage, RunsThroughStartProgressAndAFailedOrCancelledEnd) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled);
    ProfileBuildingProgressWidget page;
    page.show();
    ProfileBuildingThread::defaultThread = page.PBEngine;
    EXPECT_FALSE(page.CancelBuildButton->isEnabled());
    // Stands for the engine's start notice; Cancel is refused before it and offered from here on.
    page.PBEngine->begun();
    EXPECT_TRUE(page.CancelBuildButton->isEnabled());
    EXPECT_EQ(page.working->theProgress, 0);
    page.PBEngine->DoUpdate(0.4567);
    EXPECT_EQ(page.working->theProgress, 45);
    // Both passes end with a null profile, so this flag alone decides between the cancelled text
    // and the failure text.
    page.PBEngine->hadCanceled = cancelled;
    page.PBEngine->buildComplete(nullptr);
    // -1 lies outside the 0 to 100 range and marks that no progress is being shown.
    EXPECT_EQ(page.working->theProgress, -1);
    EXPECT_TRUE(page.HasBeenBuilt());
    EXPECT_FALSE(page.working->isEnabled());
    EXPECT_EQ(page.ProfileBuildStatus->text(),
              cancelled ? QString("Cancelled. The profile was not built.")
                        : QString("There was a problem building this profile"));
    EXPECT_FALSE(page.resultImage->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(NavigationBar::getLocked());
  }
}

TEST_F(ProgressPage, ResultPageButtonsFollowTheContainer) {
  for (const bool optimisation : {false, true}) {
    ProfileBuildingProgressWidget page;
    page.show();
    QStringList events;
    page.getIsOptimizationWorkflow = [&] { return optimisation; };
    page.returnToBuildSettings = [&] { events << "return"; };
    page.goHomeRequested = [&] { events << "home"; };
    page.PBEngine->buildComplete(nullptr);
    // isVisibleTo() asks whether the button would show along with the page, so the result doesn't
    // depend on the window really being on screen.
    EXPECT_EQ(page.ReturnToBuild->isVisibleTo(&page), !optimisation);
    EXPECT_TRUE(page.GoHome->isVisibleTo(&page));
    emit page.GoHome->Action();
    // Going home first returns to the build settings, in that order, even in the optimisation
    // workflow where the return button itself is hidden.
    EXPECT_EQ(events, (QStringList{"return", "home"}));
    // Leaving the result page also puts it back to its state before the build, ready for another
    // run.
    EXPECT_FALSE(page.HasBeenBuilt());
    EXPECT_TRUE(page.working->isEnabled());
  }
}

TEST_F(ProgressPage, ASuccessfulNewBuildSavesItsSessionAndNeverReplacesOne) {
  ProfileBuildingProgressWidget page;
  KvProfileRefPtr raised;
  page.profilebuilt = [&](const KvProfileRefPtr& p) { raised = p; };
  // A fixed clock makes the file name predictable and puts both builds below in the same second,
  // which forces the name clash.
  page.clock = [] { return QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::LocalTime); };
  const auto patches = smallChart(3);
  // Repeats the figures of printerParams(): black from 10 to 95, ink limit 320, then 50, 3 and
  // version 4.
  auto session = std::make_shared<kvSessionData>(&patches, 10, 95, 320, 50, 3, 4);
  page.SetNewProfileData(patches, folder + "/p.icc", printerParams(), session);
  const KvProfileRefPtr profile = genericProfile();
  ASSERT_TRUE(profile->isValid());
  page.PBEngine->buildComplete(profile);
  EXPECT_EQ(raised, profile);
  EXPECT_EQ(page.ProfileBuildStatus->text(), "Profile Build Complete");
  // The number counts local seconds from the start of 1904 to the fixed clock: 43904 days * 86400
  // + 52205 for 14:30:05 = 3793357805.
  const QString expected = "3793357805__" + profile->GetDescription() + "__.xml";
  EXPECT_EQ(QFileInfo(page.lastSessionFile).fileName(), expected);
  // Keeps the bytes, so the second build can be shown to leave the first file untouched and not
  // merely present.
  const QByteArray first = vdt::test::readFile(page.lastSessionFile);
  EXPECT_EQ(kvSessionData(page.lastSessionFile).getMeasuredPatches().size(), 3);

  // The same description in the same second: a second file, the first kept.
  page.PBEngine->buildComplete(profile);
  EXPECT_NE(QFileInfo(page.lastSessionFile).fileName(), expected);
  EXPECT_EQ(vdt::test::readFile(GlobalAccess::getSessionFolder() + "/" + expected), first);
  EXPECT_EQ(QDir(GlobalAccess::getSessionFolder()).entryList(QDir::Files).size(), 2);

  // After Reset a build saves nothing.
  page.Reset();
  // Emptied by hand, so that a path found here after the next build could only come from a new
  // save.
  page.lastSessionFile.clear();
  page.PBEngine->buildComplete(profile);
  EXPECT_TRUE(page.lastSessionFile.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
}

// A session whose file would not read back as the session is no session
// saved: the user is told why, and no file is left for the rebuild window.
// Once mended, the same session is saved and reads back patch by patch.
TEST_F(ProgressPage, ASessionThatDoesNotReadBackIsToldAndLeavesNoFile) {
  const QChar half(0xD800);  // half of a character pair, which no UTF-8 file holds
  const struct {
    const char* what;
    std::function<void(kvMeasuredPatch&)> damage;
    // The tail of the message, after a fixed beginning. The first damage still reads but differs
    // in the comparison; the second already fails while reading, hence the different wording.
    const char* told;
  } cases[] = {
      {"a patch name cut in half a character",
       [&](kvMeasuredPatch& p) { p.setPatchName(QStringLiteral("A2") + half); },
       "its patch 2 in order: patch 2 reads with the name"},
      {"a measured spectrum of two bands, off the chart's grid",
       [](kvMeasuredPatch& p) {
         p.setMeasuredValue(labColour(50, 1, 2), QColor(1, 1, 1),
                            std::make_shared<KvColorRef>(QVector<double>{0.25, 0.5}, Vantor::kvColorSpaceSpectral));
       },
       "it does not read: patch 2: "},
  };
  const KvProfileRefPtr profile = genericProfile();
  ASSERT_TRUE(profile->isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    ProfileBuildingProgressWidget page;
    const auto patches = smallChart(3);
    // A copy of the patch itself, taken before the damage; a copied pointer would show the damage
    // too.
    const kvMeasuredPatch before = *patches[1];
    c.damage(*patches[1]);
    auto session = std::make_shared<kvSessionData>(&patches, 10, 95, 320, 50, 3, 4);
    page.SetNewProfileData(patches, folder + "/p.icc", printerParams(), session);
    page.PBEngine->buildComplete(profile);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The profile was built, but its session could not be saved for rebuilding: "))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("does not read back as the session: " + QLatin1String(c.told)))
        << messages[0].toStdString();
    EXPECT_TRUE(page.lastSessionFile.isEmpty());
    // Hidden files count as well, so a leftover temporary file with a leading dot would also fail
    // the test.
    EXPECT_TRUE(QDir(GlobalAccess::getSessionFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    *patches[1] = before;
    messages.clear();
    page.PBEngine->buildComplete(profile);
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    const kvSessionData back(page.lastSessionFile);
    ASSERT_EQ(back.getMeasuredPatches().size(), patches.size());
    for (int i = 0; i < patches.size(); ++i)
      EXPECT_EQ(back.getMeasuredPatches()[i]->readBackDifference(*patches[i]), QString()) << i;
    // The next case expects an empty folder after its failed save.
    QFile::remove(page.lastSessionFile);
  }
}

TEST_F(ProgressPage, AFailedSessionWriteIsToldAndReleasesTheLock) {
  ProfileBuildingProgressWidget page;
  int raised = 0;
  page.profilebuilt = [&](const KvProfileRefPtr&) { ++raised; };
  // A patch whose element cannot be made fails the write half way.
  QVector<kvMeasuredPatchPtr> patches = smallChart(2);
  // The null entry comes last, behind two good patches, and goes only into the session; the page
  // itself gets a sound chart.
  patches << nullptr;
  page.SetNewProfileData(smallChart(2), folder + "/p.icc", printerParams(),
                         std::make_shared<kvSessionData>(&patches, 1, 2, 3, 4, 5, 2));
  const QString sessions = GlobalAccess::getSessionFolder();
  ProfileBuildingThread::defaultThread = page.PBEngine;
  // The start notice comes first, so the lock check below tests a release and not just the
  // unlocked state SetUp leaves.
  page.PBEngine->begun();
  EXPECT_NO_THROW(page.PBEngine->buildComplete(genericProfile()));
  // The built profile is still handed on, once, although its session was lost.
  EXPECT_EQ(raised, 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("could not be saved"));
  EXPECT_FALSE(NavigationBar::getLocked());
  EXPECT_TRUE(QDir(sessions).entryList(QDir::Files).isEmpty());
}

TEST_F(ProgressPage, ARefusedStartShowsTheFailureInsteadOfWaiting) {
  ProfileBuildingProgressWidget page;
  page.SetNewProfileData(smallChart(3), folder + "/none.icc", refusedParams(),
                         nullptr);
  // No event loop runs between this call and the checks, so the refusal has to be shown by the
  // time Run() returns.
  page.Run();
  EXPECT_TRUE(page.HasBeenBuilt());
  EXPECT_EQ(page.ProfileBuildStatus->text(), "There was a problem building this profile");
  EXPECT_FALSE(page.CancelBuildButton->isEnabled());
}
