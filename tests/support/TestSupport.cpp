#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

namespace vdt::test {
namespace {
std::unique_ptr<QTemporaryDir>& homeDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

void setEnv(const char* name, const QString& value) {
  ::setenv(name, QFile::encodeName(value).constData(), 1);
}

// A home another process of the same test made, used as it stands.
QString& adoptedHome() {
  static QString path;
  return path;
}

void setHomeEnvironment(const QString& home) {
  const struct { const char* var; const char* sub; } folders[] = {
      {"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"},
      {"XDG_STATE_HOME", ".local/state"}, {"XDG_CACHE_HOME", ".cache"},
      {"XDG_RUNTIME_DIR", "run"}, {"XDG_DOCUMENTS_DIR", "Documents"}};
  setEnv("HOME", home);
  for (const auto& f : folders) {
    const QString path = home + QLatin1Char('/') + QLatin1String(f.sub);
    QDir().mkpath(path);
    setEnv(f.var, path);
  }
  QFile::setPermissions(home + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Qt reads the documents folder from user-dirs.dirs, not the environment.
  writeFile(home + QStringLiteral("/.config/user-dirs.dirs"),
            QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"));
  ::unsetenv("TMPDIR");
}

void makeHome() {
  homeDir() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vdt-test-XXXXXX"));
  if (!homeDir()->isValid())
    throw std::runtime_error("cannot create a private test home");
  setHomeEnvironment(homeDir()->path());
}
} // namespace

void isolateHome() {
  if (homeDir() || !adoptedHome().isEmpty())
    return;
  // A child process started with kParentHome set goes on in its parent's
  // home: the parent set HOME and the XDG folders to it, and the child
  // inherits them.
  if (const QString parent = QFile::decodeName(qgetenv(kParentHome)); !parent.isEmpty() && QFileInfo(parent).isDir()) {
    adoptedHome() = parent;
    return;
  }
  makeHome();
}

void adoptHome(const QString& path) {
  if (!QFileInfo(path).isDir())
    throw std::runtime_error("no test home to adopt at " + path.toStdString());
  adoptedHome() = QDir(path).absolutePath();
  setHomeEnvironment(adoptedHome());
}

void renewHome() {
  static std::vector<std::unique_ptr<QTemporaryDir>> earlier;
  if (homeDir())
    earlier.push_back(std::move(homeDir()));
  makeHome();
  // QSettings finds its user folder once per process; the environment alone
  // would leave it in the first test's home.
  const QString config = homeDir()->path() + QStringLiteral("/.config");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

QString homeFolder() {
  isolateHome();
  return homeDir() ? homeDir()->path() : adoptedHome();
}

QString makeTempFolder(const QString& hint) {
  const QString path = homeFolder() + QStringLiteral("/tmp/") + hint + QLatin1Char('-') +
                       QUuid::createUuid().toString(QUuid::Id128);
  if (!QDir().mkpath(path))
    throw std::runtime_error("cannot create a temporary test folder");
  return path;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  return f.readAll();
}

QStringList desktopEntryCommand(const QString& entryFile) {
  QString exec;
  bool found = false;
  for (const QString& line : QString::fromUtf8(readFile(entryFile)).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Exec="))) {
      exec = line.mid(5);
      found = true;
      break;
    }
  if (!found)
    return {};
  // The string escapes of every value; any other backslash pair is invalid.
  QString value;
  for (int i = 0; i < exec.size(); ++i) {
    if (exec[i] != QLatin1Char('\\')) {
      value += exec[i];
      continue;
    }
    if (++i == exec.size())
      return {};
    switch (exec[i].unicode()) {
      case 's': value += QLatin1Char(' '); break;
      case 'n': value += QLatin1Char('\n'); break;
      case 't': value += QLatin1Char('\t'); break;
      case 'r': value += QLatin1Char('\r'); break;
      case '\\': value += QLatin1Char('\\'); break;
      default: return {};
    }
  }
  // The quoting of Exec: arguments apart by spaces, a quoted one with '"',
  // '`', '$' and '\' behind a backslash; "%%" is a percent sign, and the
  // other field codes stand for no file here.
  QStringList arguments;
  QString current;
  bool inArgument = false, quoted = false;
  for (int i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (quoted) {
      if (c == QLatin1Char('"')) {
        quoted = false;
      } else if (c == QLatin1Char('\\')) {
        if (++i == value.size() || !QStringLiteral("\"`$\\").contains(value[i]))
          return {};
        current += value[i];
      } else if (c == QLatin1Char('%') && i + 1 < value.size() && value[i + 1] == QLatin1Char('%')) {
        current += value[++i];
      } else {
        current += c;
      }
    } else if (c == QLatin1Char(' ')) {
      if (inArgument)
        arguments << current;
      current.clear();
      inArgument = false;
    } else if (c == QLatin1Char('"')) {
      quoted = inArgument = true;
    } else if (c == QLatin1Char('%') && i + 1 < value.size()) {
      if (value[++i] == QLatin1Char('%')) {
        current += c;
        inArgument = true;
      }
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (quoted)
    return {};
  if (inArgument)
    arguments << current;
  return arguments;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
  // A buffered write fails only when it reaches the disk.
  f.close();
  if (f.error() != QFileDevice::NoError)
    throw std::runtime_error("cannot write " + path.toStdString() + ": " + f.errorString().toStdString());
}

QString sharedDataPath(const QString& relative) {
  return QStringLiteral(VDT_DATA_DIR "/") + relative;
}

std::vector<std::array<double, 4>> inkGrid(int step, int totalInk) {
  std::vector<std::array<double, 4>> grid;
  for (int c = 0; c <= 100; c += step)
    for (int m = 0; m <= 100; m += step)
      for (int y = 0; y <= 100; y += step)
        for (int k = 0; k <= 100; k += step)
          if (c + m + y + k <= totalInk)
            grid.push_back({double(c), double(m), double(y), double(k)});
  return grid;
}

bool runEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Between looks the thread sleeps until an event comes, so a page that
  // waits on its own timers costs nothing meanwhile (a loop that only
  // processed what was pending spun a core for the whole wait). The tick
  // bounds that sleep for a condition that another thread (a build, the
  // simulated instruments) changes without posting an event.
  QTimer tick;
  tick.start(5);
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

QDate dayOfStep(const std::function<void()>& step) {
  for (;;) {
    const QDate before = QDate::currentDate();
    step();
    if (QDate::currentDate() == before)
      return before;
  }
}

namespace {

long long threadCpuNs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

void ThreadCpuTimer::start() { startNs_ = threadCpuNs(); }

long long ThreadCpuTimer::elapsed() const { return (threadCpuNs() - startNs_) / 1000000LL; }

namespace {

long long threadVoluntarySwitches() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

}  // namespace

void ThreadBlockCounter::start() { start_ = threadVoluntarySwitches(); }

long long ThreadBlockCounter::count() const { return threadVoluntarySwitches() - start_; }

bool passesInFreshProcess(const QString& testName, const std::vector<std::pair<QString, QString>>& environment,
                          int timeoutMs) {
  QProcess child;
  QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : environment)
    variables.insert(name, value);
  child.setProcessEnvironment(variables);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=") + testName, QStringLiteral("--gtest_also_run_disabled_tests")});
  if (!child.waitForFinished(timeoutMs)) {
    // Said here: a child waiting on something (a box nobody answers) would
    // otherwise just end with the parent's failure.
    std::fprintf(stderr, "%s did not finish within %d ms and was stopped\n", qPrintable(testName), timeoutMs);
    child.kill();
    child.waitForFinished(5000);
    return false;
  }
  return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

PrivateTemporaryFolder::PrivateTemporaryFolder()
    : path_(makeTempFolder(QStringLiteral("private-tmp"))), previous_(qgetenv("TMPDIR")) {
  qputenv("TMPDIR", QFile::encodeName(path_));
}

PrivateTemporaryFolder::~PrivateTemporaryFolder() {
  if (previous_.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", previous_);
}

QStringList PrivateTemporaryFolder::entries() const {
  return QDir(path_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QStringList PrivateTemporaryFolder::files() const {
  QStringList found;
  QDirIterator it(path_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(path_).relativeFilePath(it.next());
  return found;
}

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  previousCurrent_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = previousCurrent_;
  setrlimit(RLIMIT_FSIZE, &limit);
  if (previousHandler_ != SIG_ERR)
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace vdt::test
