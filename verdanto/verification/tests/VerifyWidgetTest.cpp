// The verification page's sequencing: which move hands what to the next view,
// that a failing hand-over leaves the sub-step alone, the navigation answers,
// the measuring view's activity, and the workflow's registration.
#include "HostFixture.h"

#include "Errors.h"
#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationNotifier.h"
#include "RefreshingPanel.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TheDeviceSelection.h"
#include "CreateCustomPrintStandardWidget.h"
#include "VerificationPrinter.h"
#include "VerificationResults.h"
#include "VerifyWidget.h"
#include "VerifyWorkflow.h"
#include "kvListBox.h"

#include <QLineEdit>
#include <QStackedWidget>

#include <stdexcept>

using canvastest::makeChart;

namespace {

class VerifyWidgetTest : public hosttest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    GlobalAccess::notifier = &notifier;
    QObject::connect(&notifier, &NavigationNotifier::WorkflowOptionsUpdated,
                     [this](WizardStep* step) { notified.push_back(step); });
    verify = std::make_unique<VerifyWidget>();
    verify->Event_Open();
    chosen = makeChart(4, 1, 3, 4, 0).chart;
    measured = makeChart(4, 1, 3, 4, 0).chart;
  }
  void TearDown() override {
    verify.reset();
    GlobalAccess::notifier = nullptr;
    HostTest::TearDown();
  }
  // Shows a sub-step without any hand-over, as a test's starting point.
  void startAt(int index) {
    verify->subStepPanel()->DoSetPanel(index);
    notified.clear();
  }
  MeasurementChart* display() const { return verify->measurements()->viewer()->MeasureDisplay(); }

  NavigationNotifier notifier;
  std::vector<WizardStep*> notified;
  std::unique_ptr<VerifyWidget> verify;
  std::shared_ptr<kvChartMeasurementGrid> chosen;
  std::shared_ptr<kvChartMeasurementGrid> measured;
};

struct Move {
  const char* name;
  int from;
  qint64 to;
  int shown;            // the sub-step afterwards
  bool chartHandedOver; // 0 → 1: the chosen chart reaches the measuring view, spot mode off
  bool setCopied;       // 1 → 2: the clicked set reaches the results view
  bool notifies;
};

TEST_F(VerifyWidgetTest, OnlyASingleStepForwardHandsOver) {
  const Move moves[] = {
      {"0 to 1", 0, 1, 1, true, false, true},
      {"1 to 2", 1, 2, 2, false, true, true},
      {"2 to 3", 2, 3, 3, false, false, true},
      {"3 to 4", 3, 4, 4, false, false, true},
      {"back 2 to 1", 2, 1, 1, false, false, true},
      {"back 1 to 0", 1, 0, 0, false, false, true},
      {"home from 4", 4, 0, 0, false, false, true},
      {"jump 0 to 2", 0, 2, 2, false, false, true},
      {"jump 1 to 3", 1, 3, 3, false, false, true},
      {"same 2", 2, 2, 2, false, false, false},
      {"above the last", 1, 5, 1, false, false, false},
      {"below the first", 3, -1, 3, false, false, false},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    verify = std::make_unique<VerifyWidget>();
    verify->Event_Open();
    verify->VerificationTargetSelection()->SelectedTarget = chosen;
    verify->measurements()->setTarget(move.from == 0 ? nullptr : measured);
    TheDeviceSelection::IsSpotMode = true;
    display()->ValidationSetClicked = 2;
    startAt(move.from);

    verify->setSubStepIndex(move.to);

    EXPECT_EQ(verify->getSubStepIndex(), move.shown);
    EXPECT_EQ(!TheDeviceSelection::GetCurrentSpotMode(), move.chartHandedOver);
    if (move.chartHandedOver)
      EXPECT_EQ(verify->measurements()->getTarget(), chosen);
    else
      EXPECT_EQ(verify->measurements()->getTarget(), move.from == 0 ? nullptr : measured);
    EXPECT_EQ(verify->TheResults()->validationSetToDisplay, move.setCopied ? 2 : 0);
    EXPECT_EQ(!notified.empty(), move.notifies);
    for (WizardStep* step : notified)
      EXPECT_EQ(step, static_cast<WizardStep*>(verify.get()));
  }
}

TEST_F(VerifyWidgetTest, SteppingForwardAgainEvaluatesAgainWithTheSetClickedThen) {
  verify->measurements()->setTarget(measured);
  startAt(1);
  display()->ValidationSetClicked = 1;
  verify->setSubStepIndex(2);
  EXPECT_EQ(verify->TheResults()->validationSetToDisplay, 1);
  verify->setSubStepIndex(1);
  display()->ValidationSetClicked = 0;
  verify->setSubStepIndex(2);
  EXPECT_EQ(verify->TheResults()->validationSetToDisplay, 0);
}

