/*
 * Drives TransmissiveTestChartModel without a window and checks what it leaves in the
 * TestChartInfo record it is given by pointer. The fixture pairs one record with one model, so a
 * call on the model is verified by reading the record, a signal count or the log. Paper layout
 * comes first, then filters, saving and loading, and last the record shared by models from the
 * factory. Tests that need a source chart fill the record before they save or load.
 */
#include "transmissive/TransmissiveTestChartModel.h"

#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "workflow/tests/LogLines.h"
#include "app/ModelFactory.h"
#include "core/TestChartInfo.h"
#include "app/ProgramRegistration.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace filmtest;

namespace {

QString filmChartFile(const QString& name) {
  return vdt::test::makeTempFolder(QStringLiteral("filmchartmodel")) + "/" + name;
}

class FilmChartModel : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    chart.setTestChartType(13);
  }
  FilmWorkflow workflow;
  TestChartInfo chart;
  // Keeps a pointer to chart, so chart must stay declared above it: members are built in order and
  // destroyed in reverse.
  TransmissiveTestChartModel model{nullptr, CxfWrapper::instance(), &chart};
};

TEST_F(FilmChartModel, PaperSizesLayOutTheirTemplateColumnByColumn) {
  struct Case {
    int code;
    int rows;
    int columns;
  };
  // Codes 3 to 6 share one 9 by 12 grid of 108 patches; code 2 gives 6 * 9 = 54.
  for (const Case c : {Case{2, 6, 9}, Case{3, 9, 12}, Case{4, 9, 12}, Case{5, 9, 12}, Case{6, 9, 12},
                       Case{7, 8, 13}, Case{15, 7, 8}, Case{16, 5, 10}}) {
    TestChartInfo fresh;
    fresh.setTestChartType(13);
    // Starts from a format that is none of the tested codes, because setting the stored format
    // again does not lay out the template.
    fresh.setPaperFormat(0);
    TransmissiveTestChartModel paper(nullptr, CxfWrapper::instance(), &fresh);
    paper.setPaperFormat(c.code);
    EXPECT_EQ(fresh.getPaperOrientation(), 1) << c.code;
    EXPECT_EQ(fresh.getNumberPatchRows(), c.rows) << c.code;
    EXPECT_EQ(fresh.getNumberPatchColumns(), c.columns) << c.code;
    const QList<KvCT::Patch>& patches = fresh.getLightTablePatches();
    ASSERT_EQ(patches.size(), c.rows * c.columns) << c.code;
    for (int j = 0; j < patches.size(); ++j) {
      // Patches run down a column before moving right. With 6 rows, patch 7 is at row 7 % 6 = 1
      // and column 7 / 6 = 1, both counted from zero, while pages count from one.
      EXPECT_EQ(patches[j].location().row(), j % c.rows) << c.code << " patch " << j;
      EXPECT_EQ(patches[j].location().column(), j / c.rows) << c.code << " patch " << j;
      EXPECT_EQ(patches[j].location().page(), 1) << c.code << " patch " << j;
    }
  }
}

TEST_F(FilmChartModel, TheSamePaperOnlyTurnsItLandscape) {
  model.setPaperFormat(2);
  chart.setPaperOrientation(0);
  const int before = chart.getLightTablePatches().size();
  // A marker value: a new layout for code 2 would put 6 back, so a surviving 3 proves that the
  // second call left the grid alone.
  chart.setNumberPatchRows(3);
  model.setPaperFormat(2);
  EXPECT_EQ(chart.getPaperOrientation(), 1);
  EXPECT_EQ(chart.getLightTablePatches().size(), before);
  EXPECT_EQ(chart.getNumberPatchRows(), 3);
}

TEST_F(FilmChartModel, APaperWithoutTemplateLogsBothLinesAndEmptiesTheTemplate) {
  // Fills the template with 54 patches first, so the empty list below must result from the change
  // to paper 8.
  model.setPaperFormat(2);
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  model.setPaperFormat(8);
  EXPECT_EQ(views.count(), 1);
  // The new format is stored even though no template could be laid out for it.
  EXPECT_EQ(chart.getPaperFormat(), 8);
  EXPECT_EQ(chart.getNumberPatchRows(), 0);
  EXPECT_EQ(chart.getNumberPatchColumns(), 0);
  EXPECT_TRUE(chart.getLightTablePatches().isEmpty());
  const QString log = logFileText("Logger.txt");
  EXPECT_TRUE(log.contains(
      QLatin1String("Failed to calculate number of columns and rows - lightTemplateNumberOfColumnsAndRows")));
  EXPECT_TRUE(log.contains(QLatin1String("Failed to generate patches")));
}

