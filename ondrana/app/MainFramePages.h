#pragma once
// The pages and the frame that the main window makes once and shares through
// process-wide pointers. Null until the main frame has made them (and in
// tests that run without one): callers check before use.

class DefinePatchChartView;
class QObject;

// The main window; it carries the page-data Load/Save signals.
extern QObject* gMainFrame;
// The define-chart page of the measure-chart workflows.
extern DefinePatchChartView* gDefinePatchChartView;