TEST_F(VerifyWidgetTest, AFailingHandOverLeavesTheSubStepWhereItWas) {
  // No measured chart: the review has nothing to evaluate.
  verify->measurements()->setTarget(nullptr);
  startAt(1);
  display()->ValidationSetClicked = 1;
  EXPECT_THROW(verify->setSubStepIndex(2), vdt::shell::MissingObjectException);
  EXPECT_EQ(verify->getSubStepIndex(), 1);
  EXPECT_TRUE(notified.empty());
  // What was handed over before the failure stays done.
  EXPECT_EQ(verify->TheResults()->validationSetToDisplay, 1);

  // No measured chart to tell the output panel its instrument: the review
  // stays and the panel's fields keep what was typed.
  verify = std::make_unique<VerifyWidget>();
  verify->measurements()->setTarget(nullptr);
  startAt(2);
  verify->VerificationPrinter1()->DeviceName()->setText("typed");
  EXPECT_THROW(verify->setSubStepIndex(3), vdt::shell::MissingObjectException);
  EXPECT_EQ(verify->getSubStepIndex(), 2);
  EXPECT_EQ(verify->VerificationPrinter1()->DeviceName()->text(), QStringLiteral("typed"));
}

TEST_F(VerifyWidgetTest, TheLaterPagesGetTheMeasuredChartAndTheOutputPanelAsksForTheResultsGroup) {
  verify = std::make_unique<VerifyWidget>();
  verify->measurements()->setTarget(measured);
  verify->show();
  startAt(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(verify->TheResults()->geometry(), QRect(20, 14, 577, 420));
  verify->setSubStepIndex(3);
  QCoreApplication::processEvents();
  // The output panel fills the page; the other views sit inside it.
  VerificationPrinter* panel = verify->VerificationPrinter1();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->objectName(), QStringLiteral("VerificationPrinter1"));
  EXPECT_EQ(verify->subStepPanel()->currentWidget(), panel);
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 617, 454));
  verify->resize(700, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 700, 500)) << "locked to the page's four sides";
  verify->resize(617, 454);
  verify->setSubStepIndex(4);
  QCoreApplication::processEvents();
  EXPECT_EQ(verify->customPanel()->geometry(), QRect(20, 14, 577, 420));
  EXPECT_EQ(verify->customPanel()->theTarget(), measured);

  // The measured chart has no tolerance file: the review holds no group, so
  // the panel's questions answer nothing, and a set cannot be asked for.
  ASSERT_EQ(verify->TheResults()->getQCGroup(), nullptr);
  ASSERT_TRUE(panel->getQCGroup);
  ASSERT_TRUE(panel->getQC);
  EXPECT_EQ(panel->getQCGroup(), nullptr);
  EXPECT_THROW(panel->getQC(0), vdt::shell::MissingObjectException);
  // Nothing saved: nothing appended, no failure.
  const int listed = verify->VerificationTargetSelection()->TargetList[2]->RowCount();
  verify->customPanel_NewVerificationTargetAvailable(QString());
  EXPECT_EQ(verify->VerificationTargetSelection()->TargetList[2]->RowCount(), listed);
}

TEST_F(VerifyWidgetTest, ThePanelAnswersFromTheGroupTheReviewHolds) {
  auto group = std::make_shared<QCGroup>();
  verify->TheResults()->SetTargetGroup(group);
  ASSERT_EQ(verify->TheResults()->getQCGroup(), group);
  VerificationPrinter* panel = verify->VerificationPrinter1();
  EXPECT_EQ(panel->getQCGroup(), group);
  // An empty group: every index is past its end.
  EXPECT_EQ(panel->getQC(0), nullptr);
  EXPECT_THROW(panel->getQC(-1), vdt::shell::OutOfRangeException);
}

TEST_F(VerifyWidgetTest, APlainPageStandsInForTheCustomStandard) {
  ASSERT_NE(verify->VerificationPrinter1(), nullptr);
  ASSERT_NE(verify->customPanel(), nullptr);
  verify->measurements()->setTarget(measured);
  startAt(2);
  verify->setSubStepIndex(3);
  verify->setSubStepIndex(4);
  EXPECT_EQ(verify->getSubStepIndex(), 4);
}

TEST_F(VerifyWidgetTest, NavigationAnswersBySubStep) {
  EXPECT_EQ(verify->getSubStepIndex(), 0);
  EXPECT_FALSE(verify->canStepBack());
  EXPECT_FALSE(verify->canStepBeginning());
  // No instrument and no chart.
  EXPECT_FALSE(verify->canStepForward());
  verify->VerificationTargetSelection()->SelectedTarget = chosen;
  EXPECT_FALSE(verify->canStepForward()) << "a chart alone, no instrument";

  verify->measurements()->setTarget(measured);
  startAt(1);
  EXPECT_TRUE(verify->canStepBack());
  EXPECT_TRUE(verify->canStepBeginning());
  EXPECT_EQ(verify->canStepForward(), verify->measurements()->MeasurementComplete());
  EXPECT_FALSE(verify->canStepForward()) << "nothing measured yet";
  verify->measurements()->viewer()->fakeMeasurements();
  EXPECT_TRUE(verify->canStepForward());
  for (int i : {2, 3}) {
    startAt(i);
    EXPECT_TRUE(verify->canStepForward()) << i;
  }
  startAt(4);
  EXPECT_FALSE(verify->canStepForward());
  EXPECT_TRUE(verify->canStepBack());
}

