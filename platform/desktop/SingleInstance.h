#pragma once
// Keeps a GUI program to one instance per user: the first instance holds a
// named lock and listens on a local socket; a later one finds the lock taken
// and can hand the first instance a message before it quits.

#include "NamedLock.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace vdt::desktop {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& key, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is the one instance.
  bool isPrimary() const { return primary_; }
  // From a second instance: delivers the message to the first; true on success.
  bool sendMessage(const QString& message, int timeoutMs = 2000);

 signals:
  void messageReceived(const QString& message);

 private:
  void acceptConnection();

  QString key_;
  NamedLock lock_;
  QLocalServer* server_ = nullptr;
  bool primary_ = false;
};

} // namespace vdt::desktop
