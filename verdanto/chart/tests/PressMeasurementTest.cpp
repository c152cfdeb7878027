// End to end, as the program does it: the chart selection's charts are laid
// out by the engine, their TIFF pages put on the simulated press, and every
// page measured with the instrument of its layout (the handheld row by row,
// the scanning table by head positions, the chart reader page by page)
// through the chart model's own storage. Every patch must come back with the
// press's colour of its own CMYK, and no row may be refused.
#include "PrintedChart.h"

#include "../../instruments/tests/InstrumentsFixture.h"
#include "KvDeltaE.h"
#include "KvMeasurementColorRef.h"
#include "KvMeasurementRef.h"
#include "KvMeasurementSetRef.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

using namespace charttest;
using namespace printtest;
namespace H = KvDeviceHelper;

namespace {

struct Case {
  int32_t layout;
  Vantor::KvTargetType code;
  int patches;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "layout " << c.layout << ", " << c.patches << " patches";
}

// One reading as the measuring steps take it: the Lab value under M0 and
// the cell the instrument says it read.
struct Reading {
  KvColorRefPtr lab;
  int64_t row = -1, column = -1;
};

std::vector<Reading> readingsOf(const std::shared_ptr<KvMeasurementSetRef>& set) {
  std::vector<Reading> out;
  if (!set)
    return out;
  for (int64_t i = 0; i < set->measurementCount(); ++i) {
    const auto m = set->measurementAtIndex(i);
    Reading r;
    for (int64_t j = 0; j < m->colorCount(); ++j) {
      const auto c = m->colorAtIndex(j);
      if (c->attribute(QStringLiteral("Illumination"))->toText() != QLatin1String("M0"))
        continue;
      if (c->colorSpace()->compare(QStringLiteral("Lab")) == 0) {
        const std::vector<double> v = c->values()->toDoubles();
        if (v.size() == 3)
          r.lab = lab(v[0], v[1], v[2]);
      } else {
        r.row = c->attribute(QStringLiteral("Row"))->toText().trimmed().toLongLong();
        r.column = c->attribute(QStringLiteral("Column"))->toText().trimmed().toLongLong();
      }
    }
    out.push_back(r);
  }
  return out;
}

QVector<KvColorRefPtr> labsOf(const std::vector<Reading>& readings) {
  QVector<KvColorRefPtr> out;
  for (const Reading& r : readings)
    out << r.lab;
  return out;
}

class PressMeasurementTest : public ChartTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    KvSimulatorReset();
    // Exact readings: the test is about where each patch is read, and the
    // noise of a single reading of the darkest patches alone can reach the
    // tolerance.
    KvSimulatorSetNoise(0);
    // The reference colours come from the generic CMYK profile the program
    // ships, which is built from this press.
    ASSERT_TRUE(useShippedGenericCmykProfile());
    KvDeviceCenter::resetForTests();
    H::LastUsedZaDav = 0;
    H::LastUsedQeSorta = 0;
    H::lastUsedTarvoZaDav = 0;
    H::currentSortaPage = 0;
    H::hasCancelledSorta = false;
    H::SortaBusy = false;
    H::WrongRowDeThreshold = 20.0;
    KvDeviceCenterGetDistributedCenter();
  }
  void TearDown() override {
    KvDeviceCenter::resetForTests();
    KvSimulatorReset();
    ChartTest::TearDown();
  }
  static void settle() { KvSimulatorRunUntilIdle(); }

  // The chart's pages on the press, each with the patch grid the engine drew.
  void putOnThePress(const kvChartMeasurementGrid& chart, const QStringList& pages) {
    KvSimulatorClearPages();
    const int64_t columns = chart.getNumberPatchColumns();
    for (int64_t k = 0; k < chart.getPageCount(); ++k) {
      const GridRect grid = gridOfPage(pages.at(int(k)));
      const int64_t rows = chart.getPageAtIndex(k)->getRowCount();
      ASSERT_EQ(KvSimulatorAddTIFFPage(QFile::encodeName(pages.at(int(k))).constData(), rows, columns, grid.left,
                                       grid.top, grid.cellWidth * double(columns), grid.cellHeight * double(rows)),
                k);
    }
  }

  // The handheld, row by row; the second generation reads each row twice
  // (first pass only tested, second pass, from the right, stored).
  void measureWithTheHandheld(kvChartMeasurementGrid& chart, bool twoPasses) {
    KvSimulatorAttach(twoPasses ? "Za Dav 2" : "Za Dav 3");
    auto dav = H::getZaDav();
    ASSERT_NE(dav, nullptr);
    instest::Listener listener;
    listener.listen(dav->name()->toText());
    dav->doCalibrate();
    settle();
    ASSERT_TRUE(dav->calibrated());
    dav->doSetMode(KvStringRef::fromText(twoPasses ? QStringLiteral("ScanningReflectanceDual")
                                                   : QStringLiteral("ScanningReflectance")));
    dav->SendSetAttributeCommand(QStringLiteral("PatchesPerLine"), QString::number(chart.getNumberPatchColumns()));
    settle();
    auto scan = [&](int64_t page, int64_t row, const QString& direction) {
      dav->SendSetAttributeCommand(QStringLiteral("ScanDirectionKey"), direction);
      settle();
      KvSimulatorSetHandheldPosition(page, row, 0);
      listener.answers.clear();
      KvSimulatorTriggerReading(QFile::encodeName(dav->name()->toText()).constData());
      settle();
      const auto answers = listener.to(QStringLiteral("Measure"));
      EXPECT_EQ(answers.size(), 1u);
      EXPECT_TRUE(!answers.empty() && answers[0].code == 0);
      return answers.empty() ? std::vector<Reading>() : readingsOf(answers[0].set);
    };
    for (int64_t k = 0; k < chart.getPageCount(); ++k) {
      const kvPageGridPtr page = chart.getPageAtIndex(k);
      for (int64_t r = 0; r < page->getRowCount(); ++r) {
        if (twoPasses) {
          const QVector<KvColorRefPtr> first = labsOf(scan(k, r, QStringLiteral("1")));
          EXPECT_EQ(page->setMeasurementsForRowAtIndex(first, QVector<KvColorRefPtr>(first.size()), r, true, true),
                    kvPageGrid::Success)
              << "page " << k << ", row " << r << ", first pass";
        }
        const QVector<KvColorRefPtr> row = labsOf(scan(k, r, twoPasses ? QStringLiteral("2") : QStringLiteral("1")));
        EXPECT_EQ(page->setMeasurementsForRowAtIndex(row, QVector<KvColorRefPtr>(row.size()), r, false, true),
                  kvPageGrid::Success)
            << "page " << k << ", row " << r;
      }
    }
    listener.stop(dav->name()->toText());
  }

  // The scanning table: the corners taught by head positions over the
  // page's first and last patches, then each row scanned.
  void measureWithTheTable(kvChartMeasurementGrid& chart) {
    KvSimulatorAttach("Qe Tarvo");
    auto table = H::getQeTarvo();
    ASSERT_NE(table, nullptr);
    instest::Listener listener;
    listener.listen(QStringLiteral("Qe Tarvo"));
    H::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QStringLiteral("Starting"));
    table->doCalibrate();
    settle();
    auto teach = [&](int64_t row, int64_t column) {
      double x = 0, y = 0;
      KvSimulatorTablePatchPosition(row, column, &x, &y);
      KvSimulatorMoveTableHead(x, y);
      listener.answers.clear();
      KvSimulatorTriggerReading("Qe Tarvo");
      settle();
      const auto answers = listener.to(QStringLiteral("Measure"));
      if (answers.empty() || !answers.back().set)
        return std::make_pair(QString(), QString());
      const auto m = answers.back().set->measurementAtIndex(0);
      for (int64_t j = 0; j < m->colorCount(); ++j)
        if (m->colorAtIndex(j)->colorSpace()->compare(QStringLiteral("Spectral")) == 0)
          return std::make_pair(m->colorAtIndex(j)->attribute(QStringLiteral("x"))->toText().trimmed(),
                                m->colorAtIndex(j)->attribute(QStringLiteral("y"))->toText().trimmed());
      return std::make_pair(QString(), QString());
    };
    const int64_t columns = chart.getNumberPatchColumns();
    for (int64_t k = 0; k < chart.getPageCount(); ++k) {
      const kvPageGridPtr page = chart.getPageAtIndex(k);
      const int64_t rows = page->getRowCount();
      KvSimulatorSetTablePage(k);
      H::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QString());
      settle();
      const auto tl = teach(0, 0), bl = teach(rows - 1, 0), br = teach(rows - 1, columns - 1);
      ASSERT_FALSE(tl.first.isEmpty() || bl.first.isEmpty() || br.first.isEmpty());
      H::setTarvoMeasurementMode(QStringLiteral("ScanningReflectance"), QStringLiteral("Measuring"));
      settle();
      for (int64_t r = 0; r < rows; ++r) {
        auto measure = std::make_shared<KvDeviceCommandRef>(QStringLiteral("Measure"));
        const std::pair<const char*, QString> arguments[] = {
            {"TopLeftX", tl.first},  {"TopLeftY", tl.second},         {"BotLeftX", bl.first},
            {"BotLeftY", bl.second}, {"BotRightX", br.first},         {"BotRightY", br.second},
            {"Rows", QString::number(rows)}, {"Columns", QString::number(columns)}, {"RowToScan", QString::number(r)},
        };
        for (const auto& [key, value] : arguments)
          measure->setArgument(QString::fromLatin1(key), value);
        listener.answers.clear();
        table->doCommand(measure);
        settle();
        const auto answers = listener.to(QStringLiteral("Measure"));
        ASSERT_EQ(answers.size(), 1u);
        ASSERT_EQ(answers[0].code, 0);
        const QVector<KvColorRefPtr> row = labsOf(readingsOf(answers[0].set));
        const QVector<KvColorRefPtr> none(row.size());
        // The table's rows are stored without identification; that they
        // would pass it shows that the table read the row the model expects.
        EXPECT_EQ(page->setMeasurementsForRowAtIndex(row, none, r, true, true), kvPageGrid::Success)
            << "page " << k << ", row " << r;
        EXPECT_EQ(page->setMeasurementsForRowAtIndex(row, none, r, false, false), kvPageGrid::Success);
      }
    }
    listener.stop(QStringLiteral("Qe Tarvo"));
  }

  // The chart reader: each page fed in and read whole, stored by the row and
  // column the reader reports for each patch.
  void measureWithTheReader(kvChartMeasurementGrid& chart, const Case& c) {
    KvSimulatorAttach("Qe Sorta");
    auto reader = H::getQeSorta();
    ASSERT_NE(reader, nullptr);
    instest::Listener listener;
    listener.listen(QStringLiteral("Qe Sorta"));
    for (int64_t k = 0; k < chart.getPageCount(); ++k) {
      const kvPageGridPtr page = chart.getPageAtIndex(k);
      KvSimulatorInsertChart(k);
      settle();
      listener.answers.clear();
      H::triggerSortaPrescan();
      settle();
      // The bar code the page carries (layouts 13 and 14 print one, the chart's
      // name in bar-code form after the page), else the page and the count.
      EXPECT_EQ(reader->GetAttribute(QStringLiteral("BarcodeText"))->toText(),
                c.layout == 13 || c.layout == 14 ? QStringLiteral("%1 CHART %2").arg(k + 1).arg(c.patches)
                               : QStringLiteral("%1 %2").arg(k + 1).arg(chart.getPageCount()));
      EXPECT_EQ(reader->GetAttribute(QStringLiteral("NumberOfRows"))->toDouble(), double(page->getRowCount()));
      H::TriggerSortaMeasurePage();
      settle();
      const auto answers = listener.to(QStringLiteral("Measure"));
      ASSERT_EQ(answers.size(), 1u);
      ASSERT_EQ(answers[0].code, 0);
      const std::vector<Reading> readings = readingsOf(answers[0].set);
      ASSERT_EQ(int64_t(readings.size()), page->getRowCount() * page->getColumnCount());
      QVector<int64_t> rows, columns;
      for (const Reading& r : readings) {
        rows << r.row;
        columns << r.column;
      }
      EXPECT_EQ(page->setMeasurementsByPosition(labsOf(readings), QVector<KvColorRefPtr>(int(readings.size())), rows,
                                                columns),
                kvPageGrid::Success)
          << "page " << k;
    }
    listener.stop(QStringLiteral("Qe Sorta"));
  }
};

