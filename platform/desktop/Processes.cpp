/*
 * Walks /proc and resolves the exe link of each numbered entry to a path, leaving out those whose
 * link cannot be read.
 */
#include "Processes.h"

#include <QFile>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>

namespace vdt::desktop {

QList<RunningProcess> runningProcesses() {
  QList<RunningProcess> processes;
  DIR* proc = opendir("/proc");
  if (!proc) return processes;
  char link[300];
  char target[4096];
  while (dirent* entry = readdir(proc)) {
    const char* name = entry->d_name;
    // Process folders are named by pid, which never starts with 0; "self", "." and ".." are passed
    // over.
    if (*name < '1' || *name > '9') continue;
    std::snprintf(link, sizeof link, "/proc/%s/exe", name);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0) continue;
    // readlink does not terminate its result; the buffer kept one byte back for this.
    target[length] = '\0';
    processes.append({QByteArray(name).toLongLong(), QFile::decodeName(target)});
  }
  closedir(proc);
  return processes;
}

} // namespace vdt::desktop
