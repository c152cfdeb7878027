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

// A lock on one file that every program writing the file takes: a lock file
// beside it ("<file>.lock"). Held by one process at a time; a lock left by a
// process that died, or held longer than any write takes, is taken over.
class FileLock {
 public:
  explicit FileLock(const QString& file);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock, waiting up to timeoutMs for another holder to let go;
  // true when this object now holds it. The file's folder is made when
  // missing.
  bool lock(int timeoutMs);
  void unlock();
  bool isHeld() const;

  QString filePath() const { return path_; }
  static QString lockFilePath(const QString& file) { return file + QStringLiteral(".lock"); }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

} // namespace vdt::desktop
