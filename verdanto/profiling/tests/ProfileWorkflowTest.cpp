// The printer-profiling workflow and its page host: registration, the step
// table (when Next, Back and Home may act and what each move hands over),
// the built profile reaching the review page, and File > Rebuild Profile.
#include "ProfilingFixture.h"

#include "GlobalAccess.h"
#include "Localize.h"
#include "MeasurementViewer.h"
#include "kvPushButton.h"
#include "MeasurementWidget.h"
#include "MenuBar1.h"
#include "NavigationNotifier.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "ProfileConfiguration.h"
#include "ProfileReview.h"
#include "MeasuringDialogs.h"
#include "ProfileWidget.h"
#include "ProfileWorkflow.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "DeviceButton.h"
#include "Binder.h"
#include "InstrumentFramework.h"

#include <QFileInfo>

#include <QAction>
#include <QStackedWidget>

using namespace proftest;

namespace proftest {

class ProfileHost : public ProfilingTest {
 protected:
  void SetUp() override {
    ProfilingTest::SetUp();
    static bool framework = false;
    if (!framework) {
      vdt::test::useBuiltInstrumentFramework();
      framework = true;
    }
    MenuBar1::rebuildForTests();
    GlobalAccess::notifier = &notifier;
    QObject::connect(&notifier, &NavigationNotifier::WorkflowOptionsUpdated, [this](WizardStep*) { ++notices; });
    MeasuringDialogs::askAboutUnkept = [this](const QString& chart, bool canSave) {
      questions << chart + (canSave ? QStringLiteral(" +save") : QString());
      return unkeptAnswer;
    };
    ProfileWidget::chooseSession = [this](ProfileWidget* h) {
      ++chooserRuns;
      if (chosen)
        h->setSession(chosen);
    };
    ProfileConfiguration::messageHandler = [](const QString&) {};
    host = std::make_unique<ProfileWidget>();
    host->Event_Open();
    host->setWorkflowActiveState(true);
  }
  void TearDown() override {
    host.reset();
    MeasuringDialogs::restoreDefaults();
    GlobalAccess::notifier = nullptr;
    ProfileConfiguration::messageHandler = nullptr;
    ProfilingTest::TearDown();
  }

  // A chart of six patches on one page, the third blank.
  static std::shared_ptr<kvChartMeasurementGrid> sixPatches() {
    QStringList names;
    QVector<KvColorRefPtr> sources, references;
    for (int i = 0; i < 6; ++i) {
      names << QStringLiteral("P%1").arg(i + 1);
      sources << (i == 2 ? nullptr : cmykColour(20.0 * i, 0, 0, 0));
      references << labColour(90 - 10 * i, 0, 0);
    }
    return std::make_shared<kvChartMeasurementGrid>(names, sources, references, 1, 3, 2, 0, false);
  }
  static void measure(const std::shared_ptr<kvChartMeasurementGrid>& chart, int count) {
    for (int i = 0; i < count; ++i)
      chart->getOriginalPatch(i)->setMeasuredValue(labColour(50, 0, 0), QColor(128, 128, 128), nullptr);
  }
  // Chooses the first instrument family, enabled or not, and a chart.
  void chooseOnSubStep0(bool instrumentActive, const std::shared_ptr<kvChartMeasurementGrid>& chart) {
    auto* selection = host->ProfileTargetSelection();
    selection->deviceImage[0]->setIsSelected(true, false);
    selection->deviceImage[0]->setEnabled(instrumentActive);
    selection->SelectedTarget = chart;
  }
  // Onto sub-step 1 with a chart, measured as given.
  std::shared_ptr<kvChartMeasurementGrid> toMeasuring(int measured) {
    auto chart = sixPatches();
    chooseOnSubStep0(true, chart);
    host->setSubStepIndex(1);
    measure(chart, measured);
    return chart;
  }

  NavigationNotifier notifier;
  int notices = 0;
  QStringList questions;
  MeasuringDialogs::UnkeptAnswer unkeptAnswer = MeasuringDialogs::UnkeptAnswer::Stay;
  int chooserRuns = 0;
  kvSessionDataPtr chosen;
  std::unique_ptr<ProfileWidget> host;
};

} // namespace proftest

