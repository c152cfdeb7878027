// A profiling chart made as the chart selection makes it, "measured" on the
// simulated instruments' press row by row: the reference colours that the
// chart takes from the program's generic CMYK profile must let every
// correctly measured row through row identification.
#include "ChartFixture.h"
#include "ExportedFunctions.h"

#ifdef VDT_CHART_HAS_GENERATOR

#include "Binder.h"
#include "KvDeltaE.h"
#include "KvDeviceHelper.h"
#include "KvInkLimitRef.h"
#include "KvTargetGeneration.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>

using namespace charttest;

namespace {

// What the simulated instruments read of a CMYK patch (percent): absolute
// Lab under M1, without noise.
KvColorRefPtr pressReading(const KvColorRefPtr& source) {
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  const QVector<double> c = coords(source);
  const double dots[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
  std::array<double, 3> l{};
  korvel.call(VDT_FN(KvSimulatorPrintLab), dots, int64_t{1}, l.data());
  return lab(l[0], l[1], l[2]);
}

class PressChartTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_TRUE(engineHasGenerator()) << "the engine lacks KvTestChartGeneratorCreate";
    // The generic CMYK profile that the program ships.
    ASSERT_TRUE(useShippedGenericCmykProfile());
  }
};

// The 917-patch profiling chart (target type 7) on A4 portrait, generated in
// the order the chart selection makes its calls.
std::shared_ptr<kvChartMeasurementGrid> profilingChart(Vantor::KvInstrumentLayoutTypes layout, double patchPercent) {
  const auto inkLimit = std::make_shared<KvInkLimitRef>(Vantor::kvColorSpaceCMYK, 400);
  QVector<KvColorRefPtr> colours = KvTargetGeneration().KvChartCreate(7, inkLimit);
  EXPECT_EQ(colours.size(), 917);
  auto gen = std::make_shared<KvTestChartGeneratorRef>(&colours);
  gen->SetInstrumentLayoutType(layout);
  if ((layout == 5 || layout == 6) && patchPercent == 0) {
    gen->SetDimensionsUnit(1);
    gen->SetPatchWidth(0.8);
    gen->SetPatchHeight(0.8);
  } else {
    gen->SetPatchWidthPercent(patchPercent);
    gen->SetPatchHeightPercent(patchPercent);
  }
  gen->SetDSCABarcode(layout == 13 || layout == 14);
  gen->SetTestChartName(QStringLiteral("Profile 917 Patches"));
  gen->SetCopyrightString(QStringLiteral("Verdanto test chart"));
  gen->SetDimensionsUnit(0);
  gen->SetPaperFormat(2);
  gen->SetPaperOrientation(0);
  gen->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
  return std::make_shared<kvChartMeasurementGrid>(gen, Vantor::kvColorSpaceCMYK);
}

} // namespace

TEST_F(PressChartTest, EveryRowOfAProfilingChartMeasuredOnThePressIsIdentified) {
  struct Case {
    Vantor::KvInstrumentLayoutTypes layout;
    double patchPercent;
  } cases[] = {{6, 0}, {4, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto chart = profilingChart(c.layout, c.patchPercent);
    ASSERT_GT(chart->getPageCount(), 0);
    int rows = 0, patches = 0;
    double worst = 0;
    for (int64_t p = 0; p < chart->getPageCount(); ++p) {
      const kvPageGridPtr page = chart->getPageAtIndex(p);
      ASSERT_TRUE(page);
      for (int64_t r = 0; r < page->getRowCount(); ++r) {
        const QVector<kvMeasuredPatchPtr> cells = page->getRowAtIndex(r);
        QVector<KvColorRefPtr> readings;
        for (const kvMeasuredPatchPtr& cell : cells) {
          KvColorRefPtr reading;
          if (cell && !cell->getIsBlank()) {
            reading = pressReading(cell->getSourceValue());
            worst = std::max(worst, KvDeltaE::DeltaE2000(reading, cell->getAnticipatedMeasurementLab(), 1, 1, 1));
            ++patches;
          }
          readings.append(reading);
        }
        if (std::none_of(readings.begin(), readings.end(), [](const KvColorRefPtr& x) { return bool(x); }))
          continue;  // a row the chart's patches do not reach
        ++rows;
        // The handheld's way: tested on the first pass, stored on the second.
        EXPECT_EQ(page->setMeasurementsForRowAtIndex(readings, {}, r, true, true), kvPageGrid::Success)
            << "page " << p << " row " << r;
        EXPECT_EQ(page->setMeasurementsForRowAtIndex(readings, {}, r, false, true), kvPageGrid::Success)
            << "page " << p << " row " << r;
      }
    }
    EXPECT_EQ(patches, 917);
    EXPECT_GT(rows, 0);
    // Every patch holds its own reading: no row was taken as reversed.
    for (const kvMeasuredPatchPtr& patch : chart->getMeasuredPatches(true)) {
      ASSERT_TRUE(patch->getMeasuredValue()) << patch->getIndex();
      EXPECT_EQ(coords(patch->getMeasuredValue()), coords(pressReading(patch->getSourceValue()))) << patch->getIndex();
    }
    RecordProperty("WorstPatchDE00", std::to_string(worst));
    std::printf("layout %d: %d rows, %d patches, worst patch against its reference: %.2f dE2000\n", c.layout, rows,
                patches, worst);
    EXPECT_LE(worst, KvDeviceHelper::WrongRowDeThreshold / 2);
  }
}

#endif
