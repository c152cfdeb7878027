/*
 * Asks the colour engine for a printer chart's colours and writes them as target colours into
 * patch lists. One pair of functions serves CMYK and RGB: the public operations only pass the
 * matching ChartKind row, which carries the engine arguments and the words for the log. The first
 * chart needs just an ink limit; the second also needs the first chart's targets and measurements,
 * so that chart must have been measured before. Engine objects are plain handles that have to be
 * released by hand, which decides much of the order of the steps.
 */
#include "printing/BrioChartGenerator.h"
#include "ExportedFunctions.h"

#include "widgets/ChartEngineCalls.h"
#include "core/Logger.h"
#include "core/PatchVec.h"

#include <QString>

#include <vector>

namespace brioengine {

using namespace chartengine;

// The values of the two kinds of chart.
struct ChartKind {
  // The first two values go together into KvInkLimitCreate, chartType goes to KvChartCreate and
  // targetType to KvOptimizedTargetCreate. The two types are separate arguments, although they are
  // equal in both rows below.
  int inkLimitSpace;
  int totalInk;
  int chartType;
  int targetType;
  // When false, no black generation object is made and the optimisation receives a handle of 0.
  bool blackGeneration;
  const char* word;            // in the messages: "cmyk" or "rgb"
  const char* firstOperation;  // the operations' names in the messages
  const char* optimizedOperation;
};

// The rows are filled by position, so a field moved or inserted in ChartKind has to be moved or
// inserted in both of them.
constexpr ChartKind kCmyk{9, 400, 0, 0, true, "cmyk", "generateCmykTestChart", "generateOptimizedCmykTestChart"};
constexpr ChartKind kRgb{5, 300, 1, 1, false, "rgb", "generateRgbTestChart", "generateOptimizedRgbTestChart"};

// Engine colours as the toolkit's, for the patch lists.
std::vector<_KvColor*> colorsOf(const Handle* handles, int count) {
  // The vector holds plain pointers and releases nothing; the handles stay with the caller. With a
  // count of 0 the array is not read at all.
  std::vector<_KvColor*> colors;
  for (int i = 0; i < count; ++i) colors.push_back(colorOf(handles[i]));
  return colors;
}

bool firstChart(const ChartKind& kind, QList<KvCT::Patch>& patches) {
  patches.clear();
  int64_t error = 0;
  const Handle inkLimit = engine().call(VDT_FN(KvInkLimitCreate), kind.inkLimitSpace,
                                        kind.totalInk, &error);
  // A missing handle and an error code each count as failure on their own, so a handle that came
  // back together with an error is still released here.
  if (!inkLimit || error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate ink limit ref for brio %1 chart. Error Code: %2")
                               .arg(QLatin1String(kind.word))
                               .arg(error));
    if (inkLimit) engine().call(VDT_FN(KvInkLimitRelease), inkLimit);
    return false;
  }
  // Starts at 0 because the failure branch logs it and passes it on even if the engine has not
  // written to it.
  int32_t count = 0;
  error = 0;
  const Handle* colors = engine().call(VDT_FN(KvChartCreate), kind.chartType, inkLimit, &count, &error);
  // The ink limit is needed only for the call above. Releasing it before the result is checked
  // covers success and failure alike.
  engine().call(VDT_FN(KvInkLimitRelease), inkLimit);
  if (!colors || error != 0 || count == 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate brio %1 chart. Num Patches: %2, Error Code: %3")
                               .arg(QLatin1String(kind.word))
                               .arg(count)
                               .arg(error));
    releaseColors(colors, count);
    return false;
  }
  // The wrapper works on the caller's list: newPatches() makes the entries that kvSetTargets()
  // then fills, and the size of patches is compared at the end.
  KvCT::PatchVec list(patches);
  list.newPatches(count);
  const std::vector<_KvColor*> targets = colorsOf(colors, count);
  if (!list.kvSetTargets(targets.data(), count))
    logError(LOG_LOCATION, QStringLiteral("BrioChartGenerator::%1(): kvSetTargets() failed.")
                               .arg(QLatin1String(kind.firstOperation)));
  // The patches hold copies; the chart's colours are the caller's.
  releaseColors(colors, count);
  return patches.size() == count;
}

