/*
 * Sends text commands to a serial instrument and turns the answers into a connection state, a
 * filter code and measurements. Connect tries the speeds until an answer passes both identity
 * checks, then sets the filter and starts the shared poller. Each Poke asks whether a measurement
 * waits, fetches it and hands it to OculaModule. Event_DataAvailable fills Response and the loop
 * in issueCommand reads it, so a second command must not start before the first returns.
 */
#include "Ocula.h"

#include "Extensions.h"
#include "KvDeltaE.h"
#include "OculaModule.h"
#include "OculaPoller.h"

#include <QDeadlineTimer>

#include <termios.h>

OculaPoller* Ocula::Poller = nullptr;

namespace {
// A field read as a decimal number; found is false for text without one.
double oculaNumber(const QStringList& fields, int oneBased, bool* found = nullptr) {
  // Field numbers count from 1, so field 2 is fields.at(1); one past the end gives 0 with found
  // false.
  if (oneBased < 1 || oneBased > fields.size()) {
    if (found)
      *found = false;
    return 0;
  }
  return Extensions::LeadingNumber(fields.at(oneBased - 1), found);
}
} // namespace

Ocula::Ocula(QObject* parent) : QSerialPort(parent) {
  connect(this, &QSerialPort::readyRead, this, &Ocula::Event_DataAvailable);
}

Ocula::~Ocula() {
  Disconnect();
  // The class's poller serves this object only; it must not outlive it.
  if (Poller && Poller->instrument() == this) {
    delete Poller;
    Poller = nullptr;
  }
}

const QList<qint32>& Ocula::speeds() {
  // Each silent speed costs Connect up to 2 seconds, so an open port where nothing answers takes
  // about 20 for the ten entries.
  static const QList<qint32> list{9600, 19200, 57600, 38400, 28800, 4800, 2400, 1200, 600, 300};
  return list;
}

QStringList Ocula::fields(const QString& reply) {
  QString text = reply;
  // Colons go before the trim, so that ": 11 0" keeps no blank in front and yields "11" and "0".
  text.remove(QLatin1Char(':'));
  text = text.trimmed();
  if (text.isEmpty())
    return {};
  // Two blanks in a row yield an empty field, which keeps the later fields at their numbers.
  return text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

void Ocula::defaultComSettings() {
  setDataBits(QSerialPort::Data8);
  setParity(QSerialPort::NoParity);
  setStopBits(QSerialPort::OneStop);
  setFlowControl(QSerialPort::HardwareControl);
  if (!isOpen())
    return;
  setDataTerminalReady(true);
  // Qt's flow-control setting takes one kind; XON/XOFF goes on beside RTS/CTS
  // on the line itself. Qt rewrites the line's settings whenever one of its
  // own changes, so this follows every change.
  termios tio{};
  const int fd = int(handle());
  if (fd >= 0 && ::tcgetattr(fd, &tio) == 0) {
    tio.c_iflag |= IXON | IXOFF;
    ::tcsetattr(fd, TCSANOW, &tio);
  }
}

void Ocula::Event_DataAvailable() {
  // Peeking leaves an unfinished line in the buffer, where the next bytes join it until CR LF
  // arrives.
  const QByteArray data = peek(bytesAvailable());
  const int end = data.indexOf("\r\n");
  if (end < 0)
    return;
  // Everything after the first line end is dropped with the rest of the buffer.
  clear(QSerialPort::AllDirections);
  readAll();
  Response = QString::fromLatin1(data.left(end));
}

QString Ocula::issueCommand(const QString& command, double timeoutSeconds) {
  QDeadlineTimer deadline(qint64(timeoutSeconds * timeoutScale * 1000.0));
  // A line left from an earlier command would otherwise pass for this answer.
  Response.clear();
  QByteArray frame;
  frame.append(char(0xFF));
  frame.append(command.toLatin1());
  frame.append("\r\n");
  write(frame);
  waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime())));
  QString reply;
  for (;;) {
    if (bytesAvailable() > 0)
      Event_DataAvailable();
    // A blank line does not count as an answer; the wait goes on for the time left.
    if (!Response.trimmed().isEmpty()) {
      reply = Response;
      break;
    }
    const qint64 left = deadline.remainingTime();
    if (left <= 0)
      break;
    // Sleeps in the system until bytes arrive; an error of the line (the
    // device went away) ends the wait like a time-out.
    if (!waitForReadyRead(int(left)) && bytesAvailable() == 0)
      break;
  }
  // An answer of colons alone becomes empty here, which callers take as no answer.
  reply.remove(QLatin1Char(':'));
  return reply.trimmed();
}