TEST_P(PressMeasurementTest, EveryPatchIsMeasuredWhereItWasPrinted) {
  const Case c = GetParam();
  const QVector<KvColorRefPtr> colours = profilingColours(c.code);
  ASSERT_EQ(colours.size(), c.patches);
  kvChartMeasurementGrid chart(makeGenerator(colours, c.layout), Vantor::kvColorSpaceCMYK);
  chart.setNumberOfAveragingPasses(1);
  chart.setAveragingIndex(0);
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("pages"));
  const QStringList pages = savePages(chart, folder);
  ASSERT_EQ(pages.size(), chart.getPageCount());
  putOnThePress(chart, pages);
  ASSERT_EQ(KvSimulatorPageCount(), chart.getPageCount());

  switch (c.layout) {
    case 4: measureWithTheHandheld(chart, true); break;
    case 6: measureWithTheHandheld(chart, false); break;
    case 8: measureWithTheTable(chart); break;
    default: measureWithTheReader(chart, c); break;
  }

  int64_t far = 0;
  double worst = 0;
  for (int64_t i = 0; i < chart.getPatchCount(); ++i) {
    const kvMeasuredPatchPtr patch = chart.getOriginalPatch(i);
    if (patch->getIsBlank())
      continue;
    const KvColorRefPtr measured = patch->getMeasuredValue();
    ASSERT_NE(measured, nullptr) << "patch " << i << " was not measured";
    const Cmyk ink = cmykOf(patch->getSourceValue());
    const double coverage[4] = {ink[0] / 100, ink[1] / 100, ink[2] / 100, ink[3] / 100};
    double truth[3];
    KvSimulatorPrintLab(coverage, 0, truth);
    const double de = KvDeltaE::DeltaE2000(measured, lab(truth[0], truth[1], truth[2]), 1, 1, 1);
    worst = std::max(worst, de);
    if (de > 0.5) {
      ++far;
      if (far <= 5)
        ADD_FAILURE() << "patch " << i << " (" << ink[0] << "/" << ink[1] << "/" << ink[2] << "/" << ink[3]
                      << ") reads " << de << " from the press";
    }
  }
  EXPECT_EQ(far, 0) << "worst difference " << worst;
  QDir(folder).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(LayoutFamilies, PressMeasurementTest,
                         ::testing::Values(Case{4, 7, 917}, Case{6, 7, 917}, Case{8, 7, 917}, Case{13, 7, 917},
                                           Case{4, 8, 1379}, Case{6, 8, 1379}, Case{8, 8, 1379},
                                           Case{13, 8, 1379}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Layout" + std::to_string(info.param.layout) + "With" +
                                  std::to_string(info.param.patches) + "Patches";
                         });

} // namespace
