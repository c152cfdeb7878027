// The optimisation workflow and its page: registration, when Next, Back and
// Home may act, what each move hands on, the buttons of the profile list,
// and a finished build reaching the list and the review.
#include "OptimiseFixture.h"

#include "ChartSources.h"
#include "DeviceButton.h"
#include "Localize.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "MeasuringDialogs.h"
#include "MenuBar1.h"
#include "OptimizationProfileList.h"
#include "OptimizeWidget.h"
#include "OptimizeWorkflow.h"
#include "ProfileOptimizingSteps.h"
#include "ProfileReview.h"
#include "ProfilingRegistration.h"
#include "ReviewHooks.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "Wallpaper.h"
#include "Binder.h"
#include "Vantor.h"
#include "kvPushButton.h"
#include "kvTag.h"
#include "InstrumentFramework.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>

using namespace proftest;

namespace optest {

// Drives one OptimizeWidget through its five steps (0 profile, 1 chart, 2 measuring, 3 rebuild, 4
// review) and checks which moves it allows and what each move hands on. setSubStepIndex goes
// through the page's own rules and preparations; subStepPanel()->DoSetPanel only shows a step, so
// tests use it to reach a state without those effects. Each test starts with two listed profiles
// and none selected, and toChart and measureAll bring it as far as it needs. The profile list and
// the hooks are static and outlive a test, so SetUp fills them anew and TearDown clears the hooks
// set here.
class OptimizePageTest : public OptimiseTest {
 protected:
  void SetUp() override {
    OptimiseTest::SetUp();
    // SetUp runs for every test, the framework is set up once per process; hence the static flag.
    static bool framework = false;
    if (!framework) {
      vdt::test::useBuiltInstrumentFramework();
      framework = true;
    }
    MenuBar1::rebuildForTests();
    press = makeProfile("Press.icc", "Press");
    other = makeProfile("Other.icc", "Other");
    // In place before the page opens, since the tests count on two rows without a refresh. The
    // order here is not the row order: the list sorts by description, so "Other" is row 0 and
    // "Press" row 1.
    Vantor::Profiles = {press, other};
    vdt::profiling::registerServices();
    // Readings no file keeps, asked about as a measured chart is left, are
    // left unless a test answers otherwise.
    MeasuringDialogs::askAboutUnkept = [this](const QString&, bool) {
      // Counted so that a test can tell that the question was asked, and how often, and not merely
      // that the readings are gone.
      ++unkeptAsked;
      return MeasuringDialogs::UnkeptAnswer::Leave;
    };
    page = std::make_unique<OptimizeWidget>();
    page->Event_Open();
    page->setWorkflowActiveState(true);
  }
  void TearDown() override {
    // The page goes first, while the dialog hook it may ask through and the base fixture are still
    // there.
    page.reset();
    // The hook's lambda captures this fixture, so it must not stay behind once the fixture is
    // destroyed.
    MeasuringDialogs::restoreDefaults();
    // Single tests put lambdas over their own local variables into these static hooks; left in
    // place, the next test could call through a dead reference.
    ReviewHooks::showProfileInGamutViewer = nullptr;
    ReviewHooks::showProfileInfo = nullptr;
    vdt::measuring::optimizationSources = nullptr;
    OptimiseTest::TearDown();
  }
  // The row of the profile "Press" (the list sorts "Other" first).
  void choosePress() { page->SourceProfileList()->setListIndex(1); }
  // Makes a new chart without readings at each call. A test that checks which chart was handed on
  // must therefore keep the pointer from toChart, as a second call never compares equal to it.
  static kvChartMeasurementGridPtr threePatches() {
    QVector<KvColorRefPtr> sources{cmykColour(0, 0, 0, 0), cmykColour(50, 0, 0, 0), cmykColour(0, 0, 0, 80)};
    QVector<KvColorRefPtr> references{labColour(95, 0, 0), labColour(60, -30, -40), labColour(30, 0, 0)};
    auto grid = std::make_shared<kvChartMeasurementGrid>(QStringList{"P1", "P2", "P3"}, sources, references, 1, 3, 1,
                                                         0, false);
    // The build step shows this name as its optimisation target.
    grid->setTestChartName("Book chart");
    return grid;
  }
  // Onto the chart step with an active instrument family and a chart.
  kvChartMeasurementGridPtr toChart() {
    // The source profile comes first: without a selected row the page has nothing to optimise and
    // its profile step allows no Next.
    choosePress();
    page->setSubStepIndex(1);
    auto* selection = page->TargetSelection();
    // Selection and enabled state are set by hand, so the chart step's condition holds without an
    // instrument connected.
    selection->deviceImage[0]->setIsSelected(true, false);
    selection->deviceImage[0]->setEnabled(true);
    auto chart = threePatches();
    selection->SelectedTarget = chart;
    return chart;
  }
  // Gives every patch the same reading. The tests ask only whether readings are there, so the
  // colour itself does not matter.
  static void measureAll(const kvChartMeasurementGridPtr& chart) {
    for (int i = 0; i < chart->getPatchCount(); ++i)
      chart->getOriginalPatch(i)->setMeasuredValue(labColour(50, 0, 0), QColor(128, 128, 128), nullptr);
  }

