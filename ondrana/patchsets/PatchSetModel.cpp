/*
 * Sits between the patch-set page and the TestChartInfo that stores the chart's settings and
 * patches. Changing a setting that shapes the core patches writes it to the chart, then
 * generatePatches builds the patches, scrambles them if asked, has TestChartWrapper lay them out,
 * and a signal tells the views to redraw. Spot and image changes skip the generation and only lay
 * the chart out again. What is generated, and where the requested count is kept, depends on the
 * global RunningWorkflow, so the workflow must be set before the model is reset or asked for
 * counts.
 */
#include "patchsets/PatchSetModel.h"

#include "core/ColorValue.h"
#include "formats/cxf3/CxfFile.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "patchsets/PatchSetFileHelpers.h"
#include "build/ProfileOptimization.h"
#include "core/PatchVec.h"
#include "core/PlusNColorInfo.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "engine/VantorSDKWrapper.h"
#include "core/RunningWorkflow.h"

#include <QFileInfo>

#include <cstdint>
#include <random>
#include <utility>

namespace patchsetmodel {

// Not owned: setInstance only stores the pointer, and instance() returns null until a model has
// been set.
PatchSetModel* processModel = nullptr;

// The scrambled order is the same on every run: one fixed seed.
constexpr std::uint32_t kScrambleSeed = 20151;

bool inLinearization() { return RunningWorkflow::kind() == WorkflowKind::PrinterProfileLinearization; }

// Starting values for one colour space: the chart type used in the linearization workflow, the
// chart type for other workflows, and the ink limit.
struct ColorSpaceDefaults {
  int linearChartType;
  int chartType;
  int inkLimit;
};

// Colour spaces 0 to 5 map by plain offsets: space 2 gives linear type 21, chart type 15 and ink
// limit 500. Other values give -1 for both types and an ink limit of 0.
ColorSpaceDefaults defaultsFor(int colorSpace) {
  if (colorSpace >= 0 && colorSpace <= 5) return {19 + colorSpace, 13 + colorSpace, 300 + 100 * colorSpace};
  return {-1, -1, 0};
}

} // namespace patchsetmodel

using namespace patchsetmodel;

// The chart is used without null checks throughout, so it must be valid and outlive the model. The
// chart generator may be null; the code that uses it checks first. Constructing a model does not
// make it the shared instance.
PatchSetModel::PatchSetModel(TestChartWrapper* chartGenerator, CxfWrapper* cxfWrapper, TestChartInfo* chart,
                             QObject* parent)
    : QObject(parent), chartGenerator(chartGenerator), cxfWrapper(cxfWrapper), chart(chart) {}

// Only the current instance clears the global pointer, so destroying an old model after its
// successor was set does not wipe out the successor.
PatchSetModel::~PatchSetModel() {
  if (processModel == this) processModel = nullptr;
}

PatchSetModel* PatchSetModel::instance() { return processModel; }

void PatchSetModel::setInstance(PatchSetModel* model) { processModel = model; }

// ---- Accessors

bool PatchSetModel::isWriteProtectionLocked() const { return chart->getLockWriteProtection(); }
bool PatchSetModel::isWriteProtected() const { return chart->getWriteProtected(); }
int PatchSetModel::getDarkLightRatio() const { return chart->getDarkLightRatio(); }
int PatchSetModel::getInkLimit() const { return chart->getInkLimit(); }
bool PatchSetModel::getScramblePatches() const { return chart->getScramblePatches(); }
int PatchSetModel::getTestChartType() const { return chart->getTestChartType(); }
int PatchSetModel::getColorCorrectionPatchCount() const { return chart->getColorCorrectionPatchCount(); }
QString PatchSetModel::getLinearMeasurements() const { return chart->getLinearMeasurements(); }
QString PatchSetModel::getOptimizeProfile() const { return chart->getOptimizeProfile(); }
QString PatchSetModel::getImagePath() const { return chart->getImagePath(); }
int PatchSetModel::getNumLinearSteps() const { return chart->getNumLinearSteps(); }
void PatchSetModel::setTestChartType(int type) { chart->setTestChartType(type); }
void PatchSetModel::setNumLinearSteps(int steps) { chart->setNumLinearSteps(steps); }
void PatchSetModel::setImagePath(const QString& path) { chart->setImagePath(path); }
int PatchSetModel::getNumberOfSpotPatches() const { return chart->getNumberSpotPatches(); }
int PatchSetModel::getNumberOfImagePatches() const { return chart->getNumberImagePatches(); }

