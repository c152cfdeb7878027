/*
 * Builds, saves and loads the film chart of the scanning table, working on the TestChartInfo
 * record it shares with the base class. A reset puts the defaults in place and then runs
 * generatePatches, which makes the target patches from the record's ratio and the requested count
 * and adds the blank lists for the template and the two spots. Loading leaves the work to the film
 * document helpers and then emits sgUpdateView, so that a connected page can read the record anew.
 */
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"

#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveUtilities.h"

namespace tablepatchset {

constexpr Step kPatchSetStep = Step::TarvoTransPatchSet;

// One blank list of the chart's type; an empty one is logged and the list
// is left as it was.
void setBlank(TestChartInfo& chart, void (TestChartInfo::*set)(const QList<KvCT::Patch>&), int rows, int columns) {
  // The setter comes in as a member pointer, so that one check for an empty list serves the
  // template and both spots.
  const QList<KvCT::Patch> patches = TestChartWrapper::createBlankPatches(chart.getTestChartType(), rows, columns);
  if (patches.isEmpty())
    logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
  else
    (chart.*set)(patches);
}

}  // namespace tablepatchset

using namespace tablepatchset;

Tarvo3TransmissivePatchSetModel::Tarvo3TransmissivePatchSetModel(TestChartWrapper* chartGenerator,
                                                                 CxfWrapper* cxfWrapper, TestChartInfo* chart,
                                                                 QObject* parent)
    : TransmissivePatchSetModel(chartGenerator, cxfWrapper, chart, parent) {}

Tarvo3TransmissivePatchSetModel::~Tarvo3TransmissivePatchSetModel() = default;

void Tarvo3TransmissivePatchSetModel::resetToDefaults() {
  applyColorSpaceDefaults();
  initializePatchSet(kDefaultPatchCount);
  // Set before generatePatches, which reads the ratio back from the record; set later, the new
  // patches would still follow the old ratio.
  testChartInfo()->setDarkLightRatio(kDefaultDarkLightRatio);
  generatePatches();
}

int Tarvo3TransmissivePatchSetModel::getMinimumNumberOfPatches() { return kLeastPatchCount; }

int Tarvo3TransmissivePatchSetModel::generatePatches() {
  TestChartInfo& chart = *testChartInfo();
  const int count = requestedNumberOfPatches();
  generateTargetPatches(chart.getDarkLightRatio(), count);
  // With the 10 rows and 14 columns of applyLightTemplateSize this makes 140 blank patches.
  setBlank(chart, &TestChartInfo::setLightTablePatches, chart.getNumberPatchRows(), chart.getNumberPatchColumns());
  setBlank(chart, &TestChartInfo::setReflectiveSpotPatches, 1, 1);
  setBlank(chart, &TestChartInfo::setReflectiveBackspotPatches, 1, 1);
  // Scrambling comes before makeFirstPatchWhite; the other way round it could move the white patch
  // off the first place.
  if (chart.getScramblePatches()) scramblePatches();
  // The white reference of the table's readings is the first patch.
  makeFirstPatchWhite();
  setChartTitle(count);
  return count;
}

bool Tarvo3TransmissivePatchSetModel::savePatchSet(const QString& path, const QString& /*selectedFilter*/) {
  if (path.isEmpty() || !path.contains(QStringLiteral(".pxf"))) return false;
  return TransmissiveUtilities::saveFilmDocument(*testChartInfo(), path);
}

// 420 patches at 140 a page fill 3 pages, and the template makes it 4.
int Tarvo3TransmissivePatchSetModel::getNumberOfPages() { return testChartInfo()->getNumberOfPages() + 1; }

bool Tarvo3TransmissivePatchSetModel::loadPatchSet(const QString& path) {
  bool loaded = false;
  {
    // The braces end the guard before the signal goes out, so listeners see the record in its
    // final state. Only a successful read reaches keep().
    ChartRecordGuard guard(testChartInfo());
    loaded = TransmissiveUtilities::readFilmDocumentOfRun(*testChartInfo(), path, toStep(toNumber(kPatchSetStep)));
    if (loaded) guard.keep();
  }
  emit sgUpdateView();
  return loaded;
}

bool Tarvo3TransmissivePatchSetModel::loadPatchSetFromProfile(const QString& profilePath) {
  TestChartInfo& chart = *testChartInfo();
  // A failed read returns without the signal, whereas loadPatchSet emits it either way.
  if (!TransmissiveUtilities::readFilmProfile(chart, profilePath, toStep(toNumber(kPatchSetStep)))) return false;
  // The template's readings are the profile's own light box: they stay.
  chart.clearMeasurements({KvCT::kPatchKindCore, KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindReflectiveBackspot,
                           KvCT::kPatchKindViewingReflectiveSpot, KvCT::kPatchKindViewingEmissiveSpot});
  emit sgUpdateView();
  return true;
}

void Tarvo3TransmissivePatchSetModel::applyPatchSize() {
  testChartInfo()->setPatchSizeWidthValue(kPatchSize);
  testChartInfo()->setPatchSizeHeightValue(kPatchSize);
}

void Tarvo3TransmissivePatchSetModel::applyLightTemplateSize() {
  testChartInfo()->setNumberPatchRows(kRowsPerPage);
  testChartInfo()->setNumberPatchColumns(kColumnsPerPage);
}
