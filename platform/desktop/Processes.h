#pragma once
// The running processes of the machine as the process table shows them:
// each with the full path of its executable.

#include <QList>
#include <QString>

namespace vdt::desktop {

struct RunningProcess {
  qint64 pid = 0;
  QString executable;
};

// The processes whose executable can be read (another user's, or one that
// has just ended, cannot), in the order of the process table.
QList<RunningProcess> runningProcesses();

} // namespace vdt::desktop
