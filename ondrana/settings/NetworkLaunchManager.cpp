/*
 * Each request pairs a network reply with a connector that turns the reply's signals into a single
 * boolean. Arriving data, completion and errors lead either to a report or to a redirect, which
 * puts a new reply into the same connector and wires it up again. One reply can raise several of
 * these signals, so reported_ shuts the connector once an answer is out.
 */
#include "settings/NetworkLaunchManager.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Handed out by reference, so that first use and replacement both write to the one static pointer.
QNetworkAccessManager*& sharedManagerSlot() {
  static QNetworkAccessManager* manager = nullptr;
  return manager;
}
} // namespace

NetworkLaunchManagerSignalConnector::NetworkLaunchManagerSignalConnector(QNetworkReply* reply) : reply_(reply) {}

// reply_ is a QPointer and reads as null once the reply has been destroyed, so a reply that went
// first is not touched here.
NetworkLaunchManagerSignalConnector::~NetworkLaunchManagerSignalConnector() {
  if (reply_)
    reply_->deleteLater();
}

bool NetworkLaunchManagerSignalConnector::hasRedirectTarget() const {
  return reply_ && !reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl().isEmpty();
}

void NetworkLaunchManagerSignalConnector::report(bool success) {
  // Set before the signal goes out, so a reply signal raised while the receiver's slot runs finds
  // the connector closed. Deletion is deferred because this runs inside one of the connector's own
  // slots.
  reported_ = true;
  emit sgReplyFinished(success);
  deleteLater();
}

void NetworkLaunchManagerSignalConnector::redirectOrFail() {
  // A server that keeps redirecting would otherwise keep the request going
  // until the user cancels.
  if (redirects_ >= NetworkLaunchManager::kMaximumRedirects) {
    // The count stands at 0 for the first redirect and at 9 for the tenth, which is still
    // followed; the eleventh ends here.
    report(false);
    return;
  }
  NetworkLaunchManager::followRedirect(NetworkLaunchManager::sharedManager(), this);
}

void NetworkLaunchManagerSignalConnector::onReplyFinished() {
  if (reported_)
    return;
  if (hasRedirectTarget()) {
    redirectOrFail();
    return;
  }
  // readyRead is wired here too: the first data already counts as success.
  report(true);
}

void NetworkLaunchManagerSignalConnector::onReplyError(QNetworkReply::NetworkError code) {
  if (reported_)
    return;
  if (code == QNetworkReply::NoError) {
    if (hasRedirectTarget()) {
      redirectOrFail();
      return;
    }
    report(true);
    return;
  }
  report(false);
}

void NetworkLaunchManagerSignalConnector::onAuthenticationRequired(QNetworkReply* reply, QAuthenticator*) {
  // No credentials are given: the reply ends with an error, reported as failure.
  if (reply == reply_)
    reply->close();
}

// Deleting a manager deletes its replies, which leads here. Closing without the signal means the
// receiver's slot is not called.
void NetworkLaunchManagerSignalConnector::onReplyDestroyed() {
  if (reported_)
    return;
  reported_ = true;
  deleteLater();
}

QNetworkAccessManager* NetworkLaunchManager::sharedManager() {
  QNetworkAccessManager*& manager = sharedManagerSlot();
  if (!manager)
    manager = new QNetworkAccessManager;
  return manager;
}

void NetworkLaunchManager::watch(QNetworkReply* reply, NetworkLaunchManagerSignalConnector* connector) {
  QObject::connect(reply, &QNetworkReply::readyRead, connector, &NetworkLaunchManagerSignalConnector::onReplyFinished);
  QObject::connect(reply, &QNetworkReply::finished, connector, &NetworkLaunchManagerSignalConnector::onReplyFinished);
  QObject::connect(reply, &QNetworkReply::errorOccurred, connector,
                   &NetworkLaunchManagerSignalConnector::onReplyError);
  QObject::connect(reply, &QObject::destroyed, connector, &NetworkLaunchManagerSignalConnector::onReplyDestroyed);
}

void NetworkLaunchManager::request(QNetworkAccessManager* manager, const QString& address, QObject* receiver,
                                   const char* slot) {
  QNetworkReply* reply = manager->get(QNetworkRequest(QUrl(address)));
  auto* connector = new NetworkLaunchManagerSignalConnector(reply);
  watch(reply, connector);
  QObject::connect(manager, &QNetworkAccessManager::authenticationRequired, connector,
                   &NetworkLaunchManagerSignalConnector::onAuthenticationRequired);
  QObject::connect(connector, SIGNAL(sgReplyFinished(bool)), receiver, slot);
}

void NetworkLaunchManager::resetSharedManager(QNetworkAccessManager* manager) {
  QNetworkAccessManager*& shared = sharedManagerSlot();
  // A manager other than the shared one is left alone.
  if (manager != shared)
    return;
  delete shared;
  shared = new QNetworkAccessManager;
}

void NetworkLaunchManager::followRedirect(QNetworkAccessManager* manager,
                                          NetworkLaunchManagerSignalConnector* connector) {
  QNetworkReply* current = connector->reply_;
  if (!current)
    return;
  // The redirect target may be relative; it is resolved against the address of the reply that
  // named it.
  const QUrl target =
      current->url().resolved(current->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
  QNetworkReply* next = manager->get(QNetworkRequest(target));
  // Must come before the old reply is deleted: its destroyed signal would otherwise close the
  // connector while the next reply is still running.
  current->disconnect(connector);
  current->deleteLater();
  connector->reply_ = next;
  ++connector->redirects_;
  watch(next, connector);
}
