#include "DisplayRegistration.h"

#include "DisplayDDCPageModel.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayModelFactory.h"
#include "DisplayPatchSetModel.h"
#include "DisplayPatchSetView.h"
#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "QuitDisplayHandler.h"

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
  // The full-screen pages' models the display device factory asks for, one
  // each: the instruction page's (the diffuser page shares it), the
  // projector angle finder's over the options and the dispilot page's over
  // the options.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::InstructionPage,
                                       [](const DisplayModelFactory::Shared&) -> QObject* {
                                         return new DisplayInstructionPageModel;
                                       });
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProjectorAngleFinderPage,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProjectorAngleFinderPageModel(shared.profileOptions);
                                       });
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::DDCPage,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayDDCPageModel(shared.profileOptions);
                                       });
}
