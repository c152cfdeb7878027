// Every file a user can open, loaded as the user loads it (the questions
// the reader asks answered Continue), saved again in the program's own
// flavour and loaded again: the profiling-flavour save (Save with Shift),
// outside documents of spectra alone and of L*a*b* alone, fluorescent
// readings above L* 100, a chart holding an L* below 0, and the files of
// earlier commits kept in the tree. Each save reads itself back, or fails;
// the second load gives every reading of the first by value, place and
// condition.
#include "CxF3Fixture.h"

#include "../tools/RealCharts.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace cxf3test;
using Utilities::CxF3Flavour;

namespace {

const QString kOutside = QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/outside");

// A user who goes on at every question the reader asks.
class ContinuingUser : public Utilities::CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override {
    asked.append(dialog.message);
    return dialog.alternateVisible ? Button::Alternate : Button::Action;
  }
  void showMessage(const QString& message) override { told.append(message); }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override {}
  QStringList asked, told;
};

// The chart on screen the measuring step loads into: a copy of `shown`
// without its readings.
kvChartMeasurementGridPtr emptied(const kvChartMeasurementGrid& shown) {
  kvChartMeasurementGridPtr chart = shown.Copy();
  chart->clearAllPassMeasurements();
  chart->setTestChartFormat(shown.getTestChartFormat());
  return chart;
}

QString conditionOf(const kvPageGridPtr& page) {
  return Extensions::ValueText(page->getProperties().value(QStringLiteral("Illumination")));
}

// Every reading of `read` is that of `first`: the same pages and patches,
// each on its place, with the same spectrum and L*a*b* under the same
// condition.
void expectSameReadings(const kvChartMeasurementGrid& first, const kvChartMeasurementGrid& read) {
  ASSERT_EQ(read.getPageCount(), first.getPageCount());
  int readings = 0;
  for (int64_t p = 0; p < first.getPageCount(); ++p) {
    const kvPageGridPtr page = first.getPageAtIndex(p), readPage = read.getPageAtIndex(p);
    ASSERT_TRUE(readPage);
    ASSERT_EQ(readPage->getRowCount(), page->getRowCount());
    ASSERT_EQ(readPage->getColumnCount(), page->getColumnCount());
    for (int64_t r = 0; r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const kvMeasuredPatchPtr patch = page->getPatchAtGridPosition(r, c);
        const kvMeasuredPatchPtr readPatch = readPage->getPatchAtGridPosition(r, c);
        ASSERT_EQ(!patch, !readPatch);
        if (!patch)
          continue;
        const std::string where = "patch " + std::to_string(patch->OriginalPatchID) + " (page " +
                                  std::to_string(p + 1) + ", row " + std::to_string(r) + ", column " +
                                  std::to_string(c) + ")";
        ASSERT_EQ(readPatch->OriginalPatchID, patch->OriginalPatchID) << where;
        const QVector<double> spectrum = coords(patch->getAveragedSpectral()), lab = coords(patch->getAveragedColour());
        EXPECT_EQ(coords(readPatch->getAveragedSpectral()), spectrum) << where;
        EXPECT_EQ(coords(readPatch->getAveragedColour()), lab) << where;
        if (!spectrum.isEmpty() || !lab.isEmpty()) {
          ++readings;
          EXPECT_EQ(conditionOf(readPage), conditionOf(page)) << where;
        }
      }
  }
  EXPECT_GT(readings, 0);
}

class CxF3ReopenedFilesTest : public CxF3Test {
 protected:
  // The file loaded under `code` as the user loads it: into the chart on
  // screen (`shown` emptied) or, without one, into a new chart as the
  // averaging workflow reads it.
  kvChartMeasurementGridPtr load(const QString& file, int code, const kvChartMeasurementGrid* shown,
                                 ContinuingUser& user) {
    kvChartMeasurementGridPtr chart = shown ? emptied(*shown) : nullptr;
    EXPECT_TRUE(Utilities::ImportCxF3(file, code, chart, user)) << user.told.join('|').toStdString();
    EXPECT_TRUE(user.told.isEmpty()) << user.told.join('|').toStdString();
    return chart;
  }

