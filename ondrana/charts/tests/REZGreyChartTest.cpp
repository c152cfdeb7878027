/*
 * Drives TestChartWrapper along the REZ grey path: a printed chart's readings become grey patches
 * on a worker thread, land in a REZInfo, and are then laid out as a preview image. The tests
 * follow that path to the end, then the refusals that leave earlier greys in place, then a preview
 * asked for without greys. Log lines and the generator state left on the wrapper are checked
 * beside the return values. The greys have to be computed before the image, which is built from
 * the patches in the REZInfo.
 */
#include "widgets/TestChartWrapper.h"

#include "Binder.h"
#include "charts/tests/ChartTestSupport.h"
#include "charts/tests/PressReadChartSupport.h"
#include "core/ColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

namespace {
using Handle = int64_t;

using pressread::printedChart;

// Runs the grey computation on a worker, as the REZ page does, keeping the
// UI thread's event loop turning for the worker's box.
bool onWorker(TestChartWrapper& wrapper, TestChartInfo& chart, REZInfo& rez) {
  // Written by the worker and read after wait(), so it needs no lock.
  bool result = false;
  QEventLoop loop;
  QThread* worker = QThread::create([&] { result = wrapper.generateREZGrayValues(chart, rez); });
  // Connected before start(), so the end of a quick worker cannot be missed. The loop lives in the
  // calling thread, so quit() is queued and still takes effect if the worker ends before exec()
  // runs.
  QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  // finished is emitted while the thread is still winding down; deleting a QThread that is still
  // running would abort the program.
  worker->wait();
  delete worker;
  return result;
}
}  // namespace

TEST(REZGreyChart, PrintedChartGivesTheEnginesGreysLaidOutByGreyChartType) {
  TestChartInfo chart;
  printedChart(chart, {0, 2});
  REZInfo rez;
  rez.setTitle(QStringLiteral("Greys"));
  TestChartWrapper wrapper;
  ASSERT_TRUE(onWorker(wrapper, chart, rez));
  EXPECT_EQ(rez.getPatches().size(), 76);
  EXPECT_TRUE(mainLogHas("Calling KvOpticalBrightenerValuesCreate()"));
  EXPECT_TRUE(mainLogHas("Back from calling KvOpticalBrightenerValuesCreate()"));

  // Type 0: the chart reader's grey layout, which has a reader geometry.
  rez.onGrayChartUpdated(0);
  const QPixmap reader = wrapper.generateREZChartImage(rez, 425, 550);
  ASSERT_FALSE(reader.isNull());
  EXPECT_TRUE(mainLogHas("Finished TestChartWrapper::generateREZChartImage"));
  SortaTestChartInfo geometry;
  EXPECT_TRUE(wrapper.getSortaTestChartInfo(geometry));
  EXPECT_EQ(wrapper.getNumberOfPages(), 1);
  // In centimetres: 8.5 inches times 2.54.
  EXPECT_NEAR(wrapper.getAbsolutePaperWidth(), 21.59, 1e-9);
  EXPECT_EQ(wrapper.getPaperOrientation(), 0);
  // Type 1: the handheld's grey layout, which has none.
  rez.onGrayChartUpdated(1);
  ASSERT_FALSE(wrapper.generateREZChartImage(rez, 425, 550).isNull());
  EXPECT_FALSE(wrapper.getSortaTestChartInfo(geometry));
  // Switching back to layout 0 restores the reader geometry without drawing the image again.
  EXPECT_TRUE(wrapper.setREZLayout(0));
  EXPECT_TRUE(wrapper.getSortaTestChartInfo(geometry));
}

TEST(REZGreyChart, MissingReadingsOrWhiteLeaveTheGreys) {
  QStringList boxes;
  // The lambda refers to the local list, so the presenter has to be cleared before the test
  // returns.
  MessagePresenter::setPresenter([&](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    boxes << text;
  });
  TestChartWrapper wrapper;
  REZInfo rez;
  // Two blank patches stand for earlier greys; a size of 2 later on shows that a refusal replaced
  // nothing.
  QList<KvCT::Patch> kept = TestChartWrapper::createBlankPatches(4, 1, 2);
  rez.setPatches(kept);

  // Readings under M0 only.
  TestChartInfo m0Only;
  printedChart(m0Only, {0});
  EXPECT_FALSE(onWorker(wrapper, m0Only, rez));
  EXPECT_TRUE(mainLogHas("TestChartWrapper::generateREZGrayValues(): Error extracting M2 spectrals."));
  EXPECT_FALSE(mainLogHas("Error extracting M0 spectrals."));
  EXPECT_EQ(rez.getPatches().size(), 2);

  // No white target: one box, from the UI thread.
  TestChartInfo noWhite;
  QList<KvCT::Patch> grey;
  for (int i = 0; i < 3; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    // The three patches carry the same ink, so none of them can pass for paper white.
    ASSERT_TRUE(value->setCoordinates({20, 20, 20, 10}));
    patch.addTargetColor(value);
    grey << patch;
  }
  noWhite.colorSpace = 1;
  noWhite.setCorePatches(grey);
  EXPECT_FALSE(onWorker(wrapper, noWhite, rez));
  // Both failed runs share this list, so a count of one also shows that the missing M2 readings
  // raised no box.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.first(), "Cannot compute REZ from patch data:\n\nWhite patch is missing.");
  EXPECT_EQ(rez.getPatches().size(), 2);
  MessagePresenter::setPresenter({});
}

TEST(REZGreyChart, NoGreyPatchesGiveNoPreviewAndNoChart) {
  TestChartWrapper wrapper;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setTestChartType(4);
  // An ordinary chart of fifty patches is built first, so the refusal below meets a wrapper that
  // has already been used for one.
  ASSERT_EQ(wrapper.generatePatchSet(4, 50, 0, chart), 50);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 50);
  REZInfo rez;
  EXPECT_TRUE(wrapper.generateREZChartImage(rez, 200, 300).isNull());
  EXPECT_TRUE(mainLogHas("No grey patches available"));
  EXPECT_TRUE(mainLogHas("Error initializing REZ chart"));
  EXPECT_FALSE(wrapper.hasGenerator());
  // Without a generator the page count is -1, not 0.
  EXPECT_EQ(wrapper.getNumberOfPages(), -1);
  EXPECT_FALSE(wrapper.setREZLayout(1));
  EXPECT_TRUE(mainLogHas("Error setting the REZ layout: 47"));
}
