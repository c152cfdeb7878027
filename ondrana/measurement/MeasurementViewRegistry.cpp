/*
 * Makes one measurement view per instrument family and finds the view that fits the current
 * chart's device code. A static table joins the maker functions to the codes; the constructor runs
 * through it once, and codes of one family share a view. A lookup takes the code from the chart,
 * lets the connected handheld or scanning table move it to the earlier generation, and then reads
 * the map. Views without a Qt parent are deleted with the registry.
 */
#include "measurement/MeasurementViewRegistry.h"

#include "instruments/DeviceIdentifiers.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/QeSortaMeasurementView.h"
#include "measurement/QeTarvo3MeasurementView.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/TestChartInfo.h"
#include "measurement/ZaDav3MeasurementView.h"
#include "instruments/ZaDavDeviceController.h"
#include "measurement/ZaDavGen2MeasurementView.h"
#include "measurement/ZaDavMeasurementView.h"

#include <initializer_list>

namespace measurementviews {

using MakeView = MeasurementViewBase* (*)(MeasurementModel* model);

// One instrument family: how its view is made and the codes it serves.
struct Family {
  MakeView make;
  // The list does not own its codes; they live as long as the static table below.
  std::initializer_list<int> codes;
};

// C++ gives no address of a constructor, so the table needs a plain function for each view class.
MeasurementViewBase* makeFirstTableView(MeasurementModel* model) { return new QeTarvoMeasurementView(model); }
MeasurementViewBase* makeSecondTableView(MeasurementModel* model) { return new QeTarvoGen2MeasurementView(model); }
MeasurementViewBase* makeThirdTableView(MeasurementModel* model) {
  return new KorvelDevice::QeTarvo3MeasurementView(model);
}
MeasurementViewBase* makeChartReaderView(MeasurementModel* model) { return new QeSortaMeasurementView(model); }
MeasurementViewBase* makeFirstHandheldView(MeasurementModel* model) { return new ZaDavMeasurementView(model); }
MeasurementViewBase* makeSecondHandheldView(MeasurementModel* model) { return new ZaDavGen2MeasurementView(model); }
MeasurementViewBase* makeThirdGenerationHandheldView(MeasurementModel* model) { return new ZaDav3MeasurementView(model); }

// In the order the views are made: first-, second- and third-generation
// handheld (3; 4; 0, 1, 2), first- and second-generation scanning table
// (5, 10; 6), third-generation table (8, 9, 7), chart reader.
const Family kFamilies[] = {
    {&makeFirstHandheldView, {3}},
    {&makeSecondHandheldView, {4}},
    {&makeThirdGenerationHandheldView, {0, 1, 2}},
    {&makeFirstTableView, {5, 10}},
    {&makeSecondTableView, {6}},
    {&makeThirdTableView, {8, 9, 7}},
    {&makeChartReaderView, {11, 12, 13, 14}},
};

}  // namespace measurementviews

MeasurementViewRegistry::MeasurementViewRegistry(MeasurementModel* model) {
  for (const measurementviews::Family& family : measurementviews::kFamilies) {
    // Made once per family: codes 0, 1 and 2, for example, all lead to the same object.
    MeasurementViewBase* view = family.make(model);
    made_ << view;
    for (int code : family.codes) views_.insert(code, view);
  }
}

// A view with a parent is deleted by that parent, and one already gone reads as null through its
// QPointer. Only the remaining ones are deleted here.
MeasurementViewRegistry::~MeasurementViewRegistry() {
  for (const QPointer<MeasurementViewBase>& view : made_)
    if (view && !view->parent()) delete view.data();
}

QList<MeasurementViewBase*> MeasurementViewRegistry::views() const {
  QList<MeasurementViewBase*> list;
  for (const QPointer<MeasurementViewBase>& view : made_)
    if (view) list << view.data();
  return list;
}

// Without a model or chart the code is 0, as it is for a negative one. A code outside the table
// gives null, which the caller must expect.
MeasurementViewBase* MeasurementViewRegistry::viewForCurrentChart(MeasurementModel* model) const {
  TestChartInfo* chart = model ? model->testChartInfo() : nullptr;
  int code = chart ? static_cast<int>(chart->getMeasurementDevice()) : 0;
  if (code < 0) code = 0;
  // The two corrections do not meet: the first changes only 4, to 3 at most, and the second only
  // 6, to 5.
  code = scanningTableViewType(handheldViewType(code, chart), chart);
  return views_.value(code, nullptr);
}

int MeasurementViewRegistry::handheldViewType(int code, const TestChartInfo* chart) {
  using namespace KorvelDevice;
  if (code != 4) return code;
  auto* controller =
      dynamic_cast<ZaDavDeviceController*>(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
  // Without a controller, or with its step at 0, the chart's own code stands.
  if (!controller || controller->currentStep() == 0) return 4;
  if (!controller->isSecondGenerationHardware(controller->device())) return 4;
  // A legacy chart takes the first-generation view even when the device has a UV LED; otherwise
  // the LED decides.
  if (chart && chart->getUseLegacyTestChart()) return 3;
  return controller->hasUVLed() ? 4 : 3;
}

int MeasurementViewRegistry::scanningTableViewType(int code, const TestChartInfo* chart) {
  using namespace KorvelDevice;
  if (code != 6) return code;
  auto* controller =
      dynamic_cast<QeTarvoDeviceController*>(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo()));
  if (!controller) return 6;
  if (!controller->isSecondGenerationHardware(controller->device())) return 6;
  // A missing chart counts as not legacy. With a legacy chart or no UV LED the step decides: step
  // 2 gives 5, step 0 stays at 6.
  if (controller->hasUVLed() && !(chart && chart->getUseLegacyTestChart())) return 6;
  return controller->currentStep() != 0 ? 5 : 6;
}
