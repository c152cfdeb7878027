#pragma once
// Worker threads that call a display controller off the user-interface
// thread: connecting it to the chosen monitor, and finding a connected
// monitor whose firmware offers the hue and saturation commands. Each run
// ends with exactly one sgConnectFinished, emitted from the worker.

#include <QThread>

class BaseDisplayController;

class DisplayControllerThread : public QThread {
  Q_OBJECT

 public:
  explicit DisplayControllerThread(QObject* parent = nullptr) : QThread(parent) {}
  // Set by the owner before each start; not owned.
  void setController(BaseDisplayController* controller) { controller_ = controller; }
  BaseDisplayController* controller() const { return controller_; }

 signals:
  void sgConnectFinished(bool success);

 protected:
  void run() override;

 private:
  BaseDisplayController* controller_ = nullptr;
};

class ConnectionThread : public DisplayControllerThread {
  Q_OBJECT

 public:
  using DisplayControllerThread::DisplayControllerThread;
  // The controller's connection status of the last run that reached it: 0
  // connected, 1 no matching monitor, 2 several, 3 the monitor failed to
  // open. -1 before the first such run.
  int connectionError() const { return connectionError_; }

 protected:
  void run() override;

 private:
  int connectionError_ = -1;
};

class FirmwareVersionThread : public DisplayControllerThread {
  Q_OBJECT

 public:
  using DisplayControllerThread::DisplayControllerThread;

 protected:
  void run() override;
};
