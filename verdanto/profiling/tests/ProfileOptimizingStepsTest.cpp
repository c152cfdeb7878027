// The build step of an optimised profile: the save dialog and its checks,
// what is handed to the build engine, the delayed start, a failed build, and
// the ways back to the save page.
#include "OptimiseFixture.h"

#include "AppFileTypes.h"
#include "Extensions.h"
#include "Localize.h"
#include "ProfileOptimizingSteps.h"
#include "Vantor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using namespace proftest;

namespace optest {

class BuildStepTest : public OptimiseTest {
 protected:
  void SetUp() override {
    OptimiseTest::SetUp();
    ProfileOptimizingSteps::chooseSaveFile = [this](QWidget*, const QString& f, const QString& name,
                                                    const QString& filter) {
      ++dialogs;
      dialogFolder = f;
      suggested = name;
      dialogFilter = filter;
      return answer;
    };
    ProfileOptimizingSteps::folderWritable = [this](const QString& f) {
      checkedFolder = f;
      return writable;
    };
    ProfileOptimizingSteps::messageHandler = [this](const QString& m) { messages << m; };
    // Made only after the static callbacks above are in place, so the page never meets the real
    // dialog. The callbacks of the page itself can be set only once it exists.
    page = std::make_unique<ProfileOptimizingSteps>();
    page->Event_Open();
    page->getSourceProfileLocation = [this] {
      ++sourceAsked;
      return source;
    };
    page->GetTarget = [this] {
      ++targetAsked;
      return chart;
    };
    page->ProfileBuilt = [this](const KvProfileRefPtr& p) { built << p; };
    page->goHome = [this] {
      ++homes;
      // Noted inside the callback, because reading the step afterwards could not show whether the
      // page had switched before or after the host was told.
      pageAtHome = page->theStep->Value();
    };
    source = folder + "/Press.icc";
    // Deliberately not the source's folder, so a test can tell which of the two was checked. The
    // folder is not created here; a test that really builds has to make it.
    answer = folder + "/Out/OptimizePress.icc";
    chart = fourPatches();
  }
  void TearDown() override {
    // The page goes first, while the members its callbacks refer to still exist and before the
    // static callbacks are emptied.
    page.reset();
    ProfileOptimizingSteps::messageHandler = nullptr;
    ProfileOptimizingSteps::chooseSaveFile = nullptr;
    ProfileOptimizingSteps::folderWritable = nullptr;
    OptimiseTest::TearDown();
  }
  // Four patches on one page, the second blank, all measured.
  static kvChartMeasurementGridPtr fourPatches() {
    QStringList names;
    QVector<KvColorRefPtr> sources, references;
    for (int i = 0; i < 4; ++i) {
      names << QStringLiteral("P%1").arg(i + 1);
      // A null source colour makes the patch blank. For i = 0, 2 and 3 the first ink is 0, 50 and
      // 75.
      sources << (i == 1 ? nullptr : cmykColour(25.0 * i, 10, 0, 0));
      references << labColour(90 - 10 * i, 0, 0);
    }
    auto grid = std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, 2, 2, 0, false);
    // The measured lightness runs 85, 75, 65, 55, five below each reference. The blank patch is
    // measured too, so if it is left out later, that is for being blank and not for lacking a
    // value.
    for (int i = 0; i < 4; ++i)
      grid->getOriginalPatch(i)->setMeasuredValue(labColour(85 - 10 * i, 1, 1), QColor(128, 128, 128), nullptr);
    return grid;
  }

  std::unique_ptr<ProfileOptimizingSteps> page;
  QString source, answer, dialogFolder, suggested, dialogFilter, checkedFolder;
  kvChartMeasurementGridPtr chart;
  bool writable = true;
  // pageAtHome starts at -1, which is no step, so a goHome that was never called cannot pass for
  // step 0.
  int dialogs = 0, sourceAsked = 0, targetAsked = 0, homes = 0, pageAtHome = -1;
  QStringList messages;
  QVector<KvProfileRefPtr> built;
};

} // namespace optest

