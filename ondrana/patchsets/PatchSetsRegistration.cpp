#include "PatchSetsRegistration.h"

#include "LightingParametersModel.h"
#include "MainFrame.h"
#include "ModelFactory.h"
#include "PageRegistry.h"
#include "PatchSetModel.h"
#include "PatchViewerWidget.h"

void registerPatchSetServices() {
  // Over the shared chart generator, CxF3 converter and chart record.
  ModelFactory::registerCreator<PatchSetModel>(ModelFactory::Model::PatchSet, [](const ModelFactory::Shared& shared) {
    return new PatchSetModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });

  // The viewer reads the program's lighting model; until the printer
  // profile pages make one, a model over the shared chart record that lives
  // as long as the frame.
  PageRegistry::registerCreator(QStringLiteral("_patchViewerWidget"), [](MainFrame* frame) -> QObject* {
    auto* lighting =
        frame ? qobject_cast<LightingParametersModel*>(frame->page(QStringLiteral("gLightingParametersModel"))) : nullptr;
    if (!lighting) {
      ModelFactory* factory = frame ? frame->modelFactory() : nullptr;
      lighting = new LightingParametersModel(factory ? &factory->testChartInfo() : nullptr, frame);
    }
    return new PatchViewerWidget(lighting, 0);
  });
}