TEST_F(FilmChartModel, OnlyFilmFiltersCount) {
  struct Case {
    const char* filter;
    bool film;
  };
  // The extension inside the filter text decides, in either case: "(*.T2XF)" counts, while the
  // similar "*.txf" does not.
  for (const Case c : {Case{"Test Chart Files (*.t1xf)", true}, Case{"(*.T2XF)", true}, Case{"CxF (*.cxf)", true},
                       Case{"Test Chart Files (*.txf)", false}, Case{"", false}, Case{"Images (*.tif)", false}})
    EXPECT_EQ(model.isTransmissiveChartFilter(QString::fromLatin1(c.filter)), c.film) << c.filter;
}

TEST_F(FilmChartModel, TheFilterDecidesWhatIsSavedAndTheChartReadsBack) {
  fillFilmChart(chart, 1, false, false);
  const int cores = chart.getCorePatches().size();
  ASSERT_GT(cores, 0);
  // The .txt name is deliberate: the save succeeds on the filter alone, and the file still loads.
  const QString saved = filmChartFile(QStringLiteral("chart.txt"));
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  ASSERT_TRUE(model.saveTestChart(saved, QStringLiteral("Second Charts (*.t2xf)")));
  EXPECT_EQ(views.count(), 0);
  const QString refused = filmChartFile(QStringLiteral("refused.t1xf"));
  EXPECT_FALSE(model.saveTestChart(refused, QStringLiteral("Test Chart Files (*.txf)")));
  // An empty path fails even with an accepted filter.
  EXPECT_FALSE(model.saveTestChart(QString(), QStringLiteral("(*.t1xf)")));
  EXPECT_FALSE(QFile::exists(refused));

  TestChartInfo read;
  // Reads into a separate record, so the patch count can only come from the file.
  TransmissiveTestChartModel reader(nullptr, CxfWrapper::instance(), &read);
  QSignalSpy readViews(&reader, &TestChartModel::sgUpdateView);
  EXPECT_EQ(reader.loadChartFile(saved, Step::TransmissiveTestChart1), 0);
  EXPECT_EQ(readViews.count(), 1);
  EXPECT_EQ(read.getCorePatches().size(), cores);
}

TEST_F(FilmChartModel, AnUnreadableFileLeavesTheRecordAndStillRefreshes) {
  fillFilmChart(chart, 1, false, false);
  const int cores = chart.getCorePatches().size();
  const QString garbage = filmChartFile(QStringLiteral("garbage.t1xf"));
  {
    // The inner block closes the file, which flushes it to disk before the model reads it.
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<not a chart/>");
  }
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  for (const QString& path : {garbage, filmChartFile(QStringLiteral("missing.t1xf"))}) {
    EXPECT_EQ(model.loadChartFile(path, Step::TransmissiveTestChart1), 1) << path.toStdString();
    EXPECT_EQ(chart.getCorePatches().size(), cores);
  }
  // One refresh for each failed load, the garbage file and the missing one.
  EXPECT_EQ(views.count(), 2);
}

TEST_F(FilmChartModel, AProfileWithoutFilmDataAnimatesAndFails) {
  const QString profile = filmChartFile(QStringLiteral("plain.icc"));
  {
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200, 'x'));
  }
  QSignalSpy animated(&model, &TestChartModel::sgAnimateUpdate);
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  // True accompanies the failure here, much as loadChartFile returns 1 when it cannot read a file.
  EXPECT_TRUE(model.loadChartFromProfile(profile, Step::TransmissiveTestChart1));
  ASSERT_EQ(animated.count(), 1);
  EXPECT_EQ(animated.first().first().value<Step>(), Step::TransmissiveTestChart1);
  EXPECT_EQ(views.count(), 0);
  EXPECT_TRUE(logFileText("Logger.txt").contains(QLatin1String("Unable to load Cxf data from profile plain.icc.")));
}

TEST_F(FilmChartModel, BothFactoryModelsShareTheRecordAndItsInkLimit) {
  registerProgramServices();
  ModelFactory factory(nullptr, CxfWrapper::instance());
  std::unique_ptr<TransmissiveTestChartModel> first(factory.createTransmissiveTestChartModel());
  std::unique_ptr<TransmissiveTestChartModel> second(factory.createTransmissiveTestChartModel());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  // Compares addresses: two distinct models work on one record.
  EXPECT_EQ(first->testChartInfo(), second->testChartInfo());
  struct Case {
    int set;
    int stored;
  };
  // Limits below 120 are raised to it, so 80 is stored as 120; 250 and 400 pass unchanged.
  for (const Case c : {Case{80, 120}, Case{250, 250}, Case{400, 400}}) {
    first->setInkLimit(c.set);
    second->setInkLimit(first->getInkLimit());
    EXPECT_EQ(first->getInkLimit(), c.stored) << c.set;
    EXPECT_EQ(second->getInkLimit(), c.stored) << c.set;
  }
}

}  // namespace
