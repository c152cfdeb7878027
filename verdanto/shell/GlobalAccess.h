#pragma once
// The module GlobalAccess: the session folder, two notice flags of the user
// preferences, the shared colours of the skin and the main window's
// navigation notifier. Everything is read anew at each call.

#include <QColor>
#include <QString>

class NavigationNotifier;

namespace GlobalAccess {

// Set by the main window when it sets up its navigation panels.
extern NavigationNotifier* notifier;

// "session" in the support folder, created when missing; empty when it
// cannot be made.
QString getSessionFolder();

bool dontShowCustomValidationWarning();
bool dontShowImportOverwriteWarning();
QColor highlightColour();
QColor workflowBackgroundColour();
QColor workflowBackgroundColourDark();

} // namespace GlobalAccess
