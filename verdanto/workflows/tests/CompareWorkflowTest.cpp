// The comparison workflow in the main window's workflow panel: its names,
// its one step, and the spot mode it keeps while it is in front.
#include "CompareFixture.h"

#include "CompareWidget.h"
#include "CompareWorkflow.h"
#include "Extensions.h"
#include "KvDeviceRef.h"
#include "Localize.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"
#include "FakeWorkflow.h"
#include "WizardTracker.h"
#include "kvLabel.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>

#include <cstdlib>

using namespace comparetest;

namespace {

// Puts a comparison workflow into a tracker between two fake ones, of which only the library
// measures spots itself, and follows the shared spot flag and the handheld's mode as the front
// workflow changes. The test helper show() selects a workflow, passes on the active state and lets
// the events run, so that a mode change has reached the simulated handheld before it is read.
// Activating the page remembers the old spot flag and turns spot mode on; deactivating it puts the
// remembered flag back. Whether the handheld is told depends on the workflow that comes to the
// front.
class CompareWorkflowTest : public CompareTest {
 protected:
  void SetUp() override {
    CompareTest::SetUp();
    tracker = std::make_unique<WizardTracker>();
    tracker->resize(617, 454);
    other = FakeWorkflow::withPage(QStringLiteral("Profile"));
    compare = std::make_shared<CompareWorkflow>();
    // The colour library, which measures spots itself.
    auto spots = FakeWorkflow::withPage(QStringLiteral("Library"));
    // This flag is what sets the library apart from "Profile": leaving for a workflow that has it
    // leaves the handheld's mode alone.
    spots->spots = true;
    library = spots;
    tracker->addWorkflowWidget(other);
    tracker->addWorkflowWidget(compare);
    tracker->addWorkflowWidget(library);
  }
  void TearDown() override {
    // The tracker goes while the shared pointers below still hold the workflows, and everything
    // made here goes before the base class takes down its own part.
    dav.reset();
    tracker.reset();
    compare.reset();
    other.reset();
    library.reset();
    CompareTest::TearDown();
  }
  // The main window brings a workflow to the front.
  void show(const std::shared_ptr<WorkFlowTracker>& workflow) {
    tracker->setCurrentIndex(tracker->workflows().indexOf(workflow));
    tracker->setWorkflowActiveState();
    settle();
  }
  // The cast is unchecked and relies on SetUp having put a CompareWorkflow into the pointer.
  CompareWidget* page() const { return static_cast<CompareWorkflow*>(compare.get())->page(); }
  // Gives empty text without a handheld, so a comparison with a mode name fails instead of
  // following a null pointer.
  QString handheldMode() const { return dav ? dav->mode()->toText() : QString(); }

