/*
 * Sets up the film charts in the shared record and fills their patch lists. A reset stores chart
 * type, ink limit, patch size and light-box grid for the workflow's colour space, then clears the
 * patches and asks for 100. generatePatches() reads the type and grid back from the record, so the
 * defaults have to be stored before it runs. It builds the light-box template, the target patches
 * and the spot placeholders, and ends by putting white first.
 */
#include "transmissive/TransmissivePatchSetModel.h"

#include "core/ColorValue.h"
#include "core/Logger.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <memory>

namespace filmpatchset {

// Film chart types and ink limits by the workflow's chart colour space.
constexpr int kRgbFilmChartType = 13;
constexpr int kCmykFilmChartType = 14;
constexpr int kRgbFilmInkLimit = 300;
constexpr int kCmykFilmInkLimit = 400;
constexpr int kFilmPatchCount = 100;

void logPatchFailure() { logError(LOG_LOCATION, QStringLiteral("Failed to generate patches")); }

}  // namespace filmpatchset

using namespace filmpatchset;

TransmissivePatchSetModel::TransmissivePatchSetModel(TestChartWrapper* chartGenerator, CxfWrapper* cxfWrapper,
                                                     TestChartInfo* chart, QObject* parent)
    : PatchSetModel(chartGenerator, cxfWrapper, chart, parent) {}

TransmissivePatchSetModel::~TransmissivePatchSetModel() = default;

void TransmissivePatchSetModel::resetForWorkflow(bool reset) { updateWorkflowType(reset); }

void TransmissivePatchSetModel::resetToDefaults() {
  applyColorSpaceDefaults();
  initializePatchSet(kFilmPatchCount);
}

int TransmissivePatchSetModel::getMinimumNumberOfPatches() { return kFilmPatchCount; }

void TransmissivePatchSetModel::applyColorSpaceDefaults() {
  const int space = RunningWorkflow::testChartColorSpace();
  // Only spaces 0 and 1 have film values; for another space the base's defaults apply and the film
  // patch size and light-box grid are not set here. Space 1, for example, gives chart type 14 and
  // ink limit 400.
  if (space != 0 && space != 1) {
    PatchSetModel::applyColorSpaceDefaults();
    return;
  }
  TestChartInfo* chart = testChartInfo();
  chart->setColorCorrectionPatchCount(0);
  chart->setTestChartType(space == 0 ? kRgbFilmChartType : kCmykFilmChartType);
  chart->setInkLimit(space == 0 ? kRgbFilmInkLimit : kCmykFilmInkLimit);
  applyPatchSize();
  applyLightTemplateSize();
}

void TransmissivePatchSetModel::initializePatchSet(int count) {
  TestChartInfo* chart = testChartInfo();
  // Generation reads this flag, so the patches keep their generated order unless scrambling is
  // switched on again afterwards.
  chart->setScramblePatches(false);
  chart->clearPatches();
  setNumberOfPatches(count);
}

int TransmissivePatchSetModel::generatePatches() {
  TestChartInfo* chart = testChartInfo();
  const int type = chart->getTestChartType();
  const QList<KvCT::Patch> template_ =
      TestChartWrapper::createBlankPatches(type, chart->getNumberPatchRows(), chart->getNumberPatchColumns());
  // An empty template is logged and not stored, so the record keeps the list it had and generation
  // goes on.
  if (template_.isEmpty())
    logPatchFailure();
  else
    chart->setLightTablePatches(template_);
  generateTargetPatches(chart->getDarkLightRatio(), requestedNumberOfPatches());
  using Setter = void (TestChartInfo::*)(const QList<KvCT::Patch>&);
  // The three spot lists differ only in their setter, so one loop over member pointers gives each
  // a blank 1 by 1 list.
  for (Setter set : {Setter(&TestChartInfo::setReflectiveSpotPatches), Setter(&TestChartInfo::setReflectiveBackspotPatches),
                     Setter(&TestChartInfo::setEmissiveSpotPatches)}) {
    const QList<KvCT::Patch> spot = TestChartWrapper::createBlankPatches(type, 1, 1);
    if (spot.isEmpty())
      logPatchFailure();
    else
      (chart->*set)(spot);
  }
  if (chart->getScramblePatches()) scramblePatches();
  // Has to follow the scrambling, which could otherwise move white away from the first place.
  makeFirstPatchWhite();
  setChartTitle(requestedNumberOfPatches());
  return requestedNumberOfPatches();
}

// Works on a local list and stores it only at the end, so every early return leaves the record as
// it was. Target colours A, B, white, C become white, B, A, C. If no later patch is white, A is
// overwritten and its colour is lost, while the number of patches stays the same.
void TransmissivePatchSetModel::makeFirstPatchWhite() {
  TestChartInfo* chart = testChartInfo();
  QList<KvCT::Patch> patches = chart->getCorePatches();
  const int kind = colorSpaceForTestChartType(chart->getTestChartType());
  if (kind == -1 || patches.isEmpty()) return;
  if (kind >= 2) {
    logError(LOG_LOCATION, QStringLiteral("Color space not supported"));
    return;
  }
  std::unique_ptr<KvCT::ColorValue> white(
      KvCT::ColorValue::colorValueFactory(kind == 0 ? KvCT::KvCS_RGB : KvCT::KvCS_CMYK));
  // White is full light in RGB (255 for each channel) but no ink at all in CMYK (0 for each).
  if (!white || !white->setCoordinates(kind == 0 ? std::vector<double>{255, 255, 255}
                                                 : std::vector<double>{0, 0, 0, 0}))
    return;
  const auto isWhite = [&](const KvCT::Patch& patch) {
    KvCT::ColorValue* target = nullptr;
    return patch.targetColor(target) && target && target->match(white->kvUpdate());
  };
  if (isWhite(patches.first())) return;
  for (int i = 1; i < patches.size(); ++i)
    if (isWhite(patches.at(i))) {
      patches[i] = patches.first();
      break;
    }
  patches.first().setTargetColor(white.get());
  chart->setCorePatches(patches);
}

void TransmissivePatchSetModel::applyPatchSize() {
  TestChartInfo* chart = testChartInfo();
  chart->setPatchSizeWidthValue(40);
  chart->setPatchSizeHeightValue(16);
}

void TransmissivePatchSetModel::applyLightTemplateSize() {
  TestChartInfo* chart = testChartInfo();
  // The template's grid, rows first; none for a paper without one.
  int rows = 0;
  int columns = 0;
  lightTemplateNumberOfColumnsAndRows(chart->getPaperFormat(), rows, columns);
  // generatePatches() takes the template's grid from these two values, so a new paper format
  // reaches the template only after this method has run again.
  chart->setNumberPatchColumns(columns);
  chart->setNumberPatchRows(rows);
}
