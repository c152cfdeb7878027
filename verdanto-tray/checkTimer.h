#pragma once
// The repeating display-profile check: every firing runs the check.

#include <QTimer>

namespace tray {

class checkTimer : public QTimer {
  Q_OBJECT
 public:
  explicit checkTimer(QObject* parent = nullptr);
  void Event_Action();
};

} // namespace tray