// In linearization this is the number of steps and not the number of patches: with 28 steps it
// returns 28, while getNumberOfPatches returns 217.
int PatchSetModel::getNumberOfCorePatches() const {
  return inLinearization() ? chart->getNumLinearSteps() : chart->getNumberCorePatches();
}

int PatchSetModel::getNumberOfPatches() const {
  // Worked out from the step count without looking at the patch list: 28 steps give 28 * 8 - 7 =
  // 217.
  if (inLinearization()) return chart->getNumLinearSteps() * 8 - 7;
  return chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session()).size();
}

int PatchSetModel::getNumberOfImageColors() const {
  const int count = chart->getNumberImagePatches();
  // With no image patches yet this offers 20 as a starting value, so use getNumberOfImagePatches
  // to find out whether there are any.
  return count > 0 ? count : 20;
}

bool PatchSetModel::optimizeProfileExists() const {
  const QString path = chart->getOptimizeProfile();
  return !path.isEmpty() && QFileInfo::exists(path);
}

bool PatchSetModel::imageExists() const {
  const QString path = chart->getImagePath();
  return !path.isEmpty() && QFileInfo::exists(path);
}

// Hands out a reference, so a caller's edits to the list bypass the layout and the signals that
// the setters below take care of.
QList<KvCT::Patch>& PatchSetModel::getPatches(const QString& collection) { return chart->getPatches(collection, RunningWorkflow::session()); }

PlusNColor PatchSetModel::getPlusNColor(int channel) const { return chart->getPlusNColor(channel); }
// Only stores the ink. Patch display colours follow when refreshPatchColors runs.
void PatchSetModel::setPlusNColor(int channel, const PlusNColor& color) { chart->setPlusNColor(channel, color); }
void PatchSetModel::resetPlusNColor(int channel) { chart->resetPlusNColor(channel); }

bool PatchSetModel::isDefaultPlusNColor(int channel) const {
  const PlusNColorInfo* inks = chart->getPlusNColorInfo();
  return inks && inks->isDefault(channel, chart->getPlusNColor(channel));
}

// For types 13 to 18 this reverses the chartType offset in defaultsFor: type 16 gives 16 - 13 = 3.
// Types outside the listed ranges, the linear ones from 19 up among them, give -1.
int PatchSetModel::colorSpaceForTestChartType(int type) {
  if ((type >= 0 && type <= 3) || type == 13) return 0;
  if ((type >= 4 && type <= 12) || type == 14) return 1;
  if (type >= 15 && type <= 18) return type - 13;
  return -1;
}

// ---- Workflow type and defaults

void PatchSetModel::updateWorkflowType(bool reset) {
  // Stored before the reset because resetTestChartInfo, which the optimization workflow reaches
  // from there, carries over whatever colour space the chart holds at that moment.
  chart->colorSpace = RunningWorkflow::testChartColorSpace();
  if (reset) {
    resetToDefaults();
    chart->loadPlusNColorDefaults();
  }
  emit sgWorkFlowTypeChanged();
}

void PatchSetModel::resetToDefaults() {
  applyColorSpaceDefaults();
  // Used by workflows without a case below, such as PrinterProfilePro. A count of 0 means that
  // setNumberOfPatches stores it and generates nothing.
  int count = 2033;
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfileOptimization: count = 0; break;
    case WorkflowKind::PrinterProfileLinearization: count = 28; break;
    case WorkflowKind::PrinterTransmissiveProfile: count = 100; break;
    default: break;
  }
  initializePatchSet(count);
}

void PatchSetModel::resetWithPatchCount(int count) {
  applyColorSpaceDefaults();
  initializePatchSet(count);
}

