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

using namespace spottest;

namespace {

// A workflow of another name, as the one the main window switches to.
class OtherWorkflow : public WorkFlowTracker {
 public:
  explicit OtherWorkflow(const QString& name) : WorkFlowTracker(name, name, {name}, name) {}
};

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
    LibraryWidget::currentWorkflow = [this] { return current; };
  }
  void TearDown() override {
    LibraryWidget::currentWorkflow = nullptr;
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
  std::shared_ptr<LibraryWorkflow> workflow;
  std::shared_ptr<WorkFlowTracker> current;
  LibraryWidget* page = nullptr;
};

}  // namespace

TEST_F(LibraryWorkflowPage, NamesAndStepAnswers) {
  EXPECT_EQ(workflow->getName(), Localize::klMySpotColourCollection());
  EXPECT_EQ(workflow->getNavigationTitle(), Localize::klMyColours());
  EXPECT_EQ(workflow->getStepNames(), QStringList{Localize::klManage()});
  EXPECT_EQ(workflow->getDocumentationName(), "Custom_Colors");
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
  current = workflow;
  workflow->setWorkflowActiveState(true);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->mLastSpotState, 0);
  EXPECT_TRUE(page->SpotWidget_myWorkflowActive());
  EXPECT_TRUE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_EQ(handheldMode(), "SingleReflectance");
  // Leaving for another workflow: the saved mode goes to the instrument too.
  current = std::make_shared<OtherWorkflow>("Somewhere");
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
  current = workflow;
  workflow->setWorkflowActiveState(true);
  EXPECT_EQ(handheldMode(), "SingleReflectance");
  current = std::make_shared<OtherWorkflow>(Localize::klCompareColours());
  workflow->setWorkflowActiveState(false);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(handheldMode(), "SingleReflectance");
}

TEST_F(LibraryWorkflowPage, ActivationOnTheSecondPageDeactivates) {
  TheDeviceSelection::IsSpotMode = false;
  page->setSubStepIndex(1);
  current = workflow;
  workflow->setWorkflowActiveState(true);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(page->mLastSpotState, -1);
  EXPECT_FALSE(page->SpotWidget()->Colours()->getMeasurementActive());
  EXPECT_TRUE(page->SpotWidget_myWorkflowActive());
}
