// The target patches of printer charts: standard, variable and CMYK+N sets,
// sets shaped by a printer's linearisation, the linearisation chart, and
// placeholders for grids whose colours are not known yet.
#include "widgets/TestChartWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "widgets/ChartEngineCalls.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"
#include "core/PlusNColor.h"
#include "core/Settings.h"
#include "core/TestChartInfo.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>

#include <memory>

namespace {
using namespace chartengine;




// The extra inks of the engine's CMYK+N chart types; none for the others.
int extraInksOf(int engineChartType) {
  // Types 13 to 16 carry one to four extra inks, so type 14 gives 14 - 12 = 2. Outside that range
  // the result is 0, which makes createAdvancedChart() skip its ink loop.
  return engineChartType >= 13 && engineChartType <= 16 ? engineChartType - 12 : 0;
}

// Inks of the engine chart type's colour space.
int channelsOf(int engineChartType) {
  // For example, type 15 gives 4 + 3 = 7 channels and type 18 gives 3. The result only sets the
  // smallest usable linearisation in createAdvancedChart().
  if (engineChartType >= 13 && engineChartType <= 16)
    return 4 + extraInksOf(engineChartType);
  return engineChartType == 18 ? 3 : 4;
}
}  // namespace

// Takes over the engine colours: they are released here whether or not the conversion works, so a
// caller must neither use nor release the array afterwards. Returns count on success and 0 on
// failure.
int TestChartWrapper::storeCorePatches(const int64_t* colors, int count, TestChartInfo& info,
                                       const QString& addFailure) {
  QList<KvCT::Patch> patches;
  std::vector<_KvColor*> handles;
  for (int i = 0; i < count; ++i)
    handles.push_back(colorOf(colors[i]));
  const bool added = KvCT::PatchVec(patches).kvAddTargets(handles.data(), int(handles.size()));
  // The release comes before the check of added so that the failing return does not leak the
  // colours. The pointers in handles are dead from here on.
  releaseColors(colors, count);
  if (!added) {
    logError(LOG_LOCATION, addFailure);
    return 0;
  }
  info.setCorePatches(patches);
  // Reading the patches back from info catches a set that came out empty. setCorePatches() has
  // already run by then, so a 0 returned here does not mean that info was left alone.
  if (info.getCorePatches().isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("Failed to convert KvColorRefs generated to PatchInfo"));
    return 0;
  }
  return count;
}

