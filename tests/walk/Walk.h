#pragma once
// Walks through the real program as a new user walks through it: started as
// its main starts it (the executable in a bundle of its own, beside the
// bundle's libraries and resources, a private home whose instrument settings
// only a suite's user writes, nothing named for tests, the start-up inside
// the event loop; the simulated handheld attached by default and acting as
// its own user), then
// driven only by what a user touches: clicks and keys on the program's own
// controls, menu items chosen by their captions, and the program's own
// dialogs answered through their widgets.
//
// One program start serves every walk of a test suite (each suite runs in a
// process of its own); the walks run once the start-up has shown the main
// window. The walks of a suite leave the program as a user would; one that
// goes on from what an earlier walk made says so.

#include "WalkSupport.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>

class QLineEdit;
class QWidget;
class VDTWindow;
class kvListBox;
class MeasurementWidget;
class QeCalibration;
class ProfileWidget;
class TargetSelectionByDeviceWidget;
class TheDeviceSelection;
class VerifyWidget;

namespace walk {

// A click on the row's first cell, or on the cell of that column.
void clickRow(kvListBox* list, int row);
void clickCell(kvListBox* list, int row, int column);
// The row whose first cell reads the text; -1 without one.
int rowNamed(const kvListBox* list, const QString& text);
QStringList rowNames(const kvListBox* list);

// The program every walk of the process drives.
class ProgramWalk : public ::testing::Test {
 public:
  // What the user did before the start: nothing unless a suite says.
  struct Start {
    // The configuration region the user set in the preferences file ("EU"
    // when empty, as the program has it without one).
    QString region;
    // The workflow the user quit the program in, as its place on the
    // navigation bar; the program reopens it. -1: the program was never used.
    int workflowLeft = -1;
    // The instruments the user attached in the simulator's settings file,
    // one "attach" line each; none: the default handheld.
    QStringList instruments;
    // Files the user keeps among the colour books of the library's "Decks"
    // folder, copied from the colour-book library's fixtures (books with
    // their side files).
    QStringList userBooks;
    // The simulated world's pace (walk::atWalkPace). The walks of `Walk`
    // click on while the handheld's user scans the row the page prepared:
    // at a tenth of its pace the user would scan a row of the chart a click
    // is about to clear (the page then says the wrong row was measured), so
    // that suite takes 0.3.
    double pace = kWalkPace;
  };
  // The pace of this process's start.
  static double pace();

  void SetUp() override;
  void TearDown() override;

  static VDTWindow* window();

  // ---- The main window
  // The workflow's button on the navigation bar.
  void clickWorkflow(const QString& caption);
  void clickNext();
  // Home; measurements that no file keeps, when asked about, are left.
  void clickHome();
  // A menu item by the captions the user reads, the menu bar's title first
  // ("Measurements", "Preconfigured Printable Charts", "Za Dav Charts").
  void chooseMenuItem(const QStringList& captions);

