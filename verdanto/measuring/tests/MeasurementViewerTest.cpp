// The measured-chart page: the condition chosen from the chart, the header
// labels and page buttons, the averaging passes from the preference, the
// relaying of the canvas and the panel, and the clearing commands.
#include "HostFixture.h"

#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "MenuBar1.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TheDeviceSelection.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvRadioButton.h"
#include "kvSmallButton.h"

#include <QAction>
#include <QApplication>

using namespace hosttest;
using canvastest::makeChart;

namespace {

// Adds two helpers for averaging to the host fixture: one fills a chart pass by pass through the
// canvas, the other counts the readings of a single pass without leaving the chart in it.
class MeasurementViewerTest : public HostTest {
 protected:
  // Every patch of the chart on display measured in every pass with its
  // reference, pass after pass as the canvas moves on; the canvas ends on
  // the last pass.
  void measureAll(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
    for (int64_t pass = 0; pass < chart->getNumberOfAveragingPasses(); ++pass) {
      // The pass is switched on the canvas, not on the chart alone, so canvas, viewer and chart
      // agree on it afterwards. With three passes the viewer then reports index 2, which the pass
      // count test relies on.
      viewer()->MeasureDisplay()->setAveragingIndex(pass);
      for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
        const auto patch = chart->getOriginalPatch(i);
        // The reference value doubles as the reading, so no instrument is needed. The tests that
        // use this look at which patches are measured, not at how well they match.
        patch->setMeasuredValue(patch->getReferenceValue(), QColor(10, 20, 30), nullptr);
      }
    }
  }
  // The chart counts measurements for its current pass only, so the pass is switched for the count
  // and put back. Without that, a check would itself change the pass that the next command acts
  // on.
  static int64_t measuredInPass(const std::shared_ptr<kvChartMeasurementGrid>& chart, int64_t pass) {
    const int64_t keep = chart->getAveragingIndex();
    chart->setAveragingIndex(pass);
    const int64_t n = chart->getMeasurementCount();
    chart->setAveragingIndex(keep);
    return n;
  }
};

TEST_F(MeasurementViewerTest, TheConditionFollowsTheMarkerInTheChartName) {
  // The marker needs its parentheses, so "Press M1" leaves 0 alone, but its case is free, so
  // "(m1)" turns 2 into 1. With both markers present M0 wins, wherever it stands in the name. In
  // the rows with a marker, before and after differ, so doing nothing cannot pass.
  const struct {
    const char* name;
    int64_t before;
    int64_t after;
  } cases[] = {
      {"Press (M0)", 1, 0},   {"Press (M1)", 0, 1},         {"press (m1) proof", 2, 1},
      {"(M1) and (M0)", 1, 0}, {"Press without marker", 2, 2}, {"Press M1", 0, 0},
  };
  openHost();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The condition is static and outlives the chart, so each case sets its own start; otherwise
    // the result of the previous row would decide what an unmarked name leaves behind.
    TheDeviceSelection::CurrentMMode = c.before;
    // A chart of the chart reader: with no reader seen yet the panel picks
    // no condition of its own.
    auto printed = makeChart(13, 1, 2, 4, 1);
    printed.chart->setTestChartName(QString::fromLatin1(c.name));
    // The name has to be on the chart by now, because the condition is chosen while the target is
    // being set.
    host->setTarget(printed.chart);
    EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), c.after);
    EXPECT_EQ(viewer()->targetName()->text(), QString::fromLatin1(c.name));
  }
}

TEST_F(MeasurementViewerTest, AnM2OnlyHandheldMeasuresInM2WhateverTheName) {
  ASSERT_NE(handheld("Za Dav 2 M2", "ScanningReflectance"), nullptr);
  ASSERT_TRUE(KvDeviceHelper::IsZaDavM2Only());
  openHost();
  // Set after the host is open, so the 2 expected below can only come from taking the chart. The
  // name's marker asks for 1, which makes all three possible outcomes distinct.
  TheDeviceSelection::CurrentMMode = 0;
  auto printed = makeChart(4, 1, 2, 24, 2);
  printed.chart->setTestChartName(QStringLiteral("Press (M1)"));
  host->setTarget(printed.chart);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 2);
  // Overriding the condition does not touch the name: the label still shows the marker that was
  // not followed.
  EXPECT_EQ(viewer()->targetName()->text(), QStringLiteral("Press (M1)"));
}