  KvProfileRefPtr press, other;
  int unkeptAsked = 0;
  // Held by pointer so that TearDown can destroy the page at a chosen moment, before the hooks are
  // cleared.
  std::unique_ptr<OptimizeWidget> page;
};

} // namespace optest

using namespace optest;

TEST_F(OptimizePageTest, TheWorkflowHasItsNamesAndPage) {
  // A second workflow with a page of its own, beside the fixture's page; nobody has activated it,
  // so isActive is still false below.
  const auto optimise = std::make_shared<OptimizeWorkflow>();
  EXPECT_EQ(optimise->getName(), Localize::klProfileOptimization());
  EXPECT_EQ(optimise->getNavigationTitle(), Localize::klOptimize());
  EXPECT_EQ(optimise->getStepNames(), (QStringList{Localize::klProfile(), Localize::klChart(), Localize::klMeasure(),
                                                   Localize::klRebuild(), Localize::klReview()}));
  EXPECT_EQ(optimise->getDocumentationName(), "Optimizing");
  // The cast gives null for a page of another class, and the ASSERT then ends the test before the
  // pointer is used.
  auto* widget = qobject_cast<OptimizeWidget*>(optimise->getPageWidget());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(optimise->getSubStepIndex(), 0);
  EXPECT_FALSE(widget->isActive);
  EXPECT_TRUE(Vantor::refreshRegisteredOptimizationLists);
}

TEST_F(OptimizePageTest, TheProfileStepNeedsASelectedRowAndTheButtonsFollowIt) {
  EXPECT_EQ(page->TargetSelection()->targetType, 1);  // opened in optimisation mode
  EXPECT_EQ(page->SourceProfileList()->RowCount(), 2);
  EXPECT_FALSE(page->canStepBack());
  EXPECT_FALSE(page->canStepBeginning());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(page->OpenInInfo()->isEnabled());
  EXPECT_FALSE(page->OpenInViewer()->isEnabled());
  EXPECT_TRUE(page->RefreshButton()->isEnabled());
  EXPECT_EQ(page->RefreshButton()->Caption(), Localize::klRefreshList());
  EXPECT_EQ(page->OpenInInfo()->Caption(), Localize::klShowProfileInfo());
  EXPECT_EQ(page->OpenInViewer()->Caption(), Localize::klOpenInProfileViewer());

  // Set to zero so that only notices caused by the selection count. The test asks for at least
  // one, not for an exact number, because one selection may send several.
  notices = 0;
  choosePress();
  EXPECT_GE(notices, 1);
  EXPECT_TRUE(page->canStepForward());
  EXPECT_TRUE(page->OpenInInfo()->isEnabled());
  EXPECT_TRUE(page->OpenInViewer()->isEnabled());
  EXPECT_EQ(page->TargetSelection_getOptimizationProfile(), press);
  EXPECT_EQ(page->optimizing_getSourceProfileLocation(), press->GetLocation());

  // Index -1 clears the selection. The questions about the source must then answer with null and
  // an empty path, since the later steps ask them without checking the list themselves.
  page->SourceProfileList()->setListIndex(-1);
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(page->OpenInInfo()->isEnabled());
  EXPECT_FALSE(page->OpenInViewer()->isEnabled());
  EXPECT_TRUE(page->RefreshButton()->isEnabled());
  EXPECT_EQ(page->TargetSelection_getOptimizationProfile(), nullptr);
  EXPECT_TRUE(page->optimizing_getSourceProfileLocation().isEmpty());

  // An empty list never lets the user on.
  Vantor::Profiles = {displayProfile()};
  // The display profile is no CMYK printer profile, so the list filters it out: one known profile,
  // zero rows.
  page->RefreshButton_Action();
  EXPECT_EQ(page->SourceProfileList()->RowCount(), 0);
  EXPECT_FALSE(page->canStepForward());
}

