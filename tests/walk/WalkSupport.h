#pragma once
// What every walk does as a user does it, whichever program it walks: waits
// for what the screen shows, clicks and types into controls, answers the
// program's own dialogs through their widgets, and keeps a picture of the
// window for a person to look at.

#include <QByteArray>
#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFileDialog;
class QLineEdit;
class QWidget;

namespace walk {

// The test suites that the command line's filter runs, in their order: a
// walk's executable starts its program once, before the tests, as the suites
// that run need it.
std::vector<std::string> suitesThatRun();

// Runs the walks inside a program started through its own start, once it
// has shown its main window: `window` points at that window while they run,
// `afterWalks` runs before the program is asked to quit, `walks` names them
// in a failure's line. The start is `runStart(options)`, the program's own.
template <class Window, class Options, class RunStart>
int runWalksWhenShown(const char* walks, Window*& window, RunStart runStart,
                      const std::function<void()>& afterWalks = {}) {
  int result = 1;
  bool ran = false;
  Options options;
  options.whenShown = [&](Window& shown) {
    ran = true;
    window = &shown;
    result = RUN_ALL_TESTS();
    if (afterWalks)
      afterWalks();
    window = nullptr;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  const int exitCode = runStart(options);
  if (!ran) {
    std::fprintf(stderr, "%s: the program ended with %d before its main window was shown\n", walks, exitCode);
    return 1;
  }
  if (exitCode != 0) {
    std::fprintf(stderr, "%s: the program ended with %d\n", walks, exitCode);
    return result != 0 ? result : 1;
  }
  return result;
}

// The simulator's settings of a walk's start at the walks' pace: the
// simulated instruments answer, the simulated user scans and the reset
// trigger returns in that fraction of their real time (a tenth unless
// told), so that a walk takes every step it takes at a person's pace in less
// time. The program learns the pace from the instrument framework, and its
// pauses that wait on the screen or an instrument take the same fraction.
// The noise's seed is fixed, as a person may fix it, so that the readings
// are the same at every start. Every start a walk writes goes through this.
inline constexpr double kWalkPace = 0.1;
QByteArray atWalkPace(const QByteArray& simulatorSettings, double pace = kWalkPace);

// A span of the simulated world's time in the real milliseconds it takes at
// the pace: how long a walk stands by where nothing may happen (as long as
// three scans of a print take), so that it stands by as long at any pace.
int worldSpan(int worldMs, double pace = kWalkPace);

// This executable in a process of its own, in this home and on this
// display, with these arguments after its name; the variable names this
// home to it while it runs. Its exit code.
int startAgain(const char* executableName, const char* homeVariable, const std::vector<std::string>& arguments);

// The folder of the newest print on the virtual press; empty without one.
QString newestPrint();

// Waits for the condition while the program runs; false after the limit.
bool waitUntil(const std::function<bool()>& condition, int limitMs);

// What the program still has pending that could bring a box or change the
// screen: a modal window, a single-shot timer due within the horizon (the
// program's delays that show something are two seconds at most), a thread
// of its own running a job. Empty once there is none; each entry names it.
QStringList pendingWork(int horizonMs = 2500);
// Waits until the program has nothing pending (above) over a few turns of
// the event loop, so that what it posted is delivered; false after the
// limit, and the work still pending is told on the standard error.
bool waitUntilQuiet(int limitMs = 20000, int horizonMs = 2500);

// A left click on a visible control, at its centre unless told where.
void click(QWidget* control, QPoint at = {});
// A left click where the user clicks a control: a check or radio box on
// its indicator (a wide box takes no click at its centre, past its label),
// any other control at its centre.
void clickAsTheUser(QWidget* control);

// The files dragged from the file manager and let go over the control (its
// middle unless told where), as a user drops them: the drag enters the
// widget under the pointer and goes to the first of it and its parents that
// takes it; false when none took it, and nothing is dropped.
bool dropFiles(QWidget* control, const QStringList& files, QPoint at = {});

// The instrument calibrated as a user does it, when the page asks: nothing
// to do while `calibrated` says it is; otherwise waits for the calibrate
// control that `control` finds (null while the page does not offer it to
// click), clicks it and waits until `calibrated` says so. `describe` tells
// a failure's screen.
void calibrateWhenAsked(const std::function<bool()>& calibrated, const std::function<QWidget*()>& control,
                        const std::function<std::string()>& describe, int askedLimitMs = 20000,
                        int calibrationLimitMs = 60000);
// Replaces what the field holds by typing, as a user does.
void typeInto(QLineEdit* field, const QString& text);

// The modal windows of the program while a walk runs: each is answered with
// the first answer the walk gave that matches it, every other is recorded and
// closed, so that a walk never hangs on a window it did not expect.
namespace answers {

struct Answer {
  std::function<bool(QWidget* modal)> matches;
  std::function<void(QWidget* modal)> act;
  bool forMenu = false;  // a row of a pop-up's menu
  // The answer goes on after act returns, from the window's own loop (a
  // timer act starts, so that the menus it opens are answered): the window
  // is left open to it until it hides, not closed as unexpected.
  bool staysOpen = false;
  // The flag `message` hands out for this answer; `forget` finds it by it.
  std::shared_ptr<const bool> given;
};

// Begins a walk's answering with nothing expected and nothing recorded.
void begin();
// Ends it: whatever is left open goes, and the answers not given with it.
void end();
void expect(Answer answer);
// The next file dialog gets this file and is accepted. A walk that looks
// at the dialog while it is up does so in whileShown. With a title, only a
// dialog of that title gets it.
void fileDialog(const QString& file, std::function<void(QWidget* dialog)> whileShown = {},
                const QString& title = QString());
// The next file dialog for which `fileFor` names a file (from its title,
// name filters and mode) gets that file and is accepted; the dialogs it
// names none for are left to the answers after it. `given` is told the
// dialog's title and the file it got.
void fileDialogAsking(std::function<QString(const QFileDialog& dialog)> fileFor,
                      std::function<void(const QString& title, const QString& file)> given = {});
// The next page set-up is accepted as it stands and the next print dialog
// prints into this PDF file, as a user without a printer prints.
void printToPdf(const QString& pdfFile);
// The next print dialog is cancelled, as a user who changes their mind does;
// the flag turns true once it is. A walk that looks at the dialog while it
// is up does so in whileShown.
std::shared_ptr<const bool> cancelPrintDialog(std::function<void(QWidget* dialog)> whileShown = {});
// The next message box whose text holds the words is answered with the
// button of that caption; the flag turns true once it is. A walk that looks
// at what the program shows while the box is up does so in whileShown.
std::shared_ptr<const bool> message(const QString& words, const QString& button,
                                    std::function<void(QWidget* box)> whileShown = {});
// The next message box whose text holds the words is dismissed with none of
// its buttons: Escape pressed on it, or the window manager's close request
// on its window; the flag turns true once it is.
enum class Dismissal { Escape, Close };
std::shared_ptr<const bool> dismissMessage(const QString& words, Dismissal how,
                                           std::function<void(QWidget* box)> whileShown = {});
// The next message box or dialog, whatever it says, is cancelled as a user
// who changes their mind does: a box by its escape button (Escape), a
// dialog by its reject (Cancel). Its text, or its class and title, goes to
// `seen`. Answers given before it come first.
void cancelNext(const std::shared_ptr<QStringList>& seen);
// The next dialog of that class is answered with a click on its control of
// that object name.
void dialog(const QString& className, const QString& control);
// The answers still expected are given up: their windows never came.
void forgetExpected();
// The one answer `message` handed out that flag for is given up.
void forget(const std::shared_ptr<const bool>& given);
// Texts of the windows nobody expected, since the walk began.
QStringList unexpected();

} // namespace answers

// The caption as the user reads it, without the shortcut marks.
QString plain(QString caption);

// The window the user sees now (the active one, else the fallback) saved as
// <name>.png in the folder; the name of the running test when none is given.
void keepScreenshot(const QString& folder, QWidget* fallback, const QString& name = QString());
// The screen as the user sees it: every shown window at its place, the
// active one on top, saved as <name>.png in the folder (where a dialog
// stands over the window it was opened from).
void keepScreenPicture(const QString& folder, const QString& name);

} // namespace walk
