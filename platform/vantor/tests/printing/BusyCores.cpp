#include "BusyCores.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantor::test {

BusyCores::BusyCores(int percent) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
    return;
  std::vector<int> cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &allowed))
      cores.push_back(c);
  const int count = static_cast<int>(cores.size()) * percent / 100;
  for (int i = 0; i < count; ++i) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cores[static_cast<size_t>(i) % cores.size()], &one);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // Only calls that are safe in the child of a threaded process. A
      // session of its own, as another program has: where the kernel
      // shares the cores between sessions (autogroup), the spinner does
      // not take its share from the build's. Out of the benchmark's
      // session a stop of the benchmark does not reach it: it goes when
      // the benchmark goes, however that ends.
      setsid();
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent)
        _exit(0);
      sched_setaffinity(0, sizeof one, &one);
      execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid > 0)
      spinners_.push_back(pid);
  }
}

BusyCores::~BusyCores() {
  for (pid_t pid : spinners_)
    kill(pid, SIGKILL);
  for (pid_t pid : spinners_)
    waitpid(pid, nullptr, 0);
}

CpuTimes CpuTimes::now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {seconds(u.ru_utime), seconds(u.ru_stime)};
}

} // namespace vantor::test
