#include "measurement/MeasurementRegistration.h"

#include "measurement/MeasurementWidgetForm.h"
#include "workflow/WorkFlow.h"
#include "core/CoreHooks.h"
#include "widgets/WidgetHooks.h"
#include "measurement/MeasurementModel.h"

void registerMeasurementPages() {
  // The pages below ask the one question over readings no file keeps.
  WidgetHooks::mayLetReadingsGo = [](bool aSetting, WidgetHooks::ReadingsOf dropped) {
    return MeasurementWidgetForm::confirmLeaving(aSetting ? MeasurementWidgetForm::ReadingsDoor::Setting
                                                          : MeasurementWidgetForm::ReadingsDoor::Replace,
                                                 dropped);
  };
  // A file the asset pane moves or deletes takes the marks of what it kept.
  WidgetHooks::keptFileMoved = &MeasurementWidgetForm::onAssetFileMoved;
  // The measured chart the documents' own printer builds carry, the workflow
  // base's measurement model.
  CoreHooks::measurementDocument = []() -> MeasurementDocumentModel* { return gMeasurementModel; };
  // The earlier CGATS dialect names its samples after that chart's layout.
  CoreHooks::layOutWorkflowMeasurements = &layOutWorkflowMeasurements;

  WorkFlow::setMeasurementViewHost(
      [](MeasurementModel* model) {
        if (MeasurementWidgetForm* form = MeasurementWidgetForm::instance()) form->attachCurrentView(model);
      },
      [] {
        if (MeasurementWidgetForm* form = MeasurementWidgetForm::instance()) form->detachCurrentView();
      });
}
