#pragma once
// Running a scanning-table page against the simulated tables: the simulated
// user teaches the three corners with the table's head and its button, the
// page's questions are answered as scripted, and the framework is pumped
// until the page waits for the user again.

#include "instruments/tests/InstrumentsTestSupport.h"
#include "ExportedFunctions.h"

#include "measurement/MeasurementViewBase.h"
#include "settings/MessagePresenter.h"
#include "core/TestChartInfo.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace tablerun {

inline void pump() { instrtest::runUntilIdle(); }

// Moves the simulated head over the patch centre and presses the button,
// leaving the answer to come.
inline void pressAtPatch(const char* device, int64_t row, int64_t column) {
  double x = 0, y = 0;
  instrtest::kvCall(VDT_FN(KvSimulatorTablePatchPosition), row, column, &x, &y);
  instrtest::kvCall(VDT_FN(KvSimulatorMoveTableHead), x, y);
  instrtest::kvCall(VDT_FN(KvSimulatorPressButton), device, "measure");
}

// Moves the simulated head over the patch centre and presses the button.
inline void teachPatch(const char* device, int64_t row, int64_t column) {
  pressAtPatch(device, row, column);
  pump();
}

// The simulated clock moved on in small steps, the page's events delivered,
// until the condition holds or a minute of the table's time has gone: for
// what the user does while the table is at work (a row takes about a
// second).
inline bool runTableUntil(const std::function<bool()>& condition) {
  for (int step = 0; step < 6000 && !condition(); ++step) {
    instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 10);
    QCoreApplication::processEvents();
  }
  return condition();
}

// The three corners of the page on the table: top left, bottom left,
// bottom right.
inline void teachCorners(const char* device, int rows, int columns) {
  teachPatch(device, 0, 0);
  teachPatch(device, rows - 1, 0);
  teachPatch(device, rows - 1, columns - 1);
}

// Answers every question of the page from the list (OK when it runs out)
// and keeps what was asked.
struct ScriptedAnswers {
  ScriptedAnswers() {
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      asked << title + QStringLiteral("|") + text;
      if (onAsk) onAsk(title + QStringLiteral("|") + text);
      return answers.isEmpty() ? true : answers.takeFirst();
    });
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      shown << title + QStringLiteral("|") + text;
    });
  }
  ~ScriptedAnswers() {
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter({});
  }
  QStringList asked;
  QStringList shown;
  QList<bool> answers;
  // Runs while a question is open, before it is answered.
  std::function<void(const QString&)> onAsk;
  int count(const QString& start) const {
    int n = 0;
    for (const QString& question : asked) n += question.startsWith(start) ? 1 : 0;
    return n;
  }
};

// The next row the table reads shows these patches instead of the print.
inline void scriptNextRow(const char* device, const std::vector<double>& cmyk) {
  instrtest::kvCall(VDT_FN(KvSimulatorScriptNextPatches), device,
                    int64_t(cmyk.size() / 4), cmyk.data());
}

// One page measured on the table as the user does it: Measure, then the
// corners once the page asks for the first of them.
inline void measurePage(MeasurementViewBase& view, const char* device, int rows, int columns) {
  view.form().measureButton->click();
  pump();
  teachCorners(device, rows, columns);
  pump();
}

} // namespace tablerun
