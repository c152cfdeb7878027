#include "NamedLock.h"

#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <stdexcept>

#include <cerrno>
#include <signal.h>

namespace vdt::desktop {

QString NamedLock::lockFilePath(const QString& name) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
  if (!safe.match(name).hasMatch() || name.startsWith(QLatin1Char('.')))
    throw std::invalid_argument("invalid lock name: " + name.toStdString());
  return runtimeFolder() + QLatin1Char('/') + name + QStringLiteral(".lock");
}

NamedLock::NamedLock(const QString& name)
    : path_(lockFilePath(name)), lock_(std::make_unique<QLockFile>(path_)) {
  lock_->setStaleLockTime(0);
}

NamedLock::~NamedLock() = default;

bool NamedLock::tryLock() { return lock_->isLocked() || lock_->tryLock(0); }

void NamedLock::unlock() {
  if (lock_->isLocked())
    lock_->unlock();
}

bool NamedLock::isHeld() const { return lock_->isLocked(); }

bool NamedLock::isHeldElsewhere() {
  if (lock_->isLocked())
    return false;
  // Only read who holds it: taking the lock to look, even for a moment, makes
  // a program starting at that instant believe another copy is running.
  qint64 pid = 0;
  QString host, app;
  if (!QLockFile(path_).getLockInfo(&pid, &host, &app) || pid <= 0)
    return false;
  if (!host.isEmpty() && host != QSysInfo::machineHostName())
    return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

FileLock::FileLock(const QString& file)
    : path_(lockFilePath(file)), lock_(std::make_unique<QLockFile>(path_)) {
  // A read-modify-write takes milliseconds; a lock this old was left behind.
  lock_->setStaleLockTime(30000);
}

FileLock::~FileLock() = default;

bool FileLock::lock(int timeoutMs) {
  if (lock_->isLocked())
    return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  return lock_->tryLock(timeoutMs);
}

void FileLock::unlock() {
  if (lock_->isLocked())
    lock_->unlock();
}

bool FileLock::isHeld() const { return lock_->isLocked(); }

} // namespace vdt::desktop