  // Load, save in the program's own flavour, load again, both into the
  // chart on screen and into a new chart: every reading of the first load
  // comes back. The chart of the first load comes back.
  kvChartMeasurementGridPtr roundTrip(const QString& file, int code, const kvChartMeasurementGrid* shown) {
    ContinuingUser user;
    const kvChartMeasurementGridPtr first = load(file, code, shown, user);
    if (!first)
      return nullptr;
    const QString again = folder + "/again.cxf";
    QFile::remove(again);
    try {
      Utilities::WriteCxF3File(again, first.get(), CxF3Flavour::Verdanto, fixedContext());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the save failed: " << e.what();
      return first;
    }
    EXPECT_EQ(schemaErrors(vdt::test::readFile(again)), "");
    for (const bool onScreen : {true, false}) {
      SCOPED_TRACE(onScreen ? "loaded again into the chart on screen" : "loaded again into a new chart");
      ContinuingUser againUser;
      const kvChartMeasurementGridPtr second = load(again, code, onScreen ? first.get() : nullptr, againUser);
      if (second)
        expectSameReadings(*first, *second);
    }
    return first;
  }
};

// The L*a*b* coordinates of patch n (from 1) of the chart.
QVector<double> labOfPatch(const kvChartMeasurementGrid& chart, int n) {
  return coords(chart.getOriginalPatch(n - 1)->getAveragedColour());
}

} // namespace

// The profiling flavour holds no L*a*b*: a Save with Shift, loaded back into
// the chart (Continue) and saved plainly, reads back with its spectra.
TEST_F(CxF3ReopenedFilesTest, ASaveWithShiftLoadedAndSavedAgainReadsBack) {
  const kvChartMeasurementGridPtr chart = measuredChart(2, 3, 2, {"M0", "M2"});
  const QString shifted = folder + "/shifted.cxf";
  ASSERT_NO_THROW(Utilities::WriteCxF3File(shifted, chart.get(), CxF3Flavour::Ondrana, fixedContext()));
  for (const int code : {0, 2}) {
    SCOPED_TRACE(code);
    const kvChartMeasurementGridPtr first = roundTrip(shifted, code, chart.get());
    ASSERT_TRUE(first);
    // Each spectrum of the condition is the one measured, on its patch.
    for (int64_t p = 0; p < chart->getPageCount(); ++p) {
      const kvPageGridPtr page = chart->getPageAtIndex(p), firstPage = first->getPageAtIndex(p);
      const bool ofCode = conditionOf(page) == QStringLiteral("M%1").arg(code);
      for (int64_t r = 0; r < page->getRowCount(); ++r)
        for (int64_t c = 0; c < page->getColumnCount(); ++c)
          EXPECT_EQ(coords(firstPage->getPatchAtGridPosition(r, c)->getAveragedSpectral()),
                    ofCode ? coords(page->getPatchAtGridPosition(r, c)->getAveragedSpectral()) : QVector<double>())
              << "page " << p + 1 << ", row " << r << ", column " << c;
    }
  }
}

// Outside documents written by hand: four patches of spectra alone, of
// L*a*b* alone (the first a fluorescent white at L* 100.3), and of both
// with fluorescent whites above 100. Each loads into a chart of four
// patches and is saved again with every value as the document gives it.
TEST_F(CxF3ReopenedFilesTest, OutsideDocumentsLoadedAndSavedAgainReadBack) {
  const kvChartMeasurementGridPtr shown = measuredChart(1, 2, 2);
  const struct {
    const char* file;
    QVector<double> firstLab, secondLab;
  } documents[] = {
      {"spectra only.cxf", {}, {}},
      {"lab only.cxf", {100.3, 1.25, -7.5}, {100.0001, 0.5, -3}},
      {"fluorescent.cxf", {100.3, 2.5, -12.75}, {100.0001, 1, -9}},
  };
  for (const auto& d : documents) {
    SCOPED_TRACE(d.file);
    const kvChartMeasurementGridPtr first = roundTrip(kOutside + '/' + d.file, 1, shown.get());
    ASSERT_TRUE(first);
    EXPECT_EQ(labOfPatch(*first, 1), d.firstLab);
    EXPECT_EQ(labOfPatch(*first, 2), d.secondLab);
    EXPECT_EQ(coords(first->getOriginalPatch(0)->getAveragedSpectral()).isEmpty(),
              QByteArray(d.file).startsWith("lab"));
  }
}

