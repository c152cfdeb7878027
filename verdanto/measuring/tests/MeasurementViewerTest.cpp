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
#include "kvSmallButton.h"

#include <QAction>
#include <QApplication>

using namespace hosttest;
using canvastest::makeChart;

namespace {

class MeasurementViewerTest : public HostTest {
 protected:
  // Every patch of the chart on display measured in every pass with its
  // reference, pass after pass as the canvas moves on; the canvas ends on
  // the last pass.
  void measureAll(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
    for (int64_t pass = 0; pass < chart->getNumberOfAveragingPasses(); ++pass) {
      viewer()->MeasureDisplay()->setAveragingIndex(pass);
      for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
        const auto patch = chart->getOriginalPatch(i);
        patch->setMeasuredValue(patch->getReferenceValue(), QColor(10, 20, 30), nullptr);
      }
    }
  }
  static int64_t measuredInPass(const std::shared_ptr<kvChartMeasurementGrid>& chart, int64_t pass) {
    const int64_t keep = chart->getAveragingIndex();
    chart->setAveragingIndex(pass);
    const int64_t n = chart->getMeasurementCount();
    chart->setAveragingIndex(keep);
    return n;
  }
};

TEST_F(MeasurementViewerTest, TheConditionFollowsTheMarkerInTheChartName) {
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
    TheDeviceSelection::CurrentMMode = c.before;
    // A chart of the chart reader: with no reader seen yet the panel picks
    // no condition of its own.
    auto printed = makeChart(13, 1, 2, 4, 1);
    printed.chart->setTestChartName(QString::fromLatin1(c.name));
    host->setTarget(printed.chart);
    EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), c.after);
    EXPECT_EQ(viewer()->targetName()->text(), QString::fromLatin1(c.name));
  }
}

TEST_F(MeasurementViewerTest, AnM2OnlyHandheldMeasuresInM2WhateverTheName) {
  ASSERT_NE(handheld("Za Dav 2 M2", "ScanningReflectance"), nullptr);
  ASSERT_TRUE(KvDeviceHelper::IsZaDavM2Only());
  openHost();
  TheDeviceSelection::CurrentMMode = 0;
  auto printed = makeChart(4, 1, 2, 24, 2);
  printed.chart->setTestChartName(QStringLiteral("Press (M1)"));
  host->setTarget(printed.chart);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 2);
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
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v->PageNumber()->text(), expected[i].label);
    EXPECT_EQ(v->PreviousPage()->isEnabled(), expected[i].previous);
    EXPECT_EQ(v->NextPage()->isEnabled(), expected[i].next);
    if (i < 2)
      v->NextPage_Action();
  }
  v->PreviousPage_Action();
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
  for (const auto& [row, text] : std::vector<std::pair<int64_t, QString>>{
           {7, QStringLiteral("Strip: 7")}, {0, QStringLiteral("Strip: 1")}, {-1, QStringLiteral("Strip: 1")}}) {
    v->MeasureDisplay_RowSelected(row);
    EXPECT_EQ(v->StripNumber()->text(), text) << row;
  }
  auto printed = makeChart(8, 2, 3, 4, 1);
  host->setTarget(printed.chart);
  v->MeasureDisplay()->setSelectedRow(3);
  EXPECT_EQ(v->StripNumber()->text(), QStringLiteral("Strip: 3"));
}

TEST_F(MeasurementViewerTest, NoChartShowsNAAndStillReportsAChange) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  viewerMessages.clear();
  updates = 0;
  host->setTarget(nullptr);
  EXPECT_EQ(viewer()->targetName()->text(), QStringLiteral("NA"));
  EXPECT_EQ(viewer()->DevControl()->DeviceName()->text(), QStringLiteral("NA"));
  EXPECT_EQ(host->getTarget(), nullptr);
  EXPECT_EQ(viewerMessages, std::vector<int64_t>{0});
  EXPECT_GE(updates, 1);
  // Without a chart the workflow reads no measurements and no completion.
  EXPECT_EQ(host->getMeasurementCount(), 0);
  EXPECT_FALSE(host->MeasurementComplete());
  EXPECT_FALSE(viewer()->SaveCxFButton()->isEnabled());
  EXPECT_EQ(viewer()->getAveragingIndex(), 0);
  viewer()->setAveragingIndex(3);
  viewer()->NextPage_Action();
}

