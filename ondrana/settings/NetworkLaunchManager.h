#pragma once
// Asks a web server for an address before the program opens it: one GET
// through a process-wide network access manager, redirects followed by hand
// (at most kMaximumRedirects), and one answer, success or not, delivered to
// the receiver's slot as a boolean. Everything runs on the main thread.

#include <QAuthenticator>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;

// Watches one request (and the replies of its redirects) and reports once.
// It has no parent and deletes itself when done; a reply that goes away
// unanswered (its manager was replaced) takes it along, without a report.
class NetworkLaunchManagerSignalConnector : public QObject {
  Q_OBJECT
 public:
  explicit NetworkLaunchManagerSignalConnector(QNetworkReply* reply);
  ~NetworkLaunchManagerSignalConnector() override;

  QNetworkReply* reply() const { return reply_; }
  int redirectsFollowed() const { return redirects_; }

 signals:
  void sgReplyFinished(bool success);

 public slots:
  void onReplyError(QNetworkReply::NetworkError code);
  void onReplyFinished();
  void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

 private slots:
  void onReplyDestroyed();

 private:
  friend class NetworkLaunchManager;
  bool hasRedirectTarget() const;
  // Follows the redirect, or reports failure once the chain is too long.
  void redirectOrFail();
  void report(bool success);

  bool reported_ = false;
  QPointer<QNetworkReply> reply_;
  int redirects_ = 0;
};

class NetworkLaunchManager {
 public:
  // A chain longer than this is reported as a failure.
  static constexpr int kMaximumRedirects = 10;

  // Made on first use; lives until the process ends or is replaced.
  static QNetworkAccessManager* sharedManager();
  // Starts a GET of address; receiver's slot (SLOT(name(bool))) gets the answer.
  static void request(QNetworkAccessManager* manager, const QString& address, QObject* receiver, const char* slot);
  // Deletes the manager, ending its pending replies without an answer, and
  // puts a new one in its place.
  static void resetSharedManager(QNetworkAccessManager* manager);
  // Requests the redirect target of the connector's reply and moves the
  // connector to the new reply.
  static void followRedirect(QNetworkAccessManager* manager, NetworkLaunchManagerSignalConnector* connector);

 private:
  static void watch(QNetworkReply* reply, NetworkLaunchManagerSignalConnector* connector);
};
