// The library workflow: its names, the step answers, and the spot mode it
// saves on entry and gives back on leaving, seen on the simulated handheld.
#include "LibraryWorkflow.h"
#include "InstrumentsFixture.h"
#include "SkinFixture.h"
#include "SpotFixture.h"

#include "KvDeviceRef.h"
#include "KvStringRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "TheDeviceSelection.h"
#include "FakeWorkflow.h"
#include "WizardTracker.h"

using namespace spottest;

namespace {

class LibraryWorkflowPage : public instest::InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    vdt::binder::vantor().reset();
    skin = std::make_unique<skintest::TestSkin>();
    writeDisplayProfiles(skin->root());
    TheDeviceSelection::IsSpotMode = false;
    workflow = std::make_shared<LibraryWorkflow>();
    page = dynamic_cast<LibraryWidget*>(workflow->getWidget());
    ASSERT_NE(page, nullptr);
    elsewhere = FakeWorkflow::withPage("Somewhere");
    auto spotWorkflow = FakeWorkflow::withPage("Comparison");
    spotWorkflow->spots = true;
    comparison = spotWorkflow;
    tracker = std::make_unique<WizardTracker>();
    for (const auto& w : {std::shared_ptr<WorkFlowTracker>(workflow), elsewhere, comparison})
      tracker->addWorkflowWidget(w);
  }
  void TearDown() override {
    tracker.reset();
    elsewhere.reset();
    comparison.reset();
    workflow.reset();
    skin.reset();
    InstrumentsTest::TearDown();
  }
  QString handheldMode() {
    settle();
    const auto dav = KvDeviceHelper::getZaDav();
    return dav && dav->mode() ? dav->mode()->toText() : QString();
  }
  std::unique_ptr<skintest::TestSkin> skin;
  // The main window's panel shows a workflow; during a switch it already
  // shows the one being entered when the others hear of it.
  void show(const std::shared_ptr<WorkFlowTracker>& shown) {
    tracker->setCurrentIndex(tracker->workflows().indexOf(shown));
  }
  std::shared_ptr<LibraryWorkflow> workflow;
  std::shared_ptr<WorkFlowTracker> elsewhere, comparison;
  std::unique_ptr<WizardTracker> tracker;
  LibraryWidget* page = nullptr;
};

}  // namespace

TEST_F(LibraryWorkflowPage, NamesAndStepAnswers) {
  EXPECT_EQ(workflow->getName(), Localize::klMySpotColourCollection());
  EXPECT_EQ(workflow->getNavigationTitle(), Localize::klMyColours());
  EXPECT_EQ(workflow->getStepNames(), QStringList{Localize::klManage()});
  EXPECT_EQ(workflow->getDocumentationName(), "Custom_Colors");
  EXPECT_TRUE(workflow->takesSpotReadings());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_TRUE(page->canStepEnd());
  EXPECT_FALSE(page->canStepBack());
  EXPECT_FALSE(page->canStepBeginning());
  for (qint64 outside : {qint64(-1), qint64(2)}) {
    page->setSubStepIndex(outside);
    EXPECT_EQ(page->getSubStepIndex(), 0);
  }
  page->setSubStepIndex(1);
  EXPECT_EQ(page->getSubStepIndex(), 1);
  EXPECT_FALSE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_TRUE(page->canStepBack());
  EXPECT_TRUE(page->canStepBeginning());
  EXPECT_FALSE(page->canStepForward());
  page->setSubStepIndex(0);
  EXPECT_TRUE(page->SpotWidget()->Colours()->getMeasurementActive());
  page->resize(617, 454);
  EXPECT_EQ(page->SpotWidget()->geometry(), QRect(20, 14, 577, 420));
}

TEST_F(LibraryWorkflowPage, EnteringSavesTheSpotModeAndLeavingGivesItBack) {
  ASSERT_NE(KvSimulatorAttach("Za Dav 2"), 0);
  settle();
  EXPECT_FALSE(page->SpotWidget_myWorkflowActive());
  show(workflow);
  workflow->setWorkflowActiveState(true);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->mLastSpotState, 0);
  EXPECT_TRUE(page->SpotWidget_myWorkflowActive());
  EXPECT_TRUE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_EQ(handheldMode(), "SingleReflectance");
  // Leaving for another workflow: the saved mode goes to the instrument too.
  show(elsewhere);
  workflow->setWorkflowActiveState(false);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->mLastSpotState, -1);
  EXPECT_FALSE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_FALSE(page->SpotWidget_myWorkflowActive());
  EXPECT_NE(handheldMode(), "SingleReflectance");
  // A second deactivation finds nothing saved.
  TheDeviceSelection::IsSpotMode = true;
  workflow->setWorkflowActiveState(false);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
}

TEST_F(LibraryWorkflowPage, LeavingForTheComparisonSetsOnlyTheCheckBoxes) {
  ASSERT_NE(KvSimulatorAttach("Za Dav 2"), 0);
  settle();
  show(workflow);
  workflow->setWorkflowActiveState(true);
  EXPECT_EQ(handheldMode(), "SingleReflectance");
  show(comparison);
  workflow->setWorkflowActiveState(false);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(handheldMode(), "SingleReflectance");
}

TEST_F(LibraryWorkflowPage, ActivationOnTheSecondPageDeactivates) {
  TheDeviceSelection::IsSpotMode = false;
  page->setSubStepIndex(1);
  show(workflow);
  workflow->setWorkflowActiveState(true);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->mLastSpotState, -1);
  EXPECT_FALSE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_TRUE(page->SpotWidget_myWorkflowActive());
}
