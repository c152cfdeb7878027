#pragma once
// Shows a cursor for the whole application while the object lives.

#include <QObject>

class OverrideCursor : public QObject {
  Q_OBJECT
 public:
  explicit OverrideCursor(Qt::CursorShape shape);
  ~OverrideCursor() override;
};