// Writes straight to the chart and not through this class's own setters, which would generate or
// lay out patches before the remaining defaults are in place.
void PatchSetModel::applyColorSpaceDefaults() {
  const ColorSpaceDefaults defaults = defaultsFor(RunningWorkflow::testChartColorSpace());
  chart->setColorCorrectionPatchCount(0);
  chart->setTestChartType(inLinearization() ? defaults.linearChartType : defaults.chartType);
  chart->setInkLimit(defaults.inkLimit);
}

void PatchSetModel::initializePatchSet(int count) {
  const WorkflowKind type = RunningWorkflow::kind();
  bool scramble = type == WorkflowKind::PrinterProfileEasy || type == WorkflowKind::PrinterProfileLinearization;
  if (type == WorkflowKind::PrinterProfileOptimization) {
    resetTestChartInfo();
    setOptimizeProfile(QString());
    scramble = false;
  }
  // Set on the chart directly, since the model's setScramblePatches would start a generation at
  // once, before the old patches are cleared.
  chart->setScramblePatches(scramble);
  chart->clearPatches();
  // The easy workflow generates with the numberOfPatches already held and ignores the count
  // argument. While its setup is pending, the count goes through setNumberOfPatches instead, which
  // holds back the signal.
  if (!easyModeSetupPending && type == WorkflowKind::PrinterProfileEasy) {
    generatePatches();
    emit sgUpdateColorPatchesView();
  } else {
    setNumberOfPatches(count);
  }
}

// For the easy and pro workflows the minimum grows with the colour space, for example 240 for
// space 3, and is 50 for space 0 or an unknown one. The value is only reported here;
// setNumberOfPatches does not consult it.
int PatchSetModel::getMinimumNumberOfPatches() {
  const int space = RunningWorkflow::testChartColorSpace();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::PrinterProfileEasy:
    case WorkflowKind::PrinterProfilePro:
      switch (space) {
        case 1: return 60;
        case 2: return 120;
        case 3: return 240;
        case 4: return 600;
        case 5: return 1000;
        default: return 50;
      }
    case WorkflowKind::PrinterProfileOptimization: return 0;
    case WorkflowKind::PrinterProfileREZ: return space >= 1 && space <= 5 ? 1400 : 729;
    case WorkflowKind::PrinterProfileLinearization: return 28;
    case WorkflowKind::PrinterTransmissiveProfile: return 100;
    default: return 50;
  }
}

// ---- The patch count and generation

void PatchSetModel::setNumberOfPatches(int count) {
  // Linearization keeps its count in the chart as steps, other workflows keep it in the model.
  // generatePatches reads from the same two places.
  if (inLinearization())
    chart->setNumLinearSteps(count);
  else
    numberOfPatches = count;
  // A count of zero or less is still stored, but the chart keeps the patches it has and no signal
  // goes out.
  if (count < 1) return;
  generatePatches();
  if (!easyModeSetupPending) emit sgUpdateColorPatchesView();
}

// Returns the number of patches createTestChart reports, or 0 without a generator. Scrambling has
// to come before that call, because the layout is made from the chart's patch order at that point.
int PatchSetModel::generatePatches() {
  const WorkflowKind type = RunningWorkflow::kind();
  if (type == WorkflowKind::PrinterProfileLinearization) {
    generateLinearizationPatches(chart->getNumLinearSteps());
  } else if (type == WorkflowKind::PrinterProfileOptimization) {
    const QString profile = chart->getOptimizeProfile();
    // Without a profile, with fewer than 50 patches requested, or when the optimization fails, the
    // chart's core patches stay as they were and are laid out again.
    if (!profile.isEmpty() && numberOfPatches >= 50) {
      QList<KvCT::Patch> made;
      if (ProfileOptimization::generateOptimizationPatchesFromProfile(profile, numberOfPatches, made))
        chart->setCorePatches(made);
    }
  } else {
    generateTargetPatches(chart->getDarkLightRatio(), numberOfPatches);
  }
  if (chart->getScramblePatches()) scramblePatches();
  const int placed = chartGenerator ? chartGenerator->createTestChart(*chart, 0) : 0;
  // The optimization workflow keeps the chart's existing title; the others get one with the placed
  // count.
  if (type != WorkflowKind::PrinterProfileOptimization) setChartTitle(placed);
  return placed;
}

