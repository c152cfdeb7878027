#pragma once
// The monitor controllers of the listed displays, one table for the
// process: the pages that calibrate, load or save a display's curves ask it
// for the controller of the display the options have chosen.

#include <functional>
#include <string>

class BaseDisplayController;
class QWidget;
struct DisplayInfo;

namespace DisplayControllers {

// Makes the controller of one listed display over the display options and
// the default display instrument; the monitor-calibration share of the
// program registers it. Without one no display has a controller. An empty
// creator removes it.
using Creator = std::function<BaseDisplayController*(const DisplayInfo& display, QWidget* window,
                                                     const std::string& deviceIdentifier)>;
void setCreator(Creator creator);

// The controller of the display at the display options' index; the window
// is the one asking. When the table has none for that index it is built
// again from the listed displays. Null when no controller serves the
// display.
BaseDisplayController* forWindow(QWidget* window);

// Builds the table anew: one controller for each listed display that the
// creator serves. Controllers made before are kept alive, since pages may
// still hold them.
void rebuild(QWidget* window);

// A measuring run ended: every controller made puts back what its
// adjustment changed in the monitor, unless the run keeps the adjustment.
// A kept adjustment still holds the monitor's settings of before, which go
// with the profile of before.
void endOfRun(bool keepAdjustment);

// A profile of the runs is saved and installed: the monitor keeps the
// settings it was measured at, and the settings of before are forgotten.
void keepAdjustments();

// The runs' workflow is left without a profile of them (or the program
// quits): a run under way is stopped, and every monitor gets back the
// settings it had before the first run no saved profile keeps.
void putBackSettingsOfBefore();

// Whether the run corrects the display's uniformity in the monitor, as the
// measurement page chose; the controller reads it when calibration starts.
void setUniformityCorrectionSelected(bool selected);
bool uniformityCorrectionSelected();

} // namespace DisplayControllers