// A profile put into the user's profile folder while the program runs is
// listed by Refresh List, beside the profiles listed already.
TEST_F(OptimizePageTest, RefreshListsAProfilePutIntoTheUsersFolderMeanwhile) {
  const QString user = folder + QStringLiteral("/user icc");
  QDir().mkpath(user);
  // The first source names no folder and the second the test's own one, so the added profile has a
  // known place to be found in.
  Vantor::setProfileFolderSource([] { return QStringList(); }, [user] { return user; });
  OptimizationProfileList* list = page->SourceProfileList();
  EXPECT_EQ(list->RowCount(), 2);
  // The made profile is not put into Vantor::Profiles; only its copy in the user's folder can
  // bring the new row.
  const KvProfileRefPtr made = makeProfile(QStringLiteral("Added.icc"), QStringLiteral("Added"));
  ASSERT_NE(made, nullptr);
  const QString added = user + QStringLiteral("/Added.icc");
  ASSERT_TRUE(QFile::copy(made->GetLocation(), added));
  page->RefreshButton_Action();
  QStringList listed;
  // Paths are compared in canonical form because the temporary folder may be reached through a
  // symbolic link, which would make two spellings of one file look different.
  for (int row = 0; row < list->RowCount(); ++row)
    listed << QFileInfo(list->RowTag(row).value<kvTag>().as<KvProfileRef>()->GetLocation()).canonicalFilePath();
  EXPECT_EQ(listed.size(), 3) << listed.join('|').toStdString();
  EXPECT_TRUE(listed.contains(QFileInfo(added).canonicalFilePath())) << listed.join('|').toStdString();
  EXPECT_TRUE(listed.contains(QFileInfo(press->GetLocation()).canonicalFilePath()));
  // Refreshed again, it is listed once.
  page->RefreshButton_Action();
  EXPECT_EQ(list->RowCount(), 3);
  // The sources are static, so they are reset here for the tests that follow.
  Vantor::setProfileFolderSource(nullptr, nullptr);
}

// Of a profile and its copy, listed once, the listed file removed: after
// Refresh List the copy is its one row, with its file and date.
TEST_F(OptimizePageTest, RefreshListsARemovedProfileNoMoreAndItsCopyOnce) {
  const QString copy = folder + QStringLiteral("/Press Copy.icc");
  ASSERT_TRUE(QFile::copy(press->GetLocation(), copy));
  // Three profiles but two different contents: the copy has the same bytes as "Press", so the list
  // shows one row for both, and "Press" comes first and keeps it.
  Vantor::Profiles = {press, std::make_shared<KvProfileRef>(copy), other};
  OptimizationProfileList* list = page->SourceProfileList();
  page->RefreshButton_Action();
  ASSERT_EQ(list->RowCount(), 2);
  ASSERT_TRUE(QFile::remove(press->GetLocation()));
  page->RefreshButton_Action();
  QStringList listed;
  for (int row = 0; row < list->RowCount(); ++row)
    listed << list->CellText(row, 0) + QLatin1Char('|') +
                  list->RowTag(row).value<kvTag>().as<KvProfileRef>()->GetLocation();
  // Name and path are joined because the description is "Press" before and after; only the path
  // shows that the row now stands for the copy.
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Other|") + other->GetLocation(), QStringLiteral("Press|") + copy}));
}

TEST_F(OptimizePageTest, TheEndTestAndOutOfRangeMoves) {
  const auto chart = toChart();
  measureAll(chart);
  page->setSubStepIndex(2);
  page->setSubStepIndex(3);
  // The review is shown directly, since nothing has been built and Next would not lead there.
  page->subStepPanel()->DoSetPanel(4);
  // End is allowed on steps 0 to 3, Back and Home on steps 1 to 4.
  for (int step = 0; step < 5; ++step) {
    page->subStepPanel()->DoSetPanel(step);
    EXPECT_EQ(page->canStepEnd(), step < 4) << step;
    EXPECT_EQ(page->canStepBack(), step > 0) << step;
    EXPECT_EQ(page->canStepBeginning(), step != 0) << step;
  }
  EXPECT_FALSE(page->canStepForward());  // never from the review
  // -1 and 5 lie just outside the range 0 to 4. Such a move must change nothing, so it must not
  // send a notice either.
  notices = 0;
  page->setSubStepIndex(-1);
  page->setSubStepIndex(5);
  EXPECT_EQ(page->getSubStepIndex(), 4);
  EXPECT_EQ(notices, 0);
}

