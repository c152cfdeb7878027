// The charts the program lays out (RealCharts.h), measured as a user measures
// them, saved and read back by the program's own reader as the measuring
// step and the averaging workflow read them: into a new chart laid out from
// the file and into the chart on screen. Every reading comes back on its own
// patch and place, under its own condition, with the value measured; a
// patch of another condition's page, a page never measured and a page
// cleared come back without one. Files saved by an earlier commit of the
// writer (tests/data/saved-7e12acc4) read the same.
#include "CxF3Fixture.h"

#include "../tools/RealCharts.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace cxf3test;
using Utilities::CxF3Flavour;

namespace {

// The chart read under `code` against the chart saved: the same pages, each
// patch on its place, and the reading measured there exactly where the
// saved chart's page was measured under that condition.
void expectReadUnder(const kvChartMeasurementGrid& saved, const kvChartMeasurementGrid& read, int code) {
  ASSERT_EQ(read.getPageCount(), saved.getPageCount());
  for (int64_t p = 0; p < saved.getPageCount(); ++p) {
    const kvPageGridPtr page = saved.getPageAtIndex(p), readPage = read.getPageAtIndex(p);
    ASSERT_TRUE(readPage);
    ASSERT_EQ(readPage->getRowCount(), page->getRowCount()) << "page " << p + 1;
    ASSERT_EQ(readPage->getColumnCount(), page->getColumnCount()) << "page " << p + 1;
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        const kvMeasuredPatchPtr readPatch = readPage->getPatchAtGridPosition(r, c);
        ASSERT_EQ(!patch, !readPatch) << "page " << p + 1 << ", row " << r << ", column " << c;
        if (!patch)
          continue;
        ASSERT_EQ(readPatch->OriginalPatchID, patch->OriginalPatchID) << "page " << p + 1 << ", row " << r << ", column " << c;
        const bool measured = cxf3charts::conditionCode(page) == code && !coords(patch->getAveragedSpectral()).isEmpty();
        EXPECT_EQ(coords(readPatch->getAveragedSpectral()),
                  measured ? cxf3charts::spectrumOf(patch->OriginalPatchID, code) : QVector<double>())
            << "patch " << patch->OriginalPatchID << " under M" << code;
        EXPECT_EQ(coords(readPatch->getAveragedColour()),
                  measured ? cxf3charts::labOf(patch->OriginalPatchID, code) : QVector<double>())
            << "patch " << patch->OriginalPatchID << " under M" << code;
      }
  }
}

// The file read under each condition of the chart into a new chart, as the
// averaging workflow reads it, and under its first into a copy of the chart
// without its readings, as the measuring step reads it into the chart on
// screen.
void expectFileReadsAsChart(const QString& file, const kvChartMeasurementGrid& saved) {
  const QList<int> codes = cxf3charts::conditionsRead(saved);
  ASSERT_FALSE(codes.isEmpty());
  for (int code : codes)
    for (const bool onScreen : {false, true}) {
      if (onScreen && code != codes.first())
        continue;
      SCOPED_TRACE(QStringLiteral("M%1, %2").arg(code).arg(onScreen ? "into the chart" : "into a new chart").toStdString());
      ScriptedDialogs dialogs;
      kvChartMeasurementGridPtr read;
      if (onScreen) {
        read = saved.Copy();
        read->clearAllPassMeasurements();
        read->setTestChartFormat(saved.getTestChartFormat());
      }
      ASSERT_TRUE(Utilities::ImportCxF3(file, code, read, dialogs)) << dialogs.messages.join("|").toStdString();
      EXPECT_TRUE(dialogs.dialogs.isEmpty()) << dialogs.dialogs.first().message.toStdString();
      ASSERT_TRUE(read);
      expectReadUnder(saved, *read, code);
    }
}

} // namespace

// Every chart the program lays out, saved in both flavours (each save reads
// itself back, or fails), and the program's own flavour read as it opens it.
TEST_F(CxF3Test, EverySaveOfTheChartsTheProgramLaysOutReadsBackOnItsPatches) {
  const QVector<cxf3charts::RealChart> charts = cxf3charts::realCharts();
  // The generator lays out every chart of the list but for a few layouts it
  // does not make on a paper.
  ASSERT_GE(charts.size(), 50);
  int severalPages = 0, shortLastPage = 0;
  for (const cxf3charts::RealChart& real : charts) {
    SCOPED_TRACE(real.name.toStdString());
    const kvChartMeasurementGrid& chart = *real.chart;
    severalPages += chart.getPageCount() > 1;
    shortLastPage += chart.getPageCount() > 1 &&
                     chart.getPageAtIndex(chart.getPageCount() - 1)->getRowCount() < chart.getNumberPatchRows();
    const QString own = folder + "/own.cxf", profiling = folder + "/profiling.cxf";
    ASSERT_NO_THROW(Utilities::WriteCxF3File(own, &chart, CxF3Flavour::Verdanto, fixedContext()));
    ASSERT_NO_THROW(Utilities::WriteCxF3File(profiling, &chart, CxF3Flavour::Ondrana, fixedContext()));
    ASSERT_TRUE(QFileInfo::exists(own) && QFileInfo::exists(profiling));
    ASSERT_NO_FATAL_FAILURE(expectFileReadsAsChart(own, chart));
  }
  EXPECT_GE(severalPages, 25);
  EXPECT_GE(shortLastPage, 20);
}

// Files the writer saved at an earlier commit (7e12acc4), of the same charts
// measured the same way, read as today's saves do.
TEST_F(CxF3Test, SavesOfAnEarlierCommitReadBackOnTheirPatches) {
  const QDir data(QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/saved-7e12acc4"));
  const QStringList files = data.entryList({QStringLiteral("* (own).cxf")}, QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 4);
  const QVector<cxf3charts::RealChart> charts = cxf3charts::realCharts();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QString chartName = QString(name).remove(QStringLiteral(" (own).cxf"));
    const auto real = std::find_if(charts.begin(), charts.end(),
                                   [&](const cxf3charts::RealChart& c) { return c.name == chartName; });
    ASSERT_NE(real, charts.end());
    expectFileReadsAsChart(data.filePath(name), *real->chart);
  }
}

// A save whose file would not read back to the readings is a failed save:
// the user is told why, and the file that was there stays.
TEST_F(CxF3Test, ASaveThatDoesNotReadBackFailsAndKeepsTheFileThatWasThere) {
  const kvChartMeasurementGridPtr chart = measuredChart(2, 3, 2, {"M0", "M2"});
  const QString file = folder + "/kept.cxf";
  vdt::test::writeFile(file, "the file that was there");
  // A reading the file cannot give back: a reflectance far beyond any
  // sample's is written, and the reader takes it for damage.
  QVector<double> spectrum = coords(chart->getOriginalPatch(4)->getAveragedSpectral());
  spectrum[3] = 1e5;
  chart->getOriginalPatch(4)->setMeasuredValue(chart->getOriginalPatch(4)->getAveragedColour(), QColor(1, 2, 3),
                                               std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  try {
    Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Verdanto, fixedContext());
    ADD_FAILURE() << "the save succeeded";
  } catch (const vdt::shell::SaveFailedException& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("does not read back"))) << e.what();
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("its readings under M2 do not read: ")) &&
                QString::fromUtf8(e.what()).contains(QStringLiteral("A spectral value \"1e+05\" is far out of the "
                                                                    "range of its values.")))
        << e.what();
  }
  EXPECT_EQ(vdt::test::readFile(file), QByteArray("the file that was there"));
}