int PatchSetModel::generateTargetPatches(int darkLightRatio, int count) {
  // A missing generator counts as a failed run: it gives 0, which is logged like any other
  // failure.
  const int made =
      chartGenerator ? chartGenerator->generatePatchSet(chart->getTestChartType(), darkLightRatio, count, *chart) : 0;
  if (made > 0) return made;
  logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
  return 0;
}

int PatchSetModel::generateLinearizationPatches(int steps) {
  const int made = chartGenerator ? chartGenerator->getLinearizationPatchSet(steps, *chart) : 0;
  if (made <= 0) logError(LOG_LOCATION, QStringLiteral("Failed to generate patches"));
  return made;
}

void PatchSetModel::scramblePatches() {
  QList<KvCT::Patch> patches = chart->getCorePatches();
  const int n = patches.size();
  // Lists of fewer than two patches have no order to change, and an empty one would make the
  // modulo below divide by zero.
  if (n < 2) return;
  // A generator of our own, seeded afresh on every call, so the same list
  // always takes the same order whatever else draws random numbers.
  std::mt19937 generator(kScrambleSeed);
  // Each step swaps position i with an index from 0 to n - 1; with n = 100, a drawn 250 picks
  // index 50. Swapping only moves patches, so none is lost or doubled. The C++ standard fixes the
  // output of mt19937, so the order is also the same on every platform.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) patches.swapItemsAt(i, int(generator() % std::uint32_t(n)));
  chart->setCorePatches(patches);
}

int PatchSetModel::getNumberOfPages() { return chartGenerator ? chartGenerator->getNumberOfPages() : 0; }

bool PatchSetModel::hasMeasuredColor() { return chart->hasMeasuredColor(); }

void PatchSetModel::setChartTitle(int count) { chart->setTitle(tr("Chart %1 Patches").arg(count)); }

// ---- Options

void PatchSetModel::setWriteProtected(bool protect) {
  // Sent before the chart is changed, so a directly connected slot must use the new state from the
  // second argument; isWriteProtected still returns the old one.
  emit sgUpdateWriteProtection(chart->getLockWriteProtection(), protect);
  chart->setWriteProtected(protect);
}

void PatchSetModel::setDarkLightRatio(int ratio) {
  // The ratio must be in the chart first, because generatePatches reads it from there. The ink
  // limit and scramble setters below follow the same order. A pending easy-mode setup holds back
  // only the signal, not the generation.
  chart->setDarkLightRatio(ratio);
  generatePatches();
  if (!easyModeSetupPending) emit sgUpdateColorPatchesView();
}

void PatchSetModel::setInkLimit(int inkLimit) {
  chart->setInkLimit(inkLimit);
  generatePatches();
  if (!easyModeSetupPending) emit sgUpdateColorPatchesView();
}

void PatchSetModel::setScramblePatches(bool scramble) {
  chart->setScramblePatches(scramble);
  generatePatches();
  if (!easyModeSetupPending) emit sgUpdateColorPatchesView();
}

// Places the existing patches again without generating core patches. The placed count is dropped,
// so the chart title stays as it was.
void PatchSetModel::layOutChart() {
  if (chartGenerator) chartGenerator->createTestChart(*chart, 0);
}

void PatchSetModel::setColorCorrectionPatchCount(int count) {
  chart->setColorCorrectionPatchCount(count);
  layOutChart();
  emit sgUpdateSpotColorView();
}

bool PatchSetModel::setSpotColors(const QList<KvCT::Patch>& patches) {
  chart->setSpotColors(patches);
  layOutChart();
  emit sgUpdateView();
  return true;
}

bool PatchSetModel::addSpotColors(const QList<KvCT::Patch>& patches) {
  chart->addSpotColors(patches);
  layOutChart();
  emit sgUpdateView();
  return true;
}