TEST_F(MeasurementViewerTest, PageLabelAndButtonsFollowThePageShown) {
  openHost();
  auto printed = makeChart(8, 3, 2, 4, 1);
  host->setTarget(printed.chart);
  auto* v = viewer();
  const struct {
    QString label;
    bool previous, next;
  } expected[] = {
      {QStringLiteral("Page: 1/3"), false, true},
      {QStringLiteral("Page: 2/3"), true, true},
      {QStringLiteral("Page: 3/3"), true, false},
  };
  // Walks forward through the three pages and checks label and buttons before each step. The step
  // is left out on the last page, so the loop ends with page 3 on display.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v->PageNumber()->text(), expected[i].label);
    EXPECT_EQ(v->PreviousPage()->isEnabled(), expected[i].previous);
    EXPECT_EQ(v->NextPage()->isEnabled(), expected[i].next);
    if (i < 2)
      v->NextPage_Action();
  }
  v->PreviousPage_Action();
  // The canvas counts pages from 0 and the label from 1: going back from "Page: 3/3" gives index
  // 1, which the label calls page 2.
  EXPECT_EQ(v->MeasureDisplay()->getCurrentPageIndex(), 1);
  EXPECT_EQ(v->NextPage()->buttonType(), 4);
  EXPECT_EQ(v->PreviousPage()->buttonType(), 3);

  // No page: the label empties and both buttons go off.
  v->MeasureDisplay_pageNumberChanged(0, 3);
  EXPECT_EQ(v->PageNumber()->text(), QString());
  EXPECT_FALSE(v->PreviousPage()->isEnabled());
  EXPECT_FALSE(v->NextPage()->isEnabled());
}

TEST_F(MeasurementViewerTest, StripLabelShowsTheRowAndOneForNoRow) {
  openHost();
  auto* v = viewer();
  // Rows count from 1, so 0 and -1 both mean that no row is selected; the label then falls back to
  // 1 and does not show the raw number.
  for (const auto& [row, text] : std::vector<std::pair<int64_t, QString>>{
           {7, QStringLiteral("Strip: 7")}, {0, QStringLiteral("Strip: 1")}, {-1, QStringLiteral("Strip: 1")}}) {
    v->MeasureDisplay_RowSelected(row);
    EXPECT_EQ(v->StripNumber()->text(), text) << row;
  }
  auto printed = makeChart(8, 2, 3, 4, 1);
  host->setTarget(printed.chart);
  // The calls above went straight to the handler. This one selects on the canvas, which shows that
  // the selection reaches the label by itself; 3 is the last row of a page here.
  v->MeasureDisplay()->setSelectedRow(3);
  EXPECT_EQ(v->StripNumber()->text(), QStringLiteral("Strip: 3"));
}

TEST_F(MeasurementViewerTest, NoChartShowsNAAndStillReportsAChange) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  // Taking the first chart may have raised messages and updates of its own, so both records are
  // emptied to count only what removing the chart brings.
  viewerMessages.clear();
  updates = 0;
  host->setTarget(nullptr);
  EXPECT_EQ(viewer()->targetName()->text(), QStringLiteral("NA"));
  EXPECT_EQ(viewer()->DevControl()->DeviceName()->text(), QStringLiteral("NA"));
  EXPECT_EQ(host->getTarget(), nullptr);
  // Exactly one message goes up, and it is 0, the one the measuring step answers with an update.
  // The update count below is only a lower bound, as more than one update is acceptable.
  EXPECT_EQ(viewerMessages, std::vector<int64_t>{0});
  EXPECT_GE(updates, 1);
  // Without a chart the workflow reads no measurements and no completion.
  EXPECT_EQ(host->getMeasurementCount(), 0);
  // With no patches there is nothing left unmeasured, yet that must not count as complete, or
  // saving would be offered for a chart that does not exist.
  EXPECT_FALSE(host->MeasurementComplete());
  EXPECT_FALSE(viewer()->SaveCxFButton()->isEnabled());
  EXPECT_EQ(viewer()->getAveragingIndex(), 0);
  // These two calls have no expectation after them: the check is that a pass change and a page
  // turn without a chart are harmless and the test reaches its end.
  viewer()->setAveragingIndex(3);
  viewer()->NextPage_Action();
}

