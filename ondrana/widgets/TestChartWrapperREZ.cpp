// The optical-brightener grey chart: its grey patches computed by the engine
// from the printed main chart, and its layout and preview.
#include "widgets/TestChartWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "widgets/ChartEngineCalls.h"
#include "core/Product.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/PatchVec.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/UniStringHolder.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QThread>

namespace {
using namespace chartengine;




// The box goes to the UI thread; a worker waits until it is closed.
void showMissingWhite() {
  auto show = [] {
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           Product::applicationName(),
                           QCoreApplication::translate("QObject",
                                                       "Cannot compute REZ from patch data:\n\nWhite patch is missing."));
  };
  QCoreApplication* app = QCoreApplication::instance();
  // On the UI thread the box is shown directly, because a blocking queued call to the caller's own
  // thread would deadlock. Without an application object there is no thread to queue to, so it is
  // called directly as well.
  if (!app || QThread::currentThread() == app->thread())
    show();
  else
    QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
}

// The grey chart's own legal line.
const char* const kGreyChartNotice = "Grey chart for optical brightener compensation. All rights reserved.";
}  // namespace

// Computes the grey patches from the measured main chart and stores them in rez. The engine
// receives the chart's targets with its M0 and M2 spectra, plus the reference greys held by rez.
// On failure it returns false and the patches in rez stay as they were.
bool TestChartWrapper::generateREZGrayValues(TestChartInfo& info, REZInfo& rez) {
  QList<KvCT::Patch> patches = info.getPatches(KvCT::kPatchKindCore, RunningWorkflow::session());
  KvCT::PatchVec chart(patches);
  // Checked before anything is extracted, because a chart without a white patch cannot be used.
  // This is the only failure here that is shown to the user; the others are logged or just return
  // false.
  if (!chart.hasTargetWhitePatch(nullptr)) {
    showMissingWhite();
    return false;
  }
  std::vector<_KvColor*> targets;
  if (!chart.kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("TestChartWrapper::generateREZGrayValues(): Error extracting targets."));
    return false;
  }
  const std::vector<int> spectral{int(KvCT::KvCS_Spectral)};
  std::vector<_KvColor*> m0;
  // Position 0 holds the M0 measurement and position 2 the M2 one. Both lists come from the same
  // patches, since the engine call gets patches.size() as the one length for the chart arrays.
  if (!Cxf3MeasurementFile::collectMeasuredColorRefs(patches, 0, spectral, m0)) {
    logError(LOG_LOCATION, QStringLiteral("TestChartWrapper::generateREZGrayValues(): Error extracting M0 spectrals."));
    return false;
  }
  std::vector<_KvColor*> m2;
  if (!Cxf3MeasurementFile::collectMeasuredColorRefs(patches, 2, spectral, m2)) {
    logError(LOG_LOCATION, QStringLiteral("TestChartWrapper::generateREZGrayValues(): Error extracting M2 spectrals."));
    return false;
  }
  const QList<KvCT::Patch>& references = rez.getReferencePatches();
  std::vector<Handle> referenceSpectra;
  // The references have their own length, passed separately below, so they need not match the
  // number of chart patches.
  if (!collectSpectralMeasurements(references, 0, {KvCT::KvCS_Spectral}, referenceSpectra)) {
    logError(LOG_LOCATION,
             QStringLiteral("TestChartWrapper::generateREZGrayValues(): Error extracting standard gray spectrals."));
    return false;
  }
  const std::vector<Handle> targetHandles = handlesOf(targets);
  const std::vector<Handle> m0Handles = handlesOf(m0);
  const std::vector<Handle> m2Handles = handlesOf(m2);
  int32_t count = 0;
  const Handle* measurements = nullptr;
  int64_t status = 0;
  logInfo(QStringLiteral("Calling KvOpticalBrightenerValuesCreate()"));
  const Handle* greyTargets =
      engine().call(VDT_FN(KvOpticalBrightenerValuesCreate), m0Handles.data(), m2Handles.data(), int32_t(patches.size()),
          targetHandles.data(), int32_t(references.size()), referenceSpectra.data(), &count, &measurements, &status);
  logInfo(QStringLiteral("Back from calling KvOpticalBrightenerValuesCreate()"));
  // A zero status alone is not enough: both arrays and a positive count are needed, because the
  // loop below reads count entries from each.
  if (status != 0 || count <= 0 || !greyTargets || !measurements) {
    logError(LOG_LOCATION, QStringLiteral("Error %1 calling KvOpticalBrightenerValuesCreate().").arg(status));
    return false;
  }
  std::vector<_KvColor*> measuredColors, targetColors;
  // Entry i of both arrays belongs to the same grey patch, so the two lists must keep the same
  // order.
  for (int i = 0; i < count; ++i) {
    measuredColors.push_back(colorOf(measurements[i]));
    targetColors.push_back(colorOf(greyTargets[i]));
  }
  QList<KvCT::Patch> grey;
  KvCT::PatchVec greyVec(grey);
  // The list starts empty, so the measurements are added first and the targets are then set on the
  // resulting patches. If adding fails, the targets are not tried.
  const bool made = greyVec.kvAddCombinedMeasurements(measuredColors.data(), count) &&
                    greyVec.kvSetTargets(targetColors.data(), count);
  // The colours are ours; the patches hold their own copies.
  const std::vector<Handle> madeTargets(greyTargets, greyTargets + count);
  // Both handle lists are copied before the first release, so the second release does not depend
  // on an engine array after colours have been given back.
  const std::vector<Handle> madeMeasurements(measurements, measurements + count);
  // Released before made is checked, so the colours are also freed when the conversion failed.
  engine().call(VDT_FN(KvReleaseChart), madeTargets.data(), count);
  engine().call(VDT_FN(KvReleaseChart), madeMeasurements.data(), count);
  if (!made)
    return false;
  // The old grey patches are given up only now that the new ones are complete.
  rez.getPatchesRef().clear();
  rez.setPatches(grey);
  return true;
}

