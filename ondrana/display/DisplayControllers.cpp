/*
 * Keeps one table of monitor controllers for the process, filled by a registered creator. A lookup
 * takes the display index from the shared options and rebuilds the table when that index has no
 * entry. The calls that end a run, keep adjustments or put settings back go to all controllers
 * ever made, not just those now in the table.
 */
#include "display/DisplayControllers.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "display/BaseDisplayController.h"
#include "settings/DeviceSettings.h"
#include "settings/DisplaySelector.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct ControllerTable {
  DisplayControllers::Creator creator;
  // Borrowed pointers into the owned list below. Clearing this map destroys no controller.
  std::map<int, BaseDisplayController*> byDisplay;
  std::vector<std::unique_ptr<BaseDisplayController>> owned;
  bool uniformityCorrection = false;
};

// Never destroyed, as the controllers' pages may ask while the process
// winds down.
ControllerTable& controllerTable() {
  static ControllerTable* const made = new ControllerTable;
  return *made;
}

} // namespace

namespace DisplayControllers {

void setCreator(Creator creator) { controllerTable().creator = std::move(creator); }

void rebuild(QWidget* window) {
  ControllerTable& t = controllerTable();
  // Cleared before the creator is tested, so that after the creator is removed a rebuild leaves no
  // display with a controller.
  t.byDisplay.clear();
  if (!t.creator)
    return;
  const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
  const std::string instrument = DeviceSettings::instance()->defaultDisplayDeviceIdentifier();
  for (const DisplayInfo& display : displays) {
    // The creator hands over ownership; null means that it does not serve this display, which then
    // gets no entry.
    std::unique_ptr<BaseDisplayController> controller(t.creator(display, window, instrument));
    if (!controller)
      continue;
    t.byDisplay[display.displayIndex] = controller.get();
    t.owned.push_back(std::move(controller));
  }
}

BaseDisplayController* forWindow(QWidget* window) {
  const int index = DisplayProfileOptionsInfo::instance()->displayIndex;
  ControllerTable& t = controllerTable();
  if (t.byDisplay.find(index) == t.byDisplay.end())
    rebuild(window);
  // Looked up again because the rebuild may still have found no controller for this index.
  const auto found = t.byDisplay.find(index);
  return found == t.byDisplay.end() ? nullptr : found->second;
}

void endOfRun(bool keepAdjustment) {
  // Goes through the owned list because a controller replaced by a rebuild may still have changes
  // to put back in its monitor.
  for (const std::unique_ptr<BaseDisplayController>& controller : controllerTable().owned)
    controller->endOfRun(keepAdjustment);
}

void keepAdjustments() {
  for (const std::unique_ptr<BaseDisplayController>& controller : controllerTable().owned)
    controller->keepAdjustments();
}

void putBackSettingsOfBefore() {
  for (const std::unique_ptr<BaseDisplayController>& controller : controllerTable().owned)
    controller->putBackSettingsOfBefore();
}

void setUniformityCorrectionSelected(bool selected) { controllerTable().uniformityCorrection = selected; }

bool uniformityCorrectionSelected() { return controllerTable().uniformityCorrection; }

} // namespace DisplayControllers
