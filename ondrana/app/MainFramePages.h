#pragma once
// The main window, shared through a process-wide pointer. Null until the
// main frame is made (and in tests that run without one): callers check
// before use.

class QObject;

// The main window; it carries the page-data Load/Save signals.
extern QObject* gMainFrame;