TEST_F(MeasurementViewerTest, TheStoredPassCountGovernsTheChart) {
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
    Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), c.stored);
    openHost();
    auto printed = makeChart(8, 1, 2, 4, 1);
    host->setTarget(printed.chart);
    EXPECT_EQ(viewer()->MeasureDisplay()->getNumberOfAveragingPasses(), c.passes);
    EXPECT_EQ(printed.chart->getNumberOfAveragingPasses(), c.passes);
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
  v->DeviceMessage = [&](int64_t m) { events.push_back("message " + std::to_string(m)); };
  v->MeasurementUpdated = [&] { events.push_back("updated"); };
  v->MeasureDisplay()->DeviceMessage(3);
  EXPECT_EQ(events, (std::vector<std::string>{"message 3", "updated"}));
  events.clear();
  emit v->DevControl()->QeCalibrationCalled();
  emit v->DevControl()->tarvoSetupCalled();
  EXPECT_EQ(events, (std::vector<std::string>{"message 1", "message 8"}));
  events.clear();
  v->MeasureDisplay()->pageMeasureComplete();
  EXPECT_EQ(events, std::vector<std::string>{"updated"});
  emit v->DevControl()->CancelCalled();
  EXPECT_TRUE(v->MeasureDisplay()->userDidCancel());
}

TEST_F(MeasurementViewerTest, TheActivityQuestionGoesToTheWorkflow) {
  openHost();
  auto* canvas = viewer()->MeasureDisplay();
  workflowActive = true;
  EXPECT_TRUE(canvas->isActive());
  workflowActive = false;
  EXPECT_FALSE(canvas->isActive());
  host->myWorkflowActive = nullptr;
  EXPECT_FALSE(canvas->isActive());
}

TEST_F(MeasurementViewerTest, ASelectedPatchIsCheckedForBlankOrNone) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  viewer()->MeasureDisplay_patchSelected(nullptr);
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
  EXPECT_TRUE(v->fakeMeasurementButton()->isEnabled());
  measureAll(printed.chart);
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_TRUE(v->SaveCxFButton()->isEnabled());
  EXPECT_FALSE(v->fakeMeasurementButton()->isEnabled());
  // Loaded measurements leave the button as it was.
  v->SaveCxFButton()->setEnabled(false);
  v->MeasureDisplay()->wasImported = true;
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_FALSE(v->SaveCxFButton()->isEnabled());
}

TEST_F(MeasurementViewerTest, ClearingFromTheMenuAsksFirstAndClearsEveryPass) {
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
  openHost();
  auto printed = makeChart(8, 2, 2, 4, 1);
  host->setTarget(printed.chart);
  measureAll(printed.chart);
  auto* v = viewer();

  // Not the active page: passed on, nothing asked.
  v->setActive(false);
  EXPECT_FALSE(v->_InstrumentClearAllMeasurements_Action());
  EXPECT_FALSE(v->_InstrumentClearPage_Action());
  EXPECT_TRUE(confirmations.isEmpty());
  v->setActive(true);

  ASSERT_TRUE(printed.chart->MeasurementComplete());
  // Cancel keeps everything and still counts as handled.
  EXPECT_TRUE(v->_InstrumentClearAllMeasurements_Action());
  EXPECT_EQ(confirmations, QStringList{Localize::klConfirmClearMeasurements()});
  EXPECT_TRUE(printed.chart->MeasurementComplete());

  // The page on display only, in the pass under way.
  confirmAnswers = {true};
  EXPECT_TRUE(v->_InstrumentClearPage_Action());
  EXPECT_EQ(measuredInPass(printed.chart, 1), 8);
  EXPECT_EQ(measuredInPass(printed.chart, 0), 16);

  // Everything, every pass: nothing of the earlier pass survives to be
  // averaged into the next measurements.
  confirmAnswers = {true};
  EXPECT_TRUE(v->_InstrumentClearAllMeasurements_Action());
  EXPECT_EQ(measuredInPass(printed.chart, 0), 0);
  EXPECT_EQ(measuredInPass(printed.chart, 1), 0);
  EXPECT_EQ(v->MeasureDisplay()->getAveragingIndex(), 0);
  for (int64_t i = 0; i < printed.chart->getPatchCount(); ++i)
    EXPECT_EQ(printed.chart->getOriginalPatch(i)->getAveragedColour(), nullptr) << i;
}

TEST_F(MeasurementViewerTest, TheMenuItemsReachTheViewerOfTheActiveWindow) {
  MenuBar1::rebuildForTests();
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  measureAll(printed.chart);
  page->show();
  QApplication::setActiveWindow(page.get());
  confirmAnswers = {true};
  EXPECT_TRUE(MenuBar1::instance().trigger(QStringLiteral("InstrumentClearAllMeasurements")));
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  MenuBar1::instance().enableMenuItems();
  EXPECT_TRUE(MenuBar1::instance().item(QStringLiteral("InstrumentClearPage"))->isEnabled());
  // Without a chart the command is handled and nothing is asked.
  host->setTarget(nullptr);
  confirmations.clear();
  EXPECT_TRUE(MenuBar1::instance().trigger(QStringLiteral("InstrumentClearPage")));
  EXPECT_TRUE(confirmations.isEmpty());
  // The viewer gone, its handlers go with it.
  page.reset();
  host = nullptr;
  EXPECT_FALSE(MenuBar1::instance().hasHandler(QStringLiteral("InstrumentClearPage")));
}

} // namespace