TEST_F(OptimizePageTest, TheChartStepNeedsAnEnabledInstrumentAndAChart) {
  toChart();
  auto* selection = page->TargetSelection();
  struct Case {
    bool enabled;
    bool chart;
    bool next;
  };
  // The instrument stays selected throughout. Each of the first two cases lacks one condition, so
  // neither a chart alone nor an enabled instrument alone may open the way.
  for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    selection->deviceImage[0]->setEnabled(c.enabled);
    selection->SelectedTarget = c.chart ? threePatches() : nullptr;
    EXPECT_EQ(page->canStepForward(), c.next) << c.enabled << c.chart;
  }
}

TEST_F(OptimizePageTest, EveryMoveToMeasuringSwitchesSpotModeOffAndHandsTheChart) {
  const auto chart = toChart();
  // Moves the viewer off its first page, so the index 0 checked below can come only from the move
  // to measuring.
  page->targetMeasurementViewer()->showPage(1);
  TheDeviceSelection::IsSpotMode = true;
  page->setSubStepIndex(2);
  EXPECT_EQ(page->getSubStepIndex(), 2);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  // Compares pointers: the viewer works on the very object chosen, which is why measureAll on the
  // test's own pointer makes Next available below.
  EXPECT_EQ(page->targetMeasurementViewer()->getTarget(), chart);
  EXPECT_EQ(page->targetMeasurementViewer()->MeasurementStep()->currentIndex(), 0);
  EXPECT_FALSE(page->canStepForward());
  measureAll(chart);
  EXPECT_TRUE(page->canStepForward());

  // Back to the chart leaves spot mode, once the readings no file keeps are
  // left when asked; the same chart again is handed again, without them.
  TheDeviceSelection::IsSpotMode = true;
  // The answer is Leave, so the move goes through and the readings are dropped from the chart.
  // Moving back does not touch spot mode; the value set just before stays.
  page->setSubStepIndex(1);
  EXPECT_EQ(unkeptAsked, 1);
  EXPECT_EQ(chart->getMeasurementCount(), 0);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
  // Empties the viewer so that the handing over can be seen. A page that skipped a chart it had
  // handed on before would leave null here.
  page->targetMeasurementViewer()->setTarget(nullptr);
  page->setSubStepIndex(2);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->targetMeasurementViewer()->getTarget(), chart);
}

TEST_F(OptimizePageTest, TheMoveToRebuildPreparesTheBuildStepOnlyFromMeasuring) {
  const auto chart = toChart();
  measureAll(chart);
  page->setSubStepIndex(2);
  page->setSubStepIndex(3);
  auto* step = page->optimizing();
  // Entering the build step from measuring fills in the source's name, the chart's name and a
  // progress of 0.
  EXPECT_EQ(step->theOriginalProfileName->text(), "Press");
  EXPECT_EQ(step->theOptimizationTarget->text(), "Book chart");
  EXPECT_EQ(step->theStep->Value(), 0);
  EXPECT_EQ(page->optimizing_GetTarget(), chart);
  EXPECT_FALSE(page->canStepForward());  // nothing built

  page->subStepPanel()->DoSetPanel(4);
  // A marker text: had the move from the review prepared the step again, it would read "Press".
  step->theOriginalProfileName->setText("kept");
  page->setSubStepIndex(3);
  EXPECT_EQ(step->theOriginalProfileName->text(), "kept");

  // Entering measuring from the build step shows the viewer, too.
  page->targetMeasurementViewer()->showPage(1);
  page->setSubStepIndex(2);
  EXPECT_EQ(page->getSubStepIndex(), 2);
  EXPECT_EQ(page->targetMeasurementViewer()->MeasurementStep()->currentIndex(), 0);
}

