#include "NamedLock.h"

#include "Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <stdexcept>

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
  QLockFile probe(path_);
  probe.setStaleLockTime(0);
  if (probe.tryLock(0)) {
    probe.unlock();
    return false;
  }
  return true;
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
