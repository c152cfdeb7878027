/*
 * Drives the REZ parameters model without its page and checks its grey chart state, its signals
 * and the data it writes to the chart and REZ records. The state reads -1 with no grey chart, 0
 * while the worker computes and 1 once there is one. The model works on the records it is given by
 * pointer, so each test declares them before the model and they outlive it. Tests that compute
 * start the worker, then run the event loop until the finished signal arrives.
 */
#include "charts/tests/ChartTestSupport.h"
#include "charts/tests/PressReadChartSupport.h"

#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"

#include <QFile>

#include <QSignalSpy>

#include <gtest/gtest.h>

// The record holds no grey patches here, yet dataLoaded ends with state 1: a load sets the state
// without looking at the patches.
TEST(REZParametersModel, DataLoadedAnnouncesTheLoadInOrder) {
  TestChartInfo chart;
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  EXPECT_EQ(model.rezInfo(), &rez);
  EXPECT_EQ(model.greyChartState(), -1);
  QStringList order;
  QList<int> steps;
  QObject::connect(&model, &REZParametersModel::sgAnimateUpdate, [&](Step step) {
    order << QStringLiteral("animate");
    steps << toNumber(step);
  });
  // Checked inside the handlers because the state changes between two signals: still -1 when the
  // chart is announced, already 1 at the finished signal. After dataLoaded returns only the final
  // 1 could be seen.
  QObject::connect(&model, &REZParametersModel::sgTestChartInfoUpdated, [&] {
    order << QStringLiteral("chart");
    EXPECT_EQ(model.greyChartState(), -1);
  });
  QObject::connect(&model, &REZParametersModel::sgREZGreyChartThreadFinished, [&](bool ok) {
    order << (ok ? QStringLiteral("finished true") : QStringLiteral("finished false"));
    EXPECT_EQ(model.greyChartState(), 1);
  });
  QObject::connect(&model, &REZParametersModel::sgUpdateView, [&] { order << QStringLiteral("view"); });
  EXPECT_TRUE(model.dataLoaded());
  EXPECT_EQ(steps, QList<int>({6, 7, 8, 11}));
  EXPECT_EQ(order, QStringList({"animate", "animate", "animate", "animate", "chart", "finished true", "view"}));
  EXPECT_EQ(model.greyChartState(), 1);
}

// An update from the chart derives the state from the patches in the record: none keeps -1, two
// give 1.
TEST(REZParametersModel, StateFollowsTheGreyPatches) {
  TestChartInfo chart;
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  QSignalSpy view(&model, &REZParametersModel::sgUpdateView);
  QSignalSpy chartUpdated(&model, &REZParametersModel::sgTestChartInfoUpdated);
  model.onTestChartInfoUpdated();
  EXPECT_EQ(model.greyChartState(), -1);
  EXPECT_FALSE(model.hasGreyPatches());
  rez.setPatches({KvCT::Patch(), KvCT::Patch()});
  model.onTestChartInfoUpdated();
  EXPECT_EQ(model.greyChartState(), 1);
  // Both view signals come from the two chart updates. The count is still 2 at the end, so neither
  // the reset nor workflowLoaded refreshes the view, although workflowLoaded brings the state back
  // to 1.
  EXPECT_EQ(view.count(), 2);
  model.resetGreyChartState();
  EXPECT_EQ(model.greyChartState(), -1);
  model.workflowLoaded();
  EXPECT_EQ(model.greyChartState(), 1);
  EXPECT_EQ(chartUpdated.count(), 1);
  EXPECT_EQ(view.count(), 2);
}

// A fresh record counts as having no selection; the model needs neither a chart nor a generator to
// answer.
TEST(REZParametersModel, N8Selection) {
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, nullptr, &rez);
  EXPECT_FALSE(model.hasN8Selection());
  rez.setN8Index(4);
  EXPECT_TRUE(model.hasN8Selection());
}

// ---- The grey chart's computation on the worker