TEST_F(OptimizePageTest, BackFromRebuildWithoutSourceProfileLandsOnTheChart) {
  const auto chart = toChart();
  measureAll(chart);
  page->setSubStepIndex(2);
  page->setSubStepIndex(3);
  // The source is deselected after the build step was reached, a state the normal way forward does
  // not give.
  page->SourceProfileList()->setListIndex(-1);
  // Asks for step 2 but lands on step 1, as measuring for an optimisation needs a source. The
  // diversion still counts as leaving the measured chart, so the question about unkept readings
  // comes once.
  page->setSubStepIndex(2);
  EXPECT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(unkeptAsked, 1);  // the measured chart is left
  // Measuring to rebuild without a source goes on, unprepared.
  page->subStepPanel()->DoSetPanel(2);
  // Another marker; preparing the step would replace it.
  page->optimizing()->theOriginalProfileName->setText("before");
  page->setSubStepIndex(3);
  EXPECT_EQ(page->getSubStepIndex(), 3);
  EXPECT_EQ(page->optimizing()->theOriginalProfileName->text(), "before");
}

TEST_F(OptimizePageTest, ActivationRelistsTheChartsOnlyOnTheChartStep) {
  int listings = 0;
  // Returns no charts and only counts, so the number of listings can be checked without any chart
  // files.
  vdt::measuring::optimizationSources = [&listings] {
    ++listings;
    return QVector<vdt::measuring::OptimizationSourcePtr>{};
  };
  toChart();
  // The move to the chart step inside toChart may have listed already; counting starts after it.
  listings = 0;
  page->setWorkflowActiveState(false);
  EXPECT_EQ(listings, 0);
  EXPECT_FALSE(page->targetMeasurementViewer_myWorkflowActive());
  page->setWorkflowActiveState(true);
  EXPECT_EQ(listings, 1);
  EXPECT_TRUE(page->targetMeasurementViewer_myWorkflowActive());
  // On the profile step activation lists nothing: the count stays at 1 from the activation on the
  // chart step.
  page->setSubStepIndex(0);
  page->setWorkflowActiveState(true);
  EXPECT_EQ(listings, 1);
}

TEST_F(OptimizePageTest, InfoAndGamutButtonsActOnTheSelectedProfile) {
  QVector<KvProfileRefPtr> viewed, informed;
  ReviewHooks::showProfileInGamutViewer = [&viewed](const KvProfileRefPtr& p) { viewed << p; };
  ReviewHooks::showProfileInfo = [&informed](const KvProfileRefPtr& p) { informed << p; };
  // Called directly, since the buttons are disabled without a selection. The handlers must still
  // do nothing then, and not pass null to the hooks.
  page->OpenInViewer_Action();
  page->OpenInInfo_Action();
  EXPECT_TRUE(viewed.isEmpty());
  EXPECT_TRUE(informed.isEmpty());
  choosePress();
  // Each button is pressed twice to show that a repeated press on the same profile reaches the
  // hook again.
  emit page->OpenInViewer()->Action();
  emit page->OpenInViewer()->Action();
  emit page->OpenInInfo()->Action();
  emit page->OpenInInfo()->Action();
  EXPECT_EQ(viewed, (QVector<KvProfileRefPtr>{press, press}));
  EXPECT_EQ(informed, (QVector<KvProfileRefPtr>{press, press}));
}

TEST_F(OptimizePageTest, ABuiltProfileIsListedAndReviewedAndOnlyItLetsTheUserOn) {
  const auto chart = toChart();
  measureAll(chart);
  page->setSubStepIndex(2);
  page->setSubStepIndex(3);
  auto* step = page->optimizing();
  // Stands in for the save dialog. The path is the one the finished profile is made under below.
  ProfileOptimizingSteps::chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
    return profileFolder + "/OptimizePress.icc";
  };
  ProfileOptimizingSteps::folderWritable = [](const QString&) { return true; };
  step->SaveProfileButton_Action();
  // Stopped so the timer cannot act on its own; the test hands over the end of the build itself.
  step->Timer1->stop();
  // The engine's end with the optimised profile, as the build engine hands it.
  const auto made = makeProfile("OptimizePress.icc", "Press Optimized");
  notices = 0;
  step->PBE->PBEngine->buildComplete(made);
  // A finished build does not move the page. It makes Next available and sends a notice, and the
  // user goes on to the review.
  EXPECT_EQ(page->getSubStepIndex(), 3);
  EXPECT_GE(notices, 1);
  EXPECT_TRUE(page->canStepForward());
  EXPECT_EQ(Vantor::Profiles.last(), made);
  auto* list = page->SourceProfileList();
  // The two profiles from the start and the new one. The list is refreshed without a press on
  // Refresh List.
  EXPECT_EQ(list->RowCount(), 3);
  EXPECT_EQ(list->getSelectedProfile(), press);  // the source stays selected
  EXPECT_TRUE(page->theReview()->S_ProfileName->text().contains("Press Optimized"))
      << page->theReview()->S_ProfileName->text().toStdString();

  // A later build that fails: the review would show the earlier profile, so
  // Next stays off.
  step->ping();
  step->SaveProfileButton_Action();
  step->Timer1->stop();
  // A null profile stands for a failed build. The step still remembers that something has been
  // built, so that answer alone cannot decide whether Next is on.
  step->PBE->PBEngine->buildComplete(nullptr);
  EXPECT_TRUE(step->getProfileHasBeenBuilt());
  EXPECT_FALSE(page->canStepForward());
  // TearDown does not clear these two hooks, and the first captures this fixture.
  ProfileOptimizingSteps::chooseSaveFile = nullptr;
  ProfileOptimizingSteps::folderWritable = nullptr;
}

