// The light-box processing without a page: readings placed on the template's
// patches by their scan positions, the row checks, the four store orders,
// the spot readings, and the labels of the messages.
#include "transmissive/LightBoxProcessing.h"

#include "core/ColorValue.h"
#include "engine/Exception.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementOrder.h"
#include "core/Patch.h"
#include "settings/tests/PatchDataSupport.h"
#include "core/tests/PatchMakers.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"

#include <gtest/gtest.h>

#include <optional>

namespace lightboxtest {

// The light value each sample carries, so a stored patch tells which sample
// it got: sample j holds 1 + j / 100 in every band.
double sampleLevel(int j) { return 1.0 + 0.01 * j; }

// A template of rows × columns blank patches (patch width 20 mm) with the
// light-on spot measured.
struct Template {
  Template(int rows, int columns, int count = -1) {
    chart.setDimensionUnit(2);
    chart.setPatchSizeWidthValue(20);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
    chart.setNumberPatchPages(1);
    chart.setLayoutValues({rows});
    QList<KvCT::Patch> patches = TestChartWrapper::createBlankPatches(0, rows, columns);
    if (count >= 0) {
      // The patches of the last row past count are not printed.
      QList<KvCT::Patch> kept;
      for (const KvCT::Patch& patch : patches)
        if (patch.location().row() * columns + patch.location().column() < count)
          kept << patch;
      patches = kept;
    }
    chart.setPatches(patches, KvCT::kPatchKindLightTable);
    QList<KvCT::Patch> spot = TestChartWrapper::createBlankPatches(0, 1, 1);
    patchdata::addMeasurement(spot[0], patchdata::flatSpectrum(1.0));
    chart.setPatches(spot, KvCT::kPatchKindEmissiveSpot);
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindReflectiveSpot);
  }

  // The level of the light stored in the patch at (row, column); none when
  // the patch holds no reading.
  std::optional<double> storedLevel(int row, int column) {
    for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable)) {
      if (patch.location().row() != row || patch.location().column() != column)
        continue;
      KvCT::MeasuredColorValue* value = nullptr;
      KvCT::ColorValue* spectral = nullptr;
      if (!patch.measuredColorByIndex(0, value) || !value || !value->colorValue(KvCT::KvCS_Spectral, spectral))
        return std::nullopt;
      return spectral->coordinates().front();
    }
    return std::nullopt;
  }
  bool hasLab(int row, int column) {
    for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable)) {
      if (patch.location().row() != row || patch.location().column() != column)
        continue;
      KvCT::MeasuredColorValue* value = nullptr;
      KvCT::ColorValue* lab = nullptr;
      return patch.measuredColorByIndex(0, value) && value && value->colorValue(KvCT::KvCS_Lab, lab);
    }
    return false;
  }
  int measuredCount() {
    int count = 0;
    for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable)) {
      KvCT::MeasuredColorValue* value = nullptr;
      count += patch.measuredColorByIndex(0, value) && value;
    }
    return count;
  }

  KvCT::ColorValue& reference() {
    KvCT::ColorValue* value = nullptr;
    EXPECT_TRUE(LightBoxProcessing::referenceSpectrum(chart, KvCT::kPatchKindEmissiveSpot, value));
    return *value;
  }

  TestChartInfo chart;
};

// Where sample j lies: just inside the left edge, then every 3 mm.
double sampleMillimetres(int j) { return 0.5 + 3.0 * j; }

// A sweep until the position reaches the end.
struct Sweep {
  explicit Sweep(double endMillimetres) {
    for (int j = 0; sampleMillimetres(j) <= endMillimetres; ++j) {
      positions.push_back(sampleMillimetres(j) / 1000.0);
      colours << patchdata::measuredColor(patchdata::flatSpectrum(sampleLevel(j)));
    }
  }
  std::vector<double> positions;
  QList<KvCT::MeasuredColor> colours;
};

// The first sample inside patch i's window of a 20 mm template: i·20 ± 2 mm
// (exclusive), sample 0 for the first patch.
int firstSampleOfPatch(int i) {
  if (i == 0)
    return 0;
  for (int j = 0;; ++j)
    if (sampleMillimetres(j) > i * 20 - 2 && sampleMillimetres(j) < i * 20 + 2)
      return j;
}

}  // namespace lightboxtest

using lightboxtest::Sweep;
using lightboxtest::Template;

