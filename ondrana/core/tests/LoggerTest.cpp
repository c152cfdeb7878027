/*
 * Writes through Logger and the log helpers, then reads the files back from the log folder.
 * Logger::instance keeps one logger per name and folder: the first request starts an empty file
 * and moves the old one aside, and later requests return the same object. Tests that prepare files
 * or count lines therefore need a name not yet requested under the current log folder. Some tests
 * redirect that folder through XDG_STATE_HOME, which must be set before the request.
 */
#include "core/CoreHooks.h"
#include "core/LogMessageObserver.h"
#include "core/Logger.h"
#include "core/tests/LogTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using coretest::logFolder;
using coretest::logLines;

namespace {
// Captures the level and the text. The stamp is matched by its shape alone, and two spaces
// separate stamp, level and text.
const QRegularExpression stampedLine(
    QStringLiteral("^\\[\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\]  (ERROR|INFO)  (.*)$"));

// Drops the stamp, which differs from run to run, and joins the rest as "INFO|text". A line
// without a proper stamp gives a marker that equals no expected body, so the comparison fails.
QString bodyOf(const QString& line) {
  const auto match = stampedLine.match(line);
  return match.hasMatch() ? match.captured(1) + QLatin1Char('|') + match.captured(2) : QStringLiteral("<unstamped>");
}
} // namespace

TEST(Logger, ErrorAndInfoLinesCarryStampLevelAndText) {
  Logger* log = Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt"));
  log->error(QStringLiteral("/work/src/Sample:42"), QStringLiteral("No device"));
  log->info(QStringLiteral("Display found"));
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  ASSERT_EQ(lines.size(), 2);
  // Only the part of the location after the last slash is logged: "/work/src/Sample:42" becomes
  // "Sample:42".
  EXPECT_EQ(bodyOf(lines[0]), QStringLiteral("ERROR|Sample:42 : No device"));
  EXPECT_EQ(bodyOf(lines[1]), QStringLiteral("INFO|Display found"));
}

TEST(Logger, StampIsTheLocalTimeToTheMillisecond) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The clock is read before and after the call, so the stamp can be checked against two bounds
    // instead of a guessed duration.
    const QDateTime before = QDateTime::currentDateTime();
    const QString stamp = Logger::timeStamp();
    const QDateTime after = QDateTime::currentDateTime();
    // One bracket, 23 characters of date and time, one bracket and two spaces: 1 + 23 + 1 + 2 =
    // 27.
    ASSERT_EQ(stamp.size(), 27);
    ASSERT_TRUE(stamp.startsWith(QLatin1Char('[')) && stamp.endsWith(QLatin1String("]  ")));
    const QDateTime read = QDateTime::fromString(stamp.mid(1, 23), QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz"));
    ASSERT_TRUE(read.isValid()) << stamp.toStdString();
    EXPECT_GE(read.msecsTo(after), 0);
    // Within the call, however long the host held it: no fixed bound.
    EXPECT_LE(before.msecsTo(read), before.msecsTo(after));
    EXPECT_GE(before.msecsTo(read), 0) << stamp.toStdString();
  }
}

TEST(Logger, TextEdgeCases) {
  struct Case {
    const char* location;
    const char* text;
    bool error;
    const char* expected;  // the line after the stamp
  };
  // A location ending in a slash leaves nothing in front of the colon, and an empty text still
  // gives a line. "%1" must come through unchanged, so the text can't be used as a format pattern.
  const Case cases[] = {
      {"", "", false, "INFO  "},
      {"/a/b.cpp:1", "", true, "ERROR  b.cpp:1 : "},
      {"NoSlash:7", "t", true, "ERROR  NoSlash:7 : t"},
      {"/ends/in/", "t", true, "ERROR   : t"},
      {"", "keeps %1 as is", false, "INFO  keeps %1 as is"},
  };
  Logger* log = Logger::instance(QStringLiteral("Edge.txt"));
  for (const Case& c : cases) {
    if (c.error)
      log->error(QString::fromUtf8(c.location), QString::fromUtf8(c.text));
    else
      log->info(QString::fromUtf8(c.text));
  }
  const QStringList lines = logLines(QStringLiteral("Edge.txt"));
  ASSERT_EQ(lines.size(), int(std::size(cases)));
  // Cuts off the 27 characters of the stamp, which leaves the level, two spaces and the text.
  for (int i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].mid(27), QString::fromUtf8(cases[i].expected)) << i;
}