// Every page keeps its margins to the host as the host grows; on the chart
// step the strip at the right no longer covers the third instrument's
// picture.
TEST_F(OptimizePageTest, ThePagesGrowWithTheHostSoTheChartStepShowsEveryInstrument) {
  page->show();
  page->resize(665, 597);
  // Lets the resize and the layout that follows it be carried out before any geometry is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(page->subStepPanel()->geometry(), QRect(0, 0, 665, 597));
  // 20 + 625 leaves 20 of the width 665, and 14 + 563 leaves 20 of the height 597.
  for (QWidget* step : {static_cast<QWidget*>(page->TargetSelection()),
                        static_cast<QWidget*>(page->targetMeasurementViewer()), static_cast<QWidget*>(page->theReview()),
                        static_cast<QWidget*>(page->optimizing())})
    EXPECT_EQ(step->geometry(), QRect(20, 14, 625, 563)) << step->metaObject()->className();
  // The list ends at y = 539, 12 above the buttons, and its right edge at x = 540 is also that of
  // the last button. Buttons and wallpaper both end at y = 582.
  EXPECT_EQ(page->SourceProfileList()->geometry(), QRect(20, 14, 520, 525));
  EXPECT_EQ(page->RefreshButton()->geometry(), QRect(20, 551, 134, 31));
  EXPECT_EQ(page->OpenInInfo()->geometry(), QRect(166, 551, 168, 31));
  EXPECT_EQ(page->OpenInViewer()->geometry(), QRect(346, 551, 194, 31));
  EXPECT_EQ(static_cast<QWidget*>(page->Wallpaper1())->geometry(), QRect(544, 14, 112, 568));
  TargetSelectionByDeviceWidget* charts = page->TargetSelection();
  // The third instrument's picture must end no further right than where the strip begins.
  EXPECT_LE(charts->deviceImage[2]->geometry().right(), charts->Wallpaper1->geometry().left());
}

// The measuring step knows it measures for an optimisation, through the
// page's own containers: it offers no file load or save.
TEST_F(OptimizePageTest, TheMeasuringStepOffersNoFiles) {
  MeasurementViewer* viewer = page->targetMeasurementViewer()->viewer();
  EXPECT_EQ(viewer->workflowKind(), QStringLiteral("OptimizeWidget"));
  // Asks for the button's own flag: the page is not shown in this test, so isVisible would be
  // false whatever the viewer decided.
  EXPECT_FALSE(viewer->LoadCxFButton()->visibleFlag());
  EXPECT_FALSE(viewer->SaveCxFButton()->visibleFlag());
}

TEST_F(OptimizePageTest, HomeFromTheBuildStepKeepsTheListAndItsSelection) {
  const auto chart = toChart();
  measureAll(chart);
  page->setSubStepIndex(2);
  page->setSubStepIndex(3);
  // Home changes the step only. Source and chart are kept, so Next is available at once without
  // choosing again.
  page->optimizing_goHome();
  EXPECT_EQ(page->getSubStepIndex(), 0);
  EXPECT_EQ(page->SourceProfileList()->getSelectedProfile(), press);
  EXPECT_EQ(page->targetMeasurementViewer()->getTarget(), chart);
  EXPECT_TRUE(page->canStepForward());
}
