#include "PatchSetsRegistration.h"

#include "LightingParametersModel.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "PrinterIccProfileModel.h"
#include "PatchSetModel.h"
#include "PatchSetView.h"
#include "PatchViewerWidget.h"

void registerPatchSetServices() {
  // Over the shared chart generator, CxF3 converter and chart record.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });

  // The viewer reads the program's lighting model.
  PageRegistry::registerCreator(QStringLiteral("_patchViewerWidget"), [](MainFrame* frame) -> QObject* {
    auto* lighting =
        frame ? qobject_cast<LightingParametersModel*>(frame->page(QStringLiteral("gLightingParametersModel"))) : nullptr;
    return new PatchViewerWidget(lighting, 0);
  });

  // The printer patch-set page over the frame's patch set; a new patch count
  // makes the printer profile page's profile name stale.
  PageRegistry::registerCreator(QStringLiteral("gPatchSetView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<PatchSetModel>(QStringLiteral("gPatchSetModel")) : nullptr;
    if (!model) return nullptr;
    auto* view = new PatchSetView(model);
    view->setPrinterIccProfileModel(frame->pageAs<PrinterIccProfileModel>(QStringLiteral("gPrinterIccProfileModel")));
    return view;
  });
}
