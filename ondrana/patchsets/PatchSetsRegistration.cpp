#include "PatchSetsRegistration.h"

#include "CxfWrapper.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "PatchSetModel.h"

void registerPatchSetServices() {
  // Over the shared chart generator, CxF3 converter and chart record.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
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
