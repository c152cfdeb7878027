#include "printing/PrintingRegistration.h"

#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"
#include "printing/BrioTestChartView.h"
#include "assets/AssetsModel.h"
#include "formats/cxf3/CxfWrapper.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementModel.h"
#include "workflow/ModelFactory.h"
#include "app/PageRegistry.h"
#include "printing/PatchWedgeView.h"
#include "printing/ReferenceQASettingsModel.h"
#include "printing/ReferenceQASettingsView.h"
#include "charts/TestChartModel.h"
#include "core/TestChartInfo.h"
#include "widgets/WidgetHooks.h"
#include "core/CoreHooks.h"

void registerPrintingServices() {
  // The CGATS writer follows the measuring order of the selected wedge.
  CoreHooks::printQAControlWedge = [] {
    const ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
    return qa ? qa->controlWedgeType() : -1;
  };
  // The wedge chart holds the laid-out wedge, and after a reference is set
  // the same patches with the reference's values.
  WidgetHooks::printQAReferencePatches = [](QList<KvCT::Patch*>& patches) {
    ReferenceQASettingsModel* model = ReferenceQASettingsModel::instance();
    if (!model || !model->wedgeChart()) return false;
    patches.clear();
    for (KvCT::Patch& patch : model->wedgeChart()->getCorePatches()) patches << &patch;
    return true;
  };

  // The linearisation page over the printer measurement model the printer
  // pages share.
  PageRegistry::registerCreator(QStringLiteral("_linearizationView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<MeasurementModel>(QStringLiteral("gMeasurementModel")) : nullptr;
    return model ? new LinearizationView(model) : nullptr;
  });
  // The proof step: one model for the program's life and its page.
  PageRegistry::registerCreator(QStringLiteral("_holeyCheckerModel"), [](MainFrame*) -> QObject* {
    return new HoleyCheckerModel(CxfWrapper::instance());
  });
  PageRegistry::registerCreator(QStringLiteral("_holeyCheckerView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<HoleyCheckerModel>(QStringLiteral("_holeyCheckerModel")) : nullptr;
    if (!model) return nullptr;
    return new HoleyCheckerView(model);
  });

  // The compact spectrophotometer's models and chart page, over the shared
  // chart generator and record; the frame makes them only in the edition
  // that uses these pages.
  ModelFactory::registerCreator<BrioPatchSetModel>(ModelFactory::Model::BrioPatchSet,
                                                   [](const ModelFactory::Shared& shared) {
                                                     return new BrioPatchSetModel(shared.chartWrapper, shared.cxf,
                                                                                  shared.testChart);
                                                   });
  ModelFactory::registerCreator<BrioMeasurementModel>(
      ModelFactory::Model::BrioMeasurement, [](const ModelFactory::Shared& shared) {
        return new BrioMeasurementModel(shared.chartWrapper, shared.testChart);
      });
  PageRegistry::registerCreator(QStringLiteral("_brioTestChartView"), [](MainFrame* frame) -> QObject* {
    auto* patchSet = frame ? frame->pageAs<BrioPatchSetModel>(QStringLiteral("_brioPatchSetModel")) : nullptr;
    auto* chart = frame ? frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")) : nullptr;
    if (!patchSet || !chart) return nullptr;
    return new BrioTestChartView(patchSet, chart);
  });

  // The control-wedge and reference steps of print QA over the frame's
  // print-QA model.
  PageRegistry::registerCreator(QStringLiteral("_patchWedgeView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<ReferenceQASettingsModel>(QStringLiteral("gReferenceQASettingsModel")) : nullptr;
    if (!model) return nullptr;
    return new PatchWedgeView(model, frame->pageAs<AssetsModel>(QStringLiteral("_assetsModel")),
                              frame->pageAs<MeasurementModel>(QStringLiteral("gMeasurementModel")),
                              frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")));
  });
  PageRegistry::registerCreator(QStringLiteral("gReferenceQASettingsView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<ReferenceQASettingsModel>(QStringLiteral("gReferenceQASettingsModel")) : nullptr;
    if (!model) return nullptr;
    return new ReferenceQASettingsView(model, frame->pageAs<AssetsModel>(QStringLiteral("_assetsModel")),
                                       frame->pageAs<MeasurementModel>(QStringLiteral("gMeasurementModel")));
  });
}
