#include "display/DisplayRegistration.h"

#include "settings/DeviceSettings.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayDeviceFactory.h"
#include "display/DisplayMeasurementView.h"
#include "display/DisplayModelFactory.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayPatchSetView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayWorkflowModel.h"
#include "display/FullScreenStackedWidget.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "display/QuitDisplayHandler.h"

#include <QPointer>

void registerDisplayServices() {
  // The one test-patch model of the process, over the run's options and
  // measurement record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::MeasureTestPatches,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasureTestPatchesModel(shared.profileOptions,
                                                                                   shared.measurement);
                                       });
  // The one QA patch model, over the QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::MeasureQAPatches,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasureQAPatchesModel(shared.qaReference);
                                       });
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::PatchSet,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayPatchSetModel(shared.profileOptions, shared.measurement);
                                       });
  // The frame has made the page's model just before; without one there is
  // no page.
  PageRegistry::registerCreator(QStringLiteral("_displayPatchSetView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayPatchSetModel>(QStringLiteral("_displayPatchSetModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayPatchSetView(model, nullptr);
    view->setObjectName(QStringLiteral("_displayPatchSetView"));
    return view;
  });
  PageRegistry::registerCreator(QStringLiteral("_quitDisplayHandler"), [](MainFrame*) -> QObject* {
    auto* handler = new QuitDisplayHandler(DisplayProfileOptionsInfo::instance());
    handler->setObjectName(QStringLiteral("_quitDisplayHandler"));
    return handler;
  });
  // The measurement page's model, over the run's options and measurement
  // record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::Measurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasurementModel(shared.profileOptions,
                                                                            shared.measurement);
                                       });
  // The full-screen pages' maker for the default display instrument, and
  // the host that shows them one run at a time; both live as long as the
  // frame.
  PageRegistry::registerCreator(QStringLiteral("gDisplayDeviceFactory"), [](MainFrame* frame) -> QObject* {
    DisplayModelFactory* models = frame ? frame->displayModelFactory() : nullptr;
    if (!models)
      return nullptr;
    auto* factory = new DisplayDeviceFactory(models);
    factory->setObjectName(QStringLiteral("gDisplayDeviceFactory"));
    return factory;
  });
  PageRegistry::registerCreator(QStringLiteral("_fullScreenStack"), [](MainFrame* frame) -> QObject* {
    auto* factory = frame ? frame->pageAs<DisplayDeviceFactory>(QStringLiteral("gDisplayDeviceFactory")) : nullptr;
    if (!factory)
      return nullptr;
    auto* host = new FullScreenStackedWidget(factory->models()->profileOptionsInfo(), factory, nullptr);
    host->setObjectName(QStringLiteral("_fullScreenStack"));
    return host;
  });
  // The display run's side of the workflow files, under the measurement
  // page's model; the workflow model reaches it for ".dwxf" and ".pjxf".
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::Workflow,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         auto* model = new DisplayWorkflowModel(shared.measurementModel,
                                                                                shared.profileOptions,
                                                                                shared.measurement);
                                         model->registerWithWorkflowModel();
                                         return model;
                                       });
  // The dispilot page over its model, bound to the monitor controller of
  // the measured display each time the run asks for it.
  DisplayDeviceFactory::setDispilotPageCreator([](DisplayModelFactory* models) -> BaseDeviceView* {
    if (!models)
      return nullptr;
    return new DisplayDDCPageView(models->ddcPageModel(),
                                  DeviceSettings::instance()->defaultDisplayDeviceIdentifier());
  });
  // The measurement page over the frame's measurement model; the full-screen
  // host made before it runs the pages and ends the run. Without a model
  // there is no page.
  PageRegistry::registerCreator(QStringLiteral("_displayMeasurementView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayMeasurementModel>(QStringLiteral("gDisplayMeasurementModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* host = frame->pageAs<FullScreenStackedWidget>(QStringLiteral("_fullScreenStack"));
    model->setHost(host);
    auto* view = new DisplayMeasurementView(model, host, nullptr);
    QPointer<MainFrame> owner(frame);
    view->setPageLookup([owner](const QString& role) -> QObject* { return owner ? owner->page(role) : nullptr; });
    return view;
  });
}
