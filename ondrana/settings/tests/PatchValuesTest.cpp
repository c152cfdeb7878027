/*
 * Functions that find, order and judge patches are tested on small hand-made charts and scans. A
 * white patch is looked for by its target values and, failing that, by its measured lightness, so
 * those tests differ in what the patches carry. Numbers such as patch indexes or spectrum levels
 * serve as labels that show which input was chosen. Row order and row counts build on each other:
 * the ordering sets the locations, and the count reads them.
 */
#include "core/DensityColorValue.h"
#include "settings/tests/PatchDataSupport.h"
#include "core/TestChartInfo.h"
#include "core/PatchMeasurements.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <cmath>

using patchdata::addMeasurement;
using patchdata::flatSpectrum;

TEST(PatchValues, WhitePatchOfAnRgbChart) {
  QList<KvCT::Patch> patches;
  // Full red and green are not enough; blue has to be full too.
  patches << patchdata::rgbPatch(255, 255, 0);
  for (int i = 1; i < 9; ++i)
    patches << patchdata::rgbPatch(20 * i, 10, 0);
  patches << patchdata::rgbPatch(255, 255, 255) << patchdata::rgbPatch(255, 255, 255);
  // Patches 9 and 10 are both white, but this index goes to the first of them, so finding 9 shows
  // that the earlier one was taken.
  patches[9].setPatchIndex(9);
  KvCT::Patch white;
  ASSERT_TRUE(PatchMeasurements::findWhitePatch(white, patches));
  EXPECT_EQ(white.patchIndex(), 9);
}

TEST(PatchValues, WhitePatchOfACmykChart) {
  QList<KvCT::Patch> patches;
  // The yellow of 1e-10 counts as zero. Patch 1 is therefore white already and comes before the
  // exact zeros of patch 2.
  patches << patchdata::cmykPatch(0, 0, 0, 100) << patchdata::cmykPatch(0, 0, 1e-10, 0)
          << patchdata::cmykPatch(0, 0, 0, 0);
  patches[1].setPatchIndex(1);
  KvCT::Patch white;
  ASSERT_TRUE(PatchMeasurements::findWhitePatch(white, patches));
  EXPECT_EQ(white.patchIndex(), 1);
}

TEST(PatchValues, WhitePatchByMeasuredLightness) {
  QList<KvCT::Patch> patches;
  const double reflectances[] = {0.4, 0.8, 0.8, 0.6};
  for (int i = 0; i < 4; ++i) {
    // No target here is paper white, since all have 10 percent cyan, so the measured spectra must
    // decide.
    KvCT::Patch patch = patchdata::cmykPatch(10, 0, 0, 0);
    addMeasurement(patch, flatSpectrum(reflectances[i]));
    patch.setPatchIndex(i);
    patches << patch;
  }
  KvCT::Patch white;
  ASSERT_TRUE(PatchMeasurements::findWhitePatch(white, patches));
  // The lightest; of two equal, the earlier.
  EXPECT_EQ(white.patchIndex(), 1);
}

TEST(PatchValues, NoWhitePatch) {
  KvCT::Patch white;
  EXPECT_FALSE(PatchMeasurements::findWhitePatch(white, {}));
  // These patches have neither a target nor a measurement.
  QList<KvCT::Patch> patches{KvCT::Patch(), KvCT::Patch()};
  EXPECT_FALSE(PatchMeasurements::findWhitePatch(white, patches));
  // Measurements without a spectrum do not count.
  const double lab[] = {95, 0, 0};
  addMeasurement(patches[1], {}, lab);
  EXPECT_FALSE(PatchMeasurements::findWhitePatch(white, patches));
}

TEST(PatchValues, DensityOfASpectralMeasurement) {
  KvCT::Patch patch = patchdata::cmykPatch(0, 0, 0, 50);
  addMeasurement(patch, flatSpectrum(0.5));
  // The density must come from the measured spectrum: the target says 50 percent black, but
  // -log10(0.5) is about 0.301 for the flat reflectance of 0.5.
  KvCT::DensityColorValue density(KvCT::KvColorSpace(25));
  ASSERT_TRUE(PatchMeasurements::densityOfPatch(patch, eIlluminationM0, density));
  // A flat reflectance has the same density through every filter.
  for (const double d : density.coordinates())
    EXPECT_NEAR(d, -std::log10(0.5), 1e-3);
  // The measurement was added under M0, so asking for M2 finds none.
  EXPECT_FALSE(PatchMeasurements::densityOfPatch(patch, eIlluminationM2, density));
  KvCT::Patch labOnly;
  const double lab[] = {50, 0, 0};
  addMeasurement(labOnly, {}, lab);
  // L*a*b* values alone cannot give a density, even under the right condition.
  EXPECT_FALSE(PatchMeasurements::densityOfPatch(labOnly, eIlluminationM0, density));
}