TEST_F(ProfileHost, TheWorkflowHasItsNamesAndHost) {
  const auto profile = std::make_shared<ProfileWorkflow>();
  EXPECT_EQ(profile->getName(), Localize::klProfiling());
  EXPECT_EQ(profile->getNavigationTitle(), Localize::klProfile());
  EXPECT_EQ(profile->getStepNames(), (QStringList{Localize::klSelectChart(), Localize::klMeasure(),
                                                  Localize::klBuild(), Localize::klReview()}));
  EXPECT_EQ(profile->getDocumentationName(), "Building_Profiles");
  EXPECT_NE(qobject_cast<ProfileWidget*>(profile->getPageWidget()), nullptr);
  EXPECT_EQ(profile->getSubStepIndex(), 0);
}

TEST_F(ProfileHost, NextOnTheChartChoiceNeedsAnActiveInstrumentAndAChart) {
  struct Case {
    bool active;
    bool chart;
    bool next;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}}) {
    chooseOnSubStep0(c.active, c.chart ? sixPatches() : nullptr);
    EXPECT_EQ(host->canStepForward(), c.next) << c.active << c.chart;
  }
  EXPECT_FALSE(host->canStepBack());
  EXPECT_FALSE(host->canStepBeginning());
  EXPECT_TRUE(host->canStepEnd());
}

TEST_F(ProfileHost, ToMeasuringSwitchesSpotModeOffAndHandsTheChartItself) {
  TheDeviceSelection::IsSpotMode = true;
  host->targetMeasurementViewer()->showPage(2);
  notices = 0;
  const auto chart = toMeasuring(0);
  EXPECT_EQ(host->getSubStepIndex(), 1);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(host->targetMeasurementViewer()->getTarget(), chart);
  EXPECT_EQ(host->targetMeasurementViewer()->MeasurementStep()->currentIndex(), 0);
  EXPECT_GE(notices, 1);
  EXPECT_FALSE(host->canStepForward());  // nothing measured yet
  EXPECT_TRUE(host->canStepBack());
  EXPECT_TRUE(host->canStepBeginning());
}

// The measuring step's Load and Save know their workflow through the
// workflow's own containers: the profiling workflow's folder.
TEST_F(ProfileHost, TheMeasuringStepsFilesAreTheProfilingWorkflows) {
  MeasurementViewer* viewer = host->targetMeasurementViewer()->viewer();
  EXPECT_EQ(viewer->workflowKind(), QStringLiteral("ProfileWidget"));
  EXPECT_EQ(MeasurementViewer::measurementFolderName(viewer->workflowKind()), QStringLiteral("ProfileMeasurements"));
}

// Back to the chart choice is a way out of the readings like any other: those
// that no file keeps are asked about by the one question, Save... offered;
// Stay keeps the page and them, Leave discards them, and readings a file
// keeps go unasked.
TEST_F(ProfileHost, LeavingMeasurementsForAnotherChartAsksTheOneQuestion) {
  using A = MeasuringDialogs::UnkeptAnswer;
  // No measurement: nothing is asked.
  toMeasuring(0);
  host->setSubStepIndex(0);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(host->getSubStepIndex(), 0);

  // With one: asked about by the chart's name, and Stay keeps the page and
  // its measurements.
  auto chart = toMeasuring(1);
  chart->setTestChartName(QStringLiteral("Six Patches"));
  unkeptAnswer = A::Stay;
  host->setSubStepIndex(0);
  EXPECT_EQ(questions, QStringList{QStringLiteral("Six Patches +save")});
  EXPECT_EQ(host->getSubStepIndex(), 1);
  EXPECT_EQ(chart->getMeasurementCount(), 1);
  // Leave discards: the chart the step hands on again holds no reading, and
  // Next waits for a new measurement of it.
  unkeptAnswer = A::Leave;
  host->setSubStepIndex(0);
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(chart->getMeasurementCount(), 0);
  EXPECT_FALSE(host->targetMeasurementViewer()->viewer()->SaveCxFButton()->isEnabled());

  // Readings a file keeps: nothing asked, and the chart goes as before.
  questions.clear();
  chart = toMeasuring(2);
  host->targetMeasurementViewer()->viewer()->markKept();
  host->setSubStepIndex(0);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(chart->getMeasurementCount(), 0);

  // Out of range moves nothing and tells nobody.
  notices = 0;
  host->setSubStepIndex(-1);
  host->setSubStepIndex(4);
  EXPECT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(notices, 0);
}

