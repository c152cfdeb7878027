#pragma once
// Shows a cursor for the whole application while the object lives.

#include <QObject>

#include <optional>

class OverrideCursor : public QObject {
  Q_OBJECT
 public:
  explicit OverrideCursor(Qt::CursorShape shape);
  ~OverrideCursor() override;
};

// The wait cursor for a scope, which the scope may restore early (before a
// box is shown); every way out restores it at the latest.
class ScopedWaitCursor {
 public:
  ScopedWaitCursor() { cursor_.emplace(Qt::WaitCursor); }
  void restore() { cursor_.reset(); }

 private:
  std::optional<OverrideCursor> cursor_;
};