TEST(PatchValues, PatchesByRow) {
  TestChartInfo chart;
  // The chart is filled column by column. With 3 rows, patch i lies in row i % 3 and column i / 3,
  // so patch 4 is in row 1, column 1. Five patches leave the last row with one.
  chart.setNumberPatchRows(3);
  chart.setNumberPatchColumns(2);
  for (int i = 0; i < 5; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    // getPatches() gives access to the chart's own list, so appending here changes the chart.
    chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()) << patch;
  }
  const QList<KvCT::Patch> ordered = PatchMeasurements::corePatchesByRow(chart, WorkflowModel::session());
  ASSERT_EQ(ordered.size(), 5);
  // Read row by row, the columns 0, 1, 2 and 3, 4 give the order 0, 3, 1, 4, 2.
  const int sources[] = {0, 3, 1, 4, 2};
  const int rows[] = {0, 0, 1, 1, 2};
  const int columns[] = {0, 1, 0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ordered[i].patchIndex(), sources[i]);
    // Pages count from 1, rows and columns from 0.
    EXPECT_EQ(ordered[i].location().page(), 1);
    EXPECT_EQ(ordered[i].location().row(), rows[i]);
    EXPECT_EQ(ordered[i].location().column(), columns[i]);
    // The record's own patch is located the same way.
    const KvCT::Patch& own = chart.getPatches(QStringLiteral("Core"), WorkflowModel::session())[sources[i]];
    EXPECT_EQ(own.location().row(), rows[i]);
    EXPECT_EQ(own.location().column(), columns[i]);
  }
  // The arguments after the list are page and row. A page without patches gives 0 and no error.
  EXPECT_EQ(Utilities::patchCountOnRow(ordered, 1, 0), 2);
  EXPECT_EQ(Utilities::patchCountOnRow(ordered, 1, 2), 1);
  EXPECT_EQ(Utilities::patchCountOnRow(ordered, 2, 0), 0);
}

TEST(PatchValues, SelectByPositionKeepsEdgesClear) {
  // Each measurement carries its index as its flat spectrum (in hundredths).
  const std::vector<double> positions = {0.0, 0.004, 0.018, 0.0185, 0.021, 0.0375, 0.0415};
  std::vector<KvCT::MeasuredColor> scan;
  for (size_t j = 0; j < positions.size(); ++j)
    scan.push_back(patchdata::measuredColor(flatSpectrum(0.01 * double(j + 1))));
  KvCT::XYZColorValue white(95.05, 100, 108.9);

  std::vector<KvCT::MeasuredColor> picked;
  ASSERT_TRUE(Utilities::selectMeasurementsByPosition(3, 20, positions, white, scan, picked));
  ASSERT_EQ(picked.size(), 3u);
  const double expected[] = {0.01, 0.04, 0.07};  // measurements 0, 3 (18.5 mm) and 6 (41.5 mm)
  for (size_t i = 0; i < 3; ++i) {
    KvCT::MeasuredColorValue* value = nullptr;
    ASSERT_TRUE(picked[i].measuredColorByIndex(0, value));
    KvCT::ColorValue* spectral = nullptr;
    ASSERT_TRUE(value->colorValue(KvCT::KvCS_Spectral, spectral));
    EXPECT_NEAR(spectral->coordinates().front(), expected[i], 1e-12) << i;
  }

  std::vector<KvCT::MeasuredColor> tooFew;
  // A fourth cell would need a position near 60 mm, which the scan never reaches. The call fails,
  // but the three measurements found so far stay in the output.
  EXPECT_FALSE(Utilities::selectMeasurementsByPosition(4, 20, positions, white, scan, tooFew));
  EXPECT_EQ(tooFew.size(), 3u);
  std::vector<KvCT::MeasuredColor> none;
  EXPECT_FALSE(Utilities::selectMeasurementsByPosition(1, 20, {}, white, scan, none));
  EXPECT_TRUE(none.empty());
  // A row without patches fails rather than passing with nothing taken.
  EXPECT_FALSE(Utilities::selectMeasurementsByPosition(0, 20, positions, white, scan, none));
  EXPECT_TRUE(none.empty());
  // More positions than measurements: the walk ends where the measurements do.
  std::vector<KvCT::MeasuredColor> shortScan(scan.begin(), scan.begin() + 2);
  std::vector<KvCT::MeasuredColor> partial;
  EXPECT_FALSE(Utilities::selectMeasurementsByPosition(2, 20, positions, white, shortScan, partial));
  EXPECT_EQ(partial.size(), 1u);
}

TEST(PatchValues, MarkEmissiveAddsTheD50Lab) {
  KvCT::MeasuredColor measured = patchdata::measuredColor(flatSpectrum(0.5));
  KvCT::XYZColorValue white(95.05, 100, 108.9);
  // The measurement is changed in place: the L*a*b* part read below is worked out from the
  // spectrum and added to the same value.
  Utilities::markMeasurementEmissive(measured, white);
  KvCT::MeasuredColorValue* value = nullptr;
  ASSERT_TRUE(measured.measuredColorByIndex(0, value));
  KvCT::ColorValue* lab = nullptr;
  ASSERT_TRUE(value->colorValue(KvCT::KvCS_Lab, lab));
  // The added part must belong to the same patch as the value that holds it.
  EXPECT_EQ(lab->parentPatch(), value->parentPatch());
  // Both carry the engine's emissive mark.
  KvCT::ColorValue* spectral = nullptr;
  ASSERT_TRUE(value->colorValue(KvCT::KvCS_Spectral, spectral));
  int64_t status = 0;
  EXPECT_TRUE(KvCT::Engine::colorGetEmissive(*spectral, status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(KvCT::Engine::colorGetEmissive(*lab, status));

  const double labOnly[] = {50, 0, 0};
  KvCT::MeasuredColor noSpectrum = patchdata::measuredColor({}, labOnly);
  Utilities::markMeasurementEmissive(noSpectrum, white);
  ASSERT_TRUE(noSpectrum.measuredColorByIndex(0, value));
  // Without a spectrum nothing is added, so the count stays at the one L*a*b* part.
  EXPECT_EQ(value->colorValueCount(), 1);
  KvCT::MeasuredColor empty;
  // Nothing is measured here; the call just has to return.
  Utilities::markMeasurementEmissive(empty, white);
}