// Sets up the grey chart in the generator and renders its first page. A failure gives a null
// pixmap, which callers have to test for. The generator is left holding the grey chart in place of
// whatever it held before.
QPixmap TestChartWrapper::generateREZChartImage(REZInfo& rez, int width, int height) {
  logInfo(QStringLiteral("Starting TestChartWrapper::generateREZChartImage"));
  if (!initREZChart(rez)) {
    logError(LOG_LOCATION, QStringLiteral("Error initializing REZ chart"));
    return QPixmap();
  }
  const QPixmap page = renderPage(1, width, height, nullptr);
  if (!page.isNull())
    logInfo(QStringLiteral("Finished TestChartWrapper::generateREZChartImage"));
  return page;
}

// Replaces the current generator with one for the grey patches, then sets name, legal line and
// paper layout. The order matters, as those settings are made on the generator that
// makeGenerator() creates. If one of them fails, the new generator is not released here, so false
// does not mean that generator_ is null.
bool TestChartWrapper::initREZChart(REZInfo& rez) {
  QList<KvCT::Patch> grey = rez.getPatches();
  // The old generator goes before the patches are checked, so an empty grey chart also ends the
  // previous chart.
  releaseGenerator();
  if (grey.isEmpty()) {
    logError(LOG_LOCATION, QStringLiteral("No grey patches available"));
    return false;
  }
  std::vector<_KvColor*> targets;
  if (!KvCT::PatchVec(grey).kvTargets(targets)) {
    logError(LOG_LOCATION, QStringLiteral("Error converting Patch Info to KvColor Array"));
    return false;
  }
  // The conversion can succeed and still yield no colours, so this is tested apart from the empty
  // patch list above.
  if (targets.empty()) {
    logError(LOG_LOCATION, QStringLiteral("No grey patches available"));
    return false;
  }
  const std::vector<Handle> handles = handlesOf(targets);
  if (!makeGenerator(handles.data(), int(handles.size())))
    return false;
  UniStringHolder title(rez.getTitle());
  int64_t status = 0;
  engine().call(VDT_FN(KvTestChartGeneratorSetTestChartName), generator_, title.handle(),
                &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error occurred setting Chart name: %1").arg(status));
    return false;
  }
  UniStringHolder notice(QString::fromLatin1(kGreyChartNotice));
  status = 0;
  engine().call(VDT_FN(KvTestChartGeneratorSetCopyrightString), generator_,
                notice.handle(), &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error occurred setting the legal notice: %1").arg(status));
    return false;
  }
  return setREZPaperLayout(rez.getGrayChartType());
}

// Applies instrument layout, orientation, format and margins in that order and stops at the first
// failure. Settings made before it stay in force.
bool TestChartWrapper::setREZPaperLayout(int grayChartType) {
  // This also guards the calls below: without a generator setREZLayout() fails, so generator_ is
  // not null after this line.
  if (!setREZLayout(grayChartType))
    return false;
  int64_t status = 0;
  engine().call(VDT_FN(KvTestChartGeneratorSetPaperOrientation), generator_, 0, &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting the paper orientation: %1").arg(status));
    return false;
  }
  // status can be reused without a reset, because each call is reached only while it is still 0.
  engine().call(VDT_FN(KvTestChartGeneratorSetPaperFormat), generator_, 24, &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting the paper type: %1").arg(status));
    return false;
  }
  // The same margin of 0.5 is passed for all four sides.
  engine().call(VDT_FN(KvTestChartGeneratorSetPrintMargins),
                generator_, 0.5, 0.5, 0.5, 0.5, &status);
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting the print margins: %1").arg(status));
    return false;
  }
  return true;
}

// Type 0 selects layout 15 and every other value layout 16. Without a generator the engine is not
// called, and kNoChartStatus leads into the same error report.
bool TestChartWrapper::setREZLayout(int grayChartType) {
  int64_t status = 0;
  if (generator_)
    engine().call(VDT_FN(KvTestChartGeneratorSetInstrumentLayoutType), generator_,
                  grayChartType != 0 ? 16 : 15, &status);
  else
    status = kNoChartStatus;
  if (status != 0) {
    logError(LOG_LOCATION, QStringLiteral("Error setting the REZ layout: %1").arg(status));
    return false;
  }
  return true;
}
