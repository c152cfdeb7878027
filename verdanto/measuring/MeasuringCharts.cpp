#include "MeasuringCharts.h"

#include "Hooks.h"
#include "MenuBar1.h"
#include "PrintableChartMenu.h"

namespace vdt::measuring {

void registerCharts() {
  Hooks::createPrintableChartMenu = [](const QString& folder, QObject* parent) -> QAction* {
    auto* item = new PrintableChartMenu(folder, parent);
    // Worked out again whenever a menu is about to show; ends with the item.
    MenuBar1::instance().addEnabler([item] { item->Event_EnableMenu(); }, item);
    return item;
  };
}

} // namespace vdt::measuring