// Builds the target patches for a chart and stores them in info as its core patches. Returns how
// many were stored, or 0 after a failure. The engine makes the colours, either directly, or
// through createAdvancedChart() with or without a measured linearisation, and storeCorePatches()
// converts and releases them.
int TestChartWrapper::generatePatchSet(int chartType, int darkLightRatio, int patchCount, TestChartInfo& info) {
  const int colorSpace = colorSpaceForDeviceColorSpace(info.colorSpace);
  const int recordType = info.getTestChartType();
  // This choice goes by the type recorded in info, not by the chartType argument. For these types
  // the ink limit, ratio and patch count are not used.
  if (recordType >= 19 && recordType <= 24)
    return getLinearizationPatchSet(info.getNumLinearSteps(), info);
  const int engineType = chartTypeToEngineChart(chartType);
  int64_t status = 0;
  const Handle inkLimit = engine().call(VDT_FN(KvInkLimitCreate), int32_t(colorSpace), int32_t(info.getInkLimit()), &status);
  if (!inkLimit || status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error creating ink limit while generating target patches: %1").arg(status));
    // The guard below does not exist yet, so a handle that came back together with an error status
    // has to be released by hand.
    if (inkLimit)
      engine().call(VDT_FN(KvInkLimitRelease), inkLimit);
    return 0;
  }
  // Releases the ink limit on each return below. The handle has to stay valid until the chart
  // calls are done, so it must not be released earlier.
  struct InkLimitRelease {
    Handle handle;
    ~InkLimitRelease() { engine().call(VDT_FN(KvInkLimitRelease), handle); }
  } inkLimitRelease{inkLimit};

  const QString linearization = info.getLinearMeasurements();
  // A linearisation counts only if a name is set, the name is not the translated "None" entry, and
  // info.colorSpace is 1. The comparison uses the word of the current interface language.
  const bool linearized = !linearization.isEmpty() &&
                          linearization != QCoreApplication::translate("QObject", "None") && info.colorSpace == 1;
  // This range is tested on the caller's chart type, whereas extraInksOf() and channelsOf() expect
  // the engine type from chartTypeToEngineChart(). The two numberings must not be mixed.
  const bool advanced = chartType >= 13 && chartType <= 18;
  int32_t count = 0;
  const Handle* colors = nullptr;
  status = 0;
  if (!linearized) {
    if (advanced)
      colors = createAdvancedChart(engineType, inkLimit, darkLightRatio, patchCount, &count, nullptr, nullptr, 0,
                                   info);
    else
      colors = engine().call(VDT_FN(KvChartCreate), engineType,
                             inkLimit, &count, &status);
  } else {
    const QString path = WorkspaceUtilities::linearizationResultsPath(colorSpace) + linearization +
                         QStringLiteral(".rxf");
    QList<KvCT::Patch> loaded;
    QMap<QString, QString> attributes;
    bool read = false;
    // An exception is turned into read == false, so a file that cannot be opened and one that
    // cannot be read end in the same log entry and return 0.
    try {
      // The file layer tells the user of a file it cannot read and raises.
      int version = 0;
      std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::open(path, version));
      read = file && file->readMeasurements(loaded, attributes);
    } catch (const std::exception&) {
      read = false;
    }
    if (!read) {
      logError(LOG_LOCATION, QStringLiteral("TestChartWrapper::generatePatchSet(): CxF load() failed."));
      return 0;
    }
    // A missing or non-numeric attribute converts to 0, so a file that does not state its number
    // of steps is refused here.
    const int steps = attributes.value(QStringLiteral("numLinearSteps")).toInt();
    if (steps < 1 || loaded.isEmpty())
      return 0;
    std::vector<_KvColor*> targets;
    if (!KvCT::PatchVec(loaded).kvTargets(static_cast<KvCT::KvColorSpace>(colorSpace), targets))
      return 0;
    std::vector<Handle> spectra;
    // On success spectra holds one entry per loaded patch, in the same order. That is why
    // loaded.size() can serve as the length of the arrays passed on below.
    if (!collectSpectralMeasurements(loaded, 0, {KvCT::KvCS_Spectral}, spectra))
      return 0;
    if (advanced) {
      std::vector<Handle> targetHandles;
      for (_KvColor* target : targets)
        targetHandles.push_back(handleOf(target));
      colors = createAdvancedChart(engineType, inkLimit, darkLightRatio, patchCount, &count, targetHandles.data(),
                                   spectra.data(), loaded.size(), info);
    }
  }
  // createAdvancedChart() reports failure by a null pointer and keeps its own status, so both
  // conditions are needed to cover the two ways of making a chart.
  if (!colors || status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error generating target patches: %1").arg(status));
    return 0;
  }
  const int stored = storeCorePatches(colors, count, info, QStringLiteral("Error setting target patches."));
  // The colour space is written back only after patches were stored, so a failed run leaves
  // info.colorSpace as it was.
  if (stored > 0)
    info.colorSpace = deviceColorSpaceForColorSpace(colorSpace);
  return stored;
}