// Readings the program holds at or beyond the ends of L*: a fluorescent
// white's 100.3 and 100.0001, 100 itself, and the -0.01 of a black from
// arithmetic, which the core holds only at 0 and our namespace exactly.
TEST_F(CxF3ReopenedFilesTest, LightnessAbove100OrBelow0IsSavedAndReadAsMeasured) {
  const kvChartMeasurementGridPtr chart = measuredChart(1, 2, 2);
  const double lightness[] = {100.3, 100.0001, 100, -0.01};
  for (int i = 0; i < 4; ++i) {
    const kvMeasuredPatchPtr patch = chart->getOriginalPatch(i);
    patch->setMeasuredValue(std::make_shared<KvColorRef>(QVector<double>{lightness[i], 0.5, -0.25},
                                                         Vantor::kvColorSpaceLab),
                            QColor(250, 250, 250), patch->getAveragedSpectral());
  }
  const QString saved = folder + "/fluorescent.cxf";
  ASSERT_NO_THROW(Utilities::WriteCxF3File(saved, chart.get(), CxF3Flavour::Verdanto, fixedContext()));
  const QByteArray text = vdt::test::readFile(saved);
  EXPECT_EQ(schemaErrors(text), "");
  EXPECT_TRUE(text.contains("<cc:L>100.3</cc:L>")) << "written where every reader takes it";
  const kvChartMeasurementGridPtr first = roundTrip(saved, 1, chart.get());
  ASSERT_TRUE(first);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(labOfPatch(*first, i + 1), (QVector<double>{lightness[i], 0.5, -0.25})) << "patch " << i + 1;
}

// The files of earlier commits kept in the tree, in both flavours, loaded
// into the chart they were saved from (the profiling flavour) or into a new
// chart (the program's own), saved again and loaded again.
TEST_F(CxF3ReopenedFilesTest, FilesOfEarlierCommitsLoadedAndSavedAgainReadBack) {
  const QDir data(QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/saved-7e12acc4"));
  const QStringList files = data.entryList({QStringLiteral("*.cxf")}, QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 6);
  const QVector<cxf3charts::RealChart> charts = cxf3charts::realCharts();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const bool own = name.endsWith(QStringLiteral(" (own).cxf"));
    const QString chartName = QString(name).remove(own ? QStringLiteral(" (own).cxf") : QStringLiteral(".cxf"));
    const auto real = std::find_if(charts.begin(), charts.end(),
                                   [&](const cxf3charts::RealChart& c) { return c.name == chartName; });
    ASSERT_NE(real, charts.end());
    const QList<int> codes = cxf3charts::conditionsRead(*real->chart);
    ASSERT_FALSE(codes.isEmpty());
    EXPECT_TRUE(roundTrip(data.filePath(name), codes.first(), own ? nullptr : real->chart.get()));
  }
  for (const char* earlier : {"earlier-verdanto.cxf"}) {
    SCOPED_TRACE(earlier);
    EXPECT_TRUE(roundTrip(QStringLiteral(VDT_TEST_DATA_DIR "/tests/data/") + earlier, -1, nullptr));
  }
}

// The profiling flavour holds spectra only: a chart of L*a*b* readings
// without spectra (an outside document of L*a*b* alone, loaded) is told so
// before anything is written, and the file that was there stays.
TEST_F(CxF3ReopenedFilesTest, ASaveWithShiftOfLabAloneIsToldBeforeTheSave) {
  const kvChartMeasurementGridPtr shown = measuredChart(1, 2, 2);
  ContinuingUser user;
  const kvChartMeasurementGridPtr chart = load(kOutside + "/lab only.cxf", 1, shown.get(), user);
  ASSERT_TRUE(chart);
  const QString file = folder + "/shifted.cxf";
  vdt::test::writeFile(file, "the file that was there");
  try {
    Utilities::WriteCxF3File(file, chart.get(), CxF3Flavour::Ondrana, fixedContext());
    ADD_FAILURE() << "the save succeeded";
  } catch (const vdt::shell::SaveFailedException& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("patch 1 (page 1, row 1, column 1) holds an L*a*b* reading without a spectrum, which a "
                             "file for the profiling program cannot hold. Save without Shift to keep it."));
  }
  EXPECT_EQ(vdt::test::readFile(file), QByteArray("the file that was there"));
}
