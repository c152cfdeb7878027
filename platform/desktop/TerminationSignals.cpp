#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vdt::desktop {

namespace {

// The pipe's two ends: the handler writes to [0], the notifier reads [1].
int gSignalPipe[2] = {-1, -1};
struct sigaction gPreviousTerm, gPreviousInt;

extern "C" void writeSignal(int signal) {
  // Only async-signal-safe calls here; errno belongs to the code interrupted.
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[0], &number, 1);
  errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (gSignalPipe[0] != -1 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
    return;
  // A full pipe must never block the handler: a signal then is dropped, and
  // the ones waiting already say the same.
  ::fcntl(gSignalPipe[0], F_SETFL, ::fcntl(gSignalPipe[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(gSignalPipe[1], F_SETFL, ::fcntl(gSignalPipe[1], F_GETFL) | O_NONBLOCK);
  notifier_ = new QSocketNotifier(gSignalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
  struct sigaction action = {};
  action.sa_handler = writeSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &gPreviousTerm);
  ::sigaction(SIGINT, &action, &gPreviousInt);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_)
    return;
  ::sigaction(SIGTERM, &gPreviousTerm, nullptr);
  ::sigaction(SIGINT, &gPreviousInt, nullptr);
  delete notifier_;
  notifier_ = nullptr;
  ::close(gSignalPipe[0]);
  ::close(gSignalPipe[1]);
  gSignalPipe[0] = gSignalPipe[1] = -1;
}

void TerminationSignals::readSignals() {
  unsigned char numbers[16];
  for (;;) {
    const ssize_t read = ::read(gSignalPipe[1], numbers, sizeof numbers);
    if (read <= 0)
      return;
    for (ssize_t i = 0; i < read; ++i)
      if (onSignal_)
        onSignal_(numbers[i]);
  }
}

} // namespace vdt::desktop
