#pragma once
// Asks a printer over HTTP which of its attributes it supports and parses
// the answer page: every `<value syntax="name">` element's text, and whether
// the CMYK source attribute is named. Answers are read up to a bound and
// within a transfer timeout; a failed query ends with an empty list.

#include <QObject>
#include <QPointer>
#include <QStringList>

class QNetworkAccessManager;
class QNetworkReply;

class HTTPHandler : public QObject {
  Q_OBJECT
 public:
  HTTPHandler();
  ~HTTPHandler() override;

  static constexpr qint64 kMaxAnswerBytes = 1 << 20;
  static constexpr int kDefaultTransferTimeoutMs = 10000;

  void setTransferTimeout(int ms) { transferTimeoutMs_ = ms; }

  // Sends the GET request of `request` (a path with its query, as
  // "/get-printer-attributes?...") to `address` ("host" or "host:port",
  // no scheme) and returns at once; sgDoneParsing follows.
  void query(const QString& request, const QString& address);

  // The values of an answer page and whether it names the CMYK source
  // attribute.
  static QStringList parseAnswer(const QByteArray& answer, bool& isCMYK);

 signals:
  void sgDoneParsing(const QStringList& list, bool isCMYK);

 public slots:
  void parsePage();

 private:
  void finish(const QStringList& list, bool isCMYK);

  QNetworkAccessManager* manager_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QByteArray answer_;
  bool tooLong_ = false;
  bool done_ = false;
  int transferTimeoutMs_ = kDefaultTransferTimeoutMs;
};
