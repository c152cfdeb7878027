#include "devicelink/DeviceLinkRegistration.h"

#include "printing/BrioPatchSetModel.h"
#include "devicelink/DeviceLinkPagesRegistration.h"
#include "devicelink/LanternaCalTestChartView.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "charts/TestChartModel.h"

// Each part of the folder adds its own small block below.
void registerDeviceLinkServices() {
  // The workflow's profile, settings and link pages.
  registerDeviceLinkPages();

  // The Lanterna printers' calibration chart page, over the compact
  // spectrophotometer's patch-set model and the chart model; the frame
  // makes it only in the edition that uses these pages.
  PageRegistry::registerCreator(QStringLiteral("_lanternaCalTestChartView"), [](MainFrame* frame) -> QObject* {
    auto* patchSet = frame ? frame->pageAs<BrioPatchSetModel>(QStringLiteral("_brioPatchSetModel")) : nullptr;
    auto* chart = frame ? frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")) : nullptr;
    if (!patchSet || !chart) return nullptr;
    return new LanternaCalTestChartView(patchSet, chart);
  });
}
