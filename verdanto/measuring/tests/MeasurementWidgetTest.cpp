// The measuring step host: what each instrument message does, the repeat
// filter, the calibration and table set-up pages coming and going, and which
// page may act on instrument answers.
#include "HostFixture.h"

#include "GlobalAccess.h"
#include "KvDeviceHelper.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "NavigationBar.h"
#include "QeCalibration.h"
#include "TarvoConfiguration.h"
#include "TheDeviceSelection.h"
#include "Wallpaper.h"
#include "ZaDav2Status.h"
#include "kvLabel.h"
#include "kvPushButton.h"

#include <QStackedWidget>

using namespace hosttest;
using canvastest::makeChart;

namespace {

// Gives the tests two views of the step: which page is in front, and whether the viewer's canvas
// has measuring switched on.
class MeasurementWidgetTest : public HostTest {
 protected:
  // Index 0 is the viewer, 1 the calibration page and 2 the table set-up.
  int currentPage() const { return host->MeasurementStep()->currentIndex(); }
  // Reads the flag as the canvas holds it. This is not the canvas's isActive, which asks the
  // workflow at the time of the call.
  bool viewerActive() const { return viewer()->MeasureDisplay()->getMeasurementActive(); }
};

TEST_F(MeasurementWidgetTest, EachMessageHasItsAction) {
  const QString wrongRow = Localize::klWrongRowMeasured();
  // Each row gives a message and its whole effect: the page in front afterwards, alert sounds, the
  // text of the box (empty for none), and the advances and updates raised. A zero is checked too,
  // so 4, 5 and 15 must do nothing that is counted here.
  const struct {
    int64_t message;
    int page;
    int beeps;
    QString box;
    int advances, updates;
  } cases[] = {
      {0, 0, 0, QString(), 0, 1},
      {1, 1, 0, QString(), 0, 0},
      {2, 0, 1, QStringLiteral("An incorrect number of patches was scanned. Please try again."), 0, 0},
      {3, 0, 1, QStringLiteral("The scan failed. Please try again."), 0, 0},
      {4, 0, 0, QString(), 0, 0},
      {5, 0, 0, QString(), 0, 0},
      {6, 0, 1, QStringLiteral("Please select a patch to measure before continuing."), 0, 0},
      {7, 0, 0, QString(), 1, 0},
      {8, 2, 0, QString(), 0, 0},
      {9, 0, 0,
       QStringLiteral("The chart selected does not match the physical configuration of the chart that is being "
                      "measured."),
       0, 0},
      {10, 0, 1,
       QStringLiteral("The chart configuration could not be determined. Please make sure you are inserting the chart "
                      "correctly, and try again."),
       0, 0},
      {11, 0, 0, QStringLiteral("The measurement was cancelled."), 0, 0},
      {12, 0, 1, wrongRow, 0, 0},
      {13, 0, 1, Localize::klSelectMatchingMCondition(), 0, 0},
      {14, 0, 1, QString(), 0, 0},  // told on the step's line (AScanOverAChartReadWholeIsTold)
      {15, 0, 0, QString(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A new host for each message, because the repeat filter and the page in front carry over from
    // one message to the next.
    openHost();
    // Opening the host may itself raise counts, so they are zeroed only afterwards.
    beeps = advances = updates = 0;
    shownMessages.clear();
    at(0);
    host->viewer_DeviceMessage(c.message);
    EXPECT_EQ(currentPage(), c.page);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(shownMessages, c.box.isEmpty() ? QStringList() : QStringList{c.box});
    EXPECT_EQ(advances, c.advances);
    EXPECT_EQ(updates, c.updates);
    page.reset();
  }
  EXPECT_TRUE(wrongRow.startsWith(QStringLiteral("You may have measured the wrong row.")));
  // The box text is compared with the same constant inside the loop, which would not notice a
  // damaged wording; its start and its double line breaks are therefore checked on their own.
  EXPECT_EQ(wrongRow.count(QStringLiteral("\r\r")), 3);
}

// A scan over a chart read whole, no row asked for, is turned away with the
// alert sound and told on the step's own line, which says why and how to
// measure a row again; the chart keeps its readings.
TEST_F(MeasurementWidgetTest, AScanOverAChartReadWholeIsTold) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 2, 24, 1);
  canvastest::printPages(printed);
  ASSERT_NE(handheld("Za Dav 3", "ScanningReflectance"), nullptr);
  openHost();
  host->setTarget(printed.chart);
  viewer()->setActive(true);
  settle();
  viewer()->fakeMeasurements();
  settle();
  // The refusal depends on the chart being complete. With a patch missing the scan could be
  // stored, and the checks below would test something else.
  ASSERT_TRUE(host->MeasurementComplete());
  // The coordinates of all patches go into one flat list. Comparing values and not a count
  // matters: a scan that overwrote a row would leave the count unchanged.
  QVector<double> before;
  for (const auto& patch : printed.chart->getMeasuredPatches(false))
    before += patch->getMeasuredValue()->getCoordinates();
  beeps = 0;
  shownMessages.clear();
  at(10);
  scan(QStringLiteral("Za Dav 3"), 0, 0);
  EXPECT_EQ(beeps, 1);
  // The reason appears on the status line of the step and not in a box, in keeping with message
  // 14, which beeps and opens none.
  const QString told = viewer()->ZaDav2Status1()->theStatus()->text();
  EXPECT_EQ(told, QStringLiteral("Every patch of this chart is measured: the scan was not stored. To measure a row "
                                 "again, click it on the chart, then scan it."))
      << "the scan went untold";
  EXPECT_TRUE(shownMessages.isEmpty()) << shownMessages.join('|').toStdString();
  QVector<double> after;
  for (const auto& patch : printed.chart->getMeasuredPatches(false))
    after += patch->getMeasuredValue()->getCoordinates();
  EXPECT_EQ(after, before);
}

TEST_F(MeasurementWidgetTest, ARepeatWithinFiveSecondsIsDropped) {
  // Each arrival: message and second; what is counted: boxes, Advance and
  // MeasurementUpdated raised by the message handling.
  const struct {
    // A message is dropped if it equals the last one on record and came less than five seconds
    // after it. A dropped arrival still renews the time. Another value replaces the record, but 7
    // neither enters it nor is dropped.
    const char* name;
    std::vector<std::pair<int64_t, double>> arrivals;
    int boxes, advances, updates;
  } cases[] = {
      {"first zero acts", {{0, 0}}, 0, 0, 1},
      {"renewed by each arrival", {{3, 0}, {3, 4}, {3, 8}}, 1, 0, 0},
      {"exactly five seconds later", {{3, 0}, {3, 5}}, 2, 0, 0},
      {"just under five seconds", {{3, 0}, {3, 4.999}}, 1, 0, 0},
      {"another value in between", {{3, 0}, {2, 1}, {3, 2}}, 3, 0, 0},
      {"seven leaves the record alone", {{3, 0}, {7, 1}, {3, 2}}, 1, 1, 0},
      {"seven is never dropped", {{7, 0}, {7, 0.5}}, 0, 2, 0},
      {"zero twice", {{0, 0}, {0, 3}}, 0, 0, 1},
      {"four ends a repeat", {{3, 0}, {4, 1}, {3, 2}}, 2, 0, 0},
      {"a long burst", {{3, 0}, {3, 4}, {3, 8}, {3, 12}, {3, 16}, {3, 21}}, 2, 0, 0},
  };
  // In the long burst the 3 at second 0 acts, those at 4, 8, 12 and 16 are dropped but each
  // restarts the time, and the one at 21 comes exactly five seconds after 16 and acts: two boxes.
  // A 4 has no visible effect, yet it replaces the record, so the 3 after it acts again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host has no message on record, which is why a first 0 must act and not pass for a
    // repeat of a zeroed record.
    openHost();
    shownMessages.clear();
    advances = updates = 0;
    for (const auto& [message, seconds] : c.arrivals) {
      at(seconds);
      host->viewer_DeviceMessage(message);
    }
    EXPECT_EQ(shownMessages.size(), c.boxes);
    EXPECT_EQ(advances, c.advances);
    EXPECT_EQ(updates, c.updates);
    page.reset();
  }
}

