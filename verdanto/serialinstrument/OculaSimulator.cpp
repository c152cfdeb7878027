/*
 * Plays the instrument's side of the serial line on the master end of a pseudo-terminal. start
 * opens the terminal and a wake pipe and launches one thread; run cuts the incoming bytes into
 * commands, handle records each and chooses the answer, and send writes it with the disturbances
 * that are switched on. The simple switches are atomics, while strings, lists, the patch and the
 * refused codes are guarded by mutex_. The settings functions at the end only pass a port name
 * through an INI file.
 */
#include "OculaSimulator.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
qint32 baudOf(speed_t s) {
  switch (s) {
    case B300: return 300;
    case B600: return 600;
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

// 28800 has no termios constant; Qt sets it as a custom speed, which the
// terminal reports through the extended attributes.
#ifndef BOTHER
#define BOTHER 0010000
#endif
// Has to match the kernel's own layout field for field, because the ioctl fills it through a bare
// pointer.
struct termios2 {
  tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
  cc_t c_line;
  cc_t c_cc[19];
  speed_t c_ispeed, c_ospeed;
};
qint32 customSpeed(int fd) {
#ifdef TCGETS2
  termios2 t2{};
  if (::ioctl(fd, TCGETS2, &t2) == 0)
    return qint32(t2.c_ospeed);
#endif
  (void)fd;
  return 0;
}
} // namespace

OculaSimulator::OculaSimulator() = default;

OculaSimulator::~OculaSimulator() { stop(); }

// A second call while running changes nothing. Each failing step closes the terminal and resets
// master_ to -1, so start can be tried again.
bool OculaSimulator::start() {
  if (running_)
    return true;
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0)
    return false;
  if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    ::close(master_);
    master_ = -1;
    return false;
  }
  char name[128] = {};
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    ::close(master_);
    master_ = -1;
    return false;
  }
  slavePath_ = QString::fromLocal8Bit(name);
  if (::pipe(wake_) != 0) {
    ::close(master_);
    master_ = -1;
    return false;
  }
  // Set before the thread exists, since run leaves its loop as soon as it reads false.
  running_ = true;
  thread_ = std::thread([this] { run(); });
  return true;
}

// The byte in the pipe ends a poll that could otherwise sleep up to 200 ms. The descriptors are
// closed only after the join, so the thread never polls or writes to a closed one.
void OculaSimulator::stop() {
  if (!running_)
    return;
  running_ = false;
  const char c = 'x';
  (void)!::write(wake_[1], &c, 1);
  if (thread_.joinable())
    thread_.join();
  ::close(wake_[0]);
  ::close(wake_[1]);
  ::close(master_);
  master_ = -1;
  wake_[0] = wake_[1] = -1;
}

void OculaSimulator::refuseFilter(qint64 code) {
  std::lock_guard<std::mutex> lock(mutex_);
  refused_.insert(code);
}

void OculaSimulator::setIdentity(const QString& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  identity_ = line;
}

void OculaSimulator::setGreeting(const QString& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  greeting_ = line;
}

void OculaSimulator::setReading(const QString& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  reading_ = line;
}

// Both values change under one lock, so a reading never pairs a new patch with the old condition.
void OculaSimulator::setPatch(const std::array<double, 4>& cmyk, int condition) {
  std::lock_guard<std::mutex> lock(mutex_);
  cmyk_ = cmyk;
  condition_ = condition;
}

// A flag, not a count: two presses before a read-out give one reading. "; 7" only reports it, ";
// 184" clears it.
void OculaSimulator::triggerReading() { waiting_ = true; }

QStringList OculaSimulator::commands() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heard_;
}

QList<qint32> OculaSimulator::speedsHeard() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return speeds_;
}

void OculaSimulator::clearRecord() {
  std::lock_guard<std::mutex> lock(mutex_);
  heard_.clear();
  speeds_.clear();
}

qint32 OculaSimulator::lineSpeed() const {
  // The master sees the settings that the program gave the line.
  termios tio{};
  if (::tcgetattr(master_, &tio) != 0)
    return 0;
  const speed_t s = cfgetospeed(&tio);
  if (s == BOTHER)
    return customSpeed(master_);
  return baudOf(s);
}

OculaSimulator::LineSettings OculaSimulator::lineSettings() const {
  LineSettings line;
  termios tio{};
  if (master_ < 0 || ::tcgetattr(master_, &tio) != 0)
    return line;
  line.eightBits = (tio.c_cflag & CSIZE) == CS8;
  line.parity = (tio.c_cflag & PARENB) != 0;
  line.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
  line.rtsCts = (tio.c_cflag & CRTSCTS) != 0;
  line.xonXoff = (tio.c_iflag & IXON) && (tio.c_iflag & IXOFF);
  return line;
}