// The integers are _KvColor pointers in disguise, so each must have come from such a pointer that
// is still valid. Unlike setSpotColors, this neither lays out the chart nor emits a signal.
bool PatchSetModel::setSpotColorsFromColors(const QVector<int64_t>& colors) {
  std::vector<_KvColor*> handles;
  handles.reserve(size_t(colors.size()));
  for (int64_t color : colors) handles.push_back(reinterpret_cast<_KvColor*>(color));
  return chart->addSpotColorRefs(handles);
}

void PatchSetModel::clearSpotColors() {
  // When onInitializePatches has turned the flag off, the spot colours are kept, yet the layout
  // and the signal still follow.
  if (initializePatches) chart->clearSpotColors();
  layOutChart();
  emit sgUpdateView();
}

void PatchSetModel::clearImageColors() {
  // Patches and image path are cleared together, so the chart does not name an image whose patches
  // are gone. With the flag off, only the signal is sent.
  if (initializePatches) {
    chart->clearImagePatches();
    chart->setImagePath(QString());
    layOutChart();
  }
  emit sgUpdateView();
}

void PatchSetModel::clearCorePatches() {
  if (initializePatches) chart->clearCorePatches();
}

void PatchSetModel::resetTestChartInfo() {
  // The colour space and chart type are saved across the reset because applyColorSpaceDefaults has
  // already chosen the type by the time initializePatchSet calls this.
  const int colorSpace = chart->colorSpace;
  const int type = chart->getTestChartType();
  chart->reset();
  chart->colorSpace = colorSpace;
  chart->setTestChartType(type);
}

// ---- Extra inks

bool PatchSetModel::isPlusNColorSpace() {
  // Only colour spaces 2 to 5 count as having extra inks; for the others refreshPatchColors does
  // nothing.
  const int space = RunningWorkflow::testChartColorSpace();
  return space >= 2 && space <= 5;
}

void PatchSetModel::refreshPatchColors(bool notify) {
  if (!isPlusNColorSpace()) return;
  // The order matters: the display profile is built from the current inks, the old transforms are
  // dropped, and only then are the patches' display colours computed again.
  createPlusNProfile();
  clearDisplayTransforms();
  KvCT::PatchVec(chart->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session())).updateTargetRgbDisplay();
  KvCT::PatchVec(chart->getCollectionPatches(KvCT::kPatchKindAll)).updateTargetRgbDisplay();
  if (notify) emit sgUpdateColorPatchesView();
}

QString PatchSetModel::createPlusNProfile() {
  return patchsetio::createPlusNDisplayProfile(*chart, RunningWorkflow::testChartColorSpace());
}

void PatchSetModel::clearDisplayTransforms() { patchsetio::clearDisplayTransforms(RunningWorkflow::testChartColorSpace()); }

KvCT::Patch PatchSetModel::getPlusNPatch(int channel) { return patchsetio::plusNPatch(*chart, channel); }

// Appends to out without clearing it, and leaves it untouched when it returns false. Channels
// count from 1, so values[0] belongs to channel 1. Each entry starts from the chart's current ink
// and takes only the Lab value from the profile; the chart itself is not changed.
bool PatchSetModel::extraInkColorsFromProfile(const QString& profilePath, QList<PlusNColor>& out) {
  std::vector<KvCT::LabColorValue> values;
  if (!VantorSDKWrapper::instance()->profileExtraColors(profilePath, values) || values.empty()) return false;
  for (int i = 0; i < int(values.size()); ++i) {
    PlusNColor ink = chart->getPlusNColor(i + 1);
    ink.lab = values[size_t(i)];
    out << ink;
  }
  return true;
}

// ---- Slots

void PatchSetModel::onTestChartInfoUpdated() {
  // Display colours are refreshed before the signal so the views redraw with the new ones. Passing
  // false avoids a second signal from the refresh.
  refreshPatchColors(false);
  emit sgUpdateView();
  // Takes over the chart's own core count, so a later change of ink limit or ratio generates that
  // many patches and not the number requested earlier.
  numberOfPatches = chart->getNumberCorePatches();
}

void PatchSetModel::onWorkflowLoaded() { refreshPatchColors(false); }

// Decides whether the three clear methods for spot, image and core patches really remove anything.
void PatchSetModel::onInitializePatches(bool initialize) { initializePatches = initialize; }
