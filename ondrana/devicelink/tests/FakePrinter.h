#pragma once
// Peers on 127.0.0.1 standing in for a printer: a raw printing port that
// keeps what each connection sent, and an HTTP server with one answer.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace fakeprinter {

// The raw port: every connection's bytes, complete once the sender closed.
class RawPort : public QObject {
 public:
  RawPort() {
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* peer = server.nextPendingConnection()) {
        const int index = jobs.size();
        jobs << QByteArray();
        connect(peer, &QTcpSocket::readyRead, this, [this, peer, index] { jobs[index] += peer->readAll(); });
        connect(peer, &QTcpSocket::disconnected, this, [this, peer, index] {
          jobs[index] += peer->readAll();
          ++closed;
          peer->deleteLater();
        });
      }
    });
  }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

  QTcpServer server;
  QList<QByteArray> jobs;
  int closed = 0;
};

// The HTTP server: answers each request with `body` (status 200), or
// resets the connection when `reset` is set; keeps the request lines.
class HttpPrinter : public QObject {
 public:
  HttpPrinter() {
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* peer = server.nextPendingConnection()) {
        auto* request = new QByteArray;
        connect(peer, &QTcpSocket::readyRead, this, [this, peer, request] {
          *request += peer->readAll();
          if (!request->contains("\r\n\r\n"))
            return;
          requests << request->left(request->indexOf("\r\n"));
          request->clear();
          if (reset) {
            peer->abort();
            peer->deleteLater();
            return;
          }
          peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n");
          peer->write(body);
          peer->disconnectFromHost();
        });
        connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QObject::destroyed, [request] { delete request; });
      }
    });
  }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

  QTcpServer server;
  QByteArray body;
  bool reset = false;
  QList<QByteArray> requests;
};

} // namespace fakeprinter