TEST(LightBoxProcessing, LabelsCollectionsAndPositions) {
  const std::pair<int, const char*> labels[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "2A"}, {27, "2B"}, {52, "3A"}};
  for (const auto& [index, label] : labels)
    EXPECT_EQ(LightBoxProcessing::columnLabel(index), QLatin1String(label)) << index;

  const std::pair<int, const char*> kinds[] = {
      {1, "ReflectiveSpot"}, {2, "EmissiveSpot"}, {3, "LightTable"}, {0, "LightTable"}, {7, "LightTable"}};
  for (const auto& [kind, name] : kinds)
    EXPECT_EQ(LightBoxProcessing::collectionForStepKind(kind), QLatin1String(name)) << kind;

  EXPECT_EQ(LightBoxProcessing::parseScanPositions("0.001;;abc;0.5"), (std::vector<double>{0.001, 0, 0, 0.5}));
  EXPECT_EQ(LightBoxProcessing::parseScanPositions(""), (std::vector<double>{0}));
  EXPECT_TRUE(LightBoxProcessing::isTooFast(35));
  EXPECT_FALSE(LightBoxProcessing::isTooFast(36));
}

TEST(LightBoxProcessing, StoreOrders) {
  using P = MeasurementOrder::Placement;
  struct Case {
    int order, readings, references;
    std::vector<P> expected;
  };
  const Case cases[] = {
      {0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {1, 3, 3, {{0, 2}, {1, 1}, {2, 0}}},
      {2, 4, 3, {{1, 0}, {2, 1}, {3, 2}}},
      {3, 4, 3, {{1, 2}, {2, 1}, {3, 0}}},
      {4, 3, 3, {}},
      {-1, 3, 3, {}},
      // Fewer readings than references: only those there are.
      {1, 2, 3, {{0, 2}, {1, 1}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeasurementOrder::placements(c.order, c.readings, c.references), c.expected) << c.order;
}

TEST(LightBoxProcessing, ExpectedPatchesOfARow) {
  // 57 patches on 10 columns and 6 rows: the last row holds 7.
  Template shortLast(6, 10, 57);
  const QList<KvCT::Patch>& patches = shortLast.chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  EXPECT_EQ(LightBoxProcessing::expectedRowPatchCount(shortLast.chart, patches, 1, 6), 7);
  EXPECT_EQ(LightBoxProcessing::expectedRowPatchCount(shortLast.chart, patches, 1, 5), 10);
  // A page count the layout does not follow: every row is a full one.
  shortLast.chart.setNumberPatchPages(2);
  EXPECT_EQ(LightBoxProcessing::expectedRowPatchCount(shortLast.chart, patches, 1, 6), 10);
}

TEST(LightBoxProcessing, RowPlacedByPositionWindows) {
  patchtest::loadEngine();
  Template box(6, 9);
  const Sweep sweep(8 * 20 + 5);
  const LightBoxProcessing::Outcome outcome = LightBoxProcessing::placeRow(
      box.chart, KvCT::kPatchKindLightTable, box.reference(), sweep.colours, sweep.positions, 2, 1, {});
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kSucceeded);
  EXPECT_TRUE(outcome.message.isEmpty());
  for (int column = 0; column < 9; ++column) {
    const std::optional<double> level = box.storedLevel(1, column);
    ASSERT_TRUE(level) << column;
    EXPECT_NEAR(*level, lightboxtest::sampleLevel(lightboxtest::firstSampleOfPatch(column)), 1e-12) << column;
    EXPECT_TRUE(box.hasLab(1, column)) << column;
  }
  EXPECT_EQ(box.measuredCount(), 9);
}

TEST(LightBoxProcessing, ReversedOrderTurnsTheRowAround) {
  patchtest::loadEngine();
  Template box(6, 9);
  const Sweep sweep(8 * 20 + 5);
  int references = 0;
  const auto reversed = [&](const QList<QColor>& targets, const QList<QColor>& measured) {
    references = targets.size();
    EXPECT_EQ(measured.size(), 9);
    // The blank template's targets are white.
    EXPECT_EQ(targets.front(), QColor(Qt::white));
    return int(MeasurementOrder::kReversed);
  };
  ASSERT_TRUE(LightBoxProcessing::placeRow(box.chart, KvCT::kPatchKindLightTable, box.reference(), sweep.colours,
                                           sweep.positions, 1, 1, reversed)
                  .stored);
  EXPECT_EQ(references, 9);
  EXPECT_NEAR(*box.storedLevel(0, 8), lightboxtest::sampleLevel(0), 1e-12);
  EXPECT_NEAR(*box.storedLevel(0, 0), lightboxtest::sampleLevel(lightboxtest::firstSampleOfPatch(8)), 1e-12);
}

TEST(LightBoxProcessing, FailedRowsStoreNothing) {
  patchtest::loadEngine();
  struct Case {
    const char* name;
    double sweepEnd;
    int removedColumn;  // a patch of row 3 the template lacks, -1 none
    int order;
    bool raise;
    int indicator;
    bool alert;
    const char* message;
  };
  const Case cases[] = {
      // The sweep stops before the last patch's window.
      {"short sweep", 7 * 20 + 5, -1, 0, false, LightBoxProcessing::kFailed, false, ""},
      {"row with a missing patch", 8 * 20 + 5, 4, 0, false, LightBoxProcessing::kFailed, true,
       "Error: Expected to find 9 patches but got 8. Please try scanning row number 3 at a slower speed."},
      {"no order", 8 * 20 + 5, -1, 4, false, LightBoxProcessing::kWrongRow, true,
       "Error: Reference colors do not match measured values. Make sure you are scanning row 3 and try again "},
      {"order check raised", 8 * 20 + 5, -1, 0, true, LightBoxProcessing::kFailed, true,
       "Invalid measurement: Please try scanning row 3 again."},
  };
  for (const Case& c : cases) {
    Template box(6, 9);
    if (c.removedColumn >= 0) {
      QList<KvCT::Patch> patches = box.chart.getCollectionPatches(KvCT::kPatchKindLightTable);
      patches.erase(std::remove_if(patches.begin(), patches.end(),
                                   [&](const KvCT::Patch& p) {
                                     return p.location().row() == 2 && p.location().column() == c.removedColumn;
                                   }),
                    patches.end());
      box.chart.setPatches(patches, KvCT::kPatchKindLightTable);
    }
    const Sweep sweep(c.sweepEnd);
    const auto check = [&](const QList<QColor>&, const QList<QColor>&) {
      if (c.raise)
        throw new Exception(QStringLiteral("engine"));
      return c.order;
    };
    const LightBoxProcessing::Outcome outcome = LightBoxProcessing::placeRow(
        box.chart, KvCT::kPatchKindLightTable, box.reference(), sweep.colours, sweep.positions, 3, 1, check);
    EXPECT_FALSE(outcome.stored) << c.name;
    EXPECT_EQ(outcome.indicator, c.indicator) << c.name;
    EXPECT_EQ(outcome.alert, c.alert) << c.name;
    EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.name;
    EXPECT_EQ(box.measuredCount(), 0) << c.name;
  }
}

TEST(LightBoxProcessing, ShortLastRow) {
  patchtest::loadEngine();
  Template box(6, 10, 57);
  box.chart.setNumberPatchColumns(10);
  const Sweep sweep(6 * 20 + 5);
  ASSERT_TRUE(LightBoxProcessing::placeRow(box.chart, KvCT::kPatchKindLightTable, box.reference(), sweep.colours,
                                           sweep.positions, 6, 1, {})
                  .stored);
  EXPECT_EQ(box.measuredCount(), 7);
  EXPECT_TRUE(box.storedLevel(5, 6));
}

TEST(LightBoxProcessing, ScanFromTheInstrument) {
  patchtest::loadEngine();
  patchtest::loadFramework();
  Template box(6, 9);
  const Sweep sweep(8 * 20 + 5);
  LightBoxProcessing::Measurements scan;
  for (int j = 0; j < int(sweep.positions.size()); ++j)
    scan.push_back(patchtest::makeMeasurement(
        "Emissive", {{"Spectral", patchtest::flatSpectrum(lightboxtest::sampleLevel(j)), ""}}));

  // Positions of another count than the samples: the indicator fails, nothing is stored.
  std::vector<double> fewer(sweep.positions.begin(), sweep.positions.end() - 1);
  LightBoxProcessing::Outcome outcome = LightBoxProcessing::processRow(
      box.chart, KvCT::kPatchKindLightTable, KvCT::kPatchKindEmissiveSpot, scan, fewer, 1, 1, {});
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kFailed);
  EXPECT_EQ(box.measuredCount(), 0);

  // Without the light-on spot there is no reference.
  Template unlit(6, 9);
  unlit.chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindEmissiveSpot);
  outcome = LightBoxProcessing::processRow(unlit.chart, KvCT::kPatchKindLightTable, KvCT::kPatchKindEmissiveSpot, scan,
                                           sweep.positions, 1, 1, {});
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kFailed);

  outcome = LightBoxProcessing::processRow(box.chart, KvCT::kPatchKindLightTable, KvCT::kPatchKindEmissiveSpot, scan,
                                           sweep.positions, 1, 1, {});
  ASSERT_TRUE(outcome.stored);
  EXPECT_EQ(box.measuredCount(), 9);
  EXPECT_NEAR(*box.storedLevel(0, 8), lightboxtest::sampleLevel(lightboxtest::firstSampleOfPatch(8)), 1e-9);
}

