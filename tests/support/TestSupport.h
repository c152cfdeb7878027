#pragma once
// Small helpers for tests: a private home folder for the whole test process,
// temporary folders and whole-file reads and writes.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vdt::test {

// Points HOME and every XDG folder at a fresh folder of this process, so that
// no test reads or writes the user's files. Called by the test mains before
// anything else runs. A test's child process started with kParentHome set
// to its parent's home (a program started again by a walk) goes on there.
void isolateHome();
inline constexpr const char* kParentHome = "VDT_TEST_PARENT_HOME";

// Gives the process a fresh private home (HOME, the XDG folders and the
// settings' folder) for its next test: CTest runs a suite's tests in one
// process, and what one test leaves in its home must not reach the next. The
// homes of earlier tests stay until the process ends, since objects of a test
// may still hold their paths.
void renewHome();
// Uses the home folder another process of the same test made (a walk that
// runs part of itself in a process of its own, or a later start of the
// program that walk quit), with HOME and the XDG folders pointed at it as
// isolateHome points them; that process keeps it while this one runs and
// removes it.
void adoptHome(const QString& path);

// The private home folder made by isolateHome() or renewHome(), or the one
// adoptHome() took.
QString homeFolder();

// A fresh, empty folder under the private home; removed with the home.
QString makeTempFolder(const QString& hint = QStringLiteral("tmp"));

QByteArray readFile(const QString& path);
// Throws std::runtime_error when the file is not written whole, closing
// included.
void writeFile(const QString& path, const QByteArray& bytes);

// The program and arguments an autostart entry's Exec line starts, read as a
// desktop session reads it: the string escapes undone first, then the
// quoting. Empty when the file has no Exec line or a quote is left open.
QStringList desktopEntryCommand(const QString& entryFile);

// A file of the repository's reference data in data/ (CIE tables, the
// CIEDE2000 test pairs), e.g. "colorimetry/illuminants_5nm.csv".
QString sharedDataPath(const QString& relative);

// CMYK (per cent) on a grid of `step` per cent along every ink (C slowest),
// within a total ink of `totalInk` per cent: where a printer profile is
// checked away from the patches it was made from.
std::vector<std::array<double, 4>> inkGrid(int step, int totalInk);

// Runs the event loop until `done` answers true or `timeoutMs` have passed;
// events are processed once more after the deadline, so a timer that came
// due while the process was not scheduled still fires. True when done.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// The local day a step ran on, for a test that compares a date the program
// read from the clock (a dated name, today's date in a field) with today's:
// the step is run again until it begins and ends on the same day, so the
// comparison holds at any hour, midnight included. The step must be one
// that can be repeated and that reads the clock anew each time.
QDate dayOfStep(const std::function<void()>& step);

// The CPU time the calling thread has spent since start(), in milliseconds:
// a bound on the work a step does ("refused within a second") that holds
// however loaded the machine is, where the wall clock also counts the time
// the thread waited for a core.
class ThreadCpuTimer {
 public:
  ThreadCpuTimer() { start(); }
  void start();
  long long elapsed() const;

 private:
  long long startNs_ = 0;
};

// How often the calling thread has blocked since start() (slept, or waited
// for a lock or a read): the kernel's count of its voluntary context
// switches. A step that must not sleep shows that whatever the pace: a host
// that stalls the thread takes the core from it, which is counted apart.
class ThreadBlockCounter {
 public:
  ThreadBlockCounter() { start(); }
  void start();
  long long count() const;

 private:
  long long start_ = 0;
};

// Runs one test of this test program in a fresh process (a disabled test is
// run too), with the given variables added to its environment; its output
// goes to this process's. True when it ran and passed.
bool passesInFreshProcess(const QString& testName, const std::vector<std::pair<QString, QString>>& environment,
                          int timeoutMs = 120000);

// While it lives, TMPDIR (and so QDir::tempPath()) is a fresh folder of its
// own: a test that checks what is left in the temporary folder then sees
// only its own files, not those of tests running beside it.
class PrivateTemporaryFolder {
 public:
  PrivateTemporaryFolder();
  ~PrivateTemporaryFolder();
  PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
  PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;
  const QString& path() const { return path_; }
  // The names of everything in the folder.
  QStringList entries() const;
  // The files anywhere below the folder, by their paths inside it.
  QStringList files() const;

 private:
  QString path_;
  QByteArray previous_;
};

// While it lives, no file of this process may grow past `bytes`: every write
// beyond fails as on a full disk, also for root (the signal such a write
// raises is ignored meanwhile, its handler given back after).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long previousCurrent_ = 0;
  void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace vdt::test