namespace {

// The order of the model's announcements, with the state at each.
struct Announcements {
  // The handlers keep this object's address and are tied to no receiver, so it must stay in place
  // and alive for as long as the model can emit.
  explicit Announcements(REZParametersModel& model) {
    QObject::connect(&model, &REZParametersModel::sgUpdateView,
                     [&] { order << QStringLiteral("view %1").arg(model.greyChartState()); });
    QObject::connect(&model, &REZParametersModel::sgRunProgressTimer,
                     [&](bool on) { order << QStringLiteral("timer %1").arg(on); });
    QObject::connect(&model, &REZParametersModel::sgUpdateProgressValue,
                     [&](int value) { order << QStringLiteral("progress %1").arg(value); });
    QObject::connect(&model, &REZParametersModel::sgUpdateMetaInfo,
                     [&](const QString& text) { order << QStringLiteral("meta '%1'").arg(text); });
    QObject::connect(&model, &REZParametersModel::sgREZGreyChartThreadFinished, [&](bool ok) {
      order << QStringLiteral("finished %1").arg(ok);
      ++finished;
    });
  }
  QStringList order;
  // Counted apart from the order so that a test can wait on it and also see that the signal came
  // just once.
  int finished = 0;
};

}  // namespace

TEST(REZParametersModel, PrintedChartGivesTheGreyChartOnTheWorker) {
  TestChartInfo chart;
  ASSERT_NO_FATAL_FAILURE(pressread::printedChart(chart, {0, 2}));
  chart.setTitle(QStringLiteral("Gloss proof"));
  REZInfo rez;
  TestChartWrapper wrapper;
  REZParametersModel model(nullptr, &wrapper, &chart, &rez);
  EXPECT_TRUE(model.canGenerateGreyChart());
  Announcements seen(model);
  // Returns as soon as the worker is started: state 0 and the two start signals are there before
  // any event is run.
  ASSERT_TRUE(model.generateGreyChart());
  EXPECT_EQ(model.greyChartState(), 0);
  EXPECT_FALSE(model.canGenerateGreyChart());
  EXPECT_EQ(seen.order, QStringList({"timer 1", "view 0"}));
  // A second start and a chart update meanwhile change nothing but the view.
  EXPECT_TRUE(model.generateGreyChart());
  model.onTestChartInfoUpdated();
  EXPECT_EQ(model.greyChartState(), 0);
  // Drops the start signals and the "view 0" of the update above, so the next list holds just what
  // the end of the work announces.
  seen.order.clear();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return seen.finished > 0; }, 60000));
  // The state is already 1 at the first of these signals, and finished comes last, so waiting for
  // it guarantees that the others have been recorded.
  EXPECT_EQ(seen.order, QStringList({"view 1", "timer 0", "progress -1", "meta ''", "finished 1"}));
  EXPECT_EQ(seen.finished, 1);
  EXPECT_FALSE(model.isGenerating());
  EXPECT_EQ(model.greyChartState(), 1);
  // 76 is four columns of 19 patches, matching the letters A to S that the page offers for each of
  // its four greys.
  EXPECT_EQ(rez.getPatches().size(), 76);

  // The picture names the record after the chart and leaves the grey chart
  // in the generator: one Letter page, portrait.
  const QPixmap page = model.createGreyChartImage(425, 550);
  EXPECT_FALSE(page.isNull());
  EXPECT_EQ(rez.getTitle(), QStringLiteral("Gloss proof"));
  EXPECT_EQ(model.numberOfChartPages(), 1);
  // Letter portrait is 8.5 to 11, so the height limits the fit: 1000 high goes with about 773
  // wide. In the flat 1000 by 100 box the height limits again.
  const QSize fitted = model.fitChartSize(1000, 1000);
  EXPECT_EQ(fitted.height(), 1000);
  EXPECT_LT(fitted.width(), 1000);
  EXPECT_EQ(model.fitChartSize(1000, 100).height(), 100);
}

