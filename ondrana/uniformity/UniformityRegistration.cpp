#include "uniformity/UniformityRegistration.h"

#include "display/DisplayModelFactory.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectModel.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "display/FullScreenStackedWidget.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"

void registerUniformityPages() {
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityMeasurementModel(shared.uniformity);
                                       });
  // The results model over the process-wide uniformity settings.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityResults,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityResultsModel(shared.uniformity);
                                       });

  // The selection page over the model the frame has made just before;
  // without one there is no page.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformitySelect,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformitySelectModel(shared.uniformity);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayUniformitySelectView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayUniformitySelectModel>(QStringLiteral("_displayUniformitySelectModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayUniformitySelectView(model, nullptr);
    view->setObjectName(QStringLiteral("_displayUniformitySelectView"));
    return view;
  });

  // The results page over its model and the process-wide uniformity model
  // the result files are read into.
  PageRegistry::registerCreator(QStringLiteral("_displayUniformityResultsView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayUniformityResultsModel>(QStringLiteral("_displayUniformityResultsModel")) : nullptr;
    auto* files = frame ? frame->pageAs<DisplayUniformityMeasurementModel>(
                              QStringLiteral("gDisplayUniformityMeasurementModel"))
                        : nullptr;
    if (!model || !files)
      return nullptr;
    return new DisplayUniformityResultsView(model, files, nullptr);
  });

  // The measuring page over the process-wide uniformity model and the
  // full-screen host; without the model there is no page.
  PageRegistry::registerCreator(QStringLiteral("_displayUniformityMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayUniformityMeasurementModel>(
                              QStringLiteral("gDisplayUniformityMeasurementModel"))
                        : nullptr;
    if (!model)
      return nullptr;
    auto* host = frame->pageAs<FullScreenStackedWidget>(QStringLiteral("_fullScreenStack"));
    return new DisplayUniformityMeasurementView(model, host, nullptr);
  });
}