TEST_F(VerifyWidgetTest, TheMeasuringDisplayActsOnlyOnSubStepOneOfTheShownWorkflow) {
  verify->measurements()->setTarget(measured);
  verify->setWorkflowActiveState(true);
  EXPECT_FALSE(display()->getMeasurementActive()) << "sub-step 0";
  verify->VerificationTargetSelection()->SelectedTarget = chosen;
  verify->setSubStepIndex(1);
  EXPECT_TRUE(display()->getMeasurementActive());
  verify->setWorkflowActiveState(false);
  EXPECT_FALSE(display()->getMeasurementActive());
  EXPECT_FALSE(verify->measurements_myWorkflowActive());
  verify->setWorkflowActiveState(true);
  EXPECT_TRUE(display()->getMeasurementActive());
  // Back on the measuring display from another page: active again.
  verify->setSubStepIndex(2);
  verify->setSubStepIndex(1);
  EXPECT_TRUE(display()->getMeasurementActive());
}

// Home or Review from the Measure step, its viewer or a calibration left open
// on screen: the measuring display takes no reading once the step is left,
// nor is it switched on on the way (a row the handheld is told of then is
// read into the chart behind the Reference step).
TEST_F(VerifyWidgetTest, TheMeasuringDisplayIsOffOnceTheMeasureStepIsLeft) {
  const struct {
    const char* shown;
    int page;  // of the measuring step: 0 the viewer, 1 the calibration
    qint64 to;
  } cases[] = {
      {"viewer, Home", 0, 0}, {"calibration, Home", 1, 0}, {"viewer, Review", 0, 2}, {"calibration, Review", 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    verify = std::make_unique<VerifyWidget>();
    verify->Event_Open();
    verify->setWorkflowActiveState(true);
    verify->VerificationTargetSelection()->SelectedTarget = chosen;
    verify->setSubStepIndex(1);
    ASSERT_TRUE(display()->getMeasurementActive());
    verify->measurements()->showPage(c.page);
    bool onOnTheWay = false;
    QObject::connect(verify->measurements()->MeasurementStep(), &QStackedWidget::currentChanged,
                     [&] { onOnTheWay = onOnTheWay || display()->getMeasurementActive(); });
    verify->setSubStepIndex(c.to);
    ASSERT_EQ(verify->getSubStepIndex(), c.to);
    EXPECT_EQ(verify->measurements()->MeasurementStep()->currentIndex(), 0) << "the calibration did not end";
    EXPECT_FALSE(onOnTheWay);
    EXPECT_FALSE(display()->getMeasurementActive());
  }
}

TEST_F(VerifyWidgetTest, AClickedSetMovesToTheReview) {
  verify->measurements()->setTarget(measured);
  startAt(1);
  display()->ValidationSetClicked = 1;
  verify->measurements()->viewer_DeviceMessage(KvDeviceHelper::kvMessage7);
  EXPECT_EQ(verify->getSubStepIndex(), 2);
  EXPECT_EQ(verify->TheResults()->validationSetToDisplay, 1);
}

TEST_F(VerifyWidgetTest, TheWorkflowHasItsNamesAndPage) {
  const auto workflow = std::make_shared<VerifyWorkflow>();
  EXPECT_EQ(workflow->getName(), QStringLiteral("Printer Verification"));
  EXPECT_EQ(workflow->getNavigationTitle(), QStringLiteral("Verify"));
  EXPECT_EQ(workflow->getStepNames(), (QStringList{QStringLiteral("Reference"), QStringLiteral("Measure"),
                                                   QStringLiteral("Review"), QStringLiteral("Print"),
                                                   QStringLiteral("Standardize")}));
  EXPECT_EQ(workflow->getDocumentationName(), QStringLiteral("Verifying"));
  auto* page = qobject_cast<VerifyWidget*>(workflow->getPageWidget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->size(), QSize(617, 454));
  // The measuring view finds its workflow by the page's class.
  EXPECT_EQ(page->measurements()->viewer()->workflowKind(), QStringLiteral("VerifyWidget"));
  // The chart choice lists verification charts once it opens.
  page->Event_Open();
  page->VerificationTargetSelection()->Event_Open();
  EXPECT_EQ(page->VerificationTargetSelection()->targetType, 2);
}

} // namespace

namespace {

// The measuring display forgets its chart's instrument when it opens: the
// page opens every view with itself, so the chart handed over on the first
// step forward is still measured once its sub-step shows.
TEST_F(VerifyWidgetTest, TheChartHandedOverSurvivesTheMeasuringSubStepShowingFirst) {
  verify = std::make_unique<VerifyWidget>();
  verify->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(verify->measurements()->isOpened());
  EXPECT_TRUE(display()->isOpened());
  EXPECT_TRUE(verify->TheResults()->isOpened());
  verify->VerificationTargetSelection()->SelectedTarget = chosen;
  verify->setSubStepIndex(1);
  QCoreApplication::processEvents();
  ASSERT_EQ(verify->getSubStepIndex(), 1);
  EXPECT_EQ(display()->layoutType(), chosen->getInstrumentLayoutType());
}

} // namespace