TEST_F(MeasurementViewerTest, TheStoredPassCountGovernsTheChart) {
  // The preference holds the passes beyond the first, so 2 stored means 3 passes. It is held
  // between 0 and 9: 25 becomes 9 and gives 10 passes, -4 becomes 0 and gives 1. With a single
  // pass the label stays empty.
  const struct {
    qint64 stored;
    int64_t passes;
    qint64 storedAfter;
    QString label;
  } cases[] = {
      {0, 1, 0, QString()},
      {2, 3, 2, QStringLiteral("Pass: 1")},
      {9, 10, 9, QStringLiteral("Pass: 1")},
      {25, 10, 9, QStringLiteral("Pass: 1")},
      {-4, 1, 0, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // With a second argument IntegerValue stores, with the name alone it reads. The value is
    // stored before the host opens, and the host is opened anew for each case.
    Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), c.stored);
    openHost();
    auto printed = makeChart(8, 1, 2, 4, 1);
    host->setTarget(printed.chart);
    EXPECT_EQ(viewer()->MeasureDisplay()->getNumberOfAveragingPasses(), c.passes);
    EXPECT_EQ(printed.chart->getNumberOfAveragingPasses(), c.passes);
    // An out-of-range value is not only limited for this chart but written back, so the preference
    // and the chart agree afterwards.
    EXPECT_EQ(Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements")), c.storedAfter);
    EXPECT_EQ(viewer()->PassNumber()->text(), c.label);
    EXPECT_FALSE(viewer()->NumberOfAveragingPasses()->visibleFlag());
    page.reset();
  }
}

TEST_F(MeasurementViewerTest, FewerPassesMoveAChartBeyondTheLastPassBack) {
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 2);
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  measureAll(printed.chart);
  ASSERT_EQ(viewer()->getAveragingIndex(), 2);
  // List index 1 means two passes, as in the preference. The chart stood on index 2, which no
  // longer exists, so it moves to the new last index, 1; the label counts from 1 and reads "Pass:
  // 2".
  viewer()->NumberOfAveragingPasses()->setListIndex(1);
  EXPECT_EQ(printed.chart->getNumberOfAveragingPasses(), 2);
  EXPECT_EQ(viewer()->getAveragingIndex(), 1);
  EXPECT_EQ(viewer()->MeasureDisplay()->getAveragingIndex(), 1);
  EXPECT_EQ(viewer()->PassNumber()->text(), QStringLiteral("Pass: 2"));
  EXPECT_EQ(Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements")), 1);
}

TEST_F(MeasurementViewerTest, CanvasMessagesGoUpFollowedByAnUpdateAndPanelRequestsWithout) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  auto* v = viewer();
  std::vector<std::string> events;
  // Both callbacks are replaced by recorders that share one list, so the order between a message
  // and an update can be checked as well as their number. The host no longer hears them, and
  // message 3 opens no box here.
  v->DeviceMessage = [&](int64_t m) { events.push_back("message " + std::to_string(m)); };
  v->MeasurementUpdated = [&] { events.push_back("updated"); };
  // The message has to arrive before the update, so that whoever refreshes on the update already
  // knows what happened.
  v->MeasureDisplay()->DeviceMessage(3);
  EXPECT_EQ(events, (std::vector<std::string>{"message 3", "updated"}));
  events.clear();
  // The panel's two requests become messages 1 and 8, on which the host brings up the calibration
  // page and the table set-up page. They change no measurement, hence no update.
  emit v->DevControl()->QeCalibrationCalled();
  emit v->DevControl()->tarvoSetupCalled();
  EXPECT_EQ(events, (std::vector<std::string>{"message 1", "message 8"}));
  events.clear();
  v->MeasureDisplay()->pageMeasureComplete();
  EXPECT_EQ(events, std::vector<std::string>{"updated"});
  // Cancel on the panel is not sent up as a message: it sets the canvas's own cancelled state.
  emit v->DevControl()->CancelCalled();
  EXPECT_TRUE(v->MeasureDisplay()->userDidCancel());
}

TEST_F(MeasurementViewerTest, TheActivityQuestionGoesToTheWorkflow) {
  openHost();
  auto* canvas = viewer()->MeasureDisplay();
  // The same canvas is asked again after each change of the flag, so an answer remembered from the
  // first call would fail here.
  workflowActive = true;
  EXPECT_TRUE(canvas->isActive());
  workflowActive = false;
  EXPECT_FALSE(canvas->isActive());
  // With no callback set, the canvas must answer that it is not active; calling an empty
  // std::function would throw.
  host->myWorkflowActive = nullptr;
  EXPECT_FALSE(canvas->isActive());
}

