#include "patchsets/PatchSetsRegistration.h"

#include "formats/cxf3/CxfWrapper.h"
#include "printerprofile/LightingParametersModel.h"
#include "app/MainFrame.h"
#include "workflow/ModelFactory.h"
#include "app/PageRegistry.h"
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "patchsets/PatchViewerWidget.h"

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

  // The patch-set editor: one model over the process-wide CxF3 converter and
  // one page over it, both for the program's lifetime.
  PageRegistry::registerCreator(QStringLiteral("_patchSetEditorModel"), [](MainFrame*) -> QObject* {
    return new PatchSetEditorModel(CxfWrapper::instance());
  });
  PageRegistry::registerCreator(QStringLiteral("_patchSetEditorView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<PatchSetEditorModel>(QStringLiteral("_patchSetEditorModel")) : nullptr;
    if (!model) return nullptr;
    auto* view = new PatchSetEditorView(model);
    view->setObjectName(QStringLiteral("_patchSetEditorView"));
    return view;
  });
}
