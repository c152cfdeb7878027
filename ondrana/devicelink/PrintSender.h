#pragma once
// Sends a text (a PostScript job) to a printer's raw printing port: written
// as Latin-1, then the connection closed; sgDone(4000) once it has closed.
// A printer that cannot be reached in time, refuses or drops the connection
// gives sgError instead.

#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

class PrintSender : public QObject {
  Q_OBJECT
 public:
  explicit PrintSender(QObject* parent = nullptr);

  static constexpr quint16 kDefaultPort = 9100;
  static constexpr int kDefaultConnectTimeoutMs = 10000;

  // The port used when the host names none; default 9100.
  void setPort(quint16 port) { port_ = port; }
  quint16 port() const { return port_; }
  // How long a connection may take before the job fails.
  void setConnectTimeout(int ms) { connectTimeoutMs_ = ms; }

  // Starts sending `text` to `host` ("name", "a.b.c.d" or "host:port") and
  // returns at once. A text given while a job is under way replaces a text
  // not yet written; one given after the job's text went out is sent by a
  // job of its own once the first has closed.
  void send(const QString& host, const QString& text);

 signals:
  void sgDone(int wait);
  void sgError(const QString& message);

 public slots:
  void on__socket_connected();
  void sendDone();

 private:
  void connectToPrinter();
  void fail(const QString& message);

  QTcpSocket* socket_;
  QTimer connectTimer_;
  QString host_;
  QString text_;
  bool pending_ = false;  // a text waits for a connection of its own
  bool written_ = false;  // this connection's text went out
  bool failed_ = false;
  quint16 port_ = kDefaultPort;
  int connectTimeoutMs_ = kDefaultConnectTimeoutMs;
};
