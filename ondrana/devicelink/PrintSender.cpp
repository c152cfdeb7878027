#include "devicelink/PrintSender.h"

#include <QTcpSocket>
#include <QUrl>

namespace printsender {

// "host" or "host:port" (an IPv6 address in brackets); false for anything
// else, user names and paths included.
bool splitHost(const QString& text, quint16 fallbackPort, QString& host, quint16& port) {
  QUrl url;
  url.setScheme(QStringLiteral("raw"));
  url.setAuthority(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
    return false;
  host = url.host();
  const int given = url.port(-1);
  if (given == 0)
    return false;
  port = given > 0 ? static_cast<quint16>(given) : fallbackPort;
  return true;
}

} // namespace printsender

PrintSender::PrintSender(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
  connectTimer_.setSingleShot(true);
  connect(&connectTimer_, &QTimer::timeout, this, [this] {
    if (socket_->state() != QAbstractSocket::ConnectedState && socket_->state() != QAbstractSocket::ClosingState)
      fail(tr("The printer %1 could not be reached in time.").arg(host_));
  });
  connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    // The printer closing its end after the whole job went out is the
    // normal end of a job.
    if (error == QAbstractSocket::RemoteHostClosedError && written_ && socket_->bytesToWrite() == 0)
      return;
    fail(socket_->errorString());
  });
}

void PrintSender::send(const QString& host, const QString& text) {
  text_ = text;
  host_ = host;
  if (socket_->state() != QAbstractSocket::UnconnectedState) {
    // The job under way takes the text when it connects; after its text
    // went out the new one waits for the close.
    if (written_)
      pending_ = true;
    return;
  }
  connectToPrinter();
}

void PrintSender::connectToPrinter() {
  pending_ = false;
  written_ = false;
  failed_ = false;
  QString name;
  quint16 port = port_;
  if (!printsender::splitHost(host_, port_, name, port)) {
    fail(tr("%1 is no printer address.").arg(host_));
    return;
  }
  disconnect(socket_, &QAbstractSocket::connected, this, &PrintSender::on__socket_connected);
  connect(socket_, &QAbstractSocket::connected, this, &PrintSender::on__socket_connected);
  connectTimer_.start(connectTimeoutMs_);
  socket_->connectToHost(name, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void PrintSender::on__socket_connected() {
  connectTimer_.stop();
  const QByteArray bytes = text_.toLatin1();
  written_ = true;
  socket_->write(bytes);
  disconnect(socket_, &QAbstractSocket::disconnected, this, &PrintSender::sendDone);
  connect(socket_, &QAbstractSocket::disconnected, this, &PrintSender::sendDone);
  socket_->disconnectFromHost();
}

void PrintSender::sendDone() {
  disconnect(socket_, &QAbstractSocket::disconnected, this, &PrintSender::sendDone);
  if (!failed_)
    emit sgDone(4000);
  // The next job starts from the event loop: the socket finishes its close
  // after this signal returns.
  if (pending_ && !failed_)
    QTimer::singleShot(0, this, [this] {
      if (pending_ && socket_->state() == QAbstractSocket::UnconnectedState)
        connectToPrinter();
    });
}

void PrintSender::fail(const QString& message) {
  if (failed_)
    return;
  failed_ = true;
  pending_ = false;
  connectTimer_.stop();
  disconnect(socket_, &QAbstractSocket::disconnected, this, &PrintSender::sendDone);
  socket_->abort();
  emit sgError(message);
}
