#pragma once
// Where the bottom of the profiling program reaches the folders above it:
// the folder that owns each hook fills it when the program starts
// (registerProgramServices), and core takes the documented fallback while a
// hook is not set.

#include <QList>
#include <QString>

#include <functional>

class DataAnalysisDocumentModel;
class MeasurementDocumentModel;
class QObject;
class QScreen;
class TestChartInfo;
namespace KvCT {
class Patch;
}

namespace CoreHooks {

// A warning box over the active window, for a log file whose folder could
// not be made and for the engine wrapper's refusal of a profile a workflow
// cannot use. Circle otherwise: the message boxes are widgets (core, engine
// -> settings). While unset the warning goes to the debug output.
extern std::function<void(const QString& title, const QString& text)> warnOverActiveWindow;

// An information box over the active window, for an instrument's notice
// (the scanning table's firmware, a precision calibration of the handheld).
// Circle otherwise: the message boxes are settings' (instruments ->
// settings -> instruments). While unset the notice goes to the debug output.
extern std::function<void(const QString& title, const QString& text)> informOverActiveWindow;

// The technology key of the display the display pages work on (empty for
// none), for the colorimeter's screen mode after its calibration. Circle
// otherwise: the display choice is settings' (instruments -> settings ->
// instruments). While unset no display is chosen.
extern std::function<QString()> selectedDisplayKey;

// A critical box over the active window, for a computation on the colour
// values that cannot be made (a white point without white patches). Circle
// otherwise: the message boxes are widgets (core -> settings). While unset
// the message goes to the main log.
extern std::function<void(const QString& title, const QString& text)> criticalOverActiveWindow;


// The active top-level window (null for none) and the screen it is on, for
// the patch viewer a patch asks that window to show and for the screen a
// colour is shown on. Core links no widgets, which know the active window;
// the settings fill these at start. While unset there is no active window:
// no viewer is asked for, and colours are shown for the primary screen.
extern std::function<QObject*()> activeWindow;
extern std::function<QScreen*()> activeWindowScreen;

// The running workflow's look-up, which raises Exception when none runs, and
// its error box, for the CxF documents' version detection, which needs a
// workflow and shows what it cannot read, and for the copy of a file into
// the workspace, which needs one too. Circle otherwise: formats, settings ->
// workflow -> formats, settings. While unset the version is read and the
// file copied without the look-up, and the message goes to the main log.
extern std::function<void()> requireWorkflow;
extern std::function<void(const QString& text)> showWorkflowError;

// The control wedge selected in the print-QA reference settings (-1 none),
// for the CGATS writer, which writes the Japan Color strips and proof charts
// in their measuring order. Circle otherwise: formats -> printing -> formats.
// While unset no print-QA wedge is selected.
extern std::function<int()> printQAControlWedge;

// Lays the running workflow's measurement chart out for its instrument and
// hands its patches to `use`; false, without calling it, while no workflow
// has a measurement model. For the earlier CGATS dialect, whose sample
// names follow that layout. Circle otherwise: formats -> measurement ->
// formats. While unset there is no such workflow.
extern std::function<bool(const std::function<void(const QList<KvCT::Patch>& patches)>& use)>
    layOutWorkflowMeasurements;

// The engine's adapter identifier of the display at that index of the
// engine's display list, -1 for none, for the profile folder's look-up of a
// display's profile. Circle otherwise: the display list is the engine
// wrapper's, which uses the profile folder (core -> engine -> core). While
// unset the profile folder reads the engine's display list itself, without
// the wrapper's information lines.
extern std::function<int(int displayIndex)> displayAdapterId;

// The technology key of a display of the engine's display list (its name and
// hardware identifier), which the customisation's display-matrix selector
// gives from the display's stored profile record. Circle otherwise: the
// selector is the display pages', which use the engine (engine -> display ->
// engine). While unset the list leaves the technology key empty.
extern std::function<QString(const QString& displayName, const QString& hardwareId)> displayTechnologyKey;

// The program's printer measurement model as the documents see it (null
// without one): its chart for the printer and link documents' own builds,
// whose operations are given only the records they write, and its chart and
// reader geometry for the workflow base and the print-QA reference. Circle
// otherwise: the model is a page folder's, which uses the builds and the
// reference (build -> measurement -> build). While unset those builds find
// no measurements and fail (the building thread's jobs are handed the chart
// at their start instead), and the workflow base answers no chart.
extern std::function<MeasurementDocumentModel*()> measurementDocument;

// The process-wide data analysis as a document fills it (null without one),
// whose data sets the print-QA reference selects conditions in. Circle
// otherwise: the analysis reads the reference (printqa -> analysis ->
// printqa). While unset the reference selects none.
extern std::function<DataAnalysisDocumentModel*()> dataAnalysis;

// The warning box of warnOverActiveWindow, or the debug output while it is
// not set.
void warn(const QString& title, const QString& text);
// The information box of informOverActiveWindow, or the debug output while
// it is not set.
void inform(const QString& title, const QString& text);


} // namespace CoreHooks
