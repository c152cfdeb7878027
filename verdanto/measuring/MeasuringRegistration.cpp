#include "MeasuringRegistration.h"

#include "CxF3Dialogs.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "MenuBar1.h"
#include "PrintableChartMenu.h"
#include "RowIdentificationThresholdWIndow.h"
#include "TheDeviceSelection.h"
#include "ZaDavCalibrationImage.h"

namespace vdt::measuring {

void registerServices() {
  Hooks::createPrintableChartMenu = [](const QString& folder, QObject* parent) -> QAction* {
    auto* item = new PrintableChartMenu(folder, parent);
    // Worked out again whenever a menu is about to show; ends with the item.
    MenuBar1::instance().addEnabler([item] { item->Event_EnableMenu(); }, item);
    return item;
  };
  Hooks::showRowIdentificationThreshold = [] { RowIdentificationThresholdWIndow::present(); };
  // The condition a measurement file names becomes the program's, and is sent.
  Utilities::CxF3QtDialogs::conditionChanger = [](int code) { TheDeviceSelection::ChangeMMode(code, true); };
  KvDeviceHelper::updateCalibrationImages = [] { ZaDavCalibrationImage::updateImages(); };
}

}  // namespace vdt::measuring