TEST_F(MeasurementViewerTest, ASelectedPatchIsCheckedForBlankOrNone) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  viewer()->MeasureDisplay_patchSelected(nullptr);
  // A patch made on the spot, with no colour data given to it, counts as blank. The null before it
  // gets its own text, and the chart's own patch below gets none, so two messages are expected
  // from three calls.
  viewer()->MeasureDisplay_patchSelected(std::make_shared<kvMeasuredPatch>(99));
  viewer()->MeasureDisplay_patchSelected(printed.chart->getOriginalPatch(0));
  EXPECT_EQ(shownMessages, (QStringList{QStringLiteral("No Patch Selected"), QStringLiteral("Blank Patch")}));
}

TEST_F(MeasurementViewerTest, CompletionSetsTheSaveAndSimulationButtons) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  auto* v = viewer();
  EXPECT_FALSE(host->MeasurementComplete());
  EXPECT_FALSE(v->SaveCxFButton()->isEnabled());
  // The two buttons work in opposition: simulating readings is offered while patches are missing,
  // saving once none are.
  EXPECT_TRUE(v->fakeMeasurementButton()->isEnabled());
  measureAll(printed.chart);
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_TRUE(v->SaveCxFButton()->isEnabled());
  EXPECT_FALSE(v->fakeMeasurementButton()->isEnabled());
  // Loaded measurements, which the file keeps as a load marks them, leave
  // the button as it was.
  v->SaveCxFButton()->setEnabled(false);
  // The button was just switched off by hand, so a refresh that turned it on would show. The chart
  // is as complete as before; only the imported mark differs, and that is what keeps Save off.
  v->MeasureDisplay()->wasImported = true;
  v->markKept();
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_FALSE(v->SaveCxFButton()->isEnabled());
}

TEST_F(MeasurementViewerTest, ClearingFromTheMenuAsksFirstAndClearsEveryPass) {
  // One extra pass gives two in all. The chart has two pages of 2 rows by 4 patches, so a full
  // pass counts 16 and one page of it 8.
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
  openHost();
  auto printed = makeChart(8, 2, 2, 4, 1);
  host->setTarget(printed.chart);
  measureAll(printed.chart);
  auto* v = viewer();

  // Not the active page: passed on, nothing asked.
  v->setActive(false);
  // False tells the menu that this viewer did not handle the command. The question must not appear
  // either, or a page in the background would ask about a chart the user is not looking at.
  EXPECT_FALSE(v->_InstrumentClearAllMeasurements_Action());
  EXPECT_FALSE(v->_InstrumentClearPage_Action());
  EXPECT_TRUE(confirmations.isEmpty());
  v->setActive(true);

  ASSERT_TRUE(printed.chart->MeasurementComplete());
  // Cancel keeps everything and still counts as handled.
  EXPECT_TRUE(v->_InstrumentClearAllMeasurements_Action());
  // No answer was queued, and the question then counts as refused.
  EXPECT_EQ(confirmations, QStringList{Localize::klConfirmClearMeasurements()});
  EXPECT_TRUE(printed.chart->MeasurementComplete());

  // The page on display only, in the pass under way.
  confirmAnswers = {true};
  EXPECT_TRUE(v->_InstrumentClearPage_Action());
  // Filling the chart left the canvas on pass index 1 with the first page shown. Only those 8
  // readings go: 16 - 8 = 8 remain in this pass, and pass 0 keeps its 16.
  EXPECT_EQ(measuredInPass(printed.chart, 1), 8);
  EXPECT_EQ(measuredInPass(printed.chart, 0), 16);

  // Everything, every pass: nothing of the earlier pass survives to be
  // averaged into the next measurements.
  confirmAnswers = {true};
  EXPECT_TRUE(v->_InstrumentClearAllMeasurements_Action());
  EXPECT_EQ(measuredInPass(printed.chart, 0), 0);
  EXPECT_EQ(measuredInPass(printed.chart, 1), 0);
  // Measuring starts over from the first pass; staying on index 1 would leave pass 0 empty while
  // new readings went into the second.
  EXPECT_EQ(v->MeasureDisplay()->getAveragingIndex(), 0);
  for (int64_t i = 0; i < printed.chart->getPatchCount(); ++i)
    EXPECT_EQ(printed.chart->getOriginalPatch(i)->getAveragedColour(), nullptr) << i;
}

