#include "displayprofile/DisplayProfileRegistration.h"

#include "Binder.h"
#include "app/Customization.h"
#include "formats/cxf3/CxfWrapper.h"
#include "analysis/DataAnalysisModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "display/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "display/FullScreenStackedWidget.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WidgetHooks.h"
#include "workflow/WorkflowView.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
  // The options page's model, over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileOptions,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileOptionsModel(shared.profileOptions,
                                                                               shared.measurement);
                                       });
  // The options page over the model the frame has just made; without one
  // there is no page. Its display choice reaches the run's uniformity
  // settings.
  PageRegistry::registerCreator(QStringLiteral("_displayProfileOptionsView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayProfileOptionsModel>(QStringLiteral("gDisplayProfileOptionsModel"))
                        : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayProfileOptionsView(model, nullptr);
    if (DisplayModelFactory* factory = frame->displayModelFactory())
      view->setUniformitySettings(factory->uniformityInfo());
    return view;
  });
  // The profile settings step's model over the same options, and its page
  // over the model the frame made just before (no model, no page).
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileSettings,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileSettingsModel(shared.profileOptions);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayProfileSettingsView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayProfileSettingsModel>(QStringLiteral("_displayProfileSettingsModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayProfileSettingsView(model, nullptr);
    view->setObjectName(QStringLiteral("_displayProfileSettingsView"));
    return view;
  });
  // The profile page's model over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::IccProfile,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayIccProfileModel(shared.profileOptions,
                                                                           shared.measurement);
                                       });
  // The profile page over the frame's profile model (no model, no page);
  // leaving a display workflow asks this page and model about a missing
  // profile.
  PageRegistry::registerCreator(QStringLiteral("gDisplayIccProfileView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayIccProfileModel>(QStringLiteral("gDisplayIccProfileModel")) : nullptr;
    auto* view = model ? new DisplayIccProfileView(model, nullptr) : nullptr;
    WorkflowView::setDisplayLeaveCheck(IccProfileView::leaveCheck(view, model));
    return view;
  });
  // The connected displays as the engine lists them. Without an engine
  // (a broken installation) the desktop's own screens still let the
  // printer workflows start, rather than a failed start.
  Customization::setDisplayListProvider([] {
    if (!vdt::binder::vantor().available())
      return Customization::desktopDisplays();
    return VantorSDKWrapper::instance()->displayList();
  });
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
    // A run is judged on the report page: its model learns the run's
    // conditions (the process-wide analysis model is the compare page's).
    model->setReportModel(frame->pageAs<DataAnalysisModel>(QStringLiteral("gQAReportModel")));
    return new DisplayQAMeasurementView(model, host, nullptr);
  });
  // The display QA reference model over the one QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAReference,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAReferenceModel(shared.qaReference, shared.profileOptions);
                                       });
  // The display QA reference page over the frame's reference model and the
  // process-wide CxF wrapper; the frame places it.
  PageRegistry::registerCreator(QStringLiteral("_displayQAReferenceView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayQAReferenceModel>(QStringLiteral("gDisplayQAReferenceModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayQAReferenceView(model, CxfWrapper::instance(), nullptr);
    view->setObjectName(QStringLiteral("_displayQAReferenceView"));
    return view;
  });

  // The display QA trends model and page.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QATrends,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQATrendsModel(shared.qaReference);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayQATrendsView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayQATrendsModel>(QStringLiteral("_displayQATrendsModel")) : nullptr;
    return model ? new DisplayQATrendsView(model) : nullptr;
  });
}
