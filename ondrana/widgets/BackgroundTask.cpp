/*
 * Runs the work on a second thread while a local event loop holds the caller inside run(). The
 * flag, box, loop and exception slot live on run()'s stack, so the thread must be joined before
 * returning.
 */
#include "widgets/BackgroundTask.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <limits>
#include <thread>

bool BackgroundTask::run(QWidget* parent, const QString& label,
                         const std::function<void(const std::atomic<bool>& cancelled)>& work) {
  std::atomic<bool> cancelled{false};
  QProgressDialog box(label, QObject::tr("Cancel"), 0, 0, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.setAutoClose(false);
  box.setAutoReset(false);
  // Shown by the timer below alone: quick work shows nothing.
  box.setMinimumDuration(std::numeric_limits<int>::max());
  QObject::connect(&box, &QProgressDialog::canceled, &box, [&box, &cancelled] {
    cancelled = true;
    box.setLabelText(QObject::tr("Stopping..."));
    // Disabled, not removed: the button is the one being clicked.
    for (QPushButton* button : box.findChildren<QPushButton*>())
      button->setEnabled(false);
  });
  QTimer shower;
  shower.setSingleShot(true);
  QObject::connect(&shower, &QTimer::timeout, &box, &QProgressDialog::show);
  shower.start(kShowAfterMs);
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(cancelled);
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued, so the quit is handled on the loop's own thread; if the work ends before exec()
    // starts, the event waits and still ends the loop.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  shower.stop();
  box.hide();
  // Read only after the join; a failure takes precedence over Cancel.
  if (failure)
    std::rethrow_exception(failure);
  return !cancelled;
}
