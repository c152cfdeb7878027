/*
 * Defines the process-wide states, which start false or zero.
 */
#include "MainFrameFlags.h"

bool gIsM3HeadAttached = false;
bool gHelpPaneShown = false;
bool gPatchViewerShown = false;
int gEnteredWorkflowType = 0;
