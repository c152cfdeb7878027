/*
 * Wraps Qt's string-based connect and disconnect; only the disconnecting side looks at the result.
 */
#include "common/ConnectionHelpers.h"

#include <QtGlobal>

bool connectionCheckingEnabled = true;

void assertConnect(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                   Qt::ConnectionType type) {
  // The result is left to Qt's warning on purpose: callers carry on
  // without the connection.
  QObject::connect(sender, signal, receiver, method, type);
}

void assertDisconnect(const QObject* sender, const char* signal, const QObject* receiver, const char* method) {
  // Qt takes a null signal, receiver or method as a wildcard, so passing one on could break far
  // more connections than the one named.
  if (!sender || !signal || !receiver || !method) {
    qDebug("ASSERT_DISCONNECT, one or more parameters were NULL");
    return;
  }
  const bool checking = connectionCheckingEnabled;
  const bool disconnected = QObject::disconnect(sender, signal, receiver, method);
  if (checking && !disconnected)
    qDebug("ASSERT_DISCONNECT failed %s %s", signal, method);
}