  // ---- Charts and measuring
  // The instrument family's picture on the chart page (0 the handheld, 1 the
  // scanning table, 2 the chart reader); then the named chart once it is
  // listed.
  void chooseChart(TargetSelectionByDeviceWidget* page, int kind, const QString& chart, int family = 0);
  // The same, then the chart printed with the page's Print button.
  void chooseAndPrint(TargetSelectionByDeviceWidget* page, int kind, const QString& chart, int family = 0);
  // A print starts: with no printer set up, the user is told that the chart
  // went to the virtual press and reads it; waitToldOfThePress waits for it.
  std::shared_ptr<const bool> expectVirtualPressNotice();
  void waitToldOfThePress(const std::shared_ptr<const bool>& told);
  // The instrument asks for its calibration the first time; the user
  // calibrates it and the simulated user scans every row by itself, until
  // the chart is measured and the workflow lets the user go on.
  void calibrateAndScan(MeasurementWidget* measuring, const std::function<bool()>& nextAllowed);
  // The handheld calibrated on the page's calibration view when it is not
  // calibrated yet (the page shows the view and asks for it).
  void calibrateWhenAsked(QeCalibration* calibration);
  // The same on a page with an instrument panel: its Calibrate button, then
  // the calibration view (unless the page shows the view by itself).
  void calibrateFromPanel(TheDeviceSelection* panel, QeCalibration* calibration);
  // Verify's first two steps: the chart chosen on Reference, printed from
  // the handheld's ready-made charts and measured; Next is then allowed.
  void printAndMeasureVerificationChart(VerifyWidget* page, const QString& chart);
  // The first of them: the chart chosen on Reference for the instrument
  // family (0 the handheld, 1 the scanning table), printed from the menu's
  // ready-made charts of that family ("Za Dav Charts") and Next to Measure.
  void printVerificationChartAndOpenMeasure(VerifyWidget* page, const QString& chart, int family = 0,
                                            const QString& readyMade = QStringLiteral("Za Dav Charts"));
  // The Measure step's Save... into the file, once the file is written.
  void saveMeasurements(MeasurementWidget* measuring, const QString& file);
  // What a Load... goes over: no reading; readings a file keeps (the user
  // confirms the warning that the file replaces them); readings no file
  // keeps (the user leaves them at the question about them).
  enum class LoadOver { Nothing, KeptReadings, UnkeptReadings };
  // The Measure step's Load... of the file.
  void loadMeasurements(MeasurementWidget* measuring, const QString& file, LoadOver over);
  // Every measured Lab value of the chart, page by page, row by row.
  static QVector<double> measuredValues(MeasurementWidget* measuring);
  // How many patches of two charts' measuredValues hold the same reading
  // to the last digit: a new print shares none with the one before.
  static int sharedReadings(const QVector<double>& one, const QVector<double>& other);
  // Profile's chart printed from its step once its Print is on, and the
  // Measure step opened by Next (`whenNextIsOn`: once the step allows it).
  void printFromTheChartStepAndOpenMeasure(TargetSelectionByDeviceWidget* charts, ProfileWidget* host,
                                           bool whenNextIsOn);
  // The chart keeps these values while the user waits that long of the
  // simulated world's time: nothing an instrument reads replaces them.
  void expectChartKeeps(MeasurementWidget* measuring, const QVector<double>& values, int worldMs);
  // The user stands by that long of the simulated world's time.
  static void standBy(int worldMs);

  // The bundle's press-chart, as a user runs it in a terminal: the chart of
  // "Coated Offset EU" from the handheld's ready-made charts laid on the
  // virtual press, the handheld's head on the patch ("A1").
  void layStandardChart(const QString& patch);

  // Ctrl+Q pressed as the user presses it, on the window that takes the
  // keys now, reaches the Quit item of the menu bar's File menu; the item is
  // kept from quitting, so the walks go on.
  void expectQuitShortcutReachesTheMenu();

  // ---- Dialogs
  // The next file dialog gets this file and is accepted.
  void answerFileDialog(const QString& file);
  // The next print dialog prints to this PDF file; the page set-up dialog
  // before it is accepted as it stands.
  void answerPrintDialog(const QString& pdfFile);
  // The next message box whose text holds the words is answered with the
  // button of that caption; any other box is recorded and rejected.
  void answerMessage(const QString& words, const QString& button);
  // The next dialog of that class is answered with a click on its control of
  // that object name.
  void answerDialog(const QString& className, const QString& control);
  // A row of one of the program's pop-up menus, chosen from the menu it
  // opens on a click.
  void choosePopupRow(QWidget* popup, const QString& row);
  // Texts of the message boxes nobody expected, since the walk began.
  QStringList unexpected() const;

  // A file in the walk's own folder under the private home.
  QString userFile(const QString& name) const;
  // The window as the user sees it now, kept as <walk>.png in the test's
  // output folder for a person to look at.
  void keepScreenshot(const QString& name = QString());
};

// The walks of the program as it starts without settings: the European
// configuration.
class Walk : public ProgramWalk {};

// The walks of the North American configuration, which the user chose in the
// preferences file before the program started.
class WalkNA : public ProgramWalk {};

// The walks of a program that the user quit in Compare the time before: it
// starts on Compare.
class WalkReopened : public ProgramWalk {};

// The walks of a program whose user attached the chart reader alone.
class ReaderWalk : public ProgramWalk {};

// The walks of a program whose user attached the chart reader and a
// handheld.
class ReaderAndHandheldWalk : public ProgramWalk {};

// The walks of a program whose user attached the scanning table alone.
class TableWalk : public ProgramWalk {};

// Starts the program as its main does, for the suites the command line runs,
// and runs them once its main window is shown; returns the exit code.
int runProgramWalks(int argc, char** argv);

} // namespace walk