TEST_F(MeasurementWidgetTest, TheReaderIsFreedOnlyOnceTheWrongChartMessageIsClosed) {
  openHost();
  KvDeviceHelper::SortaBusy = true;
  bool busyWhileShown = false;
  // The hook runs while the box would be open, so it catches the busy flag at that moment; looking
  // only afterwards could not tell whether the reader was freed too early. It replaces the
  // fixture's recorder for this test.
  MeasuringAlerts::showMessage = [&](const QString&) { busyWhileShown = KvDeviceHelper::SortaBusy; };
  host->viewer_DeviceMessage(9);
  EXPECT_TRUE(busyWhileShown);
  EXPECT_FALSE(KvDeviceHelper::SortaBusy);
}

TEST_F(MeasurementWidgetTest, CalibrationComesAndGoes) {
  auto dav = handheld("Za Dav 3", "ScanningReflectance");
  ASSERT_NE(dav, nullptr);
  openHost();
  at(0);
  host->viewer_DeviceMessage(1);
  ASSERT_EQ(currentPage(), 1);
  // The page shows the instrument's state as it comes up.
  EXPECT_EQ(host->QeCalibrationWidget()->status()->text(), QStringLiteral("Calibrated"));
  EXPECT_FALSE(viewerActive());
  // Only the page in front may act on an instrument's answer, so exactly one of these two may be
  // true; the viewer's own flag is off as well.
  EXPECT_TRUE(host->QeCalibrationWidget_getIsActive());
  EXPECT_FALSE(host->tarvoConfig_isActive());

  beeps = 0;
  // A failure keeps the page open for another try and tells the user in a box, without the alert
  // sound.
  host->QeCalibrationWidget_Result(false);
  EXPECT_EQ(currentPage(), 1);
  EXPECT_EQ(shownMessages.back(), QStringLiteral("There was an error calibrating the ZaDav.\nPlease try again."));
  EXPECT_EQ(beeps, 0);

  host->QeCalibrationWidget_Result(true);
  EXPECT_EQ(currentPage(), 0);
  EXPECT_TRUE(viewerActive());

  // The clock still stands at 0, and finishing the calibration does not clear the record, so this
  // second 1 counts as a repeat. At second 20 the same message acts again.
  host->viewer_DeviceMessage(1);  // within 5 s: dropped
  EXPECT_EQ(currentPage(), 0);
  at(20);
  host->viewer_DeviceMessage(1);
  // Cancelling ends the page just as success does: the viewer is back and measuring.
  host->QeCalibrationWidget_cancelled();
  EXPECT_EQ(currentPage(), 0);
  EXPECT_TRUE(viewerActive());
}