bool Ocula::Connect(const QString& portName) {
  Connected = false;
  if (!Poller)
    Poller = new OculaPoller(this);
  if (!this->portName().isEmpty() || isOpen()) {
    close();
    setPortName(QString());
  }
  setPortName(portName);
  for (qint32 speed : speeds()) {
    setBaudRate(speed);
    defaultComSettings();
    if (!isOpen()) {
      if (!open(QIODevice::ReadWrite))
        continue;
      // Set again now that the port is open: DTR and XON/XOFF need an open handle, which the calls
      // above did not have.
      setBaudRate(speed);
      defaultComSettings();
    }
    const QString reply = issueCommand(QStringLiteral("; 0"), 2);
    if (reply.isEmpty())
      continue;
    if (isCommunicationCorrect(reply)) {
      SetFilter(1);
      Poller->Start();
      return Connected;
    }
  }
  return false;
}

bool Ocula::isCommunicationCorrect(const QString& reply) {
  const QStringList f = fields(reply);
  // Connect cleared Connected beforehand, so any other first field returns false and the next
  // speed is tried.
  if (f.isEmpty() || f.at(0) != QLatin1String("11"))
    return Connected;
  Connected = deviceIsOcula(issueCommand(QStringLiteral("; 43"), 1));
  return Connected;
}

bool Ocula::deviceIsOcula(const QString& reply) {
  const QStringList f = fields(reply);
  // A shorter identity is not this instrument's.
  if (f.size() < 30 || f.at(0) != QLatin1String("49"))
    return false;
  // at() counts from 0 and oculaNumber from 1: at(19) is field 20, and the loop below reads fields
  // 22 to 26 as year, month, day, hour and minute.
  SerialNumber = f.at(19);
  softwareRelease = f.at(20);
  int parts[5] = {};
  bool numeric = true;
  for (int i = 0; i < 5; ++i) {
    bool found = false;
    parts[i] = int(oculaNumber(f, 22 + i, &found));
    numeric = numeric && found;
  }
  ProductionDate = QDateTime(QDate(parts[0], parts[1], parts[2]), QTime(parts[3], parts[4]));
  bool kindFound = false;
  const qint64 kind = qint64(oculaNumber(f, 27, &kindFound));
  for (int i = 28; i <= 30; ++i) {
    bool found = false;
    oculaNumber(f, i, &found);
    numeric = numeric && found;
  }
  return numeric && kindFound && kind == 6;
}

bool Ocula::SetFilter(qint64 code) {
  // Polling stops so that no poll's command falls between this one and its answer; it starts again
  // below after acceptance and refusal alike.
  if (Poller)
    Poller->Stop();
  const QString reply = issueCommand(QStringLiteral("; 178 ") + QString::number(code), 5);
  // A missing status field also reads as 0, the value for acceptance; answered tells the two
  // apart.
  bool answered = false;
  const double status = oculaNumber(fields(reply), 2, &answered);
  // No answer is no acceptance: the instrument may not have the filter.
  const bool accepted = !reply.isEmpty() && answered && status == 0;
  if (accepted) {
    filterSet = code;
  } else {
    issueCommand(QStringLiteral("; 178 ") + QString::number(filterSet), 5);
  }
  if (Poller)
    Poller->Start();
  return accepted;
}

void Ocula::Poke() {
  const QString reply = issueCommand(QStringLiteral("; 7"), 2);
  if (!reply.isEmpty() && oculaNumber(fields(reply), 2) > 0) {
    if (KvColorRefPtr colour = getMeasurementData())
      OculaModule::sendMeasurement(colour);
  }
  if (Poller)
    Poller->Start();
}

KvColorRefPtr Ocula::getMeasurementData() {
  const QStringList f = fields(issueCommand(QStringLiteral("; 184 9 0"), 2));
  if (f.size() < 41)
    return nullptr;
  QVector<double> spectrum;
  spectrum.reserve(36);
  // Fields 4 to 39 hold the 36 values of the spectrum; the size check above guarantees that they
  // exist.
  for (int i = 4; i <= 39; ++i) {
    bool found = false;
    spectrum.append(oculaNumber(f, i, &found));
    // A garbled reading is no reading.
    if (!found)
      return nullptr;
  }
  return KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(&spectrum, QStringLiteral("D50"), 2);
}

void Ocula::Disconnect() {
  if (!Connected)
    return;
  Connected = false;
  close();
  setPortName(QString());
  filterSet = 1;
  ProductionDate = QDateTime();
  Response.clear();
  SerialNumber.clear();
  softwareRelease.clear();
  if (Poller)
    Poller->Stop();
}

// deviceIsOcula stores these values before it has decided, so the getters show them only while
// Connected is set.
QString Ocula::getSerialNumber() const { return Connected ? SerialNumber : QString(); }
QString Ocula::getSoftwareRelease() const { return Connected ? softwareRelease : QString(); }
QDateTime Ocula::getProductionDate() const { return Connected ? ProductionDate : QDateTime(); }