TEST_F(ProfileHost, ToBuildHandsThePatchesWithoutBlanksAndBackEmptiesTheBuildPage) {
  const auto chart = toMeasuring(6);
  const int64_t measured = chart->getMeasurementCount();
  ASSERT_GT(measured, 0);
  host->setSubStepIndex(2);
  EXPECT_EQ(host->getSubStepIndex(), 2);
  const auto handed = host->ProfConfigure()->getMeasurementData();
  ASSERT_EQ(handed.size(), 5);
  EXPECT_EQ(handed[2], chart->getOriginalPatch(3));  // the objects themselves
  EXPECT_FALSE(host->canStepForward());  // nothing built yet

  host->setSubStepIndex(1);
  EXPECT_EQ(host->getSubStepIndex(), 1);
  EXPECT_TRUE(host->ProfConfigure()->getMeasurementData().isEmpty());
  EXPECT_EQ(chart->getMeasurementCount(), measured);

  // Home from the build or review page leaves the chart: its readings,
  // kept in no file, are asked about first. Stay keeps the page and them;
  // after Leave the chart holds none, for the print chosen next.
  host->setSubStepIndex(2);
  host->setSubStepIndex(3);
  EXPECT_FALSE(host->canStepForward());
  QStringList asked;
  std::vector<MeasuringDialogs::UnkeptAnswer> answers = {MeasuringDialogs::UnkeptAnswer::Stay,
                                                         MeasuringDialogs::UnkeptAnswer::Leave};
  MeasuringDialogs::askAboutUnkept = [&](const QString& name, bool) {
    asked << name;
    const auto answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  host->setSubStepIndex(0);
  EXPECT_EQ(host->getSubStepIndex(), 3);
  EXPECT_EQ(chart->getMeasurementCount(), measured);
  host->setSubStepIndex(0);
  MeasuringDialogs::restoreDefaults();
  EXPECT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(chart->getMeasurementCount(), 0);
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(ProfileHost, RebuildProfileIsEnabledOnlyOnTheChartChoiceOfTheActiveWorkflow) {
  QAction* item = MenuBar1::instance().item("FileRebuildProfile");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  MenuBar1::instance().enableMenuItems();
  EXPECT_TRUE(item->isEnabled());
  host->setWorkflowActiveState(false);
  MenuBar1::instance().enableMenuItems();
  EXPECT_FALSE(item->isEnabled());
  host->setWorkflowActiveState(true);
  toMeasuring(0);
  MenuBar1::instance().enableMenuItems();
  EXPECT_FALSE(item->isEnabled());
}

TEST_F(ProfileHost, RebuildProfileRestoresTheSessionOnTheBuildPage) {
  // Cancelled chooser: nothing changes, and the next use starts afresh.
  host->aSession = std::make_shared<kvSessionData>();
  EXPECT_TRUE(host->FileRebuildProfile_Action());
  EXPECT_EQ(chooserRuns, 1);
  EXPECT_EQ(host->aSession, nullptr);
  EXPECT_EQ(host->getSubStepIndex(), 0);

  const auto chart = toMeasuring(0);
  host->setSubStepIndex(0);
  const auto patches = smallChart(3);
  chosen = std::make_shared<kvSessionData>(&patches, 5, 90, 300, 40, 5, 2);
  EXPECT_TRUE(host->FileRebuildProfile_Action());
  EXPECT_EQ(host->aSession, nullptr);
  EXPECT_EQ(host->getSubStepIndex(), 2);
  auto* page = host->ProfConfigure();
  EXPECT_EQ(page->getMeasurementData(), patches);
  EXPECT_EQ(page->tac->text(), "300");
  EXPECT_EQ(page->blackCurveType->Text(), Localize::klHeavy());
  EXPECT_EQ(host->targetMeasurementViewer()->getTarget(), nullptr);

  // Back from there leads to the chart choice.
  host->setSubStepIndex(1);
  EXPECT_EQ(host->getSubStepIndex(), 0);
  EXPECT_TRUE(page->getMeasurementData().isEmpty());
}

TEST_F(ProfileHost, ABuiltProfileReachesTheReviewWithoutMovingOn) {
  host->ProfConfigure()->ProfileBuilt(nullptr);
  const auto chart = toMeasuring(0);
  host->setSubStepIndex(0);
  // The build page filled as the measuring step would, built on the engine.
  auto* page = host->ProfConfigure();
  host->subStepPanel()->DoSetPanel(2);
  page->setMeasurementData(pressChart());
  ProfileConfiguration::chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
    return folder + "/Review Press";
  };
  page->BuildProfile_Action();
  page->Timer1->stop();
  page->Timer1_Action();
  notices = 0;
  ASSERT_TRUE(runUntil([&] { return page->getProfileHasBeenBuilt(); }));
  EXPECT_TRUE(QFileInfo::exists(folder + "/Review Press.icc"));
  EXPECT_EQ(host->getSubStepIndex(), 2);
  EXPECT_TRUE(host->canStepForward());
  EXPECT_GE(notices, 1);
  EXPECT_TRUE(host->theReview()->S_ProfileName->text().contains("Review Press"))
      << host->theReview()->S_ProfileName->text().toStdString();
  host->setSubStepIndex(3);
  EXPECT_EQ(host->getSubStepIndex(), 3);
  EXPECT_FALSE(host->canStepForward());
}

TEST_F(ProfileHost, AFailedOrCancelledBuildLeavesTheReviewUnreachable) {
  auto* page = host->ProfConfigure();
  host->subStepPanel()->DoSetPanel(2);
  const struct Restore {
    decltype(ProfileConfiguration::chooseSaveFile) saved = ProfileConfiguration::chooseSaveFile;
    ~Restore() { ProfileConfiguration::chooseSaveFile = saved; }
  } restore;
  ProfileConfiguration::chooseSaveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
    return folder + "/Earlier Press";
  };
  // A build that succeeds first, so the review holds an earlier profile.
  page->setMeasurementData(pressChart());
  page->BuildProfile_Action();
  page->Timer1->stop();
  page->Timer1_Action();
  ASSERT_TRUE(runUntil([&] { return page->getProfileHasBeenBuilt(); }));
  ASSERT_TRUE(host->canStepForward());

  // Then builds that end without a profile: too few patches for the engine,
  // and the user's Cancel as soon as the build has begun.
  const struct {
    const char* name;
    bool cancel;
  } cases[] = {{"failed", false}, {"cancelled", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    page->BuildingProgress->returnToBuildSettings();
    page->setMeasurementData(c.cancel ? pressChart() : smallChart(3));
    ProfileConfiguration::chooseSaveFile = [this, &c](QWidget*, const QString&, const QString&, const QString&) {
      return folder + "/" + c.name;
    };
    page->BuildProfile_Action();
    page->Timer1->stop();
    page->Timer1_Action();
    if (c.cancel) {
      ASSERT_TRUE(runUntil([&] { return page->BuildingProgress->CancelBuildButton->isEnabled(); }));
      emit page->BuildingProgress->CancelBuildButton->Action();
    }
    ASSERT_TRUE(runUntil([&] { return page->getProfileHasBeenBuilt(); }));
    EXPECT_EQ(page->BuildingProgress->PBEngine->hadCanceled, c.cancel);
    EXPECT_EQ(page->getBuiltProfile(), nullptr);
    EXPECT_FALSE(host->canStepForward());
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + c.name + ".icc"));
    EXPECT_TRUE(host->theReview()->S_ProfileName->text().contains("Earlier Press"));
  }
}

TEST_F(ProfileHost, ThePagesGrowWithTheHostSoTheBuildPageShowsWhole) {
  EXPECT_EQ(host->ProfConfigure()->geometry(), QRect(20, 14, 577, 426));
  // The size the main window gives its workflow page. Shown, the host is
  // also torn down shown (the focus moves while its pages go).
  host->show();
  host->resize(665, 597);
  QCoreApplication::processEvents();
  EXPECT_EQ(host->subStepPanel()->geometry(), QRect(0, 0, 665, 597));
  EXPECT_EQ(host->ProfConfigure()->geometry(), QRect(20, 14, 625, 569));
  EXPECT_EQ(host->ProfileTargetSelection()->geometry(), QRect(20, 14, 625, 563));
  EXPECT_EQ(host->targetMeasurementViewer()->geometry(), QRect(20, 14, 625, 563));
  EXPECT_EQ(host->theReview()->geometry(), QRect(20, 14, 625, 563));
  // The build page's own 610-point layout fits in it.
  EXPECT_GE(host->ProfConfigure()->width(), host->ProfConfigure()->profileBuildingStep->width());
}