// The calibration page left open when the workflow leaves the step ends as
// its Cancel ends it: the step shows the viewer again, which measures once
// the step is current again, and not on the way out of the step (the other
// step, still of the workflow on screen, leaves it off: a step other than
// its own). A print keeps the step current: the viewer measures at once.
TEST_F(MeasurementWidgetTest, ACalibrationLeftOpenEndsWhenTheWorkflowLeavesTheStep) {
  const struct {
    const char* leave;
    // The action gets the workflow flag by reference, so it can clear it before it switches
    // measuring off. In the second case the flag stays true, which shows that leaving the step is
    // enough to keep the viewer off.
    std::function<void(MeasurementWidget*, bool&)> leaves;
    bool measures;
  } cases[] = {
      {"another workflow",
       [](MeasurementWidget* step, bool& current) {
         current = false;
         step->setMeasurementActive(false);
       },
       false},
      {"another step", [](MeasurementWidget* step, bool&) { step->setMeasurementActive(false); }, false},
      {"a print", [](MeasurementWidget*, bool&) { ASSERT_TRUE(MeasurementWidget::leaveChartsOnScreenForAPrint()); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave);
    openHost(Workflow::Verify);
    workflowActive = true;
    at(0);
    host->viewer_DeviceMessage(KvDeviceHelper::kvNeedsCalibration);
    ASSERT_EQ(currentPage(), 1);
    // Set by hand to stand for the lock during a calibration; ending the page must release it, or
    // the user could not navigate any more.
    NavigationBar::locked = true;
    bool onOnTheWay = false;
    // Samples the viewer at the moment the pages change and keeps a true once seen. The state at
    // the end alone would hide a viewer that was switched on for an instant while the step was
    // being left.
    QObject::connect(host->MeasurementStep(), &QStackedWidget::currentChanged,
                     [&] { onOnTheWay = onOnTheWay || viewerActive(); });
    c.leaves(host, workflowActive);
    EXPECT_EQ(onOnTheWay, c.measures);
    EXPECT_EQ(viewerActive(), c.measures);
    EXPECT_EQ(currentPage(), 0);
    EXPECT_FALSE(host->QeCalibrationWidget_getIsActive());
    EXPECT_FALSE(NavigationBar::locked);
    // Back on the step with its workflow current, the viewer measures again: the calibration that
    // was left open does not hold it off.
    workflowActive = true;
    host->setMeasurementActive(true);
    EXPECT_TRUE(viewerActive());
    page.reset();
  }
}

TEST_F(MeasurementWidgetTest, CalibrationIsShownWhileAnotherWorkflowIsCurrentButDoesNotAct) {
  openHost();
  workflowActive = false;
  at(0);
  host->viewer_DeviceMessage(1);
  EXPECT_EQ(currentPage(), 1);
  // Being in front is not enough: the page also needs its workflow to be current, or it would act
  // on answers meant for another one.
  EXPECT_FALSE(host->QeCalibrationWidget_getIsActive());
}

TEST_F(MeasurementWidgetTest, TableSetUpComesAndGoesAndStartsTheRun) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  // A single reading serves as a marker: cancelling the set-up must keep it, finishing the set-up
  // must remove it.
  printed.chart->getOriginalPatch(0)->setMeasuredValue(printed.chart->getOriginalPatch(0)->getReferenceValue(),
                                                       QColor(1, 2, 3), nullptr);
  at(0);
  // Moves the wizard on beforehand, so that the first step seen below proves a restart.
  host->tarvoConfig()->Started();
  host->viewer_DeviceMessage(8);
  ASSERT_EQ(currentPage(), 2);
  // The wizard starts over on its first step, calibration not yet possible.
  EXPECT_EQ(host->tarvoConfig()->page(), TarvoConfiguration::kPlacePage);
  EXPECT_FALSE(host->tarvoConfig()->calibrateButton()->isEnabled());
  EXPECT_FALSE(viewerActive());
  EXPECT_TRUE(host->tarvoConfig_isActive());
  EXPECT_FALSE(host->QeCalibrationWidget_getIsActive());

  host->tarvoConfig_cancelSetupCalled();
  EXPECT_EQ(currentPage(), 0);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 1);

  // Past the five seconds, since the second 8 would otherwise be dropped as a repeat.
  at(20);
  host->viewer_DeviceMessage(8);
  ASSERT_EQ(currentPage(), 2);
  // Unlike cancelling, this starts a run: the viewer returns, measuring is on and the page's
  // earlier reading is cleared.
  host->tarvoConfig_MeasurementReady();
  EXPECT_EQ(currentPage(), 0);
  EXPECT_TRUE(viewerActive());
  // The page on display is measured anew.
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
}

