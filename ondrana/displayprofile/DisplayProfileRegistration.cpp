#include "DisplayProfileRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "FullScreenStackedWidget.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };

  // The display QA measurement page's model, one for the process, over the
  // QA record and the display options; its page over the frame's model and
  // the full-screen host that runs the QA patches.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAMeasurementModel(shared.qaReference,
                                                                              shared.profileOptions);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayQAMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayQAMeasurementModel>(QStringLiteral("_displayQAMeasurementModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* host = frame->pageAs<FullScreenStackedWidget>(QStringLiteral("_fullScreenStack"));
    return new DisplayQAMeasurementView(model, host, nullptr);
  });
}
