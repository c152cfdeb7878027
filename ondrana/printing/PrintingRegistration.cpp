#include "printing/PrintingRegistration.h"

#include "printqa/ReferenceQASettingsModel.h"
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
}