bool secondChart(const ChartKind& kind, QList<KvCT::Patch>& first, QList<KvCT::Patch>& second) {
  const QString operation = QLatin1String(kind.optimizedOperation);
  // Goes in as 100 and is passed by address; from the call on, the value found here is used for
  // the check, the release and the optimisation.
  int32_t correctionCount = 100;
  int64_t error = 0;
  const Handle* corrections = engine().call(VDT_FN(KvColorCorrectionValuesLabCreate),
                                            &correctionCount, &error);
  if (!corrections || correctionCount == 0 || error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate brio correction values. Num Values: %1, Error Code: %2")
                               .arg(correctionCount)
                               .arg(error));
    releaseColors(corrections, correctionCount);
    return false;
  }
  // The correction values are released on every way out from here.
  struct Corrections {
    const Handle* colors;
    int count;
    void release() {
      releaseColors(colors, count);
      // The destructor calls release() again after the explicit call further down; that second
      // call then passes a count of 0.
      count = 0;
    }
    ~Corrections() { release(); }
  } held{corrections, correctionCount};

  KvCT::PatchVec firstList(first);
  std::vector<_KvColor*> targets, measured;
  if (!firstList.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("BrioChartGenerator::%1(): kvTargets() failed.").arg(operation));
    return false;
  }
  if (!firstList.kvMeasurements(eIlluminationM2, KvCT::KvCS_Spectral, measured)) {
    logError(LOG_LOCATION, QStringLiteral("BrioChartGenerator::%1(): kvMeasurements() failed.").arg(operation));
    return false;
  }
  Handle black = 0;
  if (kind.blackGeneration) {
    int64_t ignored = 0;  // as the chart is made, with or without it
    black = engine().call(VDT_FN(KvBlackGenerationCreate), 0, 1, nullptr, nullptr, -1, -1, -1.0, &ignored);
  }
  // Named locals, because the engine call below receives pointers into both vectors and they must
  // live until it returns.
  const std::vector<Handle> targetHandles = handlesOf(targets), measuredHandles = handlesOf(measured);
  int32_t count = 0;
  error = 0;
  // One length, first.size(), is passed for both handle arrays, so targets and measurements each
  // need one entry per patch of the first chart.
  const Handle* optimized =
      engine().call(VDT_FN(KvOptimizedTargetCreate), kind.targetType, corrections,
                    correctionCount, targetHandles.data(), measuredHandles.data(),
                    int32_t(first.size()), &count, black, &error);
  // Corrections and black generation served only the call above, so both go before its error is
  // looked at.
  held.release();
  if (black) engine().call(VDT_FN(KvBlackGenerationRelease), black);
  if (error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to generate brio opt %1 target. Num Values: %2, Error Code: %3")
                               .arg(QLatin1String(kind.word))
                               .arg(count)
                               .arg(error));
    releaseColors(optimized, count);
    return false;
  }
  KvCT::PatchVec secondList(second);
  secondList.newPatches(count);
  const std::vector<_KvColor*> colors = colorsOf(optimized, count);
  const bool set = secondList.kvSetTargets(colors.data(), count);
  // Released before the result of kvSetTargets() is examined, so neither way out below has to do
  // it.
  releaseColors(optimized, count);
  if (!set) {
    logError(LOG_LOCATION, QStringLiteral("BrioChartGenerator::%1(): kvSetTargets() failed.").arg(operation));
    return false;
  }
  return second.size() == count;
}

}  // namespace brioengine

bool BrioChartGenerator::generateCmykTestChart(QList<KvCT::Patch>& patches) {
  return brioengine::firstChart(brioengine::kCmyk, patches);
}

bool BrioChartGenerator::generateRgbTestChart(QList<KvCT::Patch>& patches) {
  return brioengine::firstChart(brioengine::kRgb, patches);
}

bool BrioChartGenerator::generateOptimizedCmykTestChart(QList<KvCT::Patch>& firstChart,
                                                        QList<KvCT::Patch>& secondChart) {
  return brioengine::secondChart(brioengine::kCmyk, firstChart, secondChart);
}

bool BrioChartGenerator::generateOptimizedRgbTestChart(QList<KvCT::Patch>& firstChart,
                                                       QList<KvCT::Patch>& secondChart) {
  return brioengine::secondChart(brioengine::kRgb, firstChart, secondChart);
}