TEST(Logger, FirstRequestEmptiesTheFileLaterOnesDoNot) {
  vdt::desktop::ensureFolder(logFolder());
  // Must be written before the first request, since that is the moment the old content is cleared
  // away.
  vdt::test::writeFile(logFolder() + QStringLiteral("Verdanto DisplayLogger.txt"), "old run\n");
  initLogging();
  EXPECT_TRUE(logLines(QStringLiteral("Verdanto DisplayLogger.txt")).isEmpty());
  logInfo(QStringLiteral("one"));
  Logger* again = Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt"));
  again->info(QStringLiteral("two"));
  // A repeated start of logging must not empty the file, so both lines are still there.
  initLogging();
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayLogger.txt"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(bodyOf(lines[1]), QStringLiteral("INFO|two"));
}

// A run that ended badly is read after the next start: its file is kept
// beside the new one, in place of the run's before it.
TEST(Logger, TheLastRunsFileIsKeptBesideTheNewOne) {
  vdt::desktop::ensureFolder(logFolder());
  vdt::test::writeFile(logFolder() + QStringLiteral("Verdanto DisplayDisplayLogger.txt"), "last run\n");
  vdt::test::writeFile(logFolder() + QStringLiteral("Verdanto DisplayDisplayLogger.previous.txt"), "run before\n");
  // The first request for this file in the run, which makes the move happen: "last run" goes to
  // the previous name and the new file starts with this line only.
  logDisplayInfo(QStringLiteral("this run"));
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(bodyOf(lines[0]), QStringLiteral("INFO|this run"));
  EXPECT_EQ(logLines(QStringLiteral("Verdanto DisplayDisplayLogger.previous.txt")), QStringList{"last run"});
  // Asked again in the same run, nothing is moved.
  Logger::instance(QStringLiteral("Verdanto DisplayDisplayLogger.txt"))->info(QStringLiteral("again"));
  EXPECT_EQ(logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt")).size(), 2);
  EXPECT_EQ(logLines(QStringLiteral("Verdanto DisplayDisplayLogger.previous.txt")), QStringList{"last run"});
  // The mark goes in front of the extension, or at the end of a name without one. A higher run
  // number is added after a hyphen.
  EXPECT_EQ(Logger::previousRunFileName(QStringLiteral("Logger.txt")), QStringLiteral("Logger.previous.txt"));
  EXPECT_EQ(Logger::previousRunFileName(QStringLiteral("Log")), QStringLiteral("Log.previous"));
  EXPECT_EQ(Logger::previousRunFileName(QStringLiteral("Logger.txt"), 3), QStringLiteral("Logger.previous-3.txt"));
}

// Several runs before this one keep their files, the newest first; the
// oldest beyond them goes.
TEST(Logger, AFewEarlierRunsAreKeptTheOldestDropped) {
  const QString name = QStringLiteral("Verdanto DisplayDisplayLogger.txt");
  // Run 1 is the most recent earlier run; higher numbers are older.
  const auto earlier = [&](int run) { return Logger::previousRunFileName(name, run); };
  vdt::desktop::ensureFolder(logFolder());
  vdt::test::writeFile(logFolder() + name, "last run\n");
  // Fills every slot, so that moving the files up by one has to push the oldest out.
  for (int run = 1; run <= Logger::kEarlierRunsKept; ++run)
    vdt::test::writeFile(logFolder() + earlier(run), QStringLiteral("earlier %1\n").arg(run).toUtf8());
  logDisplayInfo(QStringLiteral("this run"));
  EXPECT_EQ(logLines(earlier(1)), QStringList{"last run"});
  // What was in slot run - 1 has moved to slot run: slot 2 now reads "earlier 1".
  for (int run = 2; run <= Logger::kEarlierRunsKept; ++run)
    EXPECT_EQ(logLines(earlier(run)), QStringList{QStringLiteral("earlier %1").arg(run - 1)});
  // No extra slot may appear past the limit, otherwise the files would pile up from run to run.
  EXPECT_FALSE(QFileInfo::exists(logFolder() + earlier(Logger::kEarlierRunsKept + 1)));
}

TEST(Logger, ANameFollowsTheLogFolderOfTheMoment) {
  const QString first = vdt::test::makeTempFolder(QStringLiteral("state"));
  const QString second = vdt::test::makeTempFolder(QStringLiteral("state"));
  ::setenv("XDG_STATE_HOME", first.toUtf8().constData(), 1);
  // The folder is looked up at the time of the request, so the variable is set just before it.
  Logger* before = Logger::instance(QStringLiteral("Moves.txt"));
  before->info(QStringLiteral("first home"));
  ::setenv("XDG_STATE_HOME", second.toUtf8().constData(), 1);
  Logger* after = Logger::instance(QStringLiteral("Moves.txt"));
  after->info(QStringLiteral("second home"));
  EXPECT_NE(before, after);
  // Both paths are cleaned first, so a doubled slash or similar difference in spelling doesn't
  // count.
  EXPECT_EQ(QDir::cleanPath(after->filePath()), QDir::cleanPath(logFolder() + QStringLiteral("Moves.txt")));
  const QStringList lines = logLines(QStringLiteral("Moves.txt"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(bodyOf(lines[0]), QStringLiteral("INFO|second home"));
  const QString firstFile = first + QStringLiteral("/Verdanto Display/Moves.txt");
  // One line break means that the second message didn't also go into the first file.
  ASSERT_EQ(vdt::test::readFile(firstFile).count('\n'), 1);
  EXPECT_TRUE(vdt::test::readFile(firstFile).endsWith("INFO  first home\n"));
  // The first folder's logger is still the one of its file.
  ::setenv("XDG_STATE_HOME", first.toUtf8().constData(), 1);
  // Going back to the first folder finds the same object, so a pointer obtained earlier still
  // belongs to its file after the folder changes.
  EXPECT_EQ(Logger::instance(QStringLiteral("Moves.txt")), before);
}

TEST(Logger, NamesAreCaseSensitive) {
  Logger* a = Logger::instance(QStringLiteral("Case.txt"));
  Logger* b = Logger::instance(QStringLiteral("case.txt"));
  // Only the objects are compared, so the result doesn't depend on whether the file system tells
  // the two names apart.
  EXPECT_NE(a, b);
  EXPECT_EQ(a, Logger::instance(QStringLiteral("Case.txt")));
}

TEST(Logger, DebugWritesNothing) {
  Logger* log = Logger::instance(QStringLiteral("Debug.txt"));
  log->debug(QStringLiteral("/x.cpp:1"), QStringLiteral("hidden"));
  EXPECT_TRUE(logLines(QStringLiteral("Debug.txt")).isEmpty());
}

TEST(Logger, HelpersWriteIntoTheirFiles) {
  logError(QStringLiteral("/src/A.cpp:3"), QStringLiteral("general"));
  // The bytes C2 B0 are the UTF-8 form of the degree sign, which must be read back as the single
  // character U+00B0.
  logDisplayInfo("display \xC2\xB0");
  logDisplayError(QStringLiteral("/src/B.cpp:4"), QStringLiteral("display error"));
  logMeasurementError(QStringLiteral("/src/C.cpp:5"), QStringLiteral("measuring"));
  // value(0) yields an empty string when the file has no lines, so a missing entry fails the
  // comparison instead of stopping the program.
  EXPECT_EQ(bodyOf(logLines(QStringLiteral("Verdanto DisplayLogger.txt")).value(0)),
            QStringLiteral("ERROR|A.cpp:3 : general"));
  const QStringList display = logLines(QStringLiteral("Verdanto DisplayDisplayLogger.txt"));
  // Information and error lines of the display helpers share one file, in the order of the calls.
  ASSERT_EQ(display.size(), 2);
  EXPECT_EQ(bodyOf(display[0]), QStringLiteral("INFO|display \u00B0"));
  EXPECT_EQ(bodyOf(display[1]), QStringLiteral("ERROR|B.cpp:4 : display error"));
  EXPECT_EQ(bodyOf(logLines(QStringLiteral("Verdanto DisplayMeasurementLogger.txt")).value(0)),
            QStringLiteral("ERROR|C.cpp:5 : measuring"));
}

TEST(Logger, EightThreadsWriteWholeLines) {
  Logger* log = Logger::instance(QStringLiteral("Threads.txt"));
  constexpr int threads = 8;
  constexpr int perThread = 1000;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([t] {
      // Each thread also looks the logger up, as worker threads do.
      Logger* own = Logger::instance(QStringLiteral("Threads.txt"));
      // The 40 closing letters make a cut or mixed line visible to the pattern below.
      for (int i = 0; i < perThread; ++i)
        own->info(QStringLiteral("thread %1 line %2 ").arg(t).arg(i) + QString(40, QLatin1Char('x')));
    });
  // The file may be read only after all workers have finished; a thread still running would also
  // end the program when its object is destroyed.
  for (auto& w : workers)
    w.join();
  const QStringList lines = logLines(QStringLiteral("Threads.txt"));
  // 8 * 1000 = 8000 lines, so none is lost or split.
  ASSERT_EQ(lines.size(), threads * perThread);
  // Holds the line number expected next from each thread. Lines of different threads may
  // interleave freely, but within one thread they must count up from 0.
  std::vector<int> next(threads, 0);
  const QRegularExpression body(QStringLiteral("^INFO\\|thread (\\d) line (\\d+) x{40}$"));
  for (const QString& line : lines) {
    const auto m = body.match(bodyOf(line));
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    const int t = m.captured(1).toInt();
    EXPECT_EQ(m.captured(2).toInt(), next[t]++);  // each thread's lines in order
  }
  (void)log;
}

namespace {
// A Qt message handler is a plain function without user data, so it finds its list through this
// pointer. While it is null, nothing is collected.
QStringList* capturedWarnings = nullptr;
// Messages of other kinds are dropped, so they can't disturb the count of warnings.
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg && capturedWarnings)
    *capturedWarnings << text;
}
} // namespace

// Below the widgets, with no one filling the warning hook, the warning that a
// log folder cannot be made goes to the debug output, once per name.
TEST(Logger, AnUnmakeableFolderWarnsInTheDebugOutputWhileTheHookIsUnset) {
  // With the hook set, the warning would not be expected in the debug output that this test
  // captures.
  ASSERT_FALSE(CoreHooks::warnOverActiveWindow);
  const QString plain = vdt::test::makeTempFolder() + QStringLiteral("/Logs");
  // A plain file takes the place of the state folder, so the log folder below it can't be created.
  vdt::test::writeFile(plain, "not a folder");
  ::setenv("XDG_STATE_HOME", plain.toUtf8().constData(), 1);
  QStringList warnings;
  capturedWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
  Logger* a = Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt"));
  // A logger whose file couldn't be opened still accepts messages and writes nothing.
  a->info(QStringLiteral("goes nowhere"));
  // The second request finds the same logger and must not warn again, hence exactly one warning
  // below.
  EXPECT_EQ(Logger::instance(QStringLiteral("Verdanto DisplayLogger.txt")), a);
  // The old handler is restored and the pointer cleared before the assertion, which can leave the
  // function early; otherwise the handler could write into a list that no longer exists.
  qInstallMessageHandler(previous);
  capturedWarnings = nullptr;
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_EQ(warnings[0], QStringLiteral("Verdanto : Verdanto Display Failed to create logger at ") + logFolder());
  EXPECT_TRUE(a->filePath().isEmpty());
}

TEST(LogMessageObserver, ForwardsMessagesAsInformationLines) {
  Logger* log = Logger::instance(QStringLiteral("Verdanto DisplayQualityLogger.txt"));
  LogMessageObserver observer(log);
  ILogMessageObserver& asToolkitSees = observer;
  // The word ERROR in the text doesn't change the level: the line is written as INFO. The three
  // bytes are the UTF-8 form of U+2206.
  asToolkitSees.update("ERROR Sample.cpp : bad \xE2\x88\x86");
  // A status call adds no line, as the count below shows.
  asToolkitSees.status(3);
  // An observer without a logger must accept a message and drop it.
  LogMessageObserver detached(nullptr);
  detached.update("dropped");
  const QStringList lines = logLines(QStringLiteral("Verdanto DisplayQualityLogger.txt"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(bodyOf(lines[0]), QStringLiteral("INFO|ERROR Sample.cpp : bad \u2206"));
}