void OculaSimulator::run() {
  QByteArray pending;
  while (running_) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, 200);
    if (n < 0 && errno != EINTR)
      break;
    if (fds[1].revents & POLLIN)
      break;
    if (fds[0].revents & POLLHUP) {
      // Nobody has the terminal open: wait for the program to open it again.
      pending.clear();
      // poll returns at once as long as the hang-up lasts; without the pause this loop would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    if (!(fds[0].revents & POLLIN))
      continue;
    char buffer[512];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0)
      continue;
    pending.append(buffer, int(got));
    int end;
    // A read may end inside a command or bring several: complete ones are handled in order, and
    // the rest stays in pending for the next read.
    while ((end = pending.indexOf("\r\n")) >= 0) {
      QByteArray command = pending.left(end);
      pending.remove(0, end + 2);
      // The lead character: one byte 0xFF, or its two UTF-8 bytes.
      if (command.startsWith("\xC3\xBF"))
        command.remove(0, 2);
      else if (command.startsWith('\xFF'))
        command.remove(0, 1);
      handle(command, lineSpeed());
    }
  }
}

void OculaSimulator::send(const QByteArray& answer) {
  QByteArray line = answer;
  // "178 0" becomes "178: 0"; an answer without a blank gets the colon at its end.
  if (colons_) {
    const int blank = line.indexOf(' ');
    line.insert(blank < 0 ? line.size() : blank, ':');
  }
  line.append("\r\n");
  if (trailing_)
    line.append("99 99\r\n77");
  // "178 0" with its line end is 7 bytes, so "178" goes first and " 0" with the line end follows
  // 60 ms later.
  if (split_ && line.size() > 3) {
    const int half = line.size() / 2;
    (void)!::write(master_, line.constData(), size_t(half));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    (void)!::write(master_, line.constData() + half, size_t(line.size() - half));
  } else {
    (void)!::write(master_, line.constData(), size_t(line.size()));
  }
}

QByteArray OculaSimulator::reading() {
  std::array<double, 4> cmyk;
  int condition;
  {
    // The lock covers only the copying, so the setters are not held up while the framework
    // computes the spectrum.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!reading_.isEmpty())
      return reading_.toLatin1();
    cmyk = cmyk_;
    condition = condition_;
  }
  double reflectance[36] = {};
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintSpectrum), cmyk.data(),
                                   int64_t(condition), reflectance);
  // 3 leading fields, 36 reflectances, the flag and a last 0 make 41 fields; a short reading drops
  // the last one and has 40.
  QByteArray line = "184 9 0";
  for (double r : reflectance)
    line += ' ' + QByteArray::number(r, 'f', 6);
  line += " 1";  // the flag
  if (!shortReading_)
    line += " 0";
  return line;
}

void OculaSimulator::handle(const QByteArray& command, qint32 speed) {
  {
    // Recorded before any check, so commands that get no answer can still be seen in commands and
    // speedsHeard.
    std::lock_guard<std::mutex> lock(mutex_);
    heard_ << QString::fromLatin1(command);
    speeds_ << speed;
  }
  if (silent_)
    return;
  const qint32 only = onlySpeed_;
  if (only != 0 && speed != only)
    return;  // at another speed the instrument hears only noise
  // "; 178 3" splits into ";", "178" and "3"; a line that does not begin with a lone ";" gets no
  // answer, nor does an unknown command.
  const QList<QByteArray> f = command.split(' ');
  if (f.size() < 2 || f.at(0) != ";")
    return;
  const QByteArray op = f.at(1);
  if (op == "0") {
    QString greeting;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      greeting = greeting_;
    }
    send(greeting.isEmpty() ? QByteArray("11 0") : greeting.toLatin1());
  } else if (op == "43") {
    QString identity;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      identity = identity_;
    }
    if (!identity.isEmpty()) {
      send(identity.toLatin1());
      return;
    }
    QByteArray line = "49";
    // The name travels as 18 decimal character codes, padded with blanks: "O" is sent as 79, "C"
    // as 67.
    const QByteArray name = "OCULA SPECTRO     ";
    for (char c : name.leftJustified(18, ' ', true))
      line += ' ' + QByteArray::number(int(uchar(c)));
    line += ' ';
    line += kSerial;
    line += ' ';
    line += kRelease;
    line += " 2019 4 23 15 42 " + QByteArray::number(int(kind_)) + " 0 1 0";
    send(line);
  } else if (op == "178" && f.size() >= 3) {
    if (filterSilent_)
      return;
    const qint64 code = f.at(2).toLongLong();
    bool refused;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      refused = refused_.count(code) > 0;
    }
    if (!refused)
      filter_ = code;
    send(refused ? "178 1" : "178 0");
  } else if (op == "7") {
    send(waiting_ ? "7 1" : "7 0");
  } else if (op == "184") {
    const QByteArray line = reading();
    waiting_ = false;
    send(line);
  }
}

QString OculaSimulator::settingsFile() {
  return vdt::desktop::preferencesFolder() + QStringLiteral("/Verdanto Ocula Simulator.ini");
}

// Empty when the file or its port entry is missing, or when the named device path no longer
// exists.
QString OculaSimulator::configuredPort() {
  const QString file = settingsFile();
  if (!QFileInfo::exists(file))
    return QString();
  QSettings settings(file, QSettings::IniFormat);
  const QString port = settings.value(QStringLiteral("port")).toString();
  return !port.isEmpty() && QFileInfo::exists(port) ? port : QString();
}

void OculaSimulator::writeSettings(const QString& port) {
  QDir().mkpath(QFileInfo(settingsFile()).absolutePath());
  QSettings settings(settingsFile(), QSettings::IniFormat);
  if (port.isEmpty())
    settings.remove(QStringLiteral("port"));
  else
    settings.setValue(QStringLiteral("port"), port);
  settings.sync();
}
