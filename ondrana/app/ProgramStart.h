#pragma once
// The profiling program's start and end: one instance per user, the
// translators, the splash screen, the style, the process-wide services and
// shared display records in a fixed order, the update check, the main frame
// and the event loop; then the teardown, the main frame first.
//
// Exit codes: 0 after a normal end and when another instance already runs;
// -1 when the style sheet cannot be opened (nothing else is made then); 2
// when an exception reaches the start once the services are being made, or
// escapes an event handler while the program runs (the program's own
// Exception also leaves one ERROR line in the program log).

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class MainFrame;
class QTranslator;

struct StartOptions {
  // The program-wide style sheet, read as Latin-1 up to the first NUL.
  QString styleSheetPath = QStringLiteral(":/stylesheet.qss");
  // The bundle's resources folder; empty: WorkspaceUtilities::resourcesPath().
  QString resourcesFolder;
  // Names the one-instance lock; empty: made from the executable's name.
  QString instanceKey;
  // Runs once the main frame is shown, right before the event loop.
  std::function<void(MainFrame& frame)> whenShown;
};

// Runs the program with the application's arguments; returns the exit code.
int runProgram(int argc, char** argv, const StartOptions& options = StartOptions());

// The three translation files of a locale, in loading order: the program's
// ("Verdanto_" + locale in the suite edition), Qt's and Qt Base's.
QStringList translationFileNames(const QString& locale);

// Loads the three translators from the folder, each with Qt's name fallback
// ("de_DE", then "de"); every file that cannot be loaded writes its error
// line to the program log. All three are installed, loaded or not, in order.
std::array<std::unique_ptr<QTranslator>, 3> installTranslators(const QString& folder, const QString& locale);