TEST(LightBoxProcessing, SpotReadings) {
  patchtest::loadEngine();
  patchtest::loadFramework();
  const auto spot = [] {
    return patchtest::makeMeasurement("Emissive", {{"Spectral", patchtest::flatSpectrum(2.0), ""}});
  };
  Template box(6, 9);

  LightBoxProcessing::Outcome outcome =
      LightBoxProcessing::processSpot(box.chart, KvCT::kPatchKindEmissiveSpot, {spot(), spot()}, 1, 1, 1);
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kFailed);
  EXPECT_EQ(outcome.message, QStringLiteral("Invalid measurement: Expected to find 1 patches but got 2. Please try "
                                            "scanning row 1 and column A again."));

  // A place without a patch keeps the reading nowhere: refused, not a success.
  outcome = LightBoxProcessing::processSpot(box.chart, KvCT::kPatchKindReflectiveSpot, {spot()}, 1, 27, 1);
  EXPECT_FALSE(outcome.stored);
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kFailed);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("column 2A"))) << outcome.message.toStdString();
  EXPECT_FALSE(box.chart.hasAnyMeasuredColor(box.chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));

  outcome = LightBoxProcessing::processSpot(box.chart, KvCT::kPatchKindReflectiveSpot, {spot()}, 1, 1, 1);
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(outcome.indicator, LightBoxProcessing::kSucceeded);
  EXPECT_TRUE(box.chart.hasMeasuredColors(box.chart.getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));
}

