#include "PanelRegistration.h"

#include "CxF3Dialogs.h"
#include "TheDeviceSelection.h"

namespace vdt::measuring {

void registerPanel() {
  // The condition a measurement file names becomes the program's, and is sent.
  Utilities::CxF3QtDialogs::conditionChanger = [](int code) { TheDeviceSelection::ChangeMMode(code, true); };
}

}  // namespace vdt::measuring