TEST_F(MeasurementViewerTest, TheMenuItemsReachTheViewerOfTheActiveWindow) {
  // The menu bar is one instance shared by the whole program, so it is built afresh before the
  // viewer puts its handlers in.
  MenuBar1::rebuildForTests();
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  measureAll(printed.chart);
  page->show();
  // The command goes to the viewer in the active window, so the page has to be shown and made
  // active before the trigger.
  QApplication::setActiveWindow(page.get());
  confirmAnswers = {true};
  EXPECT_TRUE(MenuBar1::instance().trigger(QStringLiteral("InstrumentClearAllMeasurements")));
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  MenuBar1::instance().enableMenuItems();
  EXPECT_TRUE(MenuBar1::instance().item(QStringLiteral("InstrumentClearPage"))->isEnabled());
  // Without a chart the command is handled and nothing is asked.
  host->setTarget(nullptr);
  confirmations.clear();
  // True although there is nothing to clear: the viewer takes the command, but a question about no
  // measurements would be pointless.
  EXPECT_TRUE(MenuBar1::instance().trigger(QStringLiteral("InstrumentClearPage")));
  EXPECT_TRUE(confirmations.isEmpty());
  // The viewer gone, its handlers go with it.
  page.reset();
  // The page took the host with it, so the fixture's pointer is dropped too.
  host = nullptr;
  EXPECT_FALSE(MenuBar1::instance().hasHandler(QStringLiteral("InstrumentClearPage")));
}

} // namespace

namespace {

// The handheld panel's condition on display: the radio button selected.
int shownCondition(TheDeviceSelection* panel) {
  for (int i = 0; i < 3; ++i)
    if (panel->rbMType(i)->Value())
      return i;
  // No button selected gives -1, which matches none of the conditions 0 to 2, so a panel showing
  // nothing fails the comparison.
  return -1;
}

TEST_F(MeasurementViewerTest, AVerificationChartIsMeasuredUnderTheConditionOfItsAims) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectance"), nullptr);
  const struct {
    int64_t aims;
    int64_t measured;
  } cases[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 2}};
  openHost(Workflow::Verify);
  for (const auto& c : cases) {
    SCOPED_TRACE("aims M" + std::to_string(c.aims));
    // Each chart starts from M1, so 0 and 2 show a real change and aims of -1 show that M1 stays.
    // The chart's name carries no marker, so the aims alone can move the condition.
    TheDeviceSelection::ChangeMMode(1, false);
    auto reference = makeChart(4, 1, 2, 24, 0);
    reference.chart->setTestChartName(QStringLiteral("Coated Offset EU"));
    reference.chart->setAimsCondition(c.aims);
    // The condition travels with the chart's copies, as the reference files' do.
    const auto chart = reference.chart->Copy();
    ASSERT_EQ(chart->getAimsCondition(), c.aims);
    host->setTarget(chart);
    EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), c.measured);
    // What the panel shows is the condition held.
    EXPECT_EQ(shownCondition(viewer()->DevControl()), c.measured);
  }
  // This instrument offers all three conditions, so none of the four charts may bring up the
  // mismatch message.
  EXPECT_TRUE(shownMessages.isEmpty()) << shownMessages.join('|').toStdString();
}

TEST_F(MeasurementViewerTest, AnInstrumentWithoutTheAimsConditionSaysSoBeforeMeasuring) {
  ASSERT_NE(handheld("Za Dav 2 M2", "ScanningReflectance"), nullptr);
  openHost(Workflow::Verify);
  auto reference = makeChart(4, 1, 2, 24, 0);
  reference.chart->setAimsCondition(0);
  host->setTarget(reference.chart);
  // The aims ask for M0 but the instrument has M2 only. The instrument wins, both in what is held
  // and in what the panel shows, and the user is told once while the chart is being set, before a
  // scan.
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 2);
  EXPECT_EQ(shownCondition(viewer()->DevControl()), 2);
  EXPECT_EQ(shownMessages, QStringList{Localize::klNotAllMConditionsMatch()});
}