TEST_F(MeasurementWidgetTest, TheViewerActsOnlyOnItsPageWhileTheWorkflowIsCurrent) {
  const struct {
    int page;
    bool workflow;
    bool requested;
    bool active;
  } cases[] = {
      // The caller passes its own workflow state: it is not asked here.
      {0, true, true, true},   {0, false, true, true}, {0, true, false, false},
      {1, true, true, false},  {2, true, true, false},  {1, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << c.workflow << c.requested);
    openHost();
    host->showPage(c.page);
    workflowActive = c.workflow;
    // A request to measure takes effect only with the viewer in front; on pages 1 and 2 it leaves
    // the viewer off. The row with the workflow not current still ends active, because the
    // caller's word counts here.
    host->setMeasurementActive(c.requested);
    EXPECT_EQ(viewerActive(), c.active);
    page.reset();
  }
}

TEST_F(MeasurementWidgetTest, TheWorkflowsCallsReachTheViewer) {
  openHost();
  EXPECT_EQ(host->getMeasurementCount(), 0);
  auto printed = makeChart(8, 2, 2, 4, 1);
  host->setTarget(printed.chart);
  EXPECT_EQ(host->getTarget(), printed.chart);
  EXPECT_EQ(viewer()->getTarget(), printed.chart);
  for (int64_t i = 0; i < 3; ++i)
    printed.chart->getOriginalPatch(i)->setMeasuredValue(printed.chart->getOriginalPatch(i)->getReferenceValue(),
                                                         QColor(1, 2, 3), nullptr);
  // The chart has 2 pages of 2 rows by 4 patches, so 3 of 16 are measured: counted, but far from
  // complete.
  EXPECT_EQ(host->getMeasurementCount(), 3);
  EXPECT_FALSE(host->MeasurementComplete());
  EXPECT_EQ(host->width(), 625);
  EXPECT_EQ(host->height(), 349);
  EXPECT_EQ(host->Wallpaper1()->fillColour(), GlobalAccess::workflowBackgroundColour());
  EXPECT_EQ(host->QeCalibrationWidget()->size(), QSize(471, 287));
  // The wallpaper begins at x 471, where the calibration page ends, and fills the space beside it.
  EXPECT_EQ(host->Wallpaper1()->geometry(), QRect(471, 0, 133, 315));
  EXPECT_EQ(host->tarvoConfig()->size(), QSize(623, 340));
  // Larger, everything follows but the calibration page's width.
  page->show();
  // Qt holds back the resize event of a hidden widget until it is shown, so the page is shown
  // first. The host grows by 100 each way: the calibration page goes from 287 to 387 in height
  // only, the wallpaper from 133 by 315 to 233 by 415, the set-up page from 623 by 340 to 723 by
  // 440.
  host->resize(725, 449);
  EXPECT_EQ(host->QeCalibrationWidget()->size(), QSize(471, 387));
  EXPECT_EQ(host->Wallpaper1()->geometry(), QRect(471, 0, 233, 415));
  EXPECT_EQ(host->tarvoConfig()->size(), QSize(723, 440));
}

} // namespace