using namespace optest;

TEST_F(BuildStepTest, TheDialogOpensInTheSourceFolderSuggestingOptimizeAndItsName) {
  answer.clear();  // the user cancels
  page->SaveProfileButton_Action();
  EXPECT_EQ(sourceAsked, 1);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(dialogFolder, folder);
  EXPECT_EQ(suggested, "OptimizePress.icc");
  EXPECT_EQ(dialogFilter, AppFileTypes::IccProfile().qtFilter());
  // The chart is asked for only after a file has been chosen, so a cancelled dialog must leave
  // this count at 0.
  EXPECT_EQ(targetAsked, 0);
  EXPECT_EQ(page->theStep->Value(), 0);
  EXPECT_FALSE(page->Timer1->isActive());
  EXPECT_TRUE(messages.isEmpty());
}

// A shipped profile lies in the program's bundle: its optimised copy is
// offered a place among the user's profiles, never the bundle.
TEST_F(BuildStepTest, ForAShippedProfileTheDialogOpensInTheUsersProfileFolder) {
  source = Vantor::resourceProfilesFolder() + "/FullInkPreviewProfile.icc";
  // Checked first, since a renamed profile would otherwise leave the test running on a path that
  // leads nowhere.
  ASSERT_TRUE(QFileInfo::exists(source)) << source.toStdString();
  answer.clear();
  page->SaveProfileButton_Action();
  EXPECT_EQ(dialogs, 1);
  ASSERT_FALSE(Vantor::getUserProfilePath().isEmpty());
  EXPECT_EQ(dialogFolder, Vantor::getUserProfilePath());
  // Made if missing, or the dialog would start in the folder above it.
  EXPECT_TRUE(QFileInfo(dialogFolder).isDir()) << dialogFolder.toStdString();
  EXPECT_EQ(suggested, "OptimizeFullInkPreviewProfile.icc");
  EXPECT_EQ(targetAsked, 0);
}

// Three sources are tried: one in the bundle, the same one through a link, and one in "Resources
// Mine" beside it. Comparing the paths as plain text would fail twice: it would miss the link, and
// it would take the neighbour for the bundle because its path begins alike.
TEST_F(BuildStepTest, TheBundleIsKnownThroughALinkButNotByANameThatOnlyBeginsAlike) {
  // A bundle of the test's own, reached as well through a link, as the
  // program is when it runs from a linked copy.
  const QString resources = folder + "/Verdanto.app/Contents/Resources";
  const QString beside = folder + "/Verdanto.app/Contents/Resources Mine";
  ASSERT_TRUE(QDir().mkpath(resources + "/profiles"));
  ASSERT_TRUE(QDir().mkpath(beside));
  ASSERT_TRUE(QFile::link(resources, folder + "/Linked Resources"));
  for (const QString& file : {resources + "/profiles/Press.icc", beside + "/Press.icc"}) {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  }
  // The folder in use is remembered and put back at the end, as the override is shared by the
  // whole program and would reach later tests.
  const QString bundled = Extensions::GetResourceFolder();
  Extensions::setResourceFolderOverride(resources);
  answer.clear();
  const struct {
    QString source;
    QString dialogFolder;
  } cases[] = {
      {resources + "/profiles/Press.icc", Vantor::getUserProfilePath()},
      {folder + "/Linked Resources/profiles/Press.icc", Vantor::getUserProfilePath()},
      {beside + "/Press.icc", beside},
  };
  for (const auto& c : cases) {
    // This sets the fixture's member, which the page reads through getSourceProfileLocation; the
    // table's fields merely have the same names.
    source = c.source;
    page->SaveProfileButton_Action();
    EXPECT_EQ(dialogFolder, c.dialogFolder) << c.source.toStdString();
    EXPECT_EQ(suggested, "OptimizePress.icc");
  }
  EXPECT_EQ(dialogs, 3);
  Extensions::setResourceFolderOverride(bundled);
}