TEST_F(MeasurementViewerTest, AnotherConditionIsTakenOnlyWithTheMeasurementsOfTheOneHeldCleared) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectance"), nullptr);
  openHost();
  auto printed = makeChart(4, 1, 2, 24, 1);
  host->setTarget(printed.chart);
  TheDeviceSelection* panel = viewer()->DevControl();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);

  // Nothing measured yet: the user's choice is taken, nothing asked.
  panel->rbMType(0)->setValue(true);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  panel->rbMType(1)->setValue(true);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  EXPECT_TRUE(confirmations.isEmpty());

  // A row measured under M1.
  printed.chart->getPageAtIndex(0)->setProperty(QStringLiteral("MMode"), QStringLiteral("1"));
  // One row of 24, half of the chart's 48 patches: a partly measured chart is enough to bring up
  // the question.
  for (int64_t i = 0; i < 24; ++i) {
    const auto patch = printed.chart->getOriginalPatch(i);
    patch->setMeasuredValue(patch->getReferenceValue(), QColor(10, 20, 30), nullptr);
  }
  // M0 asks first; kept, the M1 measurements stay and M1 is shown again.
  panel->rbMType(0)->setValue(true);
  EXPECT_EQ(confirmations, QStringList{Localize::klConfirmClearMeasurements()});
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  // The click had already moved the selection to M0, so a refusal has to put the button back, or
  // the panel would show a condition that is not the one held.
  EXPECT_EQ(shownCondition(panel), 1);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 24);
  // The same condition again is no change at all.
  panel->rbMType(1)->setValue(true);
  // The list was not emptied, so a size of 1 means that no second question came.
  EXPECT_EQ(confirmations.size(), 1);

  // Agreed: the measurements go, and M0 is held and shown.
  confirmAnswers = {true};
  panel->rbMType(0)->setValue(true);
  EXPECT_EQ(confirmations.size(), 2);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  EXPECT_EQ(shownCondition(panel), 0);
}

TEST_F(MeasurementViewerTest, TheConditionChosenForAChartHoldsWhenTheSameChartComesBack) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectance"), nullptr);
  openHost();
  auto printed = makeChart(4, 1, 2, 24, 1);
  printed.chart->setTestChartName(QStringLiteral("Press 917"));
  host->setTarget(printed.chart);
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  viewer()->DevControl()->rbMType(0)->setValue(true);
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  // Back to the chart, Next again: the same chart, the user's M0.
  host->setTarget(printed.chart->Copy());
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  EXPECT_EQ(shownCondition(viewer()->DevControl()), 0);
  // Another chart starts from the instrument's own condition.
  auto other = makeChart(4, 1, 2, 24, 1);
  // Made with the same arguments as the first chart; the different name is enough to make it
  // another one, and the M0 chosen earlier does not carry over.
  other.chart->setTestChartName(QStringLiteral("Press 1617"));
  host->setTarget(other.chart);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  EXPECT_EQ(shownCondition(viewer()->DevControl()), 1);
}

TEST_F(MeasurementViewerTest, ClearingTheMeasurementsAsksTheHandheldForTheFirstRowAgain) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectance"), nullptr);
  instest::Listener listener;
  // Records the commands sent to the instrument, which is where the request for a row becomes
  // visible.
  listener.watchCommands(QStringLiteral("Za Dav"));
  openHost();
  auto printed = makeChart(4, 1, 2, 24, 1);
  host->setTarget(printed.chart);
  viewer()->setActive(true);
  settle();
  for (bool wholeChart : {true, false}) {
    SCOPED_TRACE(wholeChart ? "all" : "page");
    // Taking the chart and activating the viewer may have sent commands already; emptied here, the
    // list holds only what the clearing causes.
    listener.commands.clear();
    if (wholeChart)
      viewer()->MeasureDisplay()->clearAllMeasurements();
    else
      viewer()->MeasureDisplay()->clearPageMeasurements();
    settle();
    QStringList rows;
    for (const auto& c : listener.sent(QStringLiteral("SetAttribute")))
      if (c.arguments.join(' ').contains(QLatin1String("PatchesPerLine")))
        rows << c.arguments.join(' ');
    // Exactly one request, for the 24 patches of a row: none would leave the handheld without a
    // row to expect, and a second would repeat the request. The chart holds no readings here, so
    // clearing an empty chart asks as well.
    EXPECT_EQ(rows, QStringList{QStringLiteral("Key=PatchesPerLine Value=24")});
  }
}

} // namespace