TEST(REZParametersModel, FailedComputationKeepsTheGreyChartItHad) {
  // M0 readings only: the engine cannot compute, the printed grey chart
  // stays.
  TestChartInfo chart;
  ASSERT_NO_FATAL_FAILURE(pressread::printedChart(chart, {0}));
  REZInfo rez;
  rez.setPatches({KvCT::Patch(), KvCT::Patch(), KvCT::Patch()});
  TestChartWrapper wrapper;
  REZParametersModel model(nullptr, &wrapper, &chart, &rez);
  model.onTestChartInfoUpdated();
  ASSERT_EQ(model.greyChartState(), 1);
  // Readings under M0 are enough to be allowed to start; the lack of M2 only shows once the
  // computation runs.
  ASSERT_TRUE(model.canGenerateGreyChart());
  Announcements seen(model);
  model.generateGreyChart();
  // The record is not touched while the worker runs.
  EXPECT_EQ(rez.getPatches().size(), 3);
  seen.order.clear();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return seen.finished > 0; }, 60000));
  // Unlike a success, a failure sends no view signal; listeners learn of it from "finished 0".
  EXPECT_EQ(seen.order, QStringList({"timer 0", "progress -1", "meta ''", "finished 0"}));
  // The state falls from 1 to -1 while the three patches stay, so patches in the record do not by
  // themselves mean state 1.
  EXPECT_EQ(model.greyChartState(), -1);
  EXPECT_EQ(rez.getPatches().size(), 3);
  EXPECT_TRUE(mainLogHas("Error extracting M2 spectrals."));
}

// M2 readings alone do not allow a start, and neither does a chart with no readings at all.
TEST(REZParametersModel, NoGreyChartWithoutM0Readings) {
  TestChartInfo chart;
  ASSERT_NO_FATAL_FAILURE(pressread::printedChart(chart, {2}));
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  EXPECT_FALSE(model.canGenerateGreyChart());
  TestChartInfo empty;
  REZParametersModel none(nullptr, nullptr, &empty, &rez);
  EXPECT_FALSE(none.canGenerateGreyChart());
}

TEST(REZParametersModel, PaperAndPrinterNamesComeFromTheChart) {
  TestChartInfo chart;
  chart.setPaper(QStringLiteral("Silk 200"));
  chart.setPrinterName(QStringLiteral("Press A"));
  REZInfo rez;
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  // Filled beforehand so that the checks prove both strings are written. The later call without a
  // chart must likewise clear the names left by the first one.
  QString paper = QStringLiteral("old"), printer = QStringLiteral("old");
  model.getPaperAndPrinterNames(paper, printer);
  EXPECT_EQ(paper, QStringLiteral("Silk 200"));
  EXPECT_EQ(printer, QStringLiteral("Press A"));
  REZParametersModel noChart(nullptr, nullptr, nullptr, &rez);
  noChart.getPaperAndPrinterNames(paper, printer);
  EXPECT_TRUE(paper.isEmpty());
  EXPECT_TRUE(printer.isEmpty());
}

// The title and the N8 index are set first as marks: a load that failed halfway and touched either
// record would show in the checks at the end.
TEST(REZParametersModel, LoadFailuresAreLoggedAndChangeNothing) {
  TestChartInfo chart;
  chart.setTitle(QStringLiteral("Kept"));
  REZInfo rez;
  rez.setN8Index(3);
  REZParametersModel model(nullptr, nullptr, &chart, &rez);
  EXPECT_FALSE(model.loadMeasurementFileWithREZ(nullptr));
  EXPECT_TRUE(mainLogHas("REZParametersModel::loadMeasurementFileWithREZ(): No CxF."));
  EXPECT_FALSE(model.updateFromProfile(nullptr));
  // A file that is no profile, and one that does not exist.
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("rezprofile"));
  const QString notAProfile = folder + "/plain.icc";
  {
    // The inner block closes the file, so its content is on disk before the model tries to read
    // it.
    QFile file(notAProfile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile");
  }
  for (const QString& path : {notAProfile, folder + "/missing.icc"}) {
    EXPECT_FALSE(model.loadFromProfile(path));
    // The message carries the path, so the second round cannot pass on the line logged by the
    // first.
    EXPECT_TRUE(mainLogHas(QStringLiteral("Failed to deSerialize and update from profile: %1").arg(path)));
  }
  EXPECT_EQ(chart.getTitle(), QStringLiteral("Kept"));
  EXPECT_EQ(rez.getN8Index(), 3);
  EXPECT_EQ(model.greyChartState(), -1);
}