// Returns the engine's colour array, or null on failure, with *count set to its length. The caller
// takes over the colours, which generatePatchSet() does by handing them to storeCorePatches().
// Null linearisation arrays are allowed and select the plain chart.
const int64_t* TestChartWrapper::createAdvancedChart(int engineChartType, int64_t inkLimit, int darkLightRatio,
                                                     int patchCount, int32_t* count,
                                                     const int64_t* linearizationTargets,
                                                     const int64_t* linearizationSpectra,
                                                     int linearizationPatchCount, TestChartInfo& info) {
  *count = 0;
  const int inks = extraInksOf(engineChartType);
  std::vector<Handle> extra;
  // Releases just the inks created so far, so it also fits a failure halfway: if the third ink
  // fails, the first two are freed.
  auto releaseExtra = [&extra] {
    for (Handle color : extra)
      engine().call(VDT_FN(KvColorRelease), color);
  };
  // Ink channels count from 1, so a chart with two extra inks reads getPlusNColor(1) and
  // getPlusNColor(2). Each ink is passed to the engine as a Lab colour.
  for (int channel = 1; channel <= inks; ++channel) {
    const PlusNColor ink = info.getPlusNColor(channel);
    const double lab[3] = {ink.lab.L(), ink.lab.a(), ink.lab.b()};
    int64_t status = 0;
    const Handle color = engine().call(VDT_FN(KvColorCreate), lab, 3, int32_t(KvCT::KvCS_Lab), 0, &status);
    if (!color || status != 0) {
      releaseExtra();
      return nullptr;
    }
    extra.push_back(color);
  }
  int64_t status = 0;
  const Handle* colors = nullptr;
  // A linearisation is used only with more than seven patches per channel. CMYK plus two inks has
  // 6 channels, so 42 patches still give the plain chart and 43 are enough. Falling back is not
  // treated as an error.
  const bool withLinearization = linearizationTargets && linearizationSpectra &&
                                 linearizationPatchCount > 7 * channelsOf(engineChartType);
  if (withLinearization)
    colors = engine().call(VDT_FN(KvChartCreateAdvWithLinearization), engineChartType, inkLimit, extra.data(), int32_t(extra.size()),
        darkLightRatio, patchCount, count, linearizationTargets, linearizationSpectra, linearizationPatchCount,
        &status);
  else
    colors = engine().call(VDT_FN(KvChartCreateAdv), engineChartType, inkLimit,
                           extra.data(), int32_t(extra.size()), 3,
                           darkLightRatio, patchCount, count, &status);
  // The inks are needed only during the call. Releasing them before the status check covers both
  // returns.
  releaseExtra();
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error in KvChartCreateAdv-WithLinearization-() : %1").arg(status));
    return nullptr;
  }
  return colors;
}

// Appends one handle per patch, taken from the measurement at the given position, without clearing
// colors first. The first patch that lacks a wanted value ends the run with false, and colors then
// keeps the handles added before it. An empty patch list succeeds.
bool TestChartWrapper::collectSpectralMeasurements(const QList<KvCT::Patch>& patches, int position,
                                                   const QVector<KvCT::KvColorSpace>& wanted,
                                                   std::vector<int64_t>& colors) {
  for (const KvCT::Patch& patch : patches) {
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!patch.measuredColorByIndex(position, measured) || !measured)
      return false;
    KvCT::ColorValue* value = nullptr;
    if (!findColorValueOfTypes(measured, wanted, value) || !value)
      return false;
    colors.push_back(handleOf(static_cast<_KvColor*>(*value)));
  }
  return true;
}

// Unlike generatePatchSet(), this does not write the colour space back to info when it succeeds.
int TestChartWrapper::getLinearizationPatchSet(int steps, TestChartInfo& info) {
  const int colorSpace = colorSpaceForDeviceColorSpace(info.colorSpace);
  int32_t count = 0;
  int64_t status = 0;
  const Handle* colors = engine().call(VDT_FN(KvLinearizationPatchesCreate), int32_t(colorSpace), int32_t(steps), &count, &status);
  if (!colors || status != 0 || count < 1) {
    logError(LOG_LOCATION, QStringLiteral("Error generating linear test chart patches: %1").arg(status));
    // An array that arrives with an error or a count below 1 never reaches storeCorePatches(), so
    // it is released here.
    if (colors)
      releaseColors(colors, count);
    return 0;
  }
  return storeCorePatches(colors, count, info,
                          QStringLiteral("TestChartWrapper::getLinearizationPatchSet(): kvAddTargets() failed."));
}

// Fills a grid with unprinted-looking patches, white for RGB and zero ink for the rest, CMYK+N
// included. A grid without rows or columns gives an empty list.
QList<KvCT::Patch> TestChartWrapper::createBlankPatches(int chartType, int rows, int columns) {
  QList<KvCT::Patch> patches;
  if (rows <= 0 || columns <= 0)
    return patches;
  const int engineType = chartTypeToEngineChart(chartType);
  const bool rgb = (engineType >= 1 && engineType <= 4) || engineType == 18;
  for (int j = 0; j < rows * columns; ++j) {
    KvCT::Patch patch;
    if (rgb)
      patch.addTargetColor(new KvCT::RgbColorValue(QColor(Qt::white)));
    else
      patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{0, 0, 0, 0}));
    patch.location().setPage(1);
    // The grid is filled column by column, with rows and columns counted from 0. With 3 rows,
    // patch j = 4 lands in row 4 % 3 = 1 and column 4 / 3 = 1.
    patch.location().setRow(j % rows);
    patch.location().setColumn(j / rows);
    patches.append(patch);
  }
  return patches;
}
