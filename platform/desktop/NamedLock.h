#pragma once
// A lock that every program of the user shares by name (a lock file in the
// runtime folder). It is held by one process at a time; a lock left behind by
// a process that died is taken over.

#include <QString>
#include <memory>

class QLockFile;

namespace vdt::desktop {

class NamedLock {
 public:
  explicit NamedLock(const QString& name);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // Takes the lock without waiting; true when this object now holds it.
  bool tryLock();
  void unlock();
  bool isHeld() const;
  // True when another process holds the lock (this object does not).
  bool isHeldElsewhere();

  QString filePath() const { return path_; }

  // The lock file of a name; names are limited to a safe set of characters.
  static QString lockFilePath(const QString& name);

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

} // namespace vdt::desktop
