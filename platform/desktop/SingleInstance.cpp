/*
 * Derives two things from the key: a lock that decides which process is first, and a socket path
 * over which later ones reach it. A message travels as one line of UTF-8, written by sendMessage
 * and emitted by acceptConnection's handler once the line is complete.
 */
#include "SingleInstance.h"

#include "Folders.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace vdt::desktop {
namespace {
QString socketPath(const QString& key) {
  return runtimeFolder() + QLatin1Char('/') + key + QStringLiteral(".socket");
}
} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key), lock_(key + QStringLiteral(".instance")) {
  // The lock must come before the socket: only its holder may remove the socket file, or a later
  // instance would cut off the first.
  primary_ = lock_.tryLock();
  if (!primary_)
    return;
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath(key_));  // left by a process that died
  if (server_->listen(socketPath(key_)))
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

SingleInstance::~SingleInstance() {
  // lock_ is destroyed after this body, so the socket closes while the lock is still held and a
  // successor's new socket is not touched.
  if (server_)
    server_->close();
}

bool SingleInstance::sendMessage(const QString& message, int timeoutMs) {
  if (primary_)
    return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath(key_));
  if (!socket.waitForConnected(timeoutMs))
    return false;
  socket.write(message.toUtf8());
  // The newline is what canReadLine waits for; a message with line breaks inside arrives as
  // several.
  socket.write("\n");
  if (!socket.waitForBytesWritten(timeoutMs))
    return false;
  socket.disconnectFromServer();
  return true;
}

void SingleInstance::acceptConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine())
        emit messageReceived(QString::fromUtf8(socket->readLine()).trimmed());
    });
  }
}

} // namespace vdt::desktop
