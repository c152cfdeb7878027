#pragma once
// The serial handheld spectrophotometer: finds the line speed at which it
// answers, checks that it identifies itself as this instrument, sets its
// filter and, driven by its poller, reads each waiting measurement as a
// spectrum that the engine turns into Lab D50.
//
// One command is outstanding at a time: a command is written in one piece
// (byte 0xFF, the text, CR LF) and the caller waits on the main thread, up to
// the command's time-out, for the first line of the answer.

#include "KvColorRef.h"

#include <QDateTime>
#include <QSerialPort>
#include <QString>
#include <QStringList>

class OculaPoller;

class Ocula : public QSerialPort {
  Q_OBJECT
 public:
  explicit Ocula(QObject* parent = nullptr);
  ~Ocula() override;

  // The speeds tried by Connect, in order.
  static const QList<qint32>& speeds();

  // Opens the port of that name (a device path or a platform port name) and
  // looks for the instrument at each speed without closing in between. True
  // when it answered and identified itself; the filter is then "NO" (1) and
  // the poller runs.
  bool Connect(const QString& portName);
  void Disconnect();
  bool isConnected() const { return Connected; }
  qint64 GetFilter() const { return filterSet; }
  // True when the instrument accepted the code; a refusal or no answer sends
  // the previous code again and keeps it.
  bool SetFilter(qint64 code);
  // One polling cycle.
  void Poke();
  QString getSerialNumber() const;
  QString getSoftwareRelease() const;
  // Invalid when not connected.
  QDateTime getProductionDate() const;

  // The data-available handler: keeps the first line of what arrived.
  void Event_DataAvailable();

  // The poller of the class, made by the first Connect.
  static OculaPoller* Poller;

  // Tests: the command time-outs are multiplied by this (1 in the program).
  double timeoutScale = 1.0;

  // The reply split into fields as the protocol reads them: ":" removed
  // everywhere, white space cut at both ends, single blanks between fields.
  static QStringList fields(const QString& reply);

 private:
  void defaultComSettings();
  bool deviceIsOcula(const QString& reply);
  KvColorRefPtr getMeasurementData();
  bool isCommunicationCorrect(const QString& reply);
  bool isPolarized() const { return filterSet == 2; }
  QString issueCommand(const QString& command, double timeoutSeconds);

  bool Connected = false;
  qint64 filterSet = 1;
  QString Response;
  QString SerialNumber;
  QString softwareRelease;
  QDateTime ProductionDate;
};
