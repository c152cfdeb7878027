/*
 * Defines the main window's shared states with their start values.
 */
#include "settings/MainFrameFlags.h"

bool gHelpPaneShown = false;
bool gPatchViewerShown = false;
int gEnteredWorkflowType = 0;