TEST_F(BuildStepTest, AnUnwritableFolderIsToldAndNothingIsHandedOver) {
  writable = false;
  page->SaveProfileButton_Action();
  // The folder checked is that of the chosen file, "Out", not that of the source profile.
  EXPECT_EQ(checkedFolder, folder + "/Out");
  EXPECT_EQ(messages, QStringList{Localize::klCannotWriteToDirectory()});
  EXPECT_EQ(targetAsked, 0);
  EXPECT_EQ(page->theStep->Value(), 0);
  // The refusal comes before the engine is touched: it has neither an output name nor patches from
  // this attempt.
  EXPECT_TRUE(page->PBE->PBEngine->outputFile.isEmpty());
  EXPECT_TRUE(page->PBE->PBEngine->measurementdata.isEmpty());
}

TEST_F(BuildStepTest, AValidChoiceHandsTheNonBlankPatchesAndStartsASecondLater) {
  page->SaveProfileButton_Action();
  EXPECT_EQ(targetAsked, 1);
  EXPECT_EQ(page->theStep->Value(), 1);
  EXPECT_TRUE(page->Timer1->isActive());
  EXPECT_TRUE(page->Timer1->isSingleShot());
  EXPECT_EQ(page->Timer1->interval(), 1000);
  const ProfileBuildingThread* engine = page->PBE->PBEngine;
  EXPECT_EQ(engine->buildType, 1);
  EXPECT_EQ(engine->inputFile, source);
  EXPECT_EQ(engine->outputFile, answer);
  // Four patches go in and three come out: indexes 0, 2 and 3 keep their order, and the blank one
  // at 1 is dropped although it has a measured value.
  ASSERT_EQ(engine->measurementdata.size(), 3);
  EXPECT_EQ(engine->measurementdata[0], chart->getOriginalPatch(0));
  EXPECT_EQ(engine->measurementdata[1], chart->getOriginalPatch(2));
  EXPECT_EQ(engine->measurementdata[2], chart->getOriginalPatch(3));
}

