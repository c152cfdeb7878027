#pragma once
// Work that can take seconds (reading a large file), run on a thread of its
// own so that the interface stays live. A modal progress box with a busy bar
// and Cancel shows over the parent once the work has run for a moment, until
// it ends. Cancel sets the flag the work is handed, and the box says it is
// stopping; the work is always waited for, so it may use what the caller
// holds. What the work throws is thrown again on the caller's thread.

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

class BackgroundTask {
 public:
  // True when the work ran to its end without Cancel.
  static bool run(QWidget* parent, const QString& label,
                  const std::function<void(const std::atomic<bool>& cancelled)>& work);

  // The box shows only for work that runs longer than this.
  static constexpr int kShowAfterMs = 400;
};