  std::unique_ptr<WizardTracker> tracker;
  std::shared_ptr<WorkFlowTracker> other, compare, library;
  std::shared_ptr<KvDeviceRef> dav;
};

TEST_F(CompareWorkflowTest, NamesAndTheOneStep) {
  EXPECT_EQ(compare->getName(), Localize::klCompareColours());
  EXPECT_EQ(compare->getNavigationTitle(), Localize::klCompare());
  EXPECT_EQ(compare->getStepNames(), QStringList{Localize::klMeasureAndAddColours()});
  EXPECT_EQ(compare->getDocumentationName(), QStringLiteral("Compare"));
  ASSERT_NE(page(), nullptr);
  // In the tracker's 617 by 454 this leaves 20 at the left, 617 - 20 - 577 = 20 at the right, 14
  // above and 454 - 14 - 420 = 20 below.
  EXPECT_EQ(page()->ColourComparisonWidget1()->geometry(), QRect(20, 14, 577, 420));
  // With a single step, an index past the end and a negative one both read back as 0.
  for (qint64 index : {0, 1, 5, -1}) {
    compare->setSubStepIndex(index);
    EXPECT_FALSE(compare->canStepBack());
    EXPECT_FALSE(compare->canStepBeginning());
    EXPECT_FALSE(compare->canStepEnd());
    EXPECT_FALSE(compare->canStepForward());
    EXPECT_EQ(compare->getSubStepIndex(), 0);
  }
}

TEST_F(CompareWorkflowTest, SpotModeWhileInFrontAndTheUsersModeAfter) {
  dav = handheld("Za Dav 2", "ScanningReflectance");
  TheDeviceSelection::CurrentMMode = 0;
  show(other);
  EXPECT_FALSE(page()->ColourComparisonWidget1_isMyWorkflowActive());
  show(compare);
  EXPECT_TRUE(page()->isActive);
  // 0 means the flag was off before the activation, 1 that it was on, and -1 that nothing is
  // remembered.
  EXPECT_EQ(page()->mLastSpotState, 0);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
  EXPECT_TRUE(page()->ColourComparisonWidget1()->getMeasurementActive());
  // Leaving for profiling: spot mode off again, and the handheld told.
  show(other);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  EXPECT_EQ(handheldMode(), QStringLiteral("ScanningReflectance"));
  EXPECT_EQ(page()->mLastSpotState, -1);
  EXPECT_FALSE(page()->ColourComparisonWidget1()->getMeasurementActive());
}

TEST_F(CompareWorkflowTest, LeavingForTheLibraryRestoresTheFlagWithoutSending) {
  dav = handheld("Za Dav 2", "ScanningReflectance");
  TheDeviceSelection::CurrentMMode = 0;
  show(compare);
  ASSERT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
  show(library);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
  // The flag and the handheld part here on purpose: the flag is off again, but the handheld stays
  // in the single mode because the library measures spots itself.
  EXPECT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
}

TEST_F(CompareWorkflowTest, NothingRememberedNothingRestored) {
  // Both values of the flag are tried, since a page that always wrote the same value would pass
  // with one of them.
  TheDeviceSelection::IsSpotMode = true;
  page()->setWorkflowActiveState(false);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
  TheDeviceSelection::IsSpotMode = false;
  page()->setWorkflowActiveState(false);
  EXPECT_FALSE(TheDeviceSelection::GetCurrentSpotMode());
}

TEST_F(CompareWorkflowTest, TwoActivationsRememberSpotModeOn) {
  page()->setWorkflowActiveState(true);
  page()->setWorkflowActiveState(true);
  // The second activation finds the flag already turned on by the first and remembers that, so
  // deactivating leaves spot mode on whatever it was before the first.
  EXPECT_EQ(page()->mLastSpotState, 1);
  page()->setWorkflowActiveState(false);
  EXPECT_TRUE(TheDeviceSelection::GetCurrentSpotMode());
}

TEST_F(CompareWorkflowTest, WithoutACurrentWorkflowTheRestoredModeIsSent) {
  dav = handheld("Za Dav 2", "ScanningReflectance");
  TheDeviceSelection::CurrentMMode = 0;
  // This workflow sits in no tracker, so there is no current workflow that could measure spots
  // itself, and the restored mode goes to the handheld.
  CompareWorkflow alone;
  alone.page()->setWorkflowActiveState(true);
  settle();
  ASSERT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
  alone.page()->setWorkflowActiveState(false);
  settle();
  EXPECT_EQ(handheldMode(), QStringLiteral("ScanningReflectance"));
}

TEST_F(CompareWorkflowTest, AMeasurementOnTheOpenPageAndItsPicture) {
  dav = handheld("Za Dav 3", "SingleReflectance");
  for (const char* name : {"import", "export"})
    skin->picture(QStringLiteral("smallbuttons"), QLatin1String(name), QSize(21, 21),
                  QColor(name[0] == 'i' ? 90 : 200, 160, 90));
  tracker->show();
  QApplication::setActiveWindow(tracker.get());
  show(compare);
  QCoreApplication::processEvents();
  TheDeviceSelection::CurrentMMode = 1;
  ColourComparisonWidget* panel = page()->ColourComparisonWidget1();
  ASSERT_TRUE(panel->isOpened());
  // The focus in a field of sample 2 makes that sample the target of the reading triggered below.
  panel->a2()->setFocus();
  QCoreApplication::processEvents();
  const canvastest::Cmyk cmyk{0.05, 0.85, 0.9, 0.0};
  KvSimulatorScriptNextPatches("Za Dav 3", 1, cmyk.data());
  KvSimulatorTriggerReading("Za Dav 3");
  settle();
  panel->L1()->setText(QStringLiteral("48.20"));
  panel->A1()->setText(QStringLiteral("62.10"));
  panel->B1()->setText(QStringLiteral("41.30"));
  const auto press = canvastest::pressLab(cmyk, 1);
  // The field holds two decimals, so it can be 0.005 away from the press's exact value.
  EXPECT_NEAR(Extensions::LeadingNumber(panel->L2()->text()), press[0], 0.006);
  EXPECT_NE(panel->DeltaE2000()->text(), Localize::klNA());
  if (const char* dir = std::getenv("VDT_SCREENSHOT_DIR")) {
    QCoreApplication::processEvents();
    ASSERT_TRUE(page()->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("compare.png"))));
  }
}

} // namespace
