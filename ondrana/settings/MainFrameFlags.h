#pragma once
// Process-wide states the main window records for pages that cannot reach it.

// The left pane of the main window is meant to show the help panel (true)
// or the asset browser (false).
extern bool gHelpPaneShown;
// The left pane shows the patch viewer.
extern bool gPatchViewerShown;
// The workflow kind last entered through the main window; 0 before the first.
extern int gEnteredWorkflowType;
