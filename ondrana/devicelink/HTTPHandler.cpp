#include "devicelink/HTTPHandler.h"

#include "core/Logger.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace httphandler {

Logger* log() { return Logger::instance(QStringLiteral("LanternaLog.txt")); }

// The request's address: http, the printer as host (and port), the
// request's path and query. Invalid for an address that is more than a
// host and port.
QUrl requestUrl(const QString& request, const QString& address) {
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setAuthority(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.port(-1) == 0)
    return QUrl();
  const int question = request.indexOf(QLatin1Char('?'));
  url.setPath(question < 0 ? request : request.left(question));
  if (question >= 0)
    url.setQuery(request.mid(question + 1));
  return url;
}

} // namespace httphandler

HTTPHandler::HTTPHandler() = default;

HTTPHandler::~HTTPHandler() {
  if (reply_)
    reply_->abort();
}

void HTTPHandler::query(const QString& request, const QString& address) {
  const QUrl url = httphandler::requestUrl(request, address);
  if (!url.isValid()) {
    httphandler::log()->error(LOG_LOCATION, QStringLiteral("No printer address: %1").arg(address));
    // Reported from the event loop, as an answer would be.
    QTimer::singleShot(0, this, [this] { finish({}, false); });
    return;
  }
  if (!manager_)
    manager_ = new QNetworkAccessManager(this);
  QNetworkRequest get(url);
  get.setTransferTimeout(transferTimeoutMs_);
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  answer_.clear();
  tooLong_ = false;
  done_ = false;
  reply_ = manager_->get(get);
  connect(reply_, &QNetworkReply::readyRead, this, [this] {
    if (!reply_ || tooLong_)
      return;
    answer_.append(reply_->read(kMaxAnswerBytes + 1 - answer_.size()));
    if (answer_.size() > kMaxAnswerBytes) {
      tooLong_ = true;
      reply_->abort();
    }
  });
  connect(reply_, &QNetworkReply::finished, this, &HTTPHandler::parsePage);
}

void HTTPHandler::parsePage() {
  if (!reply_ || done_)
    return;
  if (!tooLong_)
    answer_.append(reply_->read(kMaxAnswerBytes + 1 - answer_.size()));
  if (answer_.size() > kMaxAnswerBytes)
    tooLong_ = true;
  if (tooLong_)
    httphandler::log()->error(LOG_LOCATION, QStringLiteral("The printer's answer is longer than %1 bytes: %2")
                                                .arg(kMaxAnswerBytes)
                                                .arg(reply_->url().toString()));
  else if (reply_->error() != QNetworkReply::NoError)
    httphandler::log()->error(LOG_LOCATION, QStringLiteral("Printer query failed: %1: %2")
                                                .arg(reply_->url().toString(), reply_->errorString()));
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->deleteLater();
  bool isCMYK = false;
  const QStringList list = tooLong_ ? QStringList() : parseAnswer(answer_, isCMYK);
  answer_.clear();
  finish(list, isCMYK);
}

void HTTPHandler::finish(const QStringList& list, bool isCMYK) {
  done_ = true;
  emit sgDoneParsing(list, isCMYK);
}

QStringList HTTPHandler::parseAnswer(const QByteArray& answer, bool& isCMYK) {
  QByteArray bytes = answer;
  const int zero = bytes.indexOf('\0');
  if (zero >= 0)
    bytes.truncate(zero);
  const QString text = QString::fromLatin1(bytes);
  isCMYK = text.contains(QLatin1String("undefined-source-cmyk-text-supported"));
  const QStringList chunks = text.split(QStringLiteral("</value>"));
  QStringList list;
  for (int i = 1; i < chunks.size(); ++i) {
    const QString& chunk = chunks.at(i);
    if (chunk.contains(QLatin1String("<value syntax=\"name\">")))
      list << chunk.mid(chunk.lastIndexOf(QLatin1Char('>')) + 1);
  }
  return list;
}