TEST_F(BuildStepTest, WithoutSourceProfileOrChartNothingStarts) {
  struct Case {
    bool source;
    bool chart;
    int dialogs;
  };
  // Both cases give the same message but at different points: without a source no dialog opens,
  // while a missing chart is noticed only after the file was chosen, hence one dialog. They share
  // a page, so a refused attempt must also leave it fit for the next.
  for (const Case& c : {Case{false, true, 0}, Case{true, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.source << c.chart);
    messages.clear();
    dialogs = 0;
    source = c.source ? folder + "/Press.icc" : QString();
    chart = c.chart ? fourPatches() : nullptr;
    page->SaveProfileButton_Action();
    EXPECT_EQ(dialogs, c.dialogs);
    EXPECT_EQ(messages, QStringList{Localize::klErrorBuildingProfile()});
    EXPECT_EQ(page->theStep->Value(), 0);
    EXPECT_FALSE(page->Timer1->isActive());
    EXPECT_TRUE(page->PBE->PBEngine->outputFile.isEmpty());
  }
}

TEST_F(BuildStepTest, ABackToTheSavePageTakesThePendingStartBack) {
  page->SaveProfileButton_Action();
  ASSERT_TRUE(page->Timer1->isActive());
  // SetInfo is the way back to the save page. It has to stop the timer as well, or the build would
  // start a second later behind a page that no longer shows it.
  page->SetInfo("Press", "Chart");
  EXPECT_EQ(page->theStep->Value(), 0);
  EXPECT_FALSE(page->Timer1->isActive());
  // Even when the timer's event was already on its way, nothing starts.
  QSignalSpy started(page->PBE->PBEngine, &ProfileBuildingThread::profileBuilt);
  // Stopping a timer does not call back an event already under way, so the handler itself has to
  // notice that the page has left the building step. Calling it directly stands for such a late
  // event.
  page->Timer1_Action();
  QCoreApplication::processEvents();
  EXPECT_EQ(started.count(), 0);
  EXPECT_FALSE(page->getProfileHasBeenBuilt());
  EXPECT_NE(ProfileBuildingThread::defaultThread.data(), page->PBE->PBEngine);
}

// getProfileHasBeenBuilt tells that a build has ended, not that it succeeded. After a failure it
// is true while getBuiltProfile is null and ProfileBuilt has not been called.
TEST_F(BuildStepTest, AFailedBuildRaisesNothingYetCountsAsBuilt) {
  // Not a profile: the engine cannot optimise it.
  QFile bad(source);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a profile");
  bad.close();
  // The output folder is made so that the unreadable source is what stops the build, not a missing
  // place for the result.
  QDir().mkpath(folder + "/Out");
  chart = nullptr;
  // Replaces the fixture's getter, so the empty chart set above is not used. One measured patch
  // with a source colour is enough to get past the check for a chart.
  page->GetTarget = [] {
    auto grid = std::make_shared<kvChartMeasurementGrid>(QStringList{"P1"}, QVector<KvColorRefPtr>{cmykColour(0, 0, 0, 0)},
                                                         QVector<KvColorRefPtr>{labColour(95, 0, 0)}, 1, 1, 1, 0, false);
    grid->getOriginalPatch(0)->setMeasuredValue(labColour(94, 0, 1), QColor(250, 250, 250), nullptr);
    return grid;
  };
  page->SaveProfileButton_Action();
  ASSERT_EQ(page->theStep->Value(), 1);
  page->Timer1->stop();
  // Called by hand after stopping the timer, so the build starts at once and only once.
  page->Timer1_Action();
  ASSERT_TRUE(runUntil([&] { return page->getProfileHasBeenBuilt(); }));
  EXPECT_TRUE(built.isEmpty());
  EXPECT_EQ(page->getBuiltProfile(), nullptr);
  EXPECT_EQ(page->PBE->ProfileBuildStatus->text(), Localize::klErrorBuildingProfile());
  EXPECT_TRUE(page->PBE->ReturnToBuild->isHidden());  // the optimisation offers Home only
  EXPECT_FALSE(QFileInfo::exists(answer));

  // SetInfo brings the save page back with the new names; the widget keeps
  // its result page.
  page->SetInfo("Press Profile", "Book chart");
  EXPECT_EQ(page->theStep->Value(), 0);
  EXPECT_EQ(page->theOriginalProfileName->text(), "Press Profile");
  EXPECT_EQ(page->theOptimizationTarget->text(), "Book chart");
  EXPECT_TRUE(page->getProfileHasBeenBuilt());
}

TEST_F(BuildStepTest, HomeFromTheResultPageIsOnTheSavePageWhenTheHostHears) {
  page->SaveProfileButton_Action();
  page->Timer1->stop();
  // Reports the end of a build directly, with no profile as after a failure, which brings up the
  // result page without running the engine.
  page->PBE->PBEngine->buildComplete(nullptr);  // the end of a build, failed
  ASSERT_TRUE(page->getProfileHasBeenBuilt());
  emit page->PBE->GoHome->Action();
  EXPECT_EQ(homes, 1);
  // The page is back at step 0 before goHome is called, so a host that shows it again from there
  // does not find the old result. The built state is cleared as well, unlike after SetInfo.
  EXPECT_EQ(pageAtHome, 0);
  EXPECT_FALSE(page->getProfileHasBeenBuilt());
}

// Until SetInfo is called both names show the "not available" text, and creating and opening the
// page starts no timer.
TEST_F(BuildStepTest, TheSavePageShowsItsTextsWhenCreated) {
  EXPECT_EQ(page->theStep->Value(), 0);
  EXPECT_EQ(page->theOriginalProfileName->text(), Localize::klNA());
  EXPECT_EQ(page->theOptimizationTarget->text(), Localize::klNA());
  EXPECT_EQ(page->StaticText3->text(), Localize::klTheProfileIsReadyToBeOptimized());
  EXPECT_EQ(page->SaveProfileButton->Caption(), Localize::klSaveOptimizedProfile());
  EXPECT_FALSE(page->Timer1->isActive());
}