TEST(LightBoxProcessing, RowReadErrorTexts) {
  EXPECT_EQ(LightBoxProcessing::rowReadErrorText(3, 7, 9),
            QStringLiteral("Error reading patches from row 3.Read 7 patches out of 9.\nPlease scan row 3 again."));
  EXPECT_EQ(LightBoxProcessing::rowReadErrorText(2, 150, 9),
            QStringLiteral("Error reading patches from row 2. Please scan inside the light box template.\nPlease "
                           "scan row 2 again."));
  EXPECT_EQ(LightBoxProcessing::tooFastText(4),
            QStringLiteral("Device moves too fast for patch recognition. Please rescan row 4 at a slower speed."));
}

// Where a page goes on after its set-up page: the first patch without a
// reading, so a row read before Continue is never asked for (and stored
// over) again; the start when the page has nothing left or nothing at all.
TEST(LightBoxProcessing, MeasuringGoesOnAtTheFirstPatchWithoutAReading) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> read;  // row, column from 0
    int page;
    std::pair<int, int> expected;            // row, column from 1
  };
  const Case cases[] = {
      {"nothing read", {}, 1, {1, 1}},
      {"the first row read", {{0, 0}, {0, 1}, {0, 2}}, 1, {2, 1}},
      {"the first two rows read", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, 1, {3, 1}},
      {"a row read in part", {{0, 0}, {0, 1}, {0, 2}, {1, 0}}, 1, {2, 2}},
      {"a later row read, an earlier one not", {{2, 0}, {2, 1}, {2, 2}}, 1, {1, 1}},
      {"every patch read", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, 1, {1, 1}},
      {"a page without patches", {}, 2, {1, 1}},
  };
  for (const Case& c : cases) {
    lightboxtest::Template box(3, 3);
    QList<KvCT::Patch>& patches = box.chart.getCollectionPatches(KvCT::kPatchKindLightTable);
    for (KvCT::Patch& patch : patches)
      for (const auto& [row, column] : c.read)
        if (patch.location().row() == row && patch.location().column() == column)
          patchdata::addMeasurement(patch, patchdata::flatSpectrum(0.5));
    EXPECT_EQ(LightBoxProcessing::firstToMeasure(box.chart, KvCT::kPatchKindLightTable, c.page), c.expected)
        << c.what;
  }
}
