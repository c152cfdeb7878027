#pragma once
// A window manager for a test on an X server of its own (scripts/virtual-x.sh, Qt's xcb
// platform): openbox, one of the packages scripts/install-deps.sh installs,
// which frames a window only once it is shown.

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <string>

namespace vdt::test {

// The manager drew a title bar above the window.
inline bool framed(const QWidget& window) { return window.frameGeometry().top() < window.geometry().top(); }

class WindowManagerProcess {
 public:
  WindowManagerProcess() = default;
  WindowManagerProcess(const WindowManagerProcess&) = delete;
  WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;
  ~WindowManagerProcess() { stop(); }

  // Starts the manager and waits until it frames a window it has taken
  // over. Empty once it runs; otherwise what went wrong.
  std::string start(int limitMs) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
      return "no openbox: it is one of the packages scripts/install-deps.sh installs";
    manager_.start(openbox, {QStringLiteral("--sm-disable")});
    if (!manager_.waitForStarted(limitMs))
      return "openbox did not start";
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < limitMs) {
      QWidget probe;
      probe.resize(200, 100);
      probe.show();
      if (QTest::qWaitFor([&] { return framed(probe); }, 1000))
        return {};
    }
    return "no window manager frames windows";
  }
  void stop() {
    if (manager_.state() == QProcess::NotRunning)
      return;
    manager_.terminate();
    manager_.waitForFinished(30000);
  }

 private:
  QProcess manager_;
};

} // namespace vdt::test
