/*
 * Registers functions from which the scanning-table workflow gets its pages, its patch-set model
 * and its first-entry note, and points the asset pane at the table's tree. The functions capture
 * nothing: each takes what it needs from the workflow passed to it, so no page or model is built
 * during registration. Where a maker obtains a new model, it checks the class and deletes a model
 * that does not fit. Pages over a model the workflow already holds only test that it is there, and
 * a missing model gives a null page.
 */
#include "transmissive/TransmissiveRegistration.h"

#include "common/ConnectionHelpers.h"
#include "transmissive/LightBoxInfoDialog.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "transmissive/Tarvo3TransmissiveLightingParametersView.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/Tarvo3TransmissiveICCProfileView.h"
#include "transmissive/Tarvo3TransmissiveSpotMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveLightBoxMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveTestChartMeasurementView.h"
#include "transmissive/Tarvo3TransmissivePatchSetModel.h"
#include "transmissive/Tarvo3TransmissivePatchSetView.h"
#include "transmissive/Tarvo3TransmissiveTestChartModel.h"
#include "transmissive/Tarvo3TransmissiveTestChartView.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissiveTestChartModel.h"

void registerTransmissiveServices() {
  // The asset pane shows the scanning table's own tree.
  ScanningTableAssetTree::setLookup([]() -> ScanningTableAssetTree* { return Tarvo3TransmissiveAssets::instance(); });

  // The table's lighting page over the frame's shared lighting model, made
  // as the frame makes its own; the light-box note on the first entry.
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransLighting, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    auto* page = new Tarvo3TransmissiveLightingParametersView(workflow.sharedLightingModel(), nullptr, 2);
    // The frame locks its controls while the ambient light is measured.
    if (QWidget* frame = workflow.mainFrame())
      assertConnect(page, SIGNAL(sgMeasurementInProgress(bool)), frame, SLOT(onLockUI(bool)));
    page->hide();
    return page;
  });
  Tarvo3TransmissiveWorkflow::registerFirstEntryNote([](QWidget*) {
    // The dialog lives on the stack and is gone when the call returns; the widget passed in is not
    // used.
    LightBoxInfoDialog dialog;
    dialog.execIfEnabled();
  });

  Tarvo3TransmissiveWorkflow::registerPatchSetModelMaker([](Tarvo3TransmissiveWorkflow& workflow) -> PatchSetModel* {
    // models().patchSet is a callable that may be empty, so it is tested before it is called.
    QObject* made = workflow.models().patchSet ? workflow.models().patchSet() : nullptr;
    auto* model = qobject_cast<Tarvo3TransmissivePatchSetModel*>(made);
    // Until it is returned, the new object is held by nobody else, so one of the wrong class is
    // deleted here. Deleting null, when nothing was made, does no harm.
    if (!model) delete made;
    return model;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransPatchSet, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    // The page stands on the model the workflow holds at the time of the call; without one there
    // is no page.
    return workflow.patchSetModel() ? new Tarvo3TransmissivePatchSetView(workflow.patchSetModel()) : nullptr;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransTestChart, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    QObject* made = workflow.models().testChart ? workflow.models().testChart() : nullptr;
    auto* model = qobject_cast<Tarvo3TransmissiveTestChartModel*>(made);
    if (!model) {
      delete made;
      return nullptr;
    }
    auto* page = new Tarvo3TransmissiveTestChartView(model);
    // The page becomes the model's parent, so Qt deletes the model together with the page.
    model->setParent(page);
    return page;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransIccProfile, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    QObject* made = workflow.models().iccProfile ? workflow.models().iccProfile() : nullptr;
    auto* model = qobject_cast<TransmissivePrinterIccProfileModel*>(made);
    if (!model) {
      // Same rule as for the chart page: a model of the wrong class is deleted before giving up.
      delete made;
      return nullptr;
    }
    auto* page = new Tarvo3TransmissiveICCProfileView(model, workflow.sharedLightingModel(),
                                                      workflow.profileSettingsModel());
    // Only the profile model is tied to the page's life. The lighting and settings models come
    // from the workflow and keep the parents they have.
    model->setParent(page);
    return page;
  });
  // The table's spot page (step 70) over the workflow's measurement model.
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransMeasureMedia, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    // The measurement model serves three pages, so unlike the models made for one page it is not
    // given to the page as a child.
    return workflow.measurementModel() ? new Tarvo3TransmissiveSpotMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });

  // The table's light-box and chart measuring pages (steps 71 and 72) over
  // the workflow's one measurement model.
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransLightBox, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.measurementModel() ? new Tarvo3TransmissiveLightBoxMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });
  Tarvo3TransmissiveWorkflow::registerPageMaker(Step::TarvoTransMeasurement, [](Tarvo3TransmissiveWorkflow& workflow) -> QWidget* {
    return workflow.measurementModel() ? new Tarvo3TransmissiveTestChartMeasurementView(workflow.measurementModel())
                                       : nullptr;
  });
}
